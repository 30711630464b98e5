// Everything that opening a game folder must read, read and checked before the
// running game is touched: a folder with a missing, short or damaged file is
// refused whole, and the game that was running goes on.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "player/game/records/player.h"
#include "player/game/world/event.h"

namespace vn {

// A game folder that cannot be opened; the message (UTF-8) names the file.
class GameFolderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TVnCheckedGameFolder {
  PlayerFileBytes PlayerFile{};
  std::unique_ptr<TVnEventBuffers> Events;  // the sixteen event files, loaded
};

// Checks the record files (Magic.dat, Item.dat, Enemy.dat, Player.dat) for
// their sizes, loads the sixteen event files, and, when `withPictureFiles`,
// checks MapPatn.dat and the three palette files too. Throws GameFolderError.
TVnCheckedGameFolder CheckGameFolder(const std::string& folder, bool withPictureFiles);

}  // namespace vn

/*
 * Tests a game folder in two stages before handing anything back. File sizes are compared first,
 * then Player.dat and the event files are read into a result that the caller receives by value.
 * The reading errors caught on the way become GameFolderError, so the caller has one type to
 * catch.
 */
#include "player/game/gamefoldercheck.h"

#include <sys/stat.h>

#include "player/formats/qfile.h"
#include "player/game/records/enemy.h"
#include "player/game/records/item.h"
#include "player/game/records/magic.h"
#include "player/game/script/eventfile.h"
#include "player/platform/gamefile.h"
#include "player/platform/sjis.h"

namespace vn {

namespace {

// Sets a lower limit only: a longer file passes. A directory of that name is refused like an
// absent file.
void RequireSize(const std::string& folder, const char* name, long long size) {
  const std::string path = FindGameFile(folder, name);
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    throw GameFolderError("ファイル " + PathToUtf8(path) + " を開けません");
  }
  if (st.st_size < size) throw GameFolderError("ファイル " + PathToUtf8(path) + " が短すぎます");
}

}  // namespace

TVnCheckedGameFolder CheckGameFolder(const std::string& folder, bool withPictureFiles) {
  RequireSize(folder, "Magic.dat", kMagicCount * kMagicRecordSize);
  RequireSize(folder, "Item.dat", kItemCount * kItemRecordSize);
  RequireSize(folder, "Enemy.dat", kEnemyFileSize);
  if (withPictureFiles) {
    RequireSize(folder, "MapPatn.dat", 1888);
    for (const char* palette : {"OpnTitle.rgb", "Palet.dat", "Palet2.dat"}) RequireSize(folder, palette, 48);
  }
  TVnCheckedGameFolder checked;
  try {
    checked.PlayerFile = ReadPlayerFile(folder);
  } catch (const TQFile::CantOpen&) {
    throw GameFolderError("ファイル " + PathToUtf8(FindGameFile(folder, "Player.dat")) + " を開けません");
  } catch (const TQFile::CantRead&) {
    throw GameFolderError("ファイル " + PathToUtf8(FindGameFile(folder, "Player.dat")) + " が短すぎます");
  }
  // The result owns the buffers from here on, so an exception during loading frees them.
  checked.Events = std::make_unique<TVnEventBuffers>();
  try {
    LoadEventFiles(folder, *checked.Events);
  } catch (const std::runtime_error& e) {
    // Only the message text is carried over; the original exception type is lost.
    throw GameFolderError(e.what());
  }
  return checked;
}

}  // namespace vn

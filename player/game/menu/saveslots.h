// What the save and load choices show of each of the eight save slots: when
// the slot was written, the leader's name and level, and the party's pictures.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <string>

#include "player/game/records/savegame.h"

namespace vn {

struct TVnSaveData {
  bool Valid = false;  // read completely; only a valid summary is drawn
  std::uint8_t Level = 0;  // the leader's level as saved
  // Player numbers as saved; 255 = empty. Read through SavedParty, as the load
  // reads them.
  std::array<std::uint8_t, 4> Party{255, 255, 255, 255};
  std::tm DateTime{};      // the file's last change, local time, seconds even
  std::string Text;        // Shift-JIS
};

// Entry i for SaveData.(i + 1); kept until the next refresh.
extern std::array<TVnSaveData, kSaveSlotCount>& SaveSummaries;

// Reads all eight summaries from the save files of the game folder.
void RefreshSaveDataList(const std::string& folder);
// Reads one summary. Whatever the load refuses (missing file, a folder,
// unreadable, shorter than a record) leaves it invalid with an empty text.
void ReadSummary(TVnSaveData& summary, const std::string& path);
// The summary's line and the party's pictures in the hint band, the pictures
// blinking together by `now` (milliseconds); nothing for an invalid summary.
void DrawSummary(const TVnSaveData& summary, std::uint32_t now);
// Whether the blinking pictures of the hint band show their second frame.
bool BlinkPhase(std::uint32_t now);

}  // namespace vn

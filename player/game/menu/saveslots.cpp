#include "player/game/menu/saveslots.h"

#include <sys/stat.h>

#include <cstdio>

#include "player/common/helpers.h"
#include "player/display/directdraw.h"
#include "player/display/graphiccontrol.h"
#include "player/game/records/player.h"
#include "player/platform/gamefile.h"
#include "player/platform/sjis.h"

namespace vn {

namespace {
constexpr std::uint8_t kEmptyPlace = 255;
}  // namespace

namespace {

// The file's last change in local time, at the two-second steps of the
// file dates the games were made with. False for no regular file.
bool FileAge(const std::string& path, std::tm& out) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const std::time_t t = st.st_mtime;
  if (!localtime_r(&t, &out)) return false;
  out.tm_sec -= out.tm_sec % 2;
  return true;
}

std::string FormatDateTime(const std::tm& t) {
  char text[80];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d/%02d/%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                t.tm_hour, t.tm_min, t.tm_sec);
  return text;
}

}  // namespace

void ReadSummary(TVnSaveData& summary, const std::string& path) {
  summary = TVnSaveData{};
  std::tm age{};
  if (!FileAge(path, age)) return;
  // Read as the load reads it: a file the load refuses shows no summary, and
  // one it takes shows the party and level it brings in.
  SaveRecord record;
  if (ReadSaveRecord(path, record) != SaveFileState::Ok) return;
  for (std::size_t i = 0; i < summary.Party.size(); ++i) summary.Party[i] = record[save_offset::kMembers + i];
  summary.DateTime = age;
  summary.Text = FormatDateTime(age);
  const std::uint8_t leader = SavedParty(summary.Party)[0];
  if (leader != kEmptyPlace) {
    summary.Level = record[static_cast<std::size_t>(save_offset::kPlayers + kPlayerSaveSize * leader)];
    summary.Text += Sjis("　") + Players[leader].Name + Sjis("　レベル");
    summary.Text += FormatWideNumber(SavedLevel(record, leader), 4);
  }
  summary.Valid = true;
}

void RefreshSaveDataList(const std::string& folder) {
  for (int i = 0; i < kSaveSlotCount; ++i) ReadSummary(SaveSummaries[static_cast<std::size_t>(i)], SaveSlotPath(folder, i + 1));
}

bool BlinkPhase(std::uint32_t now) { return (static_cast<std::uint64_t>(now) * 3 / 800) % 2 == 1; }

void DrawSummary(const TVnSaveData& summary, std::uint32_t now) {
  if (!summary.Valid) return;
  GraphicControl->Display().PutTextWhite(32, 416, summary.Text);
  const int sheet = BlinkPhase(now) ? 1 : 0;
  const std::array<std::uint8_t, 4> party = SavedParty(summary.Party);
  for (std::size_t i = 0; i < party.size(); ++i) {
    const TVnPlayer* player = FindPlayer(party[i]);
    if (!player) break;
    GraphicControl->DrawObject(512 + 32 * static_cast<int>(i), 400, player->Graphic, sheet, true, false);
  }
}

}  // namespace vn

/*
 * Fills the magic table from fixed-size file records and tells whom a magic can be aimed at, using
 * one built-in table for battle and one for all other display modes.
 */
#include "player/game/records/magic.h"

#include <cstdint>

#include "player/common/helpers.h"
#include "player/formats/qfile.h"
#include "player/formats/recordbytes.h"
#include "player/platform/gamefile.h"

namespace vn {

namespace {

constexpr std::array<std::uint8_t, kMagicCount> kBattleTargetClass = {
    1, 1, 1, 2, 2, 0, 1, 1, 3, 3, 3, 3, 3, 3, 1, 1, 1, 3, 3, 3, 3, 3, 3, 4, 4, 4, 3, 3, 3, 4, 4, 4};
// Outside battle only magic 0..4, 6 and 7 have a target, with the same classes as in battle.
constexpr std::array<std::uint8_t, kMagicCount> kFieldTargetClass = {
    1, 1, 1, 2, 2, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

}  // namespace

void LoadMagicFile(const std::string& folder) {
  std::array<std::uint8_t, kMagicCount * kMagicRecordSize> file;
  // Reading everything before the loop leaves MagicTable unchanged when the read throws.
  TQFile(FindGameFile(AddTrailingBackslash(folder), "Magic.dat"), "rb").Read(file.data(), file.size());
  for (int i = 0; i < kMagicCount; ++i) {
    const std::uint8_t* r = file.data() + i * kMagicRecordSize;
    TVnMagic& magic = MagicTable[static_cast<std::size_t>(i)];
    magic.Name = RecordName(r);
    magic.Cost = r[17];
    magic.Power = ReadU16(r + 18);
  }
}

int MagicTargetClass(int magic, TVnDisplayMode displayMode) {
  if (magic < 0 || magic >= kMagicCount) return 0;
  const auto& table = displayMode == kDisplayBattle ? kBattleTargetClass : kFieldTargetClass;
  return table[static_cast<std::size_t>(magic)];
}

}  // namespace vn

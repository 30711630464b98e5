// The hint line in the band under the game area: a one-second notice when
// music or sound effects are switched, and one line of help for what the
// player is choosing (an item with its strength and, for equipment, how each
// member would fare with it; a magic; a save slot).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "player/game/displaymode.h"

namespace vn {

enum TVnHintMode : std::uint8_t { kHintNone = 0, kHintItem = 1, kHintMagic = 2, kHintSaveSlot = 3 };

// Marks of the equipment help, per party slot; any other value is the item's
// value minus that of the piece worn now.
constexpr int kCannotWear = -10000;
constexpr int kWearsIt = -10001;

class TVnHint {
 public:
  std::uint8_t Mode = kHintNone;
  std::string Text;  // Shift-JIS, for the item and magic modes
  int ItemNo = 0;
  std::uint8_t MagicNo = 0;
  std::int8_t ItemKind = 0;
  std::array<int, 4> Marks{};
  int SlotIndex = 0;            // save slot 0..7
  std::uint32_t NoticeTime = 0;  // clock milliseconds when the notice started
  std::int8_t NoticeNo = 0;      // 0 none, 1/2 music on/off, 3/4 effects on/off

  // The item under the cursor; the same item again keeps the line as it is.
  void SetItemHint(int item);
  // The magic under the cursor; the same magic again keeps the line.
  void SetMagicHint(std::uint8_t magic);
  void SetSaveDataHint(int slot);
  void ClearHint();
  void ShowBgmToggle(bool on, std::uint32_t now);
  void ShowSoundToggle(bool on, std::uint32_t now);
  // Draws the band's notice and, when `helpOn`, the help. Battle (display
  // mode 4) shows equipment as text only.
  void DrawHint(std::uint32_t now, TVnDisplayMode displayMode, bool helpOn);
  // Back to the state at program start.
  void Reset() { *this = TVnHint{}; }
};

// The one hint line of the program.
extern TVnHint& HintLine;

// A magic's description, then (unless `withoutCost`) its cost and, for
// magic that has a strength, its power; empty for a number outside 0..31.
std::string MagicHintText(int magic, bool withoutCost);

}  // namespace vn

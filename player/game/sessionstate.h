// What runs on from game to game while the program runs: the walking beat of
// everything that moves, the events' move toggle, the key wait's skip, the hint
// band with the save summaries it shows, and the equipment panel's member and
// values. Opening a game folder keeps it, as it keeps the frame clock: only the
// tasks and screens that set these values again start them afresh.
#pragma once

#include <array>
#include <cstdint>

#include "player/game/menu/hintline.h"
#include "player/game/menu/partywindows.h"
#include "player/game/menu/saveslots.h"

namespace vn {

struct TVnSessionState {
  std::int32_t StepOffset = 0;
  std::uint8_t AnimationPhase = 0;
  int EventMoveToggle = 0;
  bool KeyWaitSkip = false;
  TVnHint HintLine;
  std::array<TVnSaveData, kSaveSlotCount> SaveSummaries{};
  std::int32_t EquipStatusMember = 0;
  EquipSnapshot EquipStatusSnapshot{};
};

extern TVnSessionState Session;

}  // namespace vn

/*
 * Defines the one Session object and binds a plain global name to each of its members. Both ways
 * of writing reach the same value, so there is no second copy to keep in step.
 */
#include "player/game/sessionstate.h"

#include "player/game/menu/waittasks.h"
#include "player/game/maptask.h"
#include "player/game/world/position.h"

namespace vn {

TVnSessionState Session;

std::int32_t& StepOffset = Session.StepOffset;
std::uint8_t& AnimationPhase = Session.AnimationPhase;
int& EventMoveToggle = Session.EventMoveToggle;
bool& KeyWaitSkip = Session.KeyWaitSkip;
TVnHint& HintLine = Session.HintLine;
std::array<TVnSaveData, kSaveSlotCount>& SaveSummaries = Session.SaveSummaries;
std::int32_t& EquipStatusMember = Session.EquipStatusMember;
EquipSnapshot& EquipStatusSnapshot = Session.EquipStatusSnapshot;

}  // namespace vn

// A party member's use of an item in battle, one step per call.
#pragma once

#include "player/game/task.h"

namespace vn {

class TVnCharacter;

// One step of `user`'s use of item `item` on `target` (null for an item
// without a target); `step` counts the steps done. True while steps remain.
// A magic item turns the user's action into that magic, to be resolved from
// its effect on (step 3 of ResolveMagic).
bool ResolveItem(TVnCharacter& user, TVnCharacter* target, TVnTaskStack& stack, int item, int& step);

}  // namespace vn

// The ways a battle action shows its texts besides the waiting and appended
// messages of the battle task: each pushes one message task on the battle's
// stack, which runs next.
#pragma once

#include <string>
#include <string_view>

#include "player/game/battle/battletask.h"
#include "player/game/task.h"

namespace vn {

class TVnCharacter;

// "_": a key wait, then the window is cleared. Ends every resolution.
void ClosingMessage(TVnTaskStack& stack);
// On a cleared window, without a key wait.
void ClearingMessage(TVnTaskStack& stack, std::string_view sjisText);
// FailText, appended.
void ShowFailMessage(TVnTaskStack& stack);

// The character's name followed by a fixed text (UTF-8 in the source).
std::string NameAnd(const TVnCharacter& c, std::string_view utf8);

}  // namespace vn

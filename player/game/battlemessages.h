// The ways a battle action shows its texts: each pushes one message task on
// the battle's stack, which runs next.
#pragma once

#include <string>
#include <string_view>

#include "player/game/task.h"

namespace vn {

class TVnCharacter;

// On a new line of the window; nothing is cleared and no key is waited for.
void AppendMessage(TVnTaskStack& stack, std::string_view sjisText);
// On a cleared window, with a key wait at the end.
void WaitingMessage(TVnTaskStack& stack, std::string_view sjisText);
// "_": a key wait, then the window is cleared. Ends every resolution.
void ClosingMessage(TVnTaskStack& stack);
// On a cleared window, without a key wait.
void ClearingMessage(TVnTaskStack& stack, std::string_view sjisText);
// FailText, appended.
void ShowFailMessage(TVnTaskStack& stack);

// The character's name followed by a fixed text (UTF-8 in the source).
std::string NameAnd(const TVnCharacter& c, std::string_view utf8);

}  // namespace vn

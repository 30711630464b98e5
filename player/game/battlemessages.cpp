/*
 * Turns each way of showing a battle text into one push of a message task, the variants differing
 * in the three flags they pass. The text is only queued here, so it appears once the caller has
 * returned to the stack.
 */
#include "player/game/battlemessages.h"

#include <string>

#include "player/game/battletexts.h"
#include "player/game/character.h"
#include "player/game/messagetask.h"
#include "player/platform/sjis.h"

namespace vn {

void AppendMessage(TVnTaskStack& stack, std::string_view sjisText) {
  stack.Push<TVnMessageTask>(sjisText, false, false, true);
}

void WaitingMessage(TVnTaskStack& stack, std::string_view sjisText) {
  stack.Push<TVnMessageTask>(sjisText, true, true, true);
}

void ClosingMessage(TVnTaskStack& stack) { stack.Push<TVnMessageTask>("_", false, false, false); }

void ClearingMessage(TVnTaskStack& stack, std::string_view sjisText) {
  stack.Push<TVnMessageTask>(sjisText, false, true, false);
}

void ShowFailMessage(TVnTaskStack& stack) { AppendMessage(stack, FailText()); }

// The name is joined as stored; only the fixed text goes through the conversion.
std::string NameAnd(const TVnCharacter& c, std::string_view utf8) { return c.Name + Sjis(utf8); }

}  // namespace vn

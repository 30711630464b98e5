/*
 * Gives each kind of battle text its own fixed set of message flags.
 */
#include "player/game/battle/battlemessages.h"

#include <string>

#include "player/game/menu/messagetask.h"
#include "player/game/records/character.h"
#include "player/platform/sjis.h"

namespace vn {

void ClosingMessage(TVnTaskStack& stack) { stack.Push<TVnMessageTask>("_", false, false, false); }

void ClearingMessage(TVnTaskStack& stack, std::string_view sjisText) {
  stack.Push<TVnMessageTask>(sjisText, false, true, false);
}

void ShowFailMessage(TVnTaskStack& stack) { PushAppendedMessage(stack, FailText()); }

// Only the fixed text is converted; the name is joined as stored, so it must already be Shift-JIS.
std::string NameAnd(const TVnCharacter& c, std::string_view utf8) { return c.Name + Sjis(utf8); }

}  // namespace vn

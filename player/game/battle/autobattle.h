// The automatic battle: a member's action chosen by the game, a healing magic
// on a weak ally, an attack magic or a plain attack on the weakest foe. A
// confused member uses the same rules with the sides turned round.
#pragma once

namespace vn {

class TVnCharacter;
class TVnPlayer;

// Replaces the member's action, target and magic by the choice. False, with
// nothing changed, when the member cannot decide (it may not act) or finds
// nobody to fight.
bool ChooseAutoAction(TVnPlayer& member);


}  // namespace vn

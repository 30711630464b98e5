/*
 * Pays out a victory in two stages: the constructor shows the reward text and credits the gold,
 * then each Run handles one member's experience.
 */
#include "player/game/battle/battleendtask.h"

#include <string>

#include "player/game/battle/battletask.h"
#include "player/game/records/enemy.h"
#include "player/game/records/party.h"
#include "player/game/records/player.h"
#include "player/platform/sjis.h"

namespace vn {

TVnBattleEndTask::TVnBattleEndTask(TVnTaskStack& stack) : TVnTask(stack) {
  GroupExp = EnemyGroup ? EnemyGroup->TotalExp() : 0;
  const int gold = EnemyGroup ? EnemyGroup->TotalGold() : 0;
  PushWaitingMessage(stack, Sjis("敵を全滅させた！;#経験値をそれぞれ ") + std::to_string(GroupExp) +
                                Sjis("p.獲得！#お金を ") + std::to_string(gold) + Sjis(" 手に入れた！"));
  // The text names the full reward; the new total passes through LimitGold before it is stored.
  Gold = LimitGold(Gold + gold);
}

bool TVnBattleEndTask::Run(int&, bool&) {
  if (NextMember >= Party.MemberCount()) return false;
  TVnPlayer* member = PartyMember(NextMember);
  if (member && member->HP != 0) {
    // Kept from before SetExperience for the comparison: a jump from level 3 to 5 gives one text,
    // naming 5.
    const int level = member->Level;
    member->SetExperience(member->Exp + GroupExp);
    if (member->Level != level) {
      PushWaitingMessage(Stack(), member->Name + Sjis("はレベルに") + std::to_string(member->Level) + Sjis("なった！"));
    }
  }
  ++NextMember;
  return true;
}

}  // namespace vn

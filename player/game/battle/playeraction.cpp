/*
 * Settles what a party member does when its turn comes up, then hands the work to the attack,
 * magic or item resolver, one call at a time. The constructor may replace a confused member's
 * command, and it redirects an attack before the first Run. Step is passed to the resolvers by
 * reference, and Run returns their answer, so the task stays on the stack while they report steps
 * left.
 */
#include "player/game/battle/playeraction.h"

#include "player/game/battle/attackresolution.h"
#include "player/game/battle/autobattle.h"
#include "player/game/battle/battlemessages.h"
#include "player/game/battle/battlestate.h"
#include "player/game/battle/itemresolution.h"
#include "player/game/battle/magicresolution.h"
#include "player/game/records/battlerandom.h"
#include "player/game/records/enemy.h"
#include "player/game/records/player.h"
#include "player/game/world/event.h"

namespace vn {

namespace {

// An attack on an enemy goes to a living one.
void AimAtLivingEnemy(TVnPlayer& p) {
  if (p.Action != BattleAction::Attack || (p.Target && p.Target->IsPlayer)) return;
  // Without a target the cast gives null, and the group is then asked for an enemy with no
  // starting point.
  if (EnemyGroup) p.Target = EnemyGroup->NextLivingEnemy(dynamic_cast<TVnEnemy*>(p.Target));
}

}  // namespace

TVnPlayerActionTask::TVnPlayerActionTask(TVnTaskStack& stack, TVnPlayer& player) : TVnTask(stack), Actor(player) {
  if (Actor.Confused) Actor.Action = BattleRandom(4) != 0 ? BattleAction::Auto : BattleAction::Recover;
  // Runs after the confusion roll: Auto and Recover are not attacks, so their target is left as it
  // was.
  AimAtLivingEnemy(Actor);
}

bool TVnPlayerActionTask::Run(int&, bool&) {
  switch (Actor.Action) {
    case BattleAction::Attack:
      if (!Actor.Target) return false;  // nobody left to hit
      return ResolveAttack(Actor, *Actor.Target, Stack(), AttackKind::Attack, Step);
    case BattleAction::Magic: return ResolveMagic(Actor, Actor.Target, Stack(), Actor.ActionArg & 0xFF, Step);
    case BattleAction::Item: return ResolveItem(Actor, Actor.Target, Stack(), Actor.ActionArg, Step);
    case BattleAction::Auto:
      if (!ChooseAutoAction(Actor)) {
        // A member that cannot choose would ask again for ever: it attacks.
        Actor.Action = BattleAction::Attack;
        Actor.Target = nullptr;
        AimAtLivingEnemy(Actor);
      }
      // Nothing has been carried out yet. The next Run finds the chosen action with Step still 0
      // and begins it.
      return true;
    case BattleAction::Escape:
      // The flag outlives this task: an event that started the battle reads it on its next Run and
      // ends.
      Escaped = true;
      PushWaitingMessage(Stack(), NameAnd(Actor, "は逃げ出した！"));
      return false;
    case BattleAction::Recover:
      Actor.Confused = false;
      PushWaitingMessage(Stack(), NameAnd(Actor, "は正気に戻った！"));
      return false;
  }
  return false;
}

}  // namespace vn

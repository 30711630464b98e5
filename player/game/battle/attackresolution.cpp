/*
 * Plays out a physical attack as three calls driven by the caller's step counter: announcement and
 * critical roll, then the blow, then the closing of the message window. The critical result passes
 * from the first step to the second through the shared CriticalHit, so no other attack may start
 * between them. Damage goes through TakeDamage, which adds the fainting text itself.
 */
#include "player/game/battle/attackresolution.h"

#include "player/game/battle/battlemessages.h"
#include "player/game/records/battlerandom.h"
#include "player/game/records/character.h"
#include "player/game/records/enemy.h"
#include "player/music/music.h"
#include "player/platform/sjis.h"

namespace vn {

namespace {

void AttackStart(TVnCharacter& a, TVnTaskStack& stack, AttackKind kind) {
  std::string text = NameAnd(a, kind == AttackKind::Charge ? "が突撃してきた！" : "の攻撃！");
  CriticalHit = BattleRandom(a.CanUse(kAbilityCriticalHalf) ? 2 : 8) == 0;
  if (CriticalHit) text += Sjis(a.IsPlayer ? "#会心の一撃！" : "#痛恨の一撃！");
  PushAppendedMessage(stack, text);
}

void AttackBlow(TVnCharacter& a, TVnCharacter& t, TVnTaskStack& stack, AttackKind kind) {
  const int defence = t.GetDefense() * (t.Guarding ? 2 : 1);
  // Attack 30 against defence 20 gives 20, or 10 when the target guards; a critical hit raises
  // these to 30 and 15. Strong defence can make the base negative.
  int base = (2 * a.GetAttack() - defence) / 2;
  if (CriticalHit) base = base * 3 / 2;
  int damage = BattleVary(base);
  if (kind == AttackKind::Counterattack) damage /= 2;
  bool hit = t.GetEvasion() < BattleRandom(3200);
  if (a.CanUse(kAbilityHalfMiss) && hit) hit = BattleRandom(2) != 0;

  // A hidden target takes no damage, whatever the rolls above gave.
  if (t.Hidden) {
    PushAppendedMessage(stack, NameAnd(t, "は隠れている‥‥"));
  } else if (damage > 0 && hit) {
    if (SoundControl) SoundControl->PlayHitSe();
    PushAppendedMessage(stack, TakeDamage(t, damage));
  } else {
    if (SoundControl) SoundControl->PlayMissSe();
    PushAppendedMessage(stack, NameAnd(t, "は攻撃をかわした！"));
  }
}

}  // namespace

std::string FaintText(TVnCharacter& target) {
  if (target.IsPlayer) return NameAnd(target, "は気絶してしまった‥‥");
  if (auto* enemy = dynamic_cast<TVnEnemy*>(&target)) enemy->ShowVanish();
  return NameAnd(target, "を倒した！");
}

std::string TakeDamage(TVnCharacter& target, int damage) {
  target.ShowDamage();
  std::string text = target.Name + Sjis("は") + std::to_string(damage) + Sjis(" p.のダメージ！");
  target.SetHP(target.HP - damage);
  // Tested after SetHP, so the defeat text follows the HP actually left.
  if (target.HP == 0) text += "#" + FaintText(target);
  return text;
}

bool ResolveAttack(TVnCharacter& attacker, TVnCharacter& target, TVnTaskStack& stack, AttackKind kind, int& step) {
  // The counter advances before the step runs, so the result is true after steps 0 and 1 and false
  // after step 2, even for a charge, which does nothing there.
  switch (step++) {
    case 0: AttackStart(attacker, stack, kind); break;
    case 1: AttackBlow(attacker, target, stack, kind); break;
    case 2:
      // A charge leaves the window open for the counterattack.
      if (kind != AttackKind::Charge) ClosingMessage(stack);
      break;
    default: break;
  }
  return step < 3;
}

}  // namespace vn

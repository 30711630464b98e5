/*
 * Picks the action of a party member that fights by itself and stores it in the member's Action,
 * ActionArg and Target. Healing a weak ally comes first, then attack magic, then a plain attack; a
 * sealed member skips both kinds of magic. Confusion swaps the sides from which ally and foe are
 * taken. A false result leaves the stored action as it was.
 */
#include "player/game/battle/autobattle.h"

#include "player/game/battle/enemyaction.h"
#include "player/game/records/battlerandom.h"
#include "player/game/records/enemy.h"
#include "player/game/records/magic.h"
#include "player/game/records/party.h"
#include "player/game/records/player.h"

namespace vn {

namespace {

// Half is rounded down: with a maximum of 25, HP 12 is weak and 13 is not; the fallen do not
// count.
bool Weak(const TVnCharacter& c) { return c.HP != 0 && c.HP <= c.GetMaxHP() / 2; }

// Takes the first weak member in party order, not the weakest.
TVnCharacter* WeakMember() {
  for (int i = 0; i < Party.MemberCount(); ++i) {
    TVnPlayer* p = PartyMember(i);
    if (p && Weak(*p)) return p;
  }
  return nullptr;
}

TVnCharacter* WeakEnemy() {
  if (!EnemyGroup) return nullptr;
  for (const auto& e : EnemyGroup->Enemies) {
    if (!e->Hidden && Weak(*e)) return e.get();
  }
  return nullptr;
}

// The living enemy with the lowest share of its HP; of equal shares a later
// one takes the place by a draw. Hidden enemies count.
TVnCharacter* WeakestEnemy() {
  if (!EnemyGroup) return nullptr;
  const int n = static_cast<int>(EnemyGroup->Enemies.size());
  TVnCharacter* foe = nullptr;
  // Above the full share of 1.0, so an unhurt enemy can still be chosen.
  double best = 1.1;
  for (int j = 0; j < n; ++j) {
    TVnEnemy& e = *EnemyGroup->Enemies[static_cast<std::size_t>(j)];
    if (e.HP == 0) continue;
    const double ratio = static_cast<double>(e.HP) / e.GetMaxHP();
    if (ratio < best) {
      foe = &e;
      best = ratio;
    } else if (ratio == best && BattleRandom(n - j + 1) == 0) {
      foe = &e;
    }
  }
  return foe;
}

// A confused member still decides when CanAct refuses, unless it is paralysed or has no HP.
bool Decides(const TVnCharacter& m) { return m.CanAct() || (m.HP != 0 && m.Confused && !m.Paralysed); }

}  // namespace

bool ChooseAutoAction(TVnPlayer& m) {
  // Both targets are picked before the check below, so the tie draw in WeakestEnemy can happen
  // even for a member that cannot act.
  TVnCharacter* ally = m.Confused ? WeakEnemy() : WeakMember();
  TVnCharacter* foe = m.Confused ? PickPlayerTarget() : WeakestEnemy();
  if (!Decides(m)) return false;
  if (!m.Sealed && ally) {
    const int magic = m.BestHealMagic();
    if (magic != kNoMagic) {
      m.Action = BattleAction::Magic;
      m.ActionArg = magic;
      m.Target = ally;
      return true;
    }
  }
  // Reached also when healing was wanted but no heal magic was found; without a foe nothing is
  // chosen.
  if (!foe) return false;
  if (!m.Sealed) {
    // The base damage of a plain attack on a foe that does not guard.
    const int limit = (2 * m.GetAttack() - foe->GetDefense()) / 2;
    // The plain attack's base is passed as the limit: attack 30 against defence 20 gives 20.
    const int magic = m.ChooseAttackMagic(limit, *foe);
    if (magic != kNoMagic) {
      m.Action = BattleAction::Magic;
      m.ActionArg = magic;
      m.Target = foe;
      return true;
    }
  }
  m.Action = BattleAction::Attack;
  m.Target = foe;
  return true;
}

}  // namespace vn

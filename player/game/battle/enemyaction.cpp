#include "player/game/battle/enemyaction.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "player/game/battle/attackresolution.h"
#include "player/game/battle/battlemessages.h"
#include "player/game/battle/battleorder.h"
#include "player/game/battle/battlerandom.h"
#include "player/game/battle/magicresolution.h"
#include "player/game/gameswitches.h"
#include "player/game/menu/partywindows.h"
#include "player/game/records/enemy.h"
#include "player/game/records/magic.h"
#include "player/game/records/party.h"
#include "player/game/records/player.h"
#include "player/music/music.h"
#include "player/platform/sjis.h"

namespace vn {

namespace {

constexpr int kMagicAbility0 = kFirstMagicAbility;
constexpr int kLastAbilityAction = 39;

bool IsMagicAction(int type) { return type >= kMagicAbility0 && type <= kLastAbilityAction; }
int MagicClass(int type) { return MagicTargetClass(type - kMagicAbility0, kBattleDisplayMode); }
// Attack, charge and MP drain strike at one character.
bool StrikesOne(int type) {
  return type == kAbilityAttack || type == kAbilityCharge || type == kAbilityMpDrain;
}

std::vector<TVnPlayer*> Members() {
  std::vector<TVnPlayer*> members;
  for (int i = 0; i < Party.MemberCount(); ++i) {
    if (TVnPlayer* p = PartyMember(i)) members.push_back(p);
  }
  return members;
}

// The first of `list` that meets `condition`; when none does, the last one
// scanned.
template <typename T, typename F>
TVnCharacter* FirstThat(const std::vector<T*>& list, F condition) {
  for (T* c : list) {
    if (condition(*c)) return c;
  }
  return list.empty() ? nullptr : list.back();
}

// The member at a random slot when it meets `condition`, else the first that does.
TVnCharacter* RandomMemberThat(const std::function<bool(const TVnCharacter&)>& condition) {
  const std::vector<TVnPlayer*> members = Members();
  const int slot = BattleRandom(static_cast<int>(members.size()));
  if (slot < static_cast<int>(members.size()) && condition(*members[static_cast<std::size_t>(slot)])) {
    return members[static_cast<std::size_t>(slot)];
  }
  return FirstThat(members, condition);
}

// Whether status magic (ability 16..20) could still affect a member.
bool StatusApplies(int ability, const TVnCharacter& m) {
  if (m.HP == 0 || m.Paralysed) return false;
  switch (ability) {
    case 16: return !m.Poisoned;
    case 17: return true;
    case 18: return !m.Sealed;
    case 19: return !m.Confused;
    case 20: return !m.Asleep;
    default: return false;
  }
}

bool PoisonedOrParalysed(const TVnCharacter& c) { return c.Poisoned || c.Paralysed; }

// The target of a random action (confusion, abilities 44 and 45): `self` for
// a strike or a one-enemy magic, a member for a one-ally magic.
TVnCharacter* RandomActionTarget(int type, TVnCharacter* self) {
  if (StrikesOne(type)) return self;
  if (!IsMagicAction(type)) return nullptr;
  switch (MagicClass(type)) {
    case 1: return PickPlayerTarget();
    case 3: return self;
    default: return nullptr;
  }
}

}  // namespace

TVnCharacter* PickPlayerTarget() {
  const int r = BattleRandom(10);
  const int slot = r <= 5 ? 0 : r <= 8 ? 1 : 2;
  if (slot < Party.MemberCount()) {
    TVnPlayer* p = PartyMember(slot);
    if (p && p->HP != 0) return p;
  }
  const std::vector<TVnPlayer*> members = Members();
  const auto it = std::find_if(members.begin(), members.end(), [](const TVnPlayer* p) { return p->HP != 0; });
  return it != members.end() ? *it : nullptr;
}

void ChooseEnemyAction(TVnEnemyActionTask& task) {
  TVnEnemy& actor = task.Actor;
  std::vector<TVnEnemy*> allies;
  if (EnemyGroup) {
    for (const auto& e : EnemyGroup->Enemies) allies.push_back(e.get());
  }
  if (actor.CanUse(kAbilitySelfFirst)) {
    const auto it = std::find(allies.begin(), allies.end(), &actor);
    if (it != allies.end()) std::rotate(allies.begin(), it, it + 1);
  }
  const std::vector<TVnPlayer*> members = Members();
  auto membersThat = [&members](int ability) {
    return static_cast<int>(
        std::count_if(members.begin(), members.end(), [ability](const TVnPlayer* m) { return StatusApplies(ability, *m); }));
  };

  std::vector<int> candidates;
  auto add = [&candidates](int ability, int times) { candidates.insert(candidates.end(), times, ability); };
  if (actor.CanUse(kAbilityAttack)) add(kAbilityAttack, 4);
  for (int a = 1; a <= 7; ++a) {
    if (actor.CanUse(a)) add(a, 1);
  }
  // The healing magic only now and then: one draw for each it knows.
  for (int a = 8; a <= 12; ++a) {
    if (actor.CanUse(a) && BattleRandom(2) == 0) add(a, 1);
  }
  if (actor.CanUse(13)) add(13, 1);
  for (int a = 22; a <= kLastAbilityAction; ++a) {
    if (actor.CanUse(a)) add(a, 1);
  }
  const bool someAllyFainted = std::any_of(allies.begin(), allies.end(), [](const TVnEnemy* e) { return e->HP == 0; });
  if (actor.CanUse(14) && someAllyFainted) add(14, 1);
  const bool someAllyAiling =
      std::any_of(allies.begin(), allies.end(), [](const TVnEnemy* e) { return PoisonedOrParalysed(*e); });
  if (actor.CanUse(15) && someAllyAiling) add(15, 1);
  // Status magic: once for every member it could still affect.
  for (int a = 16; a <= 20; ++a) {
    if (actor.CanUse(a)) add(a, membersThat(a));
  }
  const bool someMemberStands =
      std::any_of(members.begin(), members.end(), [](const TVnPlayer* m) { return m->HP != 0 && !m->Paralysed; });
  if (actor.CanUse(21) && someMemberStands) add(21, 1);

  if (candidates.empty()) {
    // Nothing it can do: it waits.
    task.ActionType = kAbilityWait;
    task.Target = nullptr;
    return;
  }
  const int type = candidates[static_cast<std::size_t>(BattleRandom(static_cast<int>(candidates.size())))];
  task.ActionType = type;
  task.Target = nullptr;
  if (StrikesOne(type)) {
    task.Target = PickPlayerTarget();
  } else if (type == 14) {
    TVnEnemy* pick = allies[static_cast<std::size_t>(BattleRandom(static_cast<int>(allies.size())))];
    task.Target = pick->HP == 0 ? pick : FirstThat(allies, [](const TVnCharacter& e) { return e.HP == 0; });
  } else if (type == 15) {
    TVnEnemy* pick = allies[static_cast<std::size_t>(BattleRandom(static_cast<int>(allies.size())))];
    auto curable = [](const TVnCharacter& e) { return e.HP != 0 && PoisonedOrParalysed(e); };
    task.Target = curable(*pick) ? pick : FirstThat(allies, curable);
  } else if (type >= 16 && type <= 20) {
    task.Target = RandomMemberThat([type](const TVnCharacter& m) { return StatusApplies(type, m); });
  } else if (type == 21) {
    task.Target = RandomMemberThat([](const TVnCharacter& m) { return m.HP != 0; });
  } else if (IsMagicAction(type)) {
    switch (MagicClass(type)) {
      case 1: task.Target = &actor; break;
      case 3: task.Target = PickPlayerTarget(); break;
      default: break;
    }
  }
}

TVnEnemyActionTask::TVnEnemyActionTask(TVnTaskStack& stack, TVnEnemy& enemy) : TVnTask(stack), Actor(enemy) {
  // Every enemy turn is marked by the cancel sound.
  if (SoundControl) SoundControl->PlayCancelSe();
  if (Actor.Confused && BattleRandom(4) == 0) {
    ActionType = kActionRecover;
  } else if (Actor.Confused || Actor.CanUse(kAbilityActsConfused)) {
    TVnEnemy* e = nullptr;
    if (EnemyGroup && !EnemyGroup->Enemies.empty()) {
      const int pick = BattleRandom(static_cast<int>(EnemyGroup->Enemies.size()));
      e = EnemyGroup->NextLivingEnemy(EnemyGroup->Enemies[static_cast<std::size_t>(pick)].get());
    }
    ActionType = Actor.PickRandomAbility();
    // A member for a one-ally magic; a fellow enemy (maybe itself) otherwise.
    Target = RandomActionTarget(ActionType, e);
  } else if (Actor.CanUse(kAbilityRandomAction)) {
    ActionType = Actor.PickRandomAbility();
    Target = RandomActionTarget(ActionType, &Actor);
  } else {
    ChooseEnemyAction(*this);
  }
}

bool TVnEnemyActionTask::RunCharge() {
  if (!Countering) {
    if (ResolveAttack(Actor, *Target, Stack(), AttackKind::Charge, Step)) return true;
    Countering = true;
    Step = 0;
    // The target strikes back instead of taking its own turn.
    if (CurrentOrder) CurrentOrder->Remove(Target);
    return true;
  }
  const bool canStrikeBack =
      Target->HP != 0 && (GameSwitches.CounterWhenDisabled || (!Target->Asleep && !Target->Paralysed));
  if (canStrikeBack) return ResolveAttack(*Target, Actor, Stack(), AttackKind::Counterattack, Step);
  // Without a counterattack the charge's texts still get their key wait.
  if (Step++ == 0) {
    ClosingMessage(Stack());
    return true;
  }
  return false;
}

void TVnEnemyActionTask::SelfDestruct() {
  const std::string text = NameAnd(Actor, "は自爆した！");
  Actor.SetHP(0);
  for (int i = Party.MemberCount() - 1; i >= 0; --i) {
    TVnPlayer* p = PartyMember(i);
    if (p && p->HP != 0) Stack().Push<TVnBombTask>(Actor, *p);
  }
  ClearingMessage(Stack(), text);
  Actor.ShowVanish();
}

bool TVnEnemyActionTask::Run(int&, bool&) {
  const bool needsTarget = ActionType == kAbilityAttack || ActionType == kAbilityCharge;
  if (needsTarget && !Target) {
    PushWaitingMessage(Stack(), NameAnd(Actor, "は　じっとしている‥‥"));  // nobody to strike at
    return false;
  }
  switch (ActionType) {
    case kAbilityAttack: return ResolveAttack(Actor, *Target, Stack(), AttackKind::Attack, Step);
    case kAbilityGuard:
      Actor.Guarding = true;
      PushWaitingMessage(Stack(), NameAnd(Actor, "は身構えた！"));
      return false;
    case kAbilityHide:
      Actor.Hidden = true;
      Actor.ShowVanish();
      PushWaitingMessage(Stack(), NameAnd(Actor, "は身を隠した"));
      return false;
    case kAbilityFlee:
      Actor.SetHP(0);
      Actor.ClearReward();
      PushWaitingMessage(Stack(), NameAnd(Actor, "は逃げ出した！"));
      Actor.ShowVanish();
      return false;
    case kAbilityCharge: return RunCharge();
    case kAbilitySelfDestruct: SelfDestruct(); return false;
    case kAbilityMpDrain: {
      // Always a member, whatever the choice said.
      Target = PickPlayerTarget();
      if (!Target) return false;
      const int n = BattleRandom(3) + 9;
      PushWaitingMessage(Stack(), NameAnd(Actor, "の攻撃#") + Target->Name + Sjis("はＭＰを") + std::to_string(n) +
                                  Sjis("p.奪われた！"));
      Target->SetMP(Target->MP - n);
      return false;
    }
    case kActionRecover:
      Actor.Confused = false;
      PushWaitingMessage(Stack(), NameAnd(Actor, "は正気に戻った！"));
      return false;
    default:
      if (IsMagicAction(ActionType)) return ResolveMagic(Actor, Target, Stack(), ActionType - kMagicAbility0, Step);
      PushWaitingMessage(Stack(), NameAnd(Actor, "は　じっとしている‥‥"));
      return false;
  }
}

}  // namespace vn

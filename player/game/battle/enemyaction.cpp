/*
 * Plays out one enemy's turn. The task's constructor settles the action and target through
 * ChooseTurn, which handles confusion and the random-action abilities first and leaves the rest to
 * ChooseEnemyAction. That function lists the usable abilities, some several times over, draws one
 * entry and aims it. Run then carries the action out: simple ones finish in one call, while
 * attacks, charges and magic come back with Step as their progress. Texts and bomb damage are
 * pushed as tasks on the same stack, so what is pushed last is seen first.
 */
#include "player/game/battle/enemyaction.h"

#include <algorithm>
#include <string>
#include <vector>

#include "player/game/battle/attackresolution.h"
#include "player/game/battle/battlemessages.h"
#include "player/game/battle/battleorder.h"
#include "player/game/battle/magicresolution.h"
#include "player/game/gameswitches.h"
#include "player/game/records/battlerandom.h"
#include "player/game/records/enemy.h"
#include "player/game/records/enemyabilities.h"
#include "player/game/records/magic.h"
#include "player/game/records/party.h"
#include "player/game/records/player.h"
#include "player/music/music.h"
#include "player/platform/sjis.h"

namespace vn {

namespace {

// The magic abilities form one unbroken range, so subtracting its first number gives the magic
// number that MagicTargetClass and ResolveMagic take.
bool IsMagicAction(int type) { return type >= kFirstMagicAbility && type <= kLastActionAbility; }
int MagicClass(int type) { return MagicTargetClass(type - kFirstMagicAbility, kDisplayBattle); }
// Attack, charge and MP drain strike at one character.
bool StrikesOne(int type) {
  const EnemyAbility* row = FindEnemyAbility(type);
  return row && row->Aim == EnemyAim::Member;
}

bool Fainted(const TVnCharacter& c) { return c.HP == 0; }
bool Living(const TVnCharacter& c) { return c.HP != 0; }
bool Ailing(const TVnCharacter& c) { return c.Poisoned || c.Paralysed; }
bool Curable(const TVnCharacter& c) { return Living(c) && Ailing(c); }
// Paralysed members do not count as standing, so status magic gains no weight from them.
bool Standing(const TVnCharacter& c) { return Living(c) && !c.Paralysed; }
// Whether the status magic of `row` could still take on `c`.
bool StatusTakes(const EnemyAbility& row, const TVnCharacter& c) { return Standing(c) && !(c.*row.Status); }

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
  // The result is null only for an empty list. Otherwise the caller may get a target that fails
  // the condition.
  return list.empty() ? nullptr : list.back();
}

// The one of `list` at a random place when it meets `condition`, else the first that does.
template <typename T, typename F>
TVnCharacter* RandomThat(const std::vector<T*>& list, F condition) {
  // The draw is not repeated on a miss, which favours the front of the list. With five entries of
  // which 1 and 3 meet the condition, a draw of 3 gives entry 3, while 0, 1, 2 and 4 all give
  // entry 1. The size test below covers an empty list.
  const std::size_t at = static_cast<std::size_t>(BattleRandom(static_cast<int>(list.size())));
  if (at < list.size() && condition(*list[at])) return list[at];
  return FirstThat(list, condition);
}

template <typename T, typename F>
int CountThat(const std::vector<T*>& list, F condition) {
  return static_cast<int>(std::count_if(list.begin(), list.end(), [&condition](const T* c) { return condition(*c); }));
}

// What the ordinary choice looks at: the actor's fellow enemies, fainted ones
// included (itself first with ability 43), and the party's members.
struct ChoiceScene {
  TVnEnemy& actor;
  std::vector<TVnEnemy*> allies;
  std::vector<TVnPlayer*> members;
};

ChoiceScene SceneOf(TVnEnemy& actor) {
  ChoiceScene scene{actor, {}, Members()};
  if (EnemyGroup) {
    for (const auto& e : EnemyGroup->Enemies) scene.allies.push_back(e.get());
  }
  if (actor.CanUse(kAbilitySelfFirst)) {
    const auto it = std::find(scene.allies.begin(), scene.allies.end(), &actor);
    // Moves the actor to the front and keeps the others in order: A B C D with C acting becomes C
    // A B D. FirstThat then reaches the actor before its fellows.
    if (it != scene.allies.end()) std::rotate(scene.allies.begin(), it, it + 1);
  }
  return scene;
}

// How many candidates a usable ability of `row` adds.
int CandidatesOf(const EnemyAbility& row, const ChoiceScene& scene) {
  // Fixed rows give their set count and StatusTakers one entry per member the status could still
  // take on, so three such members make the ability three times as likely as a single entry. The
  // remaining kinds give one entry or none. A coin is tossed anew for each usable ability of a
  // CoinToss row.
  switch (row.Weight) {
    case EnemyWeight::Fixed: return row.Times;
    case EnemyWeight::CoinToss: return BattleRandom(2) == 0 ? 1 : 0;
    case EnemyWeight::FaintedAlly: return CountThat(scene.allies, Fainted) != 0 ? 1 : 0;
    case EnemyWeight::AilingAlly: return CountThat(scene.allies, Ailing) != 0 ? 1 : 0;
    case EnemyWeight::StatusTakers:
      return CountThat(scene.members, [&row](const TVnCharacter& m) { return StatusTakes(row, m); });
    case EnemyWeight::StandingMember: return CountThat(scene.members, Standing) != 0 ? 1 : 0;
  }
  return 0;
}

// The target of `ability` of `row`, drawn by the ordinary choice.
TVnCharacter* AimOf(const EnemyAbility& row, int ability, const ChoiceScene& scene) {
  switch (row.Aim) {
    case EnemyAim::Nobody: return nullptr;
    case EnemyAim::Member: return PickPlayerTarget();
    case EnemyAim::ByMagicClass:
      // Class 1 is aimed at the caster itself and class 3 at a member; other classes carry no
      // single target, so null is a normal result here.
      switch (MagicClass(ability)) {
        case 1: return &scene.actor;
        case 3: return PickPlayerTarget();
        default: return nullptr;
      }
    case EnemyAim::FaintedAlly: return RandomThat(scene.allies, Fainted);
    case EnemyAim::AilingAlly: return RandomThat(scene.allies, Curable);
    case EnemyAim::StatusTaker:
      return RandomThat(scene.members, [&row](const TVnCharacter& m) { return StatusTakes(row, m); });
    case EnemyAim::LivingMember: return RandomThat(scene.members, Living);
  }
  return nullptr;
}

// A random action (confusion, abilities 44 and 45) turns the sides round:
// `foe` for a strike or a one-enemy magic, a member for a one-ally magic.
EnemyChoice RandomAction(const TVnEnemy& actor, TVnCharacter* foe) {
  const int type = actor.PickRandomAbility();
  // Strikes are sorted out before magic, and an action that is neither needs no target.
  if (StrikesOne(type)) return {type, foe};
  if (!IsMagicAction(type)) return {type, nullptr};
  switch (MagicClass(type)) {
    case 1: return {type, PickPlayerTarget()};
    case 3: return {type, foe};
    default: return {type, nullptr};
  }
}

EnemyChoice ChooseTurn(TVnEnemy& actor) {
  // Each turn begun in confusion has one chance in four of ending it, and coming round uses up the
  // turn. An enemy that merely has kAbilityActsConfused never takes this path, as its Confused
  // flag is not set.
  if (actor.Confused && BattleRandom(4) == 0) return {kActionRecover, nullptr};
  if (actor.Confused || actor.CanUse(kAbilityActsConfused)) {
    // A fellow enemy (maybe itself) to strike at.
    TVnEnemy* e = nullptr;
    if (EnemyGroup && !EnemyGroup->Enemies.empty()) {
      // The random enemy is only the starting point; NextLivingEnemy settles who is struck.
      const int pick = BattleRandom(static_cast<int>(EnemyGroup->Enemies.size()));
      e = EnemyGroup->NextLivingEnemy(EnemyGroup->Enemies[static_cast<std::size_t>(pick)].get());
    }
    return RandomAction(actor, e);
  }
  // The actor is passed as its own foe, so a strike or one-enemy magic drawn here is aimed at
  // itself.
  if (actor.CanUse(kAbilityRandomAction)) return RandomAction(actor, &actor);
  return ChooseEnemyAction(actor);
}

}  // namespace

TVnCharacter* PickPlayerTarget() {
  const int r = BattleRandom(10);
  // Draws 0 to 5 give slot 0, 6 to 8 slot 1 and 9 slot 2. If that member is absent or has fainted,
  // the first living one is taken: with slot 0 down and the next two standing, slot 1 is struck on
  // nine draws out of ten. Members beyond slot 2 are reached only through this fallback.
  const int slot = r <= 5 ? 0 : r <= 8 ? 1 : 2;
  if (slot < Party.MemberCount()) {
    TVnPlayer* p = PartyMember(slot);
    if (p && p->HP != 0) return p;
  }
  const std::vector<TVnPlayer*> members = Members();
  const auto it = std::find_if(members.begin(), members.end(), [](const TVnPlayer* p) { return p->HP != 0; });
  return it != members.end() ? *it : nullptr;
}

EnemyChoice ChooseEnemyAction(TVnEnemy& actor) {
  const ChoiceScene scene = SceneOf(actor);
  std::vector<int> candidates;
  for (const EnemyAbility& row : EnemyAbilities()) {
    for (int a = row.First; a <= row.Last; ++a) {
      // An ability is entered as many times as its weight, so the even draw below becomes a
      // weighted one: three entries against one win three times in four.
      if (actor.CanUse(a)) candidates.insert(candidates.end(), CandidatesOf(row, scene), a);
    }
  }
  if (candidates.empty()) return {kAbilityWait, nullptr};  // nothing it can do: it waits
  const int type = candidates[static_cast<std::size_t>(BattleRandom(static_cast<int>(candidates.size())))];
  // The pointer is used without a null test because each candidate number came from a row of the
  // ability table.
  return {type, AimOf(*FindEnemyAbility(type), type, scene)};
}

TVnEnemyActionTask::TVnEnemyActionTask(TVnTaskStack& stack, TVnEnemy& enemy) : TVnTask(stack), Actor(enemy) {
  // Every enemy turn is marked by the cancel sound.
  if (SoundControl) SoundControl->PlayCancelSe();
  const EnemyChoice choice = ChooseTurn(Actor);
  ActionType = choice.Action;
  Target = choice.Target;
}

bool TVnEnemyActionTask::RunCharge() {
  // The charge and the counterattack each count their steps in Step, so it goes back to 0 between
  // them. Countering tells later calls which of the two is under way.
  if (!Countering) {
    if (ResolveAttack(Actor, *Target, Stack(), AttackKind::Charge, Step)) return true;
    Countering = true;
    Step = 0;
    // The target strikes back instead of taking its own turn.
    if (CurrentOrder) CurrentOrder->Remove(Target);
    return true;
  }
  // Judged after the charge has landed: a target that fainted from it never strikes back, and one
  // asleep or paralysed does so only with CounterWhenDisabled set.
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
  // Pushed from the last member, so the first is hit first. The announcement is pushed after the
  // bombs and therefore appears before any damage.
  for (int i = Party.MemberCount() - 1; i >= 0; --i) {
    TVnPlayer* p = PartyMember(i);
    if (p && p->HP != 0) Stack().Push<TVnBombTask>(Actor, *p);
  }
  ClearingMessage(Stack(), text);
  Actor.ShowVanish();
}

bool TVnEnemyActionTask::Run(int&, bool&) {
  // Only these two use Target without a test of their own. MP drain draws its target itself, and
  // ResolveMagic copes with null.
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
      // The flag lasts until the end of the round, when TVnBattleTask::EndRound pushes a task to
      // find each hidden enemy.
      Actor.Hidden = true;
      Actor.ShowVanish();
      PushWaitingMessage(Stack(), NameAnd(Actor, "は身を隠した"));
      return false;
    case kAbilityFlee:
      // Fleeing is done by setting HP to 0, as for a fallen enemy; clearing the reward is what
      // sets it apart.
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
      // Gives 9 to 11. The text names the full amount even if the target has less, and SetMP can
      // be handed a negative number: 5 - 10 = -5.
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
      // The magic advances Step itself, and the turn lasts until it returns false.
      if (IsMagicAction(ActionType)) return ResolveMagic(Actor, Target, Stack(), ActionType - kFirstMagicAbility, Step);
      // Waiting ends up here, as does any number without a case above.
      PushWaitingMessage(Stack(), NameAnd(Actor, "は　じっとしている‥‥"));
      return false;
  }
}

}  // namespace vn

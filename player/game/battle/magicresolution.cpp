/*
 * Carries a magic from its announcement to its closing message, one step per call of ResolveMagic,
 * with the caller keeping the step between calls. The order is announcement, sound and flash,
 * payment, effect, closing; a refused payment jumps straight to the closing. MagicEffect picks the
 * effect by magic number. Healing, cures and status changes act at once and push their text, while
 * damage is left to one pushed task per target, which ends the step sequence early.
 * Self-destruction shares the damage text through its own task.
 */
#include "player/game/battle/magicresolution.h"

#include <algorithm>
#include <string>
#include <vector>

#include "player/display/ddpalette.h"
#include "player/display/directdraw.h"
#include "player/display/graphiccontrol.h"
#include "player/game/battle/attackresolution.h"
#include "player/game/battle/battlemessages.h"
#include "player/game/battle/battletask.h"
#include "player/game/records/battlerandom.h"
#include "player/game/records/character.h"
#include "player/game/records/enemy.h"
#include "player/game/records/magic.h"
#include "player/game/records/party.h"
#include "player/game/records/player.h"
#include "player/music/music.h"
#include "player/platform/sjis.h"

namespace vn {

namespace {

constexpr int kLastHealMagicSe = 7;  // magic 0..7 sound as healing

// There is no range check here. ResolveMagic turns away bad numbers before any lookup, but a
// direct caller of MagicPower has to pass a valid one.
const TVnMagic& MagicEntry(int magic) { return MagicTable[static_cast<std::size_t>(magic)]; }

void CastEffects(int magic) {
  if (SoundControl) {
    if (magic <= kLastHealMagicSe) {
      SoundControl->PlayHealMagicSe();
    } else {
      SoundControl->PlayMagicSe();
    }
  }
  if (GraphicControl) {
    // The palette may be null, and then only the sound marks the cast.
    if (TVnDDPalette* palette = GraphicControl->Display().Palette()) palette->Flash(true);
  }
}

// Step 2: true when the magic is cast (the MP is spent).
bool PayForMagic(TVnCharacter& c, int magic, TVnTaskStack& stack) {
  const int cost = MagicEntry(magic).Cost;
  // MP is tested before the seal, so a sealed caster who is also short of MP is told about the MP.
  // Either refusal costs nothing, and MP equal to the cost is enough.
  if (c.MP < cost) {
    PushAppendedMessage(stack, Sjis("ＭＰが足りない！"));
    return false;
  }
  if (c.Sealed) {
    PushAppendedMessage(stack, Sjis("しかし、魔法は封じられている！"));
    return false;
  }
  c.SetMP(c.MP - cost);
  return true;
}

template <typename F>
void ForLivingMembersFromLast(F f) {
  for (int i = Party.MemberCount() - 1; i >= 0; --i) {
    TVnPlayer* p = PartyMember(i);
    if (p && p->HP != 0) f(*p);
  }
}

void HealOne(TVnCharacter& t, int magic, int power, TVnTaskStack& stack) {
  // Tested first, so that healing cannot bring back a fainted character; that is left to Revive.
  if (t.HP == 0) {
    PushAppendedMessage(stack, NameAnd(t, "は気絶している‥‥"));
  } else if (t.Hidden) {
    PushAppendedMessage(stack, NameAnd(t, "は隠れている‥‥"));
  } else if (!t.IsAffectedBy(magic)) {
    PushAppendedMessage(stack, NameAnd(t, "には効かなかった！"));
  } else {
    // The text tells the power even when the maximum takes some of it.
    PushAppendedMessage(stack, t.Name + Sjis("のＨＰが") + std::to_string(power) + Sjis(" p.回復した！"));
    t.SetHP(t.HP + power);
  }
}

void HealAll(const TVnCharacter& c, int magic, int power, TVnTaskStack& stack) {
  PushAppendedMessage(stack, Sjis("ＨＰがそれぞれ") + std::to_string(power) + Sjis(" p.回復した！"));
  // Confusion turns the sides round: a confused member heals the enemies.
  const bool healsParty = c.IsPlayer != c.Confused;
  if (healsParty) {
    ForLivingMembersFromLast([power](TVnPlayer& p) { p.SetHP(p.HP + power); });
  } else if (EnemyGroup) {
    for (const auto& e : EnemyGroup->Enemies) {
      // Enemies are healed only if the magic affects them; the party's branch makes no such test.
      // Hidden enemies are included.
      if (e->HP != 0 && e->IsAffectedBy(magic)) e->SetHP(e->HP + power);
    }
  }
}

void Vanish(TVnCharacter& c, TVnTaskStack& stack) {
  // This acts on the caster, not on a target: a member's cast fails, while an enemy leaves the
  // battle without its reward.
  if (c.IsPlayer) {
    ShowFailMessage(stack);
    return;
  }
  c.SetHP(0);
  if (auto* enemy = dynamic_cast<TVnEnemy*>(&c)) {
    enemy->ClearReward();
    enemy->ShowVanish();
  }
  PushAppendedMessage(stack, Sjis("消えてしまった‥‥"));
}

void Revive(TVnCharacter& t, TVnTaskStack& stack) {
  if (t.HP != 0) {
    ShowFailMessage(stack);
    return;
  }
  // An eighth of the maximum, and at least 1: 100 gives 12, while 5 / 8 gives 0 and is lifted to
  // 1. Without that floor the text below would report a failure.
  if (t.IsAffectedBy(6)) t.SetHP(std::max(t.GetMaxHP() / 8, 1));
  // Only a character that really came back is told so.
  PushAppendedMessage(stack, NameAnd(t, t.HP != 0 ? "が生き返った！" : "には効かなかった！"));
}

void Cure(TVnCharacter& t, TVnTaskStack& stack) {
  if (t.HP == 0) {
    PushAppendedMessage(stack, NameAnd(t, "は気絶している‥‥"));
  } else if (!t.IsAffectedBy(7)) {
    PushAppendedMessage(stack, NameAnd(t, "には効かなかった！"));
  } else if (!t.Poisoned && !t.Paralysed) {
    ShowFailMessage(stack);
  } else {
    std::string text;
    // Both ailments are gathered into one message, and the flags are cleared only after they have
    // been read for the text.
    if (t.Poisoned) text = NameAnd(t, "の毒が消えた！");
    if (t.Paralysed) {
      if (!text.empty()) text += "#";
      text += NameAnd(t, "の麻痺が回復した！");
    }
    PushAppendedMessage(stack, text);
    t.SetPoisoned(false);
    t.Paralysed = false;
  }
}

// Magic 8..19: statuses, fainting and the raising and lowering of stats.
void ChangeState(TVnCharacter& t, int magic, int power, TVnTaskStack& stack) {
  // The text starts with the name and most cases append to it. Magic 13 replaces it as a whole,
  // since its texts do not build on the name put here.
  std::string text = t.Name;
  auto add = [&text](std::string_view utf8) { text += Sjis(utf8); };
  auto change = [&](bool raise, std::string_view what) {
    add(what);
    text += std::to_string(power);
    add(raise ? " p. 上がった！" : " p. 下がった！");
  };
  if (t.HP == 0) {
    add("は死んでいる‥‥");
  } else if (t.Hidden) {
    add("は隠れている‥‥");
  } else if (!t.IsAffectedBy(magic)) {
    add("には効かなかった！");
  } else {
    switch (magic) {
      case 8: t.SetPoisoned(true); add("は毒に侵された！"); break;
      case 9: t.Paralysed = true; add("は麻痺してしまった！"); break;
      case 10: t.Sealed = true; add("は魔法を封じられた！"); break;
      case 11: t.Confused = true; add("は混乱してしまった！"); break;
      case 12: t.Asleep = true; add("は眠ってしまった！"); break;
      case 13:
        // Takes effect one time in four; otherwise the target keeps its HP.
        if (BattleRandom(4) == 0) {
          t.SetHP(0);
          text = FaintText(t);
        } else {
          text = FailText();
        }
        break;
      case 14: t.SetAttackCopy(t.GetAttack() + power); change(true, "の攻撃力が#"); break;
      case 15: t.SetDefenseCopy(t.GetDefense() + power); change(true, "の防御力が#"); break;
      case 16: t.SetSpeedCopy(t.GetSpeed() + power); change(true, "のすばやさが#"); break;
      case 17: t.SetAttackCopy(t.GetAttack() - power); change(false, "の攻撃力が#"); break;
      case 18: t.SetDefenseCopy(t.GetDefense() - power); change(false, "の防御力が#"); break;
      case 19: t.SetSpeedCopy(t.GetSpeed() - power); change(false, "のすばやさが#"); break;
      default: break;
    }
  }
  PushAppendedMessage(stack, text);
}

// Damage magic on every target of the other side, one task each; false when
// there is nobody to hit.
bool DamageAll(TVnCharacter& c, int magic, TVnTaskStack& stack) {
  // The targets are gathered before anything is pushed, so the result can tell whether there were
  // any. Hidden enemies are left out here, and each task looks at its target again when it runs.
  std::vector<TVnCharacter*> targets;
  if (c.IsPlayer) {
    if (EnemyGroup) {
      for (const auto& e : EnemyGroup->Enemies) {
        if (e->HP != 0 && !e->Hidden) targets.push_back(e.get());
      }
    }
  } else {
    for (int i = 0; i < Party.MemberCount(); ++i) {
      TVnPlayer* p = PartyMember(i);
      if (p && p->HP != 0) targets.push_back(p);
    }
  }
  // Pushed from the last, so that they run in list order.
  for (auto it = targets.rbegin(); it != targets.rend(); ++it) stack.Push<TVnAttackMagicTask>(c, **it, magic);
  return !targets.empty();
}

bool IsDamageOne(int magic) { return (magic >= 20 && magic <= 22) || (magic >= 26 && magic <= 28); }
bool IsDamageAll(int magic) { return (magic >= 23 && magic <= 25) || (magic >= 29 && magic <= 31); }
// Everything but healing all, vanishing and damage to all is aimed at one character, so a new
// magic number counts as aimed unless it is excluded here.
bool NeedsTarget(int magic) { return magic != 3 && magic != 4 && magic != 5 && !IsDamageAll(magic); }

constexpr int kClosingStep = 4;
constexpr int kDoneStep = 5;  // past the closing: a damage task shows its own

void MagicEffect(TVnCharacter& c, TVnCharacter* t, int magic, TVnTaskStack& stack, int& step) {
  const int power = MagicPower(c, magic);
  // This has to stay ahead of the chain below, whose one-target branches dereference the pointer
  // unchecked.
  if (NeedsTarget(magic) && !t) {
    ShowFailMessage(stack);  // nobody to aim at
    return;
  }
  // The chain depends on its ascending order: "magic <= 19" means 8 to 19 only because the lower
  // numbers have been taken already.
  if (magic <= 2) {
    HealOne(*t, magic, power, stack);
  } else if (magic <= 4) {
    HealAll(c, magic, power, stack);
  } else if (magic == 5) {
    Vanish(c, stack);
  } else if (magic == 6) {
    Revive(*t, stack);
  } else if (magic == 7) {
    Cure(*t, stack);
  } else if (magic <= 19) {
    ChangeState(*t, magic, power, stack);
  } else if (IsDamageOne(magic)) {
    stack.Push<TVnAttackMagicTask>(c, *t, magic);
    // ResolveMagic had already moved the step on to 4, the closing. Setting 5 makes it return
    // false at once, leaving the pushed damage task to finish the text.
    step = kDoneStep;
  } else if (DamageAll(c, magic, stack)) {
    step = kDoneStep;
  } else {
    ShowFailMessage(stack);
  }
}

// The damage text of one target; "_" ends it.
std::string DamageOrReason(TVnCharacter& t, int damage, bool checkAffected, int magic) {
  // The state is read when the damage task runs, not when the magic was cast, so the text fits
  // what has happened to the target since. The damage sound plays only if the hit lands.
  if (t.HP == 0) return NameAnd(t, "は死んでいる‥‥");
  if (t.Hidden) return NameAnd(t, "は隠れている‥‥");
  if (checkAffected && !t.IsAffectedBy(magic)) return NameAnd(t, "には効かなかった！");
  if (SoundControl) SoundControl->PlayDamageSe();
  return TakeDamage(t, damage);
}

}  // namespace

int MagicPower(const TVnCharacter& caster, int magic) {
  // Doubling applies to healing and stat changes as well as damage. The MP cost is not doubled, as
  // PayForMagic reads it from the table.
  return MagicEntry(magic).Power * (caster.CanUse(kAbilityDoubleMagic) ? 2 : 1);
}

bool ResolveMagic(TVnCharacter& caster, TVnCharacter* target, TVnTaskStack& stack, int magic, int& step) {
  if (magic < 0 || magic >= kMagicCount) return false;  // callers pass 0..31
  // The switch sees the old step while the variable already holds the next one, so a case assigns
  // to it only to leave the normal order.
  switch (step++) {
    case 0: PushAppendedMessage(stack, caster.Name + Sjis("は#") + MagicEntry(magic).Name + Sjis("の魔法を唱えた！")); break;
    case 1: CastEffects(magic); break;
    case 2:
      // Assumes a refusal first: the closing comes next and the effect is skipped. Payment turns
      // this back to step 3.
      step = kClosingStep;
      if (PayForMagic(caster, magic, stack)) step = 3;
      break;
    case 3: MagicEffect(caster, target, magic, stack, step); break;
    case kClosingStep: ClosingMessage(stack); break;
    default: break;
  }
  // A paid healing magic takes five calls: the step stands at 1, 2, 3 and 4 with true returned,
  // then at 5 with false. A refused one takes four, going from 2 directly to 4.
  return step <= kClosingStep;
}

// Caster and target are held by reference, so the task must be gone before the enemies are
// deleted; TVnBattleTask's destructor drops its steps first for that reason.
TVnAttackMagicTask::TVnAttackMagicTask(TVnTaskStack& stack, TVnCharacter& caster, TVnCharacter& target, int magic)
    : TVnTask(stack), Caster(caster), Target(target), MagicNo(magic) {}

bool TVnAttackMagicTask::Run(int&, bool&) {
  PushAppendedMessage(Stack(), DamageOrReason(Target, MagicPower(Caster, MagicNo), true, MagicNo) + "_");
  return false;
}

TVnBombTask::TVnBombTask(TVnTaskStack& stack, TVnCharacter& bomber, TVnCharacter& target)
    : TVnTask(stack), Bomber(bomber), Target(target) {}

bool TVnBombTask::Run(int&, bool&) {
  // A quarter of the maximum HP, so 120 gives 30. The current HP would not do, as SelfDestruct
  // sets it to 0 before these tasks run. With the affected test off, the magic number 0 is not
  // used.
  PushAppendedMessage(Stack(), DamageOrReason(Target, Bomber.GetMaxHP() / 4, false, 0) + "_");
  return false;
}

}  // namespace vn

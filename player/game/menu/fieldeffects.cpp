/*
 * Applies items and magic to party members outside battle and builds the Shift-JIS text that tells
 * the result. Item use checks whether the item can help, spends it and then applies the effect,
 * either directly or, for items that hold a magic, through the same function that casting uses.
 * Members are changed in place, and a '#' in a text starts a new message line.
 */
#include "player/game/menu/fieldeffects.h"

#include <algorithm>

#include "player/common/helpers.h"
#include "player/game/menu/commandtask.h"
#include "player/game/records/item.h"
#include "player/game/records/magic.h"
#include "player/game/records/party.h"
#include "player/game/records/player.h"
#include "player/platform/sjis.h"

namespace vn {

namespace {

// These are indices into MagicTable. Numbers 3 to 5 are left out because they act on no single
// member.
enum FieldMagic { kHeal1 = 0, kHeal2 = 1, kHeal3 = 2, kRevive = 6, kCure = 7 };

std::string Fainted(const TVnPlayer& member) { return member.Name + Sjis("は気絶している‥‥"); }

std::string Recovered(const TVnPlayer& member, const char* what, int n) {
  return member.Name + Sjis(what) + std::to_string(n) + Sjis(" p.回復した！");
}

// A fainted member is turned away before the draw, so no random number is used up. The text names
// the drawn amount, not the measured change in HP or MP.
std::string Heal(TVnPlayer& member, int power, const char* what, bool mp) {
  if (member.HP == 0) return NothingHappenedText();
  const int n = Vary(power);
  if (mp) {
    member.SetMP(member.MP + n);
  } else {
    member.SetHP(member.HP + n);
  }
  return Recovered(member, what, n);
}

// Outside battle the cure works on a fainted member too, but only on the
// paralysis: poison stays with a member without HP, so no line claims it went.
std::string Cure(TVnPlayer& member) {
  // The text is put together before the flags are cleared, because it depends on them. A living
  // member with both ailments gets two lines, a fainted one just the paralysis line.
  std::string text;
  if (member.Poisoned && member.HP != 0) text = member.Name + Sjis("の毒が消えた！");
  if (member.Paralysed) {
    if (!text.empty()) text += '#';
    text += member.Name + Sjis("の麻痺が回復した！");
  }
  if (text.empty()) text = NothingHappenedText();
  member.SetPoisoned(false);
  member.Paralysed = false;
  return text;
}

}  // namespace

int FieldMagicPower(int magic) {
  return magic >= 0 && magic < kMagicCount ? MagicTable[static_cast<std::size_t>(magic)].Power : 0;
}

std::string CastOnMember(int magic, TVnPlayer& target) {
  switch (magic) {
    case kHeal1:
    case kHeal2:
    case kHeal3:
      return Heal(target, FieldMagicPower(magic), "のＨＰが", false);
    case kRevive:
      if (target.HP != 0) return NothingHappenedText();
      // Never back with 0 HP after saying so.
      target.SetHP(std::max(1, target.GetMaxHP() / 8));
      return target.Name + Sjis("が生き返った！");
    case kCure:
      return Cure(target);
    default:
      return NothingHappenedText();
  }
}

std::string HealParty(int power) {
  // Drawn once, before the loop, so each member with HP left gets the same amount and the single
  // number in the text holds for them all.
  const int n = Vary(power);
  for (int row = Party.MemberCount() - 1; row >= 0; --row) {
    TVnPlayer* member = PartyMember(row);
    if (member && member->HP != 0) member->SetHP(member->HP + n);
  }
  return Sjis("ＨＰがそれぞれ") + std::to_string(n) + Sjis(" p.ずつ回復した！");
}

std::string UseItemOnMember(int item, TVnPlayer& member) {
  const TVnItem& it = GetItem(item);
  std::string text = it.Name + Sjis("を使った！#");
  // Kinds 7 to 10 are spent only when they help.
  const auto spend = [item] { Belongings.RemoveItem(item); };
  switch (it.Kind) {
    case kKindHpMedicine:
      // Heal makes the same test, but by then the item would be gone, so it is made here before
      // spending.
      if (member.HP == 0) return text + NothingHappenedText();
      spend();
      return text + Heal(member, it.Value, "のＨＰが", false);
    case kKindMpMedicine:
      if (member.HP == 0) return text + NothingHappenedText();
      spend();
      return text + Heal(member, it.Value, "のＭＰが", true);
    case kKindAntidote:
      // The order picks the message: a fainted member without poison gets the plain no-effect
      // line, a fainted and poisoned one is reported as fainted. Neither costs the item.
      if (!member.Poisoned) return text + NothingHappenedText();
      if (member.HP == 0) return text + Fainted(member);
      spend();
      member.SetPoisoned(false);
      return text + member.Name + Sjis("の毒が消えた！");
    case kKindParalysisCure:
      // HP is not asked for, so this cure works on a fainted member too.
      if (!member.Paralysed) return text + NothingHappenedText();
      spend();
      member.Paralysed = false;
      return text + member.Name + Sjis("の麻痺が回復した！");
    case kKindMagic:
      // Spent before its effect, whatever happens.
      spend();
      // For this kind Value is the number of the magic. One that CastOnMember does not handle,
      // such as 3, gives the no-effect line.
      return text + CastOnMember(it.Value, member);
    default:
      return text + NothingHappenedText();
  }
}

}  // namespace vn

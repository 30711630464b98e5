#include "player/game/menu/fieldeffects.h"

#include <gtest/gtest.h>

#include "player/common/helpers.h"
#include "player/game/menu/menu_fixture.h"

namespace vn::testing {
namespace {

// How many numbers the generator gave since ResetRandom: the next number is
// matched against a fresh generator that skipped 0, 1, 2 … draws.
int DrawsSinceReset() {
  const int probe = Random(32768);
  for (int skipped = 0; skipped < 6; ++skipped) {
    ResetRandom();
    for (int i = 0; i < skipped; ++i) Random(2);
    if (Random(32768) == probe) return skipped;
  }
  return -1;
}

// The amount a first Vary(a) after ResetRandom gives.
int FirstVary(int a) {
  ResetRandom();
  return Vary(a);
}

class FieldEffectsTest : public MenuTest {};

TEST_F(FieldEffectsTest, UsingAnItemOnAMember) {
  struct Case {
    const char* name;
    int item;
    int hp;              // before; -1: full
    const char* result;  // after "<item>を使った！#"; {n}: the amount drawn
    int countLeft;       // of two held
    int draws;
  };
  const int heal20 = FirstVary(20), heal10 = FirstVary(10), magic1 = FirstVary(MagicTable[1].Power);
  const Case cases[] = {
      {"HP medicine", kHerb, 5, "アレンのＨＰが{n} p.回復した！", 1, 2},
      {"HP medicine, fainted", kHerb, 0, "しかし、何も起きなかった！", 2, 0},
      {"MP medicine", kEther, -1, "アレンのＭＰが{n} p.回復した！", 1, 2},
      {"heal magic", kHealScroll, 5, "アレンのＨＰが{n} p.回復した！", 1, 2},
      {"heal magic, fainted", kHealScroll, 0, "しかし、何も起きなかった！", 1, 0},
      {"revive magic, living", kReviveScroll, -1, "しかし、何も起きなかった！", 1, 0},
      {"revive magic", kReviveScroll, 0, "アレンが生き返った！", 1, 0},
      {"a useless kind", kRope, -1, "しかし、何も起きなかった！", 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TVnPlayer& m = Member(0);
    m.HP = c.hp < 0 ? m.GetMaxHP() : c.hp;
    m.MP = 0;
    const int hpBefore = m.HP;
    Belongings.ClearBelongings();
    Belongings.AddItem(c.item);
    Belongings.AddItem(c.item);
    ResetRandom();
    const std::string text = SjisToUtf8(UseItemOnMember(c.item, m));
    EXPECT_EQ(DrawsSinceReset(), c.draws);
    const int n = c.item == kHerb ? heal20 : c.item == kEther ? heal10 : magic1;
    std::string expected = SjisToUtf8(GetItem(c.item).Name) + "を使った！#" + c.result;
    if (const auto at = expected.find("{n}"); at != std::string::npos) expected.replace(at, 3, std::to_string(n));
    EXPECT_EQ(text, expected);
    EXPECT_EQ(CountOf(c.item), c.countLeft);

    const bool healsHp = c.draws > 0 && c.item != kEther;
    EXPECT_EQ(m.HP, healsHp                                           ? std::min(hpBefore + n, m.GetMaxHP())
                    : c.item == kReviveScroll && hpBefore == 0 ? m.GetMaxHP() / 8
                                                                      : hpBefore);
    EXPECT_EQ(m.MP, c.item == kEther ? std::min(n, m.GetMaxMP()) : 0);
  }
}

// Magic 7 cast in the field or used from an item, the poison cure and the
// paralysis cure, on a member in every state. Magic 7 always takes effect on
// paralysis, fainted or not; poison never leaves a member without HP, so no
// line says it did. A cure item of kind 9 or 10 is kept when it does nothing,
// a magic item is spent whatever happens.
TEST_F(FieldEffectsTest, CuresOnEveryStateOfAMember) {
  constexpr const char* kNothing = "しかし、何も起きなかった！";
  constexpr const char* kPoisonGone = "アレンの毒が消えた！";
  constexpr const char* kParalysisGone = "アレンの麻痺が回復した！";
  const std::string both = std::string(kPoisonGone) + "#" + kParalysisGone;
  struct Case {
    const char* name;
    bool fainted, poisoned, paralysed;
    std::string magic7, antidote, paralysisCure;  // the result lines
  };
  const Case cases[] = {
      {"healthy", false, false, false, kNothing, kNothing, kNothing},
      {"poisoned", false, true, false, kPoisonGone, kPoisonGone, kNothing},
      {"paralysed", false, false, true, kParalysisGone, kNothing, kParalysisGone},
      {"poisoned and paralysed", false, true, true, both, kPoisonGone, kParalysisGone},
      {"fainted", true, false, false, kNothing, kNothing, kNothing},
      {"fainted, poisoned", true, true, false, kNothing, "アレンは気絶している‥‥", kNothing},
      {"fainted, paralysed", true, false, true, kParalysisGone, kNothing, kParalysisGone},
      {"fainted, poisoned and paralysed", true, true, true, kParalysisGone, "アレンは気絶している‥‥",
       kParalysisGone},
  };
  enum Way { kCast, kMagicItem, kAntidoteItem, kParalysisItem };
  for (const Case& c : cases) {
    for (Way way : {kCast, kMagicItem, kAntidoteItem, kParalysisItem}) {
      SCOPED_TRACE(std::string(c.name) + ", way " + std::to_string(way));
      TVnPlayer& m = Member(0);
      m.HP = c.fainted ? 0 : m.GetMaxHP();
      m.Poisoned = c.poisoned;
      m.Paralysed = c.paralysed;
      const int item = way == kMagicItem ? kCureScroll : way == kAntidoteItem ? kAntidote : kUnparalyse;
      Belongings.ClearBelongings();
      Belongings.AddItem(item);
      Belongings.AddItem(item);

      const bool curesPoison = way != kParalysisItem && c.poisoned && !c.fainted;
      const bool curesParalysis = way != kAntidoteItem && c.paralysed;
      if (way == kCast) {
        EXPECT_EQ(SjisToUtf8(CastOnMember(7, m)), c.magic7);
      } else {
        const std::string& result = way == kMagicItem ? c.magic7 : way == kAntidoteItem ? c.antidote : c.paralysisCure;
        EXPECT_EQ(SjisToUtf8(UseItemOnMember(item, m)), SjisToUtf8(GetItem(item).Name) + "を使った！#" + result);
        const bool spent = way == kMagicItem || curesPoison || curesParalysis;
        EXPECT_EQ(CountOf(item), spent ? 1 : 2);
      }
      EXPECT_EQ(m.Poisoned, c.poisoned && !curesPoison);
      EXPECT_EQ(m.Paralysed, c.paralysed && !curesParalysis);
      EXPECT_EQ(m.HP, c.fainted ? 0 : m.GetMaxHP());
    }
  }
}

TEST_F(FieldEffectsTest, ARevivedMemberAlwaysHasHp) {
  TVnPlayer& m = Member(1);
  m.Vitality = -4;  // a maximum of 2: an eighth of it rounds to 0
  m.Level = 7;
  m.HP = 0;
  EXPECT_EQ(SjisToUtf8(CastOnMember(6, m)), "ベスが生き返った！");
  EXPECT_EQ(m.HP, 1);
}

TEST_F(FieldEffectsTest, PartyHealingDrawsOnceAndSkipsTheFainted) {
  Member(0).HP = 1;
  Member(1).HP = 0;
  Member(2).HP = 3;
  ResetRandom();
  const std::string text = SjisToUtf8(HealParty(8));
  EXPECT_EQ(DrawsSinceReset(), 2);
  const int n = FirstVary(8);
  EXPECT_EQ(text, "ＨＰがそれぞれ" + std::to_string(n) + " p.ずつ回復した！");
  EXPECT_EQ(Member(0).HP, 1 + n);
  EXPECT_EQ(Member(1).HP, 0);
  EXPECT_EQ(Member(2).HP, 3 + n);
}

TEST_F(FieldEffectsTest, MagicThatNamesNoEntryHasNoPower) {
  EXPECT_EQ(FieldMagicPower(40), 0);
  EXPECT_EQ(FieldMagicPower(-1), 0);
  EXPECT_EQ(FieldMagicPower(3), MagicTable[3].Power);
  EXPECT_EQ(CastOnMember(40, Member(0)), NothingHappenedText());
}

}  // namespace
}  // namespace vn::testing

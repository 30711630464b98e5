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
  enum Status { kWell, kFainted, kPoisoned, kParalysed, kBoth, kFaintedPoisoned };
  struct Case {
    const char* name;
    int item;
    Status status;
    int hp;         // before; -1: full
    const char* result;  // after "<item>を使った！#"; {n}: the amount drawn
    int countLeft;  // of two held
    int draws;
  };
  const int heal20 = FirstVary(20), heal10 = FirstVary(10), magic1 = FirstVary(MagicTable[1].Power);
  const Case cases[] = {
      {"HP medicine", kHerb, kWell, 5, "アレンのＨＰが{n} p.回復した！", 1, 2},
      {"HP medicine, fainted", kHerb, kFainted, 0, "しかし、何も起きなかった！", 2, 0},
      {"MP medicine", kEther, kWell, -1, "アレンのＭＰが{n} p.回復した！", 1, 2},
      {"antidote, healthy", kAntidote, kWell, -1, "しかし、何も起きなかった！", 2, 0},
      {"antidote", kAntidote, kPoisoned, -1, "アレンの毒が消えた！", 1, 0},
      {"antidote, fainted", kAntidote, kFaintedPoisoned, 0, "アレンは気絶している‥‥", 2, 0},
      {"paralysis cure", kUnparalyse, kParalysed, -1, "アレンの麻痺が回復した！", 1, 0},
      {"paralysis cure, healthy", kUnparalyse, kWell, -1, "しかし、何も起きなかった！", 2, 0},
      {"heal magic", kHealScroll, kWell, 5, "アレンのＨＰが{n} p.回復した！", 1, 2},
      {"heal magic, fainted", kHealScroll, kFainted, 0, "しかし、何も起きなかった！", 1, 0},
      {"revive magic, living", kReviveScroll, kWell, -1, "しかし、何も起きなかった！", 1, 0},
      {"revive magic", kReviveScroll, kFainted, 0, "アレンが生き返った！", 1, 0},
      {"cure magic, both", kCureScroll, kBoth, -1, "アレンの毒が消えた！#アレンの麻痺が回復した！", 1, 0},
      {"cure magic, healthy", kCureScroll, kWell, -1, "しかし、何も起きなかった！", 1, 0},
      {"cure magic, fainted", kCureScroll, kFaintedPoisoned, 0, "アレンは気絶している‥‥", 1, 0},
      {"a useless kind", kRope, kWell, -1, "しかし、何も起きなかった！", 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TVnPlayer& m = Member(0);
    m.HP = c.hp < 0 ? m.GetMaxHP() : c.hp;
    m.MP = 0;
    m.Poisoned = c.status == kPoisoned || c.status == kBoth || c.status == kFaintedPoisoned;
    m.Paralysed = c.status == kParalysed || c.status == kBoth;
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
    EXPECT_EQ(m.HP, healsHp                   ? std::min(hpBefore + n, m.GetMaxHP())
                    : c.item == kReviveScroll && c.status == kFainted ? m.GetMaxHP() / 8
                                                                      : hpBefore);
    EXPECT_EQ(m.MP, c.item == kEther ? std::min(n, m.GetMaxMP()) : 0);
    const bool cured = c.countLeft == 1 && (c.item == kAntidote || c.item == kCureScroll) && c.status != kFaintedPoisoned;
    EXPECT_EQ(m.Poisoned, !cured && (c.status == kPoisoned || c.status == kBoth || c.status == kFaintedPoisoned));
    const bool unparalysed = c.countLeft == 1 && (c.item == kUnparalyse || c.item == kCureScroll);
    EXPECT_EQ(m.Paralysed, !unparalysed && (c.status == kParalysed || c.status == kBoth));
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

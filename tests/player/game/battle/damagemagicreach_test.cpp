// Which damage magic hits only its target and which the whole other side,
// over every damage magic.
#include <gtest/gtest.h>

#include "player/game/battle/battlerules_fixture.h"
#include "player/game/battle/magicresolution.h"

namespace vn::testing::rules {
namespace {

class DamageMagicReachTest : public BattleRulesTest {};

TEST_F(DamageMagicReachTest, OneTargetOrTheWholeSide) {
  for (int m = 0; m < kMagicCount; ++m) SetMagic(m, "M" + std::to_string(m), 1, 10);
  TVnPlayer& hero = Member(0, "勇者", 50);
  TVnEnemy& slime = Enemy("スライム", 50);
  TVnEnemy& bat = Enemy("コウモリ", 50);
  for (int magic = 20; magic < kMagicCount; ++magic) {
    SCOPED_TRACE(magic);
    const bool wholeSide = (magic >= 23 && magic <= 25) || magic >= 29;
    hero.MP = 30;
    slime.HP = bat.HP = 50;
    stack.Push<StepTask>(
        [&hero, &slime, magic](TVnTaskStack& s, int& step) { return ResolveMagic(hero, &slime, s, magic, step); });
    RunStack();
    EXPECT_EQ(slime.HP, 40);
    EXPECT_EQ(bat.HP, wholeSide ? 40 : 50);
  }
}

}  // namespace
}  // namespace vn::testing::rules

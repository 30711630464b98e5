#include "player/game/battle/battleorder.h"

#include <gmock/gmock.h>

#include "player/game/battle/battlerules_fixture.h"

namespace vn::testing::rules {
namespace {

using ::testing::ElementsAre;

class BattleOrderTest : public BattleRulesTest {
 protected:
  std::vector<std::string> PopAll() {
    std::vector<std::string> names;
    while (TVnCharacter* c = order.PopFastest()) names.push_back(SjisToUtf8(c->Name));
    return names;
  }
  TVnBattleOrderList order;
};

TEST_F(BattleOrderTest, AKnownRound) {
  Member(0, "速", 50, 10, 0, 100);
  Member(1, "遅", 50, 10, 0, 10);
  TVnEnemy& twice = Enemy("二回", 50, 10, 0, 20, {0, kAbilityActsTwice});
  Enemy("敵", 50, 10, 0, 30);
  // Rolled from the last entry to the first: the list is 遅, 速, 敵, 二回, 二回.
  Script({Draw(0, 2), Draw(2, 5),  // 二回 (the later entry): 20 + 2
          Draw(1, 2), Draw(4, 5),  // 二回 again: 20 - 4, the key both keep
          Draw(0, 2), Draw(0, 7),  // 敵: 30
          Draw(1, 2), Draw(24, 25),  // 速: 100 - 24
          Draw(0, 2), Draw(1, 2)});  // 遅: 10 + 1
  order.BuildOrder();
  order.RollAndSortOrder();
  EXPECT_TRUE(script.empty());
  EXPECT_EQ(twice.OrderKey, 16);
  EXPECT_EQ(Players[0].OrderKey, 76);
  EXPECT_THAT(PopAll(), ElementsAre("速", "敵", "二回", "二回", "遅"));
}

TEST_F(BattleOrderTest, TiesFallWhereTheQuickSortPutsThem) {
  Member(0, "A", 50, 10, 0, 0);
  Member(1, "B", 50, 10, 0, 0);
  Member(2, "C", 50, 10, 0, 0);
  Enemy("E", 50, 10, 0, 0);
  Script({Draw(1, 4), Draw(1, 4), Draw(1, 4), Draw(1, 4)});  // Vary(0) is 0 for all four
  order.BuildOrder();
  order.RollAndSortOrder();
  EXPECT_THAT(PopAll(), ElementsAre("B", "C", "E", "A"));
}

TEST_F(BattleOrderTest, WhoTakesATurn) {
  TVnPlayer& fine = Member(0, "元気", 50);
  Member(1, "気絶", 50).HP = 0;
  Member(2, "麻痺", 50).Paralysed = true;
  TVnPlayer& confused = Member(3, "混乱", 50);
  confused.Confused = true;
  confused.Asleep = true;  // added all the same; the turn is skipped when it comes
  fine.Action = BattleAction::Attack;
  Enemy("眠り", 50).Asleep = true;
  TVnEnemy& dizzy = Enemy("混乱敵", 50);
  dizzy.Confused = true;
  order.BuildOrder();
  std::vector<std::string> names;
  for (const TVnCharacter* c : order.Entries()) names.push_back(SjisToUtf8(c->Name));
  EXPECT_THAT(names, ElementsAre("混乱", "元気", "混乱敵"));
  EXPECT_EQ(confused.Action, BattleAction::Auto);
  EXPECT_EQ(fine.Action, BattleAction::Attack);

  order.Remove(&fine);
  order.Remove(&fine);
  EXPECT_EQ(order.Entries().size(), 2u);
}

}  // namespace
}  // namespace vn::testing::rules

// The order in which the automatic battle prefers its attack magic: each
// magic learnt is taken only once every magic it ranks below is out of reach.
#include <gtest/gtest.h>

#include <vector>

#include "player/game/gamedatatest.h"
#include "player/game/records/enemy.h"
#include "player/game/records/magic.h"
#include "player/game/records/player.h"

namespace vn {
namespace {

class AttackMagicOrderTest : public GameDataTest {};

TEST_F(AttackMagicOrderTest, EachLearntMagicIsTakenInTheOrderOfPreference) {
  for (int m = 20; m < kMagicCount; ++m) {
    MagicTable[static_cast<std::size_t>(m)].Cost = 1;
    MagicTable[static_cast<std::size_t>(m)].Power = 100;
  }
  TVnPlayer p;
  p.Level = 10;
  p.MP = 40;
  p.LearnLevel.fill(100);
  for (int m = 20; m < kMagicCount; ++m) p.LearnLevel[static_cast<std::size_t>(m)] = 1;
  TVnEnemy target;
  target.Affected.fill(true);
  EnemyGroup = nullptr;  // no group to ask: the group magic is allowed

  std::vector<int> chosen;
  for (int magic = p.ChooseAttackMagic(50, target); magic != kNoMagic; magic = p.ChooseAttackMagic(50, target)) {
    chosen.push_back(magic);
    p.LearnLevel[static_cast<std::size_t>(magic)] = 100;  // forgotten: the next one comes forward
    if (chosen.size() > 12) break;
  }
  EXPECT_EQ(chosen, (std::vector<int>{30, 29, 28, 27, 26, 24, 23, 22, 21, 20, 31, 25}));
}

}  // namespace
}  // namespace vn

// Where sorting the inventory puts each kind of item: medicine and magic
// first, then the equipment and keys, the kindless ones last.
#include <gtest/gtest.h>

#include <vector>

#include "player/game/gamedatatest.h"
#include "player/game/records/item.h"

namespace vn {
namespace {

class ItemKindOrderTest : public GameDataTest {};

TEST_F(ItemKindOrderTest, SortingPutsEveryKindInItsPlace) {
  constexpr int kFirst = 20;
  Belongings.ClearBelongings();
  for (int kind = kKindNone; kind <= kKindLast; ++kind) {
    TVnItem& item = ItemTable[static_cast<std::size_t>(kFirst + kind)];
    item.Kind = static_cast<std::uint8_t>(kind);
    item.Value = 0;
    ASSERT_TRUE(Belongings.AddItem(kFirst + kind));
  }
  Belongings.SortBelongings();
  std::vector<int> kinds;
  for (int i = 0; i <= kKindLast; ++i) kinds.push_back(GetItem(Belongings.ItemIds[static_cast<std::size_t>(i)]).Kind);
  EXPECT_EQ(kinds, (std::vector<int>{kKindHpMedicine, kKindMpMedicine, kKindAntidote, kKindParalysisCure, kKindMagic,
                                     kKindWeapon, kKindArmour, kKindShield, kKindHelmet, kKindRing, kKindKey,
                                     kKindNone, kKindLast}));
}

}  // namespace
}  // namespace vn

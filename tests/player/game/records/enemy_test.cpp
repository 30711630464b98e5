/*
 * Checks how enemy records are read from the game files, how battle groups are built from them,
 * and how enemies choose actions and are drawn. Most tests write an encoded file into the test
 * folder, load it into the shared tables and then build an enemy or a group from those. Where a
 * FakeScreen exists, it lists the drawing calls as text, so their order is compared too. Random
 * picks come from one shared generator, so the expected results depend on how many draws came
 * before them.
 */
#include "player/game/records/enemy.h"

#include <gmock/gmock.h>

#include "player/formats/qfile.h"
#include "player/game/fakescreen.h"
#include "player/game/gamedatatest.h"
#include "player/platform/sjis.h"
#include "tools/gamefolder/enemies.h"

namespace vn {
namespace {

using ::testing::ElementsAre;

class EnemyTest : public GameDataTest {
 protected:
  // Group 0: five enemies named A..E with pictures 20..24; group 1: one
  // enemy in record 3; group 2: three enemies.
  void WriteEnemies() {
    std::vector<gamefolder::EnemyGroupRecord> groups(3);
    for (int i = 0; i < 5; ++i) {
      gamefolder::EnemyRecord e;
      e.name = std::string(1, static_cast<char>('A' + i));
      e.picture = static_cast<std::uint8_t>(20 + i);
      e.hp = static_cast<std::uint16_t>(10 + i);
      e.exp = static_cast<std::uint16_t>(100 * (i + 1));
      e.gold = static_cast<std::uint16_t>(i + 1);
      groups[0].push_back(e);
    }
    // Records 0 to 2 stay empty here, so the group's one enemy is found by skipping them.
    groups[1].resize(4);
    groups[1][3] = groups[0][0];
    groups[2] = {groups[0][0], groups[0][1], groups[0][2]};
    WriteGameFile("Enemy.dat", gamefolder::EncodeEnemies(groups));
    LoadEnemyFile(folder.Path());
  }
  static std::vector<std::string> Names(const TVnEnemyGroup& g) {
    std::vector<std::string> names;
    for (const auto& e : g.Enemies) names.push_back(e->Name);
    return names;
  }
  static std::vector<int> Xs(const TVnEnemyGroup& g) {
    std::vector<int> xs;
    for (const auto& e : g.Enemies) xs.push_back(e->ScreenX);
    return xs;
  }
};

TEST_F(EnemyTest, ReadsEveryFieldAndBitOfARecord) {
  gamefolder::EnemyRecord e{Sjis("スライム"), 7, 65535, 20000, 300, 40, 5000, 60000, {0, 7, 8, 31}, {0, 9, 40, 47}};
  std::vector<gamefolder::EnemyGroupRecord> groups(32);
  groups[31].resize(5);
  groups[31][4] = e;  // the last record of the file
  const gamefolder::Bytes file = gamefolder::EncodeEnemies(groups);
  // 32 groups of 5 records at 40 bytes come to 6400, so group 31, record 4 fills the last 40
  // bytes. Its final ten are 4 bytes of magic bits and 6 of ability bits; ability 9 is the second
  // bit of the second ability byte, 0x40.
  ASSERT_EQ(file.size(), 6400u);
  // Most significant bit first: magic 0 and 7 in the first byte, 8 in the second.
  EXPECT_THAT(std::vector(file.begin() + 6390, file.begin() + 6400),
              ElementsAre(0x81, 0x80, 0x00, 0x01, 0x80, 0x40, 0x00, 0x00, 0x00, 0x81));
  // Spelt in another case than in WriteEnemies: the loader has to find the file either way.
  WriteGameFile("enemy.DAT", file);
  LoadEnemyFile(folder.Path());

  TVnEnemy enemy;
  enemy.LoadFromRecord(GetEnemyRecord(31, 4));
  EXPECT_EQ(enemy.Name, Sjis("スライム"));
  EXPECT_EQ(enemy.Graphic, 7);
  EXPECT_EQ(enemy.MaxHP, 65535);
  EXPECT_EQ(enemy.HP, 65535);
  EXPECT_EQ(enemy.BaseAttack, 20000);
  EXPECT_EQ(enemy.GetAttack(), 20000);
  EXPECT_EQ(enemy.GetDefense(), 300);
  EXPECT_EQ(enemy.GetSpeed(), 40);
  EXPECT_EQ(enemy.RewardExp, 5000);
  EXPECT_EQ(enemy.RewardGold, 60000);
  EXPECT_EQ(enemy.GetMaxMP(), kUnlimitedMp);
  EXPECT_EQ(enemy.GetEvasion(), -1);
  EXPECT_FALSE(enemy.IsPlayer);
  // The loop runs one past both ends, because numbers outside 0 to 31 must answer false instead of
  // reading beyond the flags.
  for (int m = -1; m <= 32; ++m) {
    EXPECT_EQ(enemy.IsAffectedBy(m), m == 0 || m == 7 || m == 8 || m == 31) << "magic " << m;
  }
  for (int a = -1; a <= 48; ++a) {
    EXPECT_EQ(enemy.CanUse(a), a == 0 || a == 9 || a == 40 || a == 47) << "ability " << a;
  }
}

TEST_F(EnemyTest, MissingOrShortEnemyDatFails) {
  EXPECT_THROW(LoadEnemyFile(folder.Path()), TQFile::CantOpen);
  // One byte less than the full 6400 is already refused; the file is not loaded in part.
  WriteGameFile("Enemy.dat", Cut(gamefolder::EncodeEnemies({}), 6399));
  EXPECT_THROW(LoadEnemyFile(folder.Path()), TQFile::CantRead);
}

TEST_F(EnemyTest, EncounterMap) {
  WriteGameFile("EnemyMap.dat", gamefolder::EncodeEnemyMap({{3, 1, 5}, {31, 31, 0}, {0, 0, 33}, {1, 0, 255}}));
  LoadEnemyMap(folder.Path());
  // A screen's entry lies at x + 32 * y, so screen (3, 1) is entry 35.
  EXPECT_EQ(EncounterMap[3 + 32], 5);
  EXPECT_EQ(EncounterGroupAt(3, 1), 5);
  EXPECT_EQ(EncounterGroupAt(31, 31), 0);
  EXPECT_EQ(EncounterGroupAt(2, 1), kNoEncounter);
  // No group: entries above 31 and screens outside the map.
  for (auto [x, y] : {std::pair(0, 0), std::pair(1, 0), std::pair(-1, 0), std::pair(32, 0), std::pair(0, 32)}) {
    EXPECT_EQ(EncounterGroupAt(x, y), kNoEncounter) << x << "," << y;
  }
}

TEST_F(EnemyTest, MissingOrShortEncounterMapMeansNoEncounters) {
  // Filled with a real group number first, so that the load has to overwrite old entries even when
  // there is no file.
  EncounterMap.fill(1);
  LoadEnemyMap(folder.Path());
  EXPECT_THAT(EncounterMap, ::testing::Each(kNoEncounter));
  EncounterMap.fill(1);
  // 1000 bytes fall short of the 32 * 32 = 1024 entries. Although 3 is a valid group, the whole
  // map is dropped, and unlike Enemy.dat a short file throws nothing.
  WriteGameFile("EnemyMap.dat", gamefolder::Bytes(1000, 3));
  LoadEnemyMap(folder.Path());
  EXPECT_THAT(EncounterMap, ::testing::Each(kNoEncounter));
}

TEST_F(EnemyTest, EventBattleKeepsTheWholeGroupSideBySide) {
  WriteEnemies();
  FakeScreen screen;
  TVnEnemyGroup five(0, true);
  EXPECT_THAT(Names(five), ElementsAre("A", "B", "C", "D", "E"));
  // Places are 128 apart and the row starts at 16 + 64 * (5 - count): 16 for five enemies, 144 for
  // three, 272 for one.
  EXPECT_THAT(Xs(five), ElementsAre(16, 144, 272, 400, 528));
  EXPECT_EQ(five.Enemies[4]->Slot, 4);
  EXPECT_FALSE(five.Visible);
  // Pictures are loaded by slot and picture number, and uploaded once after the last of them.
  EXPECT_THAT(screen.calls, ElementsAre("load 0 20", "load 1 21", "load 2 22", "load 3 23", "load 4 24", "upload"));

  TVnEnemyGroup one(1, true);  // empty records are skipped
  EXPECT_THAT(Names(one), ElementsAre("A"));
  EXPECT_THAT(Xs(one), ElementsAre(272));
  // Slots count the enemies kept, not the records: record 3 becomes slot 0.
  EXPECT_EQ(one.Enemies[0]->Slot, 0);
  EXPECT_THAT(Xs(TVnEnemyGroup(2, true)), ElementsAre(144, 272, 400));
  for (int group : {3, 32, -1, 255}) {  // an empty group, then numbers that name none
    TVnEnemyGroup none(group, false);
    EXPECT_TRUE(none.Enemies.empty()) << group;
    EXPECT_TRUE(none.AllDefeated());
  }
}

TEST_F(EnemyTest, RandomEncountersLoseEnemiesInDrawOrder) {
  WriteEnemies();
  // From the generator's start: deletions 0; 1 at 0; 1 at 1; 2 at 0, 2; 4 at 1, 1, 0, 1.
  const std::vector<std::vector<std::string>> kept = {
      {"A", "B", "C", "D", "E"}, {"B", "C", "D", "E"}, {"A", "C", "D", "E"}, {"B", "C", "E"}, {"D"}};
  // The groups share one run of random numbers, so their order here matters. In the fourth,
  // deleting at 0 takes A and leaves B C D E, then deleting at 2 takes D. In the fifth, 1, 1, 0, 1
  // take B, C, A and E in turn.
  for (const auto& names : kept) {
    TVnEnemyGroup group(0, false);
    EXPECT_EQ(Names(group), names);
    // Slots and places are given out after the deletions, by the number of enemies left.
    EXPECT_EQ(group.Enemies.back()->Slot, static_cast<int>(names.size()) - 1);
    EXPECT_EQ(group.Enemies.front()->ScreenX, GroupStartX[names.size()]);
  }
}

TEST_F(EnemyTest, GroupRewardsAndTargets) {
  WriteEnemies();
  TVnEnemyGroup group(2, true);
  TVnEnemy& a = *group.Enemies[0];
  TVnEnemy& b = *group.Enemies[1];
  TVnEnemy& c = *group.Enemies[2];
  // The enemies carry 100, 200 and 300 experience and 1, 2 and 3 gold. Without the second one's
  // share that leaves 400 and 4.
  b.ClearReward();
  b.HP = 0;
  EXPECT_EQ(group.TotalExp(), 400);  // fainted ones count, the cleared one not
  EXPECT_EQ(group.TotalGold(), 4);
  EXPECT_FALSE(group.AllDefeated());

  // A living enemy is returned as it is. From a defeated one the search goes forward and wraps
  // round to the front, and it gives null once nobody is alive.
  EXPECT_EQ(group.NextLivingEnemy(&a), &a);
  EXPECT_EQ(group.NextLivingEnemy(&b), &c);
  c.HP = 0;
  EXPECT_EQ(group.NextLivingEnemy(&b), &a);
  a.HP = 0;
  EXPECT_EQ(group.NextLivingEnemy(&b), nullptr);
  EXPECT_TRUE(group.AllDefeated());

  // All three have 0 HP by now, so this also shows that defeated enemies still count in the
  // answer.
  a.Affected[3] = b.Affected[3] = c.Affected[3] = true;
  EXPECT_TRUE(group.AllAffectedBy(3));
  b.Affected[3] = false;
  EXPECT_FALSE(group.AllAffectedBy(3));
}

TEST_F(EnemyTest, EnemyMpNeverChangesAndStrongRecordsStayStrong) {
  TVnEnemy e;
  e.MaxHP = 50;
  e.SetMP(0);
  EXPECT_EQ(e.MP, kUnlimitedMp);
  // The usual ceiling is 9999, but an attack already above it is not pulled down: 25000 leaves
  // 20000 standing. Once 9000 has been set, the ceiling holds again and 12000 becomes 9999.
  e.AttackCopy = 20000;
  e.SetAttackCopy(25000);
  EXPECT_EQ(e.GetAttack(), 20000);
  e.SetAttackCopy(9000);
  EXPECT_EQ(e.GetAttack(), 9000);
  e.SetAttackCopy(12000);
  EXPECT_EQ(e.GetAttack(), 9999);
}

TEST_F(EnemyTest, RandomAbilityLeavesOutHealingAndCureMagic) {
  TVnEnemy e;
  EXPECT_EQ(e.PickRandomAbility(), kAbilityWait);
  // These are edges of the left-out ranges; with nothing else to choose from, the enemy waits.
  for (int a : {8, 12, 14, 20, 40, 47}) e.Abilities[static_cast<std::size_t>(a)] = true;
  EXPECT_EQ(e.PickRandomAbility(), kAbilityWait);
  e.Abilities[0] = e.Abilities[9] = true;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(e.PickRandomAbility(), kAbilityAttack);

  e.Abilities[13] = e.Abilities[21] = e.Abilities[39] = true;  // candidates 0, 13, 21, 39
  // The picks above may have used up random numbers, so the generator goes back to its start. A
  // draw is an index into the candidates, not an ability number: 2 means 21.
  ResetRandom();
  std::vector<int> picks;
  for (int i = 0; i < 6; ++i) picks.push_back(e.PickRandomAbility());
  EXPECT_THAT(picks, ElementsAre(0, 13, 0, 13, 0, 21));  // Random(4) from the start: 0, 1, 0, 1, 0, 2
}

TEST_F(EnemyTest, EveryActionButTheHealingRevivalCureAndStatusMagicMayBeDrawnAtRandom) {
  for (int a = 0; a < kAbilityCount; ++a) {
    TVnEnemy e;
    // With a single ability set, the pick can be just that one or waiting, whatever the random
    // number.
    e.Abilities[static_cast<std::size_t>(a)] = true;
    const bool left = (a >= 8 && a <= 12) || (a >= 14 && a <= 20) || a >= 40;
    EXPECT_EQ(e.PickRandomAbility(), left ? kAbilityWait : a) << a;
  }
}

TEST_F(EnemyTest, EnemiesAreDrawnOnlyWhileVisibleAliveAndNotHidden) {
  WriteEnemies();
  TVnEnemyGroup group(2, true);
  // Created after the group, so the picture loads are not in its list.
  FakeScreen screen;
  group.DrawEnemies();
  EXPECT_TRUE(screen.calls.empty());
  group.Visible = true;
  // One enemy is defeated and one hidden, which leaves slot 2. The background strip is filled
  // before any enemy is drawn.
  group.Enemies[0]->HP = 0;
  group.Enemies[1]->Hidden = true;
  group.DrawEnemies();
  EXPECT_THAT(screen.calls, ElementsAre("fill 0,90-640,238 10", "enemy 400,128 slot 2"));
}

TEST_F(EnemyTest, DamageBlinksTheSilhouetteTwice) {
  WriteEnemies();
  TVnEnemyGroup group(2, true);
  FakeScreen screen;
  group.Enemies[1]->ShowDamage();
  // Frames follow 80 apart, and each first clears the enemy's own 80 by 96 area, so nothing of the
  // frame before shows through. The last one draws the normal picture, so the enemy stays on
  // screen.
  EXPECT_THAT(screen.calls,
              ElementsAre("shown>back", "fill 272,128-352,224 10", "silhouette 272,128 slot 1", "flip @1000",
                          "fill 272,128-352,224 10", "enemy 272,128 slot 1", "flip @1080", "fill 272,128-352,224 10",
                          "silhouette 272,128 slot 1", "flip @1160", "fill 272,128-352,224 10", "enemy 272,128 slot 1",
                          "flip @1240", "restart @1320"));
}

TEST_F(EnemyTest, VanishingBlinksTwiceAndLeavesTheBackground) {
  WriteEnemies();
  TVnEnemyGroup group(2, true);
  FakeScreen screen;
  group.Enemies[0]->ShowVanish();
  // Bare background alternates with the picture. A fifth frame without the enemy ends it, so that
  // it is gone afterwards; the restart follows at the same time, 1320, with no further wait.
  EXPECT_THAT(screen.calls,
              ElementsAre("shown>back", "fill 144,128-224,224 10", "flip @1000", "fill 144,128-224,224 10",
                          "enemy 144,128 slot 0", "flip @1080", "fill 144,128-224,224 10", "flip @1160",
                          "fill 144,128-224,224 10", "enemy 144,128 slot 0", "flip @1240", "fill 144,128-224,224 10",
                          "flip @1320", "restart @1320"));
}

}  // namespace
}  // namespace vn

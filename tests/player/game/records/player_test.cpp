/*
 * Checks the numbers and rules of one party character: levels bought with experience, statistics,
 * the copies that stand in during battle, status setters, magic choice, and the records read from
 * the player file and from saved games. Most tests build a character with known attributes through
 * Hero, fill the item or magic table by hand, call a method and compare the result with a worked
 * number. Those tables, BattleStatsOn and EnemyGroup are globals which the character's methods
 * read, so they have to be set before the call that depends on them.
 */
#include "player/game/records/player.h"

#include <gmock/gmock.h>

#include "player/formats/qfile.h"
#include "player/game/fakescreen.h"
#include "player/game/gamedatatest.h"
#include "player/game/records/enemy.h"
#include "player/game/records/item.h"
#include "player/platform/sjis.h"
#include "tools/gamefolder/players.h"

namespace vn {
namespace {

using ::testing::ElementsAre;

class PlayerTest : public GameDataTest {
 protected:
  // Vitality 10, intelligence 4 and so on, at `level`.
  static TVnPlayer Hero(int level) {
    TVnPlayer p;
    p.Strength = 3, p.Agility = 2, p.Vitality = 10, p.Intelligence = 4, p.Luck = 1;
    p.StartLevel = level;
    // Level 100 is above the highest level, 99, so no magic counts as learnt until a test lowers
    // an entry.
    p.LearnLevel.fill(100);
    // Has to come last: it takes the level from StartLevel and fills HP from the attributes set
    // above. Hero(1) starts with 40 HP, Hero(4) with 70.
    p.ResetToStart();
    return p;
  }
  static void Define(int id, std::uint8_t kind, int value) {
    ItemTable[static_cast<std::size_t>(id)].Kind = kind;
    ItemTable[static_cast<std::size_t>(id)].Value = value;
  }
};

TEST_F(PlayerTest, ExperienceTable) {
  // Entry n is the price of going from level n to n + 1. From 10 on, each price is the one before
  // times one and a half, rounded down (15, 22, 33), up to entry 19; from entry 20 the price rises
  // by 10000 a level.
  EXPECT_THAT(std::vector(ExpTable.begin(), ExpTable.begin() + 23),
              ElementsAre(0, 10, 15, 22, 33, 49, 73, 109, 163, 244, 366, 549, 823, 1234, 1851, 2776, 4164, 6246, 9369,
                          14053, 22168, 32168, 42168));
  EXPECT_EQ(ExpTable[98], 802168);
  // Level 99 is the last, so there is no price for leaving it.
  EXPECT_EQ(ExpTable[99], 0);
}

TEST_F(PlayerTest, ExperienceRaisesLevelsAndKeepsTheRest) {
  // Each level's price is taken off and the rest is kept. A gain of 25 at level 1 pays 10 and 15
  // and ends at level 3 with 0; 24 pays only the 10 and leaves 14 at level 2. A total below zero
  // becomes 0, and on reaching level 99 the rest is dropped.
  struct Case {
    int level, exp, gain, newLevel, newExp;
  } cases[] = {
      {1, 0, 25, 3, 0},
      {1, 0, 24, 2, 14},
      {1, 5, 4, 1, 9},
      {1, 0, -50, 1, 0},
      {20, 0, 10000000, 63, 16776},  // 43 levels of 22168 + 10000 n
      {97, 0, 10000000, 99, 0},
      {98, 5, 802163, 99, 0},
      {98, 5, 802162, 98, 802167},
      {99, 0, 5000, 99, 0},
  };
  for (const Case& c : cases) {
    TVnPlayer p = Hero(c.level);
    p.Exp = c.exp;
    p.SetExperience(p.Exp + c.gain);
    EXPECT_EQ(p.Level, c.newLevel) << c.level << " + " << c.gain;
    EXPECT_EQ(p.Exp, c.newExp) << c.level << " + " << c.gain;
  }
  TVnPlayer p = Hero(1);
  p.SetExperience(24);
  // After paying 10 of the 24, 14 of the 15 for level 3 are there, so 1 is missing.
  EXPECT_EQ(p.ExpToNextLevel(), 1);
  EXPECT_EQ(p.HP, 40);  // the level does not heal
  EXPECT_EQ(p.GetMaxHP(), 50);
}

TEST_F(PlayerTest, StatisticsFollowLevelGrowthAndEquipment) {
  Define(10, kKindWeapon, 7);
  Define(11, kKindArmour, 5);
  Define(12, kKindShield, 3);
  Define(13, kKindHelmet, 2);
  Define(14, kKindRing, 9);
  TVnPlayer p = Hero(5);
  // The expected values fit 30 + vitality * level for HP (30 + 10 * 5) and intelligence * level
  // for MP (4 * 5). The equipment slots are still empty here.
  EXPECT_EQ(p.GetMaxHP(), 80);
  EXPECT_EQ(p.GetMaxMP(), 20);
  EXPECT_EQ(p.GetAttack(), 25);
  EXPECT_EQ(p.GetDefense(), 60);
  EXPECT_EQ(p.GetSpeed(), 10);
  EXPECT_EQ(p.GetEvasion(), 5);
  // The kinds run from 1 to 5, so 9 + kind gives each slot the item defined for it above, 10 to
  // 14. The weapon adds 7 to attack, armour, shield and helmet add 5 + 3 + 2 to defence, and the
  // ring adds 9 to speed.
  for (int kind = kKindWeapon; kind <= kKindRing; ++kind) p.SetEquipment(kind, 9 + kind);
  // A key has no slot: the call changes nothing and reading that kind gives kNoItem.
  p.SetEquipment(kKindKey, 1);
  EXPECT_EQ(p.GetAttack(), 32);
  EXPECT_EQ(p.GetDefense(), 70);
  EXPECT_EQ(p.GetSpeed(), 19);
  EXPECT_EQ(p.GetEquipment(kKindShield), 12);
  EXPECT_EQ(p.GetEquipment(kKindKey), kNoItem);
  p.Weapon = 200;  // from a damaged save: no value
  EXPECT_EQ(p.GetAttack(), 25);
}

TEST_F(PlayerTest, BattleCopiesStandInWhileTheBattleRuns) {
  Define(10, kKindWeapon, 7);
  Define(15, kKindWeapon, 50);
  TVnPlayer p = Hero(5);
  p.Weapon = 10;
  p.Sealed = p.Confused = p.Asleep = p.Poisoned = p.Paralysed = true;
  // Takes the statistics as they are now, attack 25 + 7 = 32, and switches the getters over to the
  // copies. A weapon changed afterwards counts only when the battle has ended, as 25 + 50 = 75.
  p.MakeBattleCopies();
  EXPECT_TRUE(BattleStatsOn);
  EXPECT_EQ(p.AttackCopy, 32);
  p.Weapon = 15;
  EXPECT_EQ(p.GetAttack(), 32);
  p.SetSpeedCopy(1);
  EXPECT_EQ(p.GetSpeed(), 1);
  p.EndBattleStatus();
  EXPECT_FALSE(BattleStatsOn);
  EXPECT_EQ(p.GetAttack(), 75);
  // Sealed, confused and asleep end with the battle; poison and paralysis are carried out of it.
  EXPECT_FALSE(p.Sealed || p.Confused || p.Asleep);
  EXPECT_TRUE(p.Poisoned && p.Paralysed);
}

TEST_F(PlayerTest, HpMpAndStatusSetters) {
  TVnPlayer p = Hero(5);
  p.HP = 0;
  p.SetPoisoned(true);
  EXPECT_FALSE(p.Poisoned);  // a fainted character is not poisoned
  p.SetHP(9999);
  EXPECT_EQ(p.HP, 80);  // revived with full HP
  p.SetHP(-3);
  EXPECT_EQ(p.HP, 0);
  p.SetMP(100);
  EXPECT_EQ(p.MP, 20);
  p.SetMP(-1);
  EXPECT_EQ(p.MP, 0);
  // The unlimited value is a marker and not an amount, so SetMP leaves it alone instead of
  // limiting it to the maximum.
  p.MP = kUnlimitedMp;
  p.SetMP(3);
  EXPECT_EQ(p.MP, kUnlimitedMp);

  p.HP = 10;
  EXPECT_TRUE(p.CanAct());
  for (bool TVnCharacter::*status : {&TVnCharacter::Paralysed, &TVnCharacter::Asleep, &TVnCharacter::Confused}) {
    TVnPlayer q = p;
    q.*status = true;
    EXPECT_FALSE(q.CanAct());
  }
}

TEST_F(PlayerTest, BattleCopiesStayWithinNineThousandNineHundredNinetyNine) {
  // 9999 limits how far a copy can be raised. One that is already higher is neither raised further
  // nor cut down to 9999 (20000 <- 30000 stays 20000), but it can still be lowered.
  struct Case {
    int before, value, after;
  } cases[] = {{5, -1, 0}, {5, 9999, 9999}, {5, 10000, 9999}, {20000, 30000, 20000}, {20000, 9000, 9000}};
  for (const Case& c : cases) {
    TVnPlayer p;
    p.AttackCopy = p.DefenseCopy = p.SpeedCopy = c.before;
    p.SetAttackCopy(c.value);
    p.SetDefenseCopy(c.value);
    p.SetSpeedCopy(c.value);
    EXPECT_EQ(p.AttackCopy, c.after) << c.before << " <- " << c.value;
    EXPECT_EQ(p.DefenseCopy, c.after);
    EXPECT_EQ(p.SpeedCopy, c.after);
  }
}

TEST_F(PlayerTest, AbilitiesAndLearntMagic) {
  TVnPlayer p = Hero(5);
  p.LearnLevel[0] = 6;
  p.LearnLevel[31] = 5;
  EXPECT_TRUE(p.CanUse(kAbilityAttack) && p.CanUse(kAbilityGuard) && p.CanUse(kAbilityFlee));
  // Magic m is ability 8 + m, so 8 is magic 0, learnt at level 6 and still out of reach at level
  // 5. Ability 40 would be magic 32, one past the last, and -1 tests the other end.
  for (int a : {2, 4, 5, 6, 7, 8, 40, 47, 48, -1}) EXPECT_FALSE(p.CanUse(a)) << a;
  EXPECT_TRUE(p.CanUse(39));
  EXPECT_TRUE(p.KnowsAnyMagic());
  p.LearnLevel[31] = 100;
  EXPECT_FALSE(p.KnowsAnyMagic());
  p.Level = 6;
  EXPECT_TRUE(p.CanUse(8));
  EXPECT_TRUE(p.IsAffectedBy(20));
}

TEST_F(PlayerTest, ReadsCharacterRecordsOfPlayerDat) {
  gamefolder::PlayerRecord hero{Sjis("アレン"), 3, 4, 5, 6, 7, 8, 21, {}};
  hero.learnLevels.fill(99);
  hero.learnLevels[0] = 1;
  hero.learnLevels[31] = 40;
  std::vector<gamefolder::PlayerRecord> players(8);
  players[0] = hero;
  players[6].startLevel = 0;    // levels outside 1..99 are clamped
  players[7].startLevel = 150;
  players[7].name = "ABCDEFGHIJKLMNOPQ";
  // The name in capitals also shows that the reader finds the file whatever its case.
  WriteGameFile("PLAYER.dat", gamefolder::EncodePlayers(players, {}));

  const PlayerFileBytes file = ReadPlayerFile(folder.Path());
  LoadPlayerRecords(file);

  const TVnPlayer& p = Players[0];
  EXPECT_EQ(p.Name, Sjis("アレン"));
  EXPECT_EQ(p.StartLevel, 3);
  EXPECT_EQ(p.Level, 3);
  EXPECT_THAT(std::vector({p.Strength, p.Agility, p.Vitality, p.Intelligence, p.Luck}), ElementsAre(4, 5, 6, 7, 8));
  EXPECT_EQ(p.Graphic, 21);
  EXPECT_EQ(p.LearnLevel[0], 1);
  EXPECT_EQ(p.LearnLevel[1], 99);
  EXPECT_EQ(p.LearnLevel[31], 40);
  // Follows from the record's own attributes: 30 + 6 * 3 HP and 7 * 3 MP at level 3.
  EXPECT_EQ(p.HP, 48);
  EXPECT_EQ(p.MP, 21);
  EXPECT_EQ(p.Weapon, kNoItem);
  EXPECT_TRUE(p.IsPlayer);
  EXPECT_EQ(Players[6].Level, 1);
  EXPECT_EQ(Players[7].Level, 99);
  EXPECT_EQ(Players[7].Name, "ABCDEFGHIJKLMNOPQ");
}

TEST_F(PlayerTest, MissingOrShortPlayerDatFails) {
  EXPECT_THROW(ReadPlayerFile(folder.Path()), TQFile::CantOpen);
  // One byte less than the 470 the reader needs. A file that is too short raises CantRead, a
  // missing one CantOpen.
  WriteGameFile("Player.dat", Cut(gamefolder::EncodePlayers({}, {}), 469));
  EXPECT_THROW(ReadPlayerFile(folder.Path()), TQFile::CantRead);
}

TEST_F(PlayerTest, ResetToStartClearsLevelEquipmentAndStatuses) {
  TVnPlayer p = Hero(4);
  p.SetExperience(5000);
  p.Weapon = 3;
  p.Poisoned = p.Paralysed = p.Sealed = p.Confused = p.Asleep = true;
  p.Hidden = true;
  p.ResetToStart();
  EXPECT_EQ(p.Level, 4);
  EXPECT_EQ(p.Exp, 0);
  EXPECT_EQ(p.HP, 70);
  EXPECT_EQ(p.Weapon, kNoItem);
  EXPECT_FALSE(p.Poisoned || p.Paralysed || p.Sealed || p.Confused || p.Asleep);
}

TEST_F(PlayerTest, SaveRecordLayout) {
  TVnPlayer p = Hero(12);
  p.Exp = 0x01020304;
  p.HP = 0x1234;
  p.MP = 0x0BCD;
  p.Poisoned = false;
  p.Paralysed = true;
  p.Weapon = 1, p.Armour = 2, p.Shield = 3, p.Helmet = 4, p.Ring = 128;
  std::array<std::uint8_t, kPlayerSaveSize> bytes;
  p.PackSaveRecord(bytes);
  // Level, status bits (2 is paralysed), HP, MP and experience with the low byte first, then
  // weapon, armour, shield, helmet and ring in one byte each.
  EXPECT_THAT(bytes, ElementsAre(12, 2, 0x34, 0x12, 0xCD, 0x0B, 4, 3, 2, 1, 1, 2, 3, 4, 128));

  TVnPlayer q = Hero(1);
  q.Sealed = q.Confused = q.Asleep = q.Hidden = true;
  q.UnpackSaveRecord(bytes);
  EXPECT_EQ(q.Level, 12);
  EXPECT_EQ(q.Exp, 0x01020304);
  // HP comes back as stored, although 0x1234 is far above the maximum of level 12: unpacking does
  // not limit it.
  EXPECT_EQ(q.HP, 0x1234);
  EXPECT_EQ(q.MP, 0x0BCD);
  EXPECT_FALSE(q.Poisoned);
  EXPECT_TRUE(q.Paralysed);
  EXPECT_EQ(q.GetEquipment(kKindHelmet), 4);
  EXPECT_FALSE(q.Sealed || q.Confused || q.Asleep);
  EXPECT_TRUE(q.Hidden);  // left as it was

  for (auto [stored, level] : {std::pair(0, 1), std::pair(100, 99), std::pair(255, 99)}) {
    bytes[0] = static_cast<std::uint8_t>(stored);
    q.UnpackSaveRecord(bytes);
    EXPECT_EQ(q.Level, level) << stored;
    // Enough experience to pass every level from 1 up, so this shows that a limited level still
    // stops at 99.
    q.SetExperience(1 << 30);
    EXPECT_EQ(q.Level, 99);
  }
}

TEST_F(PlayerTest, HealingMagicChoice) {
  for (int m = 0; m < 5; ++m) MagicTable[static_cast<std::size_t>(m)].Cost = 10 * (m + 1);
  TVnPlayer p = Hero(10);
  p.LearnLevel[0] = p.LearnLevel[2] = p.LearnLevel[4] = 1;
  // Set directly because SetMP would stop at the maximum of 40. A magic may cost up to a quarter
  // of the current MP: 200 / 4 = 50 just pays for magic 4, the dearest one learnt.
  p.MP = 200;
  EXPECT_EQ(p.BestHealMagic(), 4);
  p.MP = 199;  // a quarter is 49: not enough for magic 4 (50)
  EXPECT_EQ(p.BestHealMagic(), 2);
  p.MP = 39;
  EXPECT_EQ(p.BestHealMagic(), kNoMagic);
}

TEST_F(PlayerTest, AttackMagicChoice) {
  for (int m = 20; m < 32; ++m) {
    MagicTable[static_cast<std::size_t>(m)].Cost = 1;
    MagicTable[static_cast<std::size_t>(m)].Power = 100;
  }
  TVnPlayer p = Hero(10);
  p.MP = 40;
  for (int m : {21, 25, 31}) p.LearnLevel[static_cast<std::size_t>(m)] = 1;
  TVnEnemy target;
  target.Affected[21] = target.Affected[25] = target.Affected[31] = true;
  // The first argument is the power wanted: every magic here has 100, which is enough for 50 but
  // not for 101.
  EXPECT_EQ(p.ChooseAttackMagic(50, target), 21);
  EXPECT_EQ(p.ChooseAttackMagic(101, target), kNoMagic);  // too weak
  target.Affected[21] = false;

  // 31 and 25 only when every enemy of the group is affected.
  TVnEnemyGroup group(0, true);  // an empty group: every enemy is affected
  EnemyGroup = &group;
  EXPECT_EQ(p.ChooseAttackMagic(50, target), 31);
  group.Enemies.push_back(std::make_unique<TVnEnemy>());
  // The new enemy is affected by 25 but not by 31, so the choice drops from 31 to 25.
  group.Enemies.back()->Affected[25] = true;
  EXPECT_EQ(p.ChooseAttackMagic(50, target), 25);
  group.Enemies.back()->Affected[25] = false;
  EXPECT_EQ(p.ChooseAttackMagic(50, target), kNoMagic);
  // Takes 21 out of the choice, so that the answer has to come from the magics with the group
  // test.
  p.LearnLevel[21] = 100;
  TVnPlayer ally = Hero(1);  // a player target needs no group test
  EXPECT_EQ(p.ChooseAttackMagic(50, ally), 31);
  p.MP = 3;  // a quarter is 0
  EXPECT_EQ(p.ChooseAttackMagic(50, ally), kNoMagic);
  // The global points at a local group, so it must not outlive this test.
  EnemyGroup = nullptr;
}

TEST_F(PlayerTest, DamageEffectShiftsTheGameAreaTwiceAndRestartsTheClock) {
  FakeScreen screen;
  TVnPlayer p = Hero(1);
  p.ShowDamage();
  // The area is moved 16 pixels to the left and the strip pushed out is put back at the right
  // edge, 640 - 16 = 624. Each of the two pictures stays for 40 ms, and the clock restarts after
  // the second wait.
  EXPECT_THAT(screen.calls, ElementsAre("back>shown 16,0-640,400 at 0,0", "back>shown 0,0-16,400 at 624,0", "flip @1000",
                                        "back>shown 16,0-640,400 at 0,0", "back>shown 0,0-16,400 at 624,0", "flip @1040",
                                        "restart @1080"));
}

}  // namespace
}  // namespace vn

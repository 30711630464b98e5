/*
 * Checks what ChooseAutoAction picks for a member left to automatic play. Choice turns the outcome
 * into one line with the action, the magic number and the target, so one comparison covers the
 * return value and the member's fields together. Healing a weak ally comes first; otherwise an
 * attack magic is weighed against the base damage of a plain attack on the foe.
 */
#include "player/game/battle/autobattle.h"

#include <gmock/gmock.h>

#include "player/game/battle/battlerules_fixture.h"

namespace vn::testing::rules {
namespace {

class AutoBattleTest : public BattleRulesTest {
 protected:
  AutoBattleTest() {
    SetMagic(2, "ヒール", 3, 30);
    SetMagic(4, "ヒールオール", 3, 30);
    SetMagic(20, "ファイア", 1, 30);
    SetMagic(21, "ファイア2", 1, 29);
    // 12 / 4 = 3 MP, just enough for the heals, which cost 3.
    hero.MP = 12;
    x.HP = 90;  // the foe, without a tie
  }
  void Learn(TVnPlayer& p, int magic) { p.LearnLevel[static_cast<std::size_t>(magic)] = 1; }
  std::string Choice(TVnPlayer& p) {
    if (!ChooseAutoAction(p)) return "undecided";
    const std::string target = p.Target ? SjisToUtf8(p.Target->Name) : "-";
    if (p.Action == BattleAction::Attack) return "attack " + target;
    return "magic " + std::to_string(p.ActionArg) + " " + target;
  }

  // Attack 40 on defence 10: base damage 35.
  TVnPlayer& hero = Member(0, "勇者", 35, 40);
  TVnPlayer& friend_ = Member(1, "友", 35);
  TVnEnemy& x = Enemy("X", 100, 10, 10);
  TVnEnemy& y = Enemy("Y", 100, 10, 10);
};

TEST_F(AutoBattleTest, HealsTheFirstWeakMemberWithAQuarterOfItsMp) {
  Learn(hero, 2);
  // Weak means half the HP or less: 18 * 2 = 36 is above 35, 17 * 2 = 34 is not.
  friend_.HP = 18;
  EXPECT_EQ(Choice(hero), "attack X") << "18 of 35 is not weak";
  friend_.HP = 17;
  hero.MP = 11;
  EXPECT_EQ(Choice(hero), "attack X") << "11 / 4 = 2 MP is below the cost 3";
  hero.MP = 12;
  EXPECT_EQ(Choice(hero), "magic 2 友");
  Learn(hero, 4);
  hero.HP = 1;
  EXPECT_EQ(Choice(hero), "magic 4 勇者") << "heal-all first; the member itself counts";
  hero.Sealed = true;
  EXPECT_EQ(Choice(hero), "attack X") << "a sealed member only attacks";
  EXPECT_TRUE(script.empty());
}

TEST_F(AutoBattleTest, AMagicReplacesTheAttackOnlyWhenItsPowerReachesTheBaseDamage) {
  Learn(hero, 21);
  // Equality is enough for the magic: its power 29 meets base 29 but not the 30 that follows.
  hero.AttackCopy = 34;  // base (68 - 10) / 2 = 29
  EXPECT_EQ(Choice(hero), "magic 21 X");
  hero.AttackCopy = 35;  // base 30
  EXPECT_EQ(Choice(hero), "attack X");
  Learn(hero, 20);
  EXPECT_EQ(Choice(hero), "magic 20 X");
  // Magic 21 is still known, but its power 29 stays below the base of 30.
  x.Affected[20] = false;
  EXPECT_EQ(Choice(hero), "attack X") << "the foe must be affected";
}

TEST_F(AutoBattleTest, TheFoeIsTheLowestShareOfHpAndTiesAreDrawn) {
  x.HP = 50;
  y.HP = 40;
  EXPECT_EQ(Choice(hero), "attack Y");
  y.HP = 50;
  // Equal shares: Y replaces X when Random(n - j + 1) = Random(2) is 0.
  Script({Draw(1, 2)});
  EXPECT_EQ(Choice(hero), "attack X");
  Script({Draw(0, 2)});
  EXPECT_EQ(Choice(hero), "attack Y");
  // With Y down there is no tie, so no draw is scripted.
  y.HP = 0;
  x.Hidden = true;
  EXPECT_EQ(Choice(hero), "attack X") << "a hidden enemy may be the foe";
  EXPECT_TRUE(script.empty());
}

TEST_F(AutoBattleTest, AConfusedMemberTurnsTheSidesRound) {
  Learn(hero, 2);
  hero.Confused = true;
  friend_.HP = 1;
  // With weights 6 : 3 : 1, the value 6 is the first past slot 0's share and picks 友 in slot 1.
  Script({Draw(6, 10)});
  EXPECT_EQ(Choice(hero), "attack 友") << "the weak friend is no ally now; the foe is drawn 6 : 3 : 1";
  x.HP = 50;
  Script({Draw(0, 10)});
  EXPECT_EQ(Choice(hero), "magic 2 X") << "a weak enemy is healed";
  hero.Paralysed = true;
  // The foe is drawn even though paralysis then leaves the member without an action.
  Script({Draw(0, 10)});
  EXPECT_EQ(Choice(hero), "undecided");
  EXPECT_TRUE(script.empty());
}

}  // namespace
}  // namespace vn::testing::rules

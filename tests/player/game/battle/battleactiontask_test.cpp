#include "player/game/battle/battleactiontask.h"

#include <gmock/gmock.h>

#include "player/game/battle/battlerules_fixture.h"
#include "player/game/battle/battlestate.h"
#include "player/game/world/event.h"

namespace vn::testing::rules {
namespace {

using ::testing::ElementsAre;

class BattleRoundTest : public BattleRulesTest {
 protected:
  BattleRoundTest() {
    SetMagic(20, "ファイア", 4, 30);
    hero.LearnLevel[20] = 1;
    hero.MP = 20;
  }
  ~BattleRoundTest() override { Escaped = false; }
  // A round in which every member was left to the game, as a continued
  // automatic battle runs it.
  std::vector<std::string> AutomaticRound() {
    for (TVnPlayer* p : {&hero, &priest}) p->Action = BattleAction::Auto;
    stack.Push<TVnBattleActionTask>();
    return RunStack();
  }

  TVnPlayer& hero = Member(0, "勇者", 60, 30, 10, 50);
  TVnPlayer& priest = Member(1, "僧侶", 60, 10, 10, 5);
  TVnEnemy& slime = Enemy("スライム", 20, 20, 10, 20);
  TVnEnemy& bat = Enemy("コウモリ", 30, 12, 0, 60, {0, kAbilityGuard});
};

TEST_F(BattleRoundTest, AContinuedAutomaticBattle) {
  Script({Draw(0, 2), Draw(0, 5), Draw(0, 2), Draw(0, 15), Draw(0, 2), Draw(0, 12), Draw(0, 2), Draw(0, 1),  // keys: スライム 20, コウモリ 60, 勇者 50, 僧侶 5
          // コウモリ: attack (4 of 5), at 勇者; no critical, 7 damage, a hit.
          Draw(3, 5), Draw(0, 10), Draw(1, 8), Draw(0, 2), Draw(0, 1), Draw(1, 3200),
          // 勇者: the two enemies share 1.0 of their HP; スライム keeps its place.
          // Its fire (power 30) reaches the attack's base damage 25.
          Draw(1, 2),
          // スライム has fainted and loses its turn. 僧侶 attacks コウモリ.
          Draw(1, 8), Draw(0, 2), Draw(0, 2), Draw(0, 3200)});
  EXPECT_THAT(AutomaticRound(),
              ElementsAre("se 2", "se 0", "se 12", "key: コウモリの攻撃！ | 勇者は7 p.のダメージ！",  //
                          "se 4", "se 12", "key: 勇者は | ファイアの魔法を唱えた！ | スライムは30 p.のダメージ！ | スライムを倒した！",
                          "se 0", "se 12", "key: 僧侶の攻撃！ | コウモリは10 p.のダメージ！"));
  EXPECT_TRUE(script.empty());
  EXPECT_EQ(hero.MP, 16);
  EXPECT_EQ(CurrentOrder, nullptr);

  Script({Draw(0, 2), Draw(0, 15), Draw(0, 2), Draw(0, 12), Draw(0, 2), Draw(0, 1),  // コウモリ 60, 勇者 50, 僧侶 5
          Draw(4, 5)});       // コウモリ guards
  // 勇者 aims at the lowest share, コウモリ; the base damage is 30 now.
  // Guarding does not stop magic. 僧侶's turn never comes: the enemies are down.
  EXPECT_THAT(AutomaticRound(),
              ElementsAre("se 2", "key: コウモリは身構えた！", "se 4", "se 12",
                          "key: 勇者は | ファイアの魔法を唱えた！ | コウモリは30 p.のダメージ！ | コウモリを倒した！"));
  EXPECT_TRUE(script.empty());
  EXPECT_TRUE(group->AllDefeated());
}

TEST_F(BattleRoundTest, TurnsLostAndTheRoundCutShort) {
  SetMagic(12, "スリープ", 0, 0);
  bat.Abilities = {};
  bat.Abilities[20] = true;  // sleep, once for each member awake
  slime.HP = 0;
  hero.AttackCopy = 10;
  hero.Action = BattleAction::Attack;
  hero.Target = &slime;  // fainted since the menu: the next living enemy instead
  priest.Action = BattleAction::Escape;
  Script({Draw(0, 2), Draw(0, 15), Draw(0, 2), Draw(0, 12), Draw(0, 2), Draw(0, 1),  // keys: コウモリ 60, 勇者 50, 僧侶 5
          Draw(1, 2), Draw(1, 2),  // コウモリ: sleep (2 candidates), on the member at slot 1
          Draw(1, 8), Draw(0, 2), Draw(0, 2), Draw(0, 3200)});  // 勇者's attack
  stack.Push<TVnBattleActionTask>();
  EXPECT_THAT(RunStack(), ElementsAre("se 2", "se 4", "key: コウモリは | スリープの魔法を唱えた！ | 僧侶は眠ってしまった！",
                                      "se 0", "se 12", "key: 勇者の攻撃！ | コウモリは10 p.のダメージ！"));
  EXPECT_FALSE(Escaped) << "僧侶 lost its turn asleep";
  EXPECT_TRUE(script.empty());

  // An escape ends the round at the next turn: コウモリ, now the slowest, never acts.
  priest.Asleep = false;
  hero.Action = BattleAction::Attack;
  priest.Action = BattleAction::Escape;
  bat.SpeedCopy = 1;
  Script({Draw(0, 2), Draw(0, 0), Draw(0, 2), Draw(0, 12), Draw(0, 2), Draw(0, 1),  // keys: コウモリ 1, 勇者 50, 僧侶 5
          Draw(1, 8), Draw(0, 2), Draw(0, 2), Draw(0, 3200)});  // 勇者's attack
  stack.Push<TVnBattleActionTask>();
  EXPECT_THAT(RunStack(), ElementsAre("se 0", "se 12", "key: 勇者の攻撃！ | コウモリは10 p.のダメージ！",
                                      "key: 僧侶は逃げ出した！"));
  EXPECT_TRUE(Escaped);
  EXPECT_TRUE(script.empty());
}

}  // namespace
}  // namespace vn::testing::rules

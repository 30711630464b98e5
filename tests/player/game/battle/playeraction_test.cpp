/*
 * Checks one party member's turn in a battle: using an item, attacking, escaping, and what
 * confusion or the automatic choice makes of it. A test writes the random draws it expects, then
 * Act stores the choice in the player, pushes the action task and runs the stack until it is
 * empty. The returned transcript holds the sounds and the message lines at each key wait.
 * Belongings, HP and draws left over carry on from one Act to the next within a test, so the order
 * of the calls matters.
 */
#include "player/game/battle/playeraction.h"

#include <gmock/gmock.h>

#include "player/game/battle/battlerules_fixture.h"
#include "player/game/battle/battlestate.h"
#include "player/game/records/item.h"
#include "player/game/world/event.h"

namespace vn::testing::rules {
namespace {

using ::testing::ElementsAre;

class PlayerActionTest : public BattleRulesTest {
 protected:
  // An item's Value depends on its kind: for a medicine it is the amount restored, for a magic
  // item the number of the magic. So 20 is the magic set below, and 200 names none. That magic
  // costs 50 MP, more than a test here gives the hero, so an item that charged for it would show.
  PlayerActionTest() {
    SetItem(1, "薬草", kKindHpMedicine, 20);
    SetItem(2, "魔法水", kKindMpMedicine, 8);
    SetItem(3, "毒消し", kKindAntidote, 0);
    SetItem(4, "剣", kKindWeapon, 5);
    SetItem(5, "炎の杖", kKindMagic, 20);
    SetItem(6, "壊れた杖", kKindMagic, 200);
    SetMagic(20, "ファイア", 50, 12);
  }
  // Escaped is shared state that outlives the fixture; left true, it would carry over into the
  // next test.
  ~PlayerActionTest() override { Escaped = false; }
  static void SetItem(int n, const std::string& name, std::uint8_t kind, int value) {
    ItemTable[static_cast<std::size_t>(n)].Name = Sjis(name);
    ItemTable[static_cast<std::size_t>(n)].Kind = kind;
    ItemTable[static_cast<std::size_t>(n)].Value = value;
  }
  // Does what the battle menu would have done, storing action, target and argument in the player
  // before the task runs. For an item the argument is the item's number.
  std::vector<std::string> Act(TVnPlayer& p, BattleAction action, TVnCharacter* target, int arg = 0) {
    p.Action = action;
    p.Target = target;
    p.ActionArg = arg;
    Windows().MessageWindow.Lines.clear();  // as every turn starts
    stack.Push<TVnPlayerActionTask>(p);
    return RunStack();
  }
  // FindItem gives a negative slot for an item that is not held, which must not be used as an
  // index.
  int Held(int item) const {
    const int slot = Belongings.FindItem(item);
    return slot < 0 ? 0 : Belongings.Counts[static_cast<std::size_t>(slot)];
  }

  TVnPlayer& hero = Member(0, "勇者", 50);
  TVnPlayer& friend_ = Member(1, "友", 50);
  TVnEnemy& slime = Enemy("スライム", 50);
};

TEST_F(PlayerActionTest, ItemsByKindAndTarget) {
  // Item 1 goes in twice, so one use leaves a count of 1 that the later checks can watch.
  for (int item : {1, 1, 2, 3, 4, 5, 6}) Belongings.AddItem(item);
  friend_.HP = 10;
  friend_.MP = 0;
  // The first draw chooses the direction, 0 for up, and the second the amount: 20 + 3 = 23, so 10
  // HP become 33.
  Script({Draw(0, 2), Draw(3, 5)});  // Vary(20) = 23
  EXPECT_THAT(Act(hero, BattleAction::Item, &friend_, 1), ElementsAre("key: 勇者は | 薬草を使った！ | 友のＨＰが23 p.回復した！"));
  EXPECT_EQ(friend_.HP, 33);
  EXPECT_EQ(Held(1), 1);

  // Here the 1 turns the change downward: 8 - 1 = 7.
  Script({Draw(1, 2), Draw(1, 2)});  // Vary(8) = 7
  Act(hero, BattleAction::Item, &friend_, 2);
  EXPECT_EQ(friend_.MP, 7);

  // Medicine without effect is kept.
  EXPECT_THAT(Act(hero, BattleAction::Item, &friend_, 3),
              ElementsAre("key: 勇者は | 毒消しを使った！ | しかし、何も起きなかった！"));
  EXPECT_EQ(Held(3), 1);
  friend_.HP = 0;
  Act(hero, BattleAction::Item, &friend_, 1);
  EXPECT_EQ(Held(1), 1) << "nothing for a fainted member";
  EXPECT_TRUE(script.empty());

  EXPECT_THAT(Act(hero, BattleAction::Item, nullptr, 4), ElementsAre("key: 勇者は | 剣を使った！ | しかし、何も起きなかった！"));
  EXPECT_EQ(Held(4), 1);

  // A magic item casts its magic's effect: no text, sound, MP or seal test.
  hero.MP = 0;
  hero.Sealed = true;
  EXPECT_THAT(Act(hero, BattleAction::Item, &slime, 5),
              ElementsAre("se 12", "key: 勇者は | 炎の杖を使った！ | スライムは12 p.のダメージ！"));
  EXPECT_EQ(Held(5), 0);
  // The item action turns into a magic action on the way, so code that reads Action after the turn
  // finds Magic.
  EXPECT_EQ(hero.Action, BattleAction::Magic);

  // Gone since the menu: another member used the last one.
  EXPECT_THAT(Act(hero, BattleAction::Item, &slime, 5), ElementsAre("key: 炎の杖を持っていない！"));

  // A magic item whose value names no magic is used up and does nothing.
  EXPECT_THAT(Act(hero, BattleAction::Item, &slime, 6),
              ElementsAre("key: 勇者は | 壊れた杖を使った！ | しかし、何も起きなかった！"));
  EXPECT_EQ(Held(6), 0);
}

// The bat is second in the group. The attack moves on to the rat after it, not back to the slime,
// which is alive as well. The new target is written into the player.
TEST_F(PlayerActionTest, AttackOnAFaintedEnemyGoesToTheNextLivingOne) {
  TVnEnemy& bat = Enemy("コウモリ", 50);
  TVnEnemy& rat = Enemy("ネズミ", 50);
  bat.HP = 0;
  // The two draws among 2 leave the damage at 10, so the rat falls from 50 to 40.
  Script({Draw(1, 8), Draw(0, 2), Draw(0, 2), Draw(0, 3200)});
  Act(hero, BattleAction::Attack, &bat);
  EXPECT_EQ(hero.Target, &rat);
  EXPECT_EQ(rat.HP, 40);
  // An attack aimed at a member (a confused choice) stays on it.
  Script({Draw(1, 8), Draw(0, 2), Draw(0, 2), Draw(1, 3200)});
  Act(hero, BattleAction::Attack, &friend_);
  EXPECT_EQ(friend_.HP, 40);
  // No enemy left standing: nothing to strike at, and no draw.
  slime.HP = rat.HP = 0;
  EXPECT_THAT(Act(hero, BattleAction::Attack, &rat), ElementsAre());
  EXPECT_EQ(hero.Target, nullptr);
}

TEST_F(PlayerActionTest, EscapeRecoveryAndConfusion) {
  EXPECT_THAT(Act(hero, BattleAction::Escape, nullptr), ElementsAre("key: 勇者は逃げ出した！"));
  EXPECT_TRUE(Escaped);

  hero.Confused = true;
  // A 0 among 4 ends the confusion, but the turn is used up: the chosen attack does not follow.
  Script({Draw(0, 4)});  // recovers
  EXPECT_THAT(Act(hero, BattleAction::Attack, &slime), ElementsAre("key: 勇者は正気に戻った！"));
  EXPECT_FALSE(hero.Confused);

  // Otherwise it acts automatically, with the sides turned round.
  hero.Confused = true;
  // The 1 among 4 keeps the hero confused, the draw among 10 makes the automatic choice, and the
  // other four belong to the attack. The chosen slime is ignored and the friend is hit.
  Script({Draw(1, 4), Draw(6, 10), Draw(1, 8), Draw(0, 2), Draw(0, 2), Draw(1, 3200)});
  EXPECT_THAT(Act(hero, BattleAction::Attack, &slime),
              ElementsAre("se 0", "se 12", "key: 勇者の攻撃！ | 友は10 p.のダメージ！"));
  EXPECT_TRUE(script.empty());
}

TEST_F(PlayerActionTest, AnAutomaticMemberThatCannotChooseAttacksInsteadOfAskingForEver) {
  hero.Paralysed = true;
  // These are just the four draws of an attack. None is spent on choosing an action, and the slime
  // is found as target although none was given.
  Script({Draw(1, 8), Draw(0, 2), Draw(0, 2), Draw(0, 3200)});
  EXPECT_THAT(Act(hero, BattleAction::Auto, nullptr),
              ElementsAre("se 0", "se 12", "key: 勇者の攻撃！ | スライムは10 p.のダメージ！"));
  EXPECT_TRUE(script.empty());
}

}  // namespace
}  // namespace vn::testing::rules

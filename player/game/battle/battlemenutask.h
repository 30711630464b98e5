// The command menu of one party member at the start of a round, and the
// target choices and the notice it opens. Every choice is stored in the
// member (Action, Target, ActionArg); the round's action task carries it out.
#pragma once

#include "player/game/menu/selecttask.h"

namespace vn {

class TVnBattleMenuTask : public TVnSelectTask {
 public:
  TVnBattleMenuTask(TVnTaskStack& stack, int memberIndex);

  bool Run(int& ticks, bool& yield) override;

  int MemberIndex;
  // The nearest member before this one who can act, or -1: キャンセル
  // hands the choice back to it.
  int PreviousMemberIndex = -1;

 private:
  // Reads the target the finished sub-choice left; false when it was
  // cancelled and this menu goes on.
  bool TakeSubChoice();
};

// The enemy to attack or to aim at; its lines are the living, unhidden
// enemies of the round.
class TVnEnemySelectTask : public TVnSelectTask {
 public:
  explicit TVnEnemySelectTask(TVnTaskStack& stack);
  bool Run(int& ticks, bool& yield) override;
};

// The member to aim at, in the party table; its cursor blinks twice as fast.
class TVnBattlePlayerSelectTask : public TVnSelectTask {
 public:
  explicit TVnBattlePlayerSelectTask(TVnTaskStack& stack);
  ~TVnBattlePlayerSelectTask() override;
  bool Run(int& ticks, bool& yield) override;
};

// "魔法は使えません" until a key is pressed.
class TVnBattleNoMagicTask : public TVnTask {
 public:
  explicit TVnBattleNoMagicTask(TVnTaskStack& stack);
  ~TVnBattleNoMagicTask() override;
  bool Run(int& ticks, bool& yield) override;
};

}  // namespace vn

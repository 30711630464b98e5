// A party member's turn: the attack, magic, item, escape, recovery or
// automatic choice it carries out, one step per Run.
#pragma once

#include "player/game/task.h"

namespace vn {

class TVnPlayer;

class TVnPlayerActionTask : public TVnTask {
 public:
  // A confused member acts automatically, or recovers with chance 1/4; an
  // attack on a fainted enemy goes to the next living one.
  TVnPlayerActionTask(TVnTaskStack& stack, TVnPlayer& player);

  bool Run(int& ticks, bool& yield) override;

  TVnPlayer& Actor;
  int Step = 0;
};

}  // namespace vn

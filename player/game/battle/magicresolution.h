// Magic in battle, one step per call: the casting, the MP and seal tests and
// the effect of each of the 32 magic; the tasks that deal the damage of
// damage magic and of an enemy's self-destruction to one target each.
#pragma once

#include "player/game/task.h"

namespace vn {

class TVnCharacter;
class TVnEnemy;

// One step of `caster`'s magic `magic` (0..31) on `target` (null for the
// magic without a target); `step` counts the steps done. True while steps
// remain. Starting at step 3 gives the effect and the closing only.
bool ResolveMagic(TVnCharacter& caster, TVnCharacter* target, TVnTaskStack& stack, int magic, int& step);

// The magic's power for this caster: doubled by ability 42.
int MagicPower(const TVnCharacter& caster, int magic);

// The damage of one damage magic on one target, with its key wait.
class TVnAttackMagicTask : public TVnTask {
 public:
  TVnAttackMagicTask(TVnTaskStack& stack, TVnCharacter& caster, TVnCharacter& target, int magic);
  bool Run(int& ticks, bool& yield) override;

  TVnCharacter& Caster;
  TVnCharacter& Target;
  int MagicNo;
};

// A quarter of the bomber's maximum HP on one member, with its key wait.
class TVnBombTask : public TVnTask {
 public:
  TVnBombTask(TVnTaskStack& stack, TVnCharacter& bomber, TVnCharacter& target);
  bool Run(int& ticks, bool& yield) override;

  TVnCharacter& Bomber;
  TVnCharacter& Target;
};

}  // namespace vn

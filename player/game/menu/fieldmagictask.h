// The magic branch of the command menu: choose the caster, the magic and,
// for magic that takes one, the member; then cast it in three steps.
#pragma once

#include <cstdint>

#include "player/game/menu/selecttask.h"

namespace vn {

class TVnPlayer;

class TVnCommandMagicUserTask : public TVnSelectTask {
 public:
  explicit TVnCommandMagicUserTask(TVnTaskStack& stack);
  bool Run(int& ticks, bool& yield) override;
};

class TVnCommandMagicTask : public TVnPageTask {
 public:
  explicit TVnCommandMagicTask(TVnTaskStack& stack);
  ~TVnCommandMagicTask() override;
  bool Run(int& ticks, bool& yield) override;
};

class TVnCommandMagicTargetTask : public TVnSelectTask {
 public:
  explicit TVnCommandMagicTargetTask(TVnTaskStack& stack);
  bool Run(int& ticks, bool& yield) override;
};

// Step 0 pays and announces the cast, step 1 shows its effect, step 2 waits
// for a key and clears the message window.
class TVnCommandMagicActionTask : public TVnTask {
 public:
  explicit TVnCommandMagicActionTask(TVnTaskStack& stack);
  ~TVnCommandMagicActionTask() override;
  bool Run(int& ticks, bool& yield) override;

  std::int32_t Step = 0;
  TVnPlayer* Caster = nullptr;  // not owned
  TVnPlayer* Target = nullptr;  // not owned
  std::int8_t Magic = 0;
};

}  // namespace vn

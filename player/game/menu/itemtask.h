// The item branch of the command menu: the inventory list, its sub-menu (use,
// discard, arrange), the choice of the member an item is used on, discarding
// and the return to the return point.
#pragma once

#include "player/game/menu/selecttask.h"

namespace vn {

// Lays the item window out as the item and equipment lists use it: five
// pages of ten slots.
void SetUpItemList();

class TVnCommandItemTask : public TVnPageTask {
 public:
  explicit TVnCommandItemTask(TVnTaskStack& stack);
  ~TVnCommandItemTask() override;
  bool Run(int& ticks, bool& yield) override;
};

class TVnItemMenuTask : public TVnSelectTask {
 public:
  explicit TVnItemMenuTask(TVnTaskStack& stack);
  ~TVnItemMenuTask() override;
  bool Run(int& ticks, bool& yield) override;

 private:
  void Use(int item);
};

class TVnCommandItemTargetTask : public TVnSelectTask {
 public:
  explicit TVnCommandItemTargetTask(TVnTaskStack& stack);
  bool Run(int& ticks, bool& yield) override;
};

// Runs once the message of the item has been written: the warp replaces the
// whole main stack.
class TVnCommandTeleportTask : public TVnTask {
 public:
  using TVnTask::TVnTask;
  bool Run(int& ticks, bool& yield) override;
};

class TVnDiscardTask : public TVnSelectTask {
 public:
  explicit TVnDiscardTask(TVnTaskStack& stack);
  ~TVnDiscardTask() override;
  bool Run(int& ticks, bool& yield) override;
};

}  // namespace vn

// The save and load choices over the eight save slots: four slots a page,
// right or left switches the page, the hint line shows the slot's summary.
// The load choice serves the system menu and the title menu alike.
#pragma once

#include <string>

#include "player/game/menu/selecttask.h"

namespace vn {

// Save slot 1..8 of the open game folder.
std::string SlotFilePath(int slot);

class TVnSaveSlotTask : public TVnSelectTask {
 public:
  // Shows the first page and re-reads every slot's summary.
  explicit TVnSaveSlotTask(TVnTaskStack& stack);
  ~TVnSaveSlotTask() override;
  // The select step, the page switch and the slot's summary on the hint line;
  // false once the choice is over.
  bool Run(int& ticks, bool& yield) override;
};

class TVnSaveTask : public TVnSaveSlotTask {
 public:
  using TVnSaveSlotTask::TVnSaveSlotTask;
  ~TVnSaveTask() override;
  bool Run(int& ticks, bool& yield) override;

  bool Failed = false;  // the last save could not be written
};

class TVnLoadTask : public TVnSaveSlotTask {
 public:
  using TVnSaveSlotTask::TVnSaveSlotTask;
  bool Run(int& ticks, bool& yield) override;

  bool LoadPending = false;  // a slot was chosen; the next Run loads it
};

}  // namespace vn

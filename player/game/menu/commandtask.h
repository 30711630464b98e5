// The field command menu: the six-entry menu opened from the map, the system
// branch (save, load, quit and the hidden progress monitor), the status
// display and the reordering of the party. The item, equipment and magic
// branches are in itemtask.h, equiptask.h and fieldmagictask.h, the save and
// load choices in saveloadtask.h.
#pragma once

#include <span>
#include <string>

#include "player/game/menu/selecttask.h"

namespace vn {

// One entry of the command menu: its text (UTF-8) and what choosing it opens.
struct TVnCommandEntry {
  const char* Text;
  void (*Open)(TVnTaskStack& stack);
};

// The command menu's entries from top to bottom: the menu window shows their
// texts and the menu task opens the chosen entry. A new command is a new row.
std::span<const TVnCommandEntry> CommandMenuEntries();

// "しかし、何も起きなかった！": the result line of every field use of an item
// or a magic that has no effect (Shift-JIS).
const std::string& NothingHappenedText();

// Hides every window and shows the command menu, the party table without
// formation numbers or cursor, and the gold: the screen every branch of the
// menu hands back.
void RestoreCommandScreen();

// The progress monitor's text: a heading, then "[nnn番] " for every event
// flag that is set, five to a message line.
std::string BuildSwitchMonitorText();

// Brings the message window forward and shows `text` with a key wait at the
// end, as every menu result is shown.
void PushMenuMessage(TVnTaskStack& stack, const std::string& sjisText);

class TVnCommandMenuTask : public TVnSelectTask {
 public:
  explicit TVnCommandMenuTask(TVnTaskStack& stack);
  ~TVnCommandMenuTask() override;
  bool Run(int& ticks, bool& yield) override;
};

class TVnSystemTask : public TVnSelectTask {
 public:
  explicit TVnSystemTask(TVnTaskStack& stack);
  ~TVnSystemTask() override;
  bool Run(int& ticks, bool& yield) override;
};

// The status of one member.
class TVnCommandPlayerSelectTask : public TVnSelectTask {
 public:
  explicit TVnCommandPlayerSelectTask(TVnTaskStack& stack);
  bool Run(int& ticks, bool& yield) override;
};

// Numbers the members one by one into a new marching order.
class TVnCommandFormationTask : public TVnSelectTask {
 public:
  explicit TVnCommandFormationTask(TVnTaskStack& stack);
  bool Run(int& ticks, bool& yield) override;

  int Picks = 0;  // members numbered so far
};

}  // namespace vn

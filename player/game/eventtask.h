// Runs the script of one map event: one instruction per Run, pausing only
// where an instruction yields or a sub-task on the event's own stack must
// wait (messages, waits, choices, moves, shops, inns).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "player/game/task.h"

namespace vn {

struct TVnEvent;
class TVnEventTask;

// Set by a battle the party escaped from; the event that started it ends.
extern bool Escaped;

// The steps of a script that other pieces provide; each is skipped while
// unset. Tests and the program set them; ResetEventSeams clears them.
struct TVnEventSeams {
  // On the event's sub-stack: the yes/no choice (No calls SkipToElse when the
  // choice ends), the screen shake, a turn or step of the event or the hero,
  // the inn with its price and the shop with its four wares (128 = none).
  std::function<void(TVnTaskStack&, TVnEventTask&)> PushYesNo;
  std::function<void(TVnTaskStack&)> PushShake;
  std::function<void(TVnTaskStack&, TVnEvent&, int direction)> PushEventMove;
  std::function<void(TVnTaskStack&, int direction)> PushHeroMove;
  std::function<void(TVnTaskStack&, int price)> PushInn;
  std::function<void(TVnTaskStack&, const std::array<std::uint8_t, 4>& items)> PushShop;
  // On the main stack, above the event: a teleport to a place (screen and
  // tile numbers), an event battle against a group, and the task that holds
  // the ending picture (drawn already).
  std::function<void(TVnTaskStack&, unsigned screen, unsigned tile, TVnEvent&)> PushTeleport;
  std::function<void(TVnTaskStack&, int group)> PushBattle;
  std::function<void(TVnTaskStack&)> PushEnd;
  // F7: loads the quick save when there is one; may clear the main stack,
  // which deletes the event task.
  std::function<void()> QuickLoad;
};

extern TVnEventSeams EventSeams;
void ResetEventSeams();

class TVnEventTask : public TVnTask {
 public:
  // Pushes the task on the main stack and starts at the script of the
  // event's current page.
  TVnEventTask(TVnTaskStack& stack, TVnEvent& event);
  // Hides the message window, queues again the event under the hero, and
  // lets the screen's events choose their pages again.
  ~TVnEventTask() override;

  // One instruction, or one pass of the sub-tasks; false when the event is over.
  bool Run(int& ticks, bool& yield) override;
  // After a No: past the ':' that matches the choice, or onto the next page
  // header.
  void SkipToElse();

  std::unique_ptr<TVnEventTaskStack> SubTasks;
  TVnEvent* Event;
  std::int32_t ScriptPos = 0;
  bool Abort = false;
  bool Finished = false;

 private:
  // The next script byte, or the page-record mark once the script runs off
  // the end of its file, so that it ends there.
  std::uint8_t Byte();
  int Word();
  int Amount();
  bool Step(int& ticks, bool& yield);
  void ScreenEffect(std::uint8_t effect, bool& yield);
  void Ending(bool& yield);
};

}  // namespace vn

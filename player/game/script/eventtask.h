// Runs the script of one map event: one instruction per Run, pausing only
// where an instruction yields or a sub-task on the event's own stack must
// wait (messages, waits, choices, moves, shops, inns).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "player/game/task.h"

namespace vn {

struct TVnEvent;

// Set by a battle the party escaped from; the event that started it ends.
extern bool& Escaped;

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
  // One instruction: reads its operands and does what it says; false ends
  // the event.
  using Handler = bool (TVnEventTask::*)(bool& yield);
  static const std::array<Handler, 256>& Handlers();

  // The next script byte, or the page-record mark once the script runs off
  // the end of its file, so that it ends there.
  std::uint8_t Byte();
  int Word();
  int Amount();      // bit 15 the sign, bits 0..14 the value
  bool SwitchOn();   // an on/off byte: bit 7 clear is on

  bool Message(bool& yield);
  bool End(bool& yield);
  bool Choice(bool& yield);
  bool Sound(bool& yield);
  bool Member(bool& yield);
  bool PoisonAll(bool& yield);
  bool Effect(bool& yield);
  bool Flag(bool& yield);
  bool GoldChange(bool& yield);
  bool HpChange(bool& yield);
  bool ItemChange(bool& yield);
  bool Teleport(bool& yield);
  bool MpChange(bool& yield);
  bool Inn(bool& yield);
  bool Paralyse(bool& yield);
  bool Ending(bool& yield);
  bool Shop(bool& yield);
  bool ReturnPoint(bool& yield);
  bool EventDirection(bool& yield);
  bool HeroDirection(bool& yield);
  bool Experience(bool& yield);
  bool Battle(bool& yield);

  // The screen effects of instruction 'e' that are more than a palette change.
  void Wait();
  void LeaveMap(bool& yield);
  void ShowEnding();
};

}  // namespace vn

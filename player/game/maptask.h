// The task at the bottom of the main stack while the party walks the world
// map: a tile clock of 32 ticks, and at the end of every tile period the
// decisions of the field (events, menu, examining, vehicles, the hero's step,
// the events' moves, poison and random encounters).
#pragma once

#include "player/game/task.h"

namespace vn {

struct TVnEvent;

// Flips at every completed tile period of any map task; events move when it is 0.
extern int& EventMoveToggle;

inline constexpr int kTilePeriod = 32;

class TVnMapTask : public TVnTask {
 public:
  explicit TVnMapTask(TVnTaskStack& stack);

  bool Run(int& ticks, bool& yield) override;
  // Starts the event's script as a task above this one.
  void StartEvent(TVnEvent& event);

  int Progress = -1;  // ticks into the tile period; −1: the next Run completes one
  bool ExamineRequest = false;
  bool MenuRequest = false;
  bool BattlePending = false;
  int ExamineLatch = 2;  // while not 0, a held 決定 must be released first
  int MenuLatch = 2;     // the same for キャンセル

 private:
  // The work of a completed tile period; true when it started something.
  bool RunPeriod(bool stopHeld);
  bool StartBattleIfDue();
  bool StartQueuedEvent(bool stopHeld);
  bool OpenMenu();
  bool Examine(bool stopHeld);
  bool Walk();
  void MoveEvents();
  void CountPoisonAndEncounters();
  void Board(int travelMode);
  void LeaveVehicle(const struct TVnLocation& ahead);
  void ArmLatches() { ExamineLatch = MenuLatch = 2; }
};

}  // namespace vn

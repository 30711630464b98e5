// A battle: one task on the main stack that opens the battle screen, runs the
// rounds on its own stack of steps, ends on victory, escape or defeat, and
// puts the field back when it is deleted.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "player/display/ddpalette.h"
#include "player/game/displaymode.h"
#include "player/game/task.h"

namespace vn {

class TVnEnemyGroup;
class TVnMessageTask;

// A member chose 自動戦闘 in this round's menus; with the setting that
// continues the automatic battle, the following rounds run without menus.
extern bool& AutoBattleChosen;

class TVnBattleTask : public TVnTask {
 public:
  // Pushes the battle on the main stack and opens it: the screen wipe of a
  // random encounter (not `eventBattle`), the enemies of `group` (a random
  // encounter meets a random part of them), the first round's tasks under
  // the opening banner.
  TVnBattleTask(TVnTaskStack& stack, int group, bool eventBattle);
  // Back to the field: the tune, the windows, the members' battle states,
  // the display mode and the palette.
  ~TVnBattleTask() override;

  // One step of the round loop; false once the battle is over.
  bool Run(int& ticks, bool& yield) override;
  // The battle's own steps within this step; `yield` is the battle's own.
  void RunSubTasks(int ticks, bool& yield);
  // The round's action task under one command menu per member who can act,
  // the first member's on top.
  void StartRound();

  TVnDisplayMode SavedDisplayMode = kDisplayTitle;
  std::uint8_t SavedPaletteMode = kModeNormal;
  std::unique_ptr<TVnBattleTaskStack> SubTasks;
  bool Won = false;       // every enemy fell; the victory is under way
  bool NewRound = false;  // the next Run starts a round
  bool Ended = false;     // over without a victory (escape, or no enemies)

 private:
  void SaveDisplay();
  void EndRound();

  std::unique_ptr<TVnEnemyGroup> group_;
};

// The end-of-round poison: every poisoned member loses a twentieth of its
// maximum HP, every poisoned enemy a tenth; nobody faints of it.
void ApplyPoisonDamage();

// The field tune after a battle: the tune the battle tune replaced, or the
// tune an event started before the battle, from its beginning.
void RestoreFieldMusic();

// The two shared result texts of the battle's actions: "しかし、失敗して
// しまった！" and "しかし、何も起きなかった！" (Shift-JIS).
const std::string& FailText();
const std::string& NothingText();

// Battle texts. A waiting message clears the window, writes the text and
// waits for a key; an appended one starts a new line and goes on.
TVnMessageTask& PushWaitingMessage(TVnTaskStack& stack, std::string_view sjisText);
TVnMessageTask& PushAppendedMessage(TVnTaskStack& stack, std::string_view sjisText);

}  // namespace vn

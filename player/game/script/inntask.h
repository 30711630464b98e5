// The inn: a yes/no on the price; on "はい" with gold enough, a night's stay
// that blocks the game for 3.6 s with the inn tune and a fade to black, heals
// the party and takes the price.
#pragma once

#include <cstdint>

#include "player/game/menu/selecttask.h"

namespace vn {

// Every member from the last to the first at full HP and MP, the fallen too;
// with the setting for it, also cured of paralysis and poison.
void RestParty();

// The price question in the message window, placed where the map shows it.
void ShowInnQuestion(int price);

class TVnInnTask : public TVnSelectTask {
 public:
  // Shows the yes/no window, not cancelable: キャンセル puts the cursor on "はい".
  TVnInnTask(TVnTaskStack& stack, int price);
  // The frame after the answer is drawn without the question's windows.
  bool Run(int& ticks, bool& yield) override;
  // A decided "はい" stays the night, or says the gold is short. A question
  // ended undecided (ストップ, a load, a reset) does nothing.
  ~TVnInnTask() override;

  std::int32_t Price;
  std::int32_t Closing = 0;  // 1 once the question is answered

 private:
  void Stay();
};

}  // namespace vn

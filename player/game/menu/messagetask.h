// Writes a text into the message window: lines of 40 bytes (closing
// punctuation may overrun), pages of four lines with a key wait between
// them, and the controls "#" (new line), ";" (pause 100 ms), "@" (clear) and
// "_" (wait for a key, then clear). Everything up to the next wait is written
// in one Run.
#pragma once

#include <string>
#include <string_view>

#include "player/game/task.h"

namespace vn {

// The full-width characters that may still end a full line (Shift-JIS).
const std::string& ClosingPunctuation();
bool IsClosingPunctuation(std::string_view sjisCharacter);

class TVnMessageTask : public TVnTask {
 public:
  // Clears the window first (clearFirst), or else starts the text on a new
  // line when the window holds lines (newLineFirst); places the window by the
  // display mode and shows it. The window keeps its lines after the task.
  TVnMessageTask(TVnTaskStack& stack, std::string_view sjisText, bool waitAtEnd, bool clearFirst,
                 bool newLineFirst);

  bool Run(int& ticks, bool& yield) override;

  std::string Text;  // not yet written
  bool ClearOnResume = false;
  bool Done = false;
  bool WaitAtEnd;

 private:
  // Starts a new page after a key: the window is cleared on resume.
  bool WaitForKey();
};

}  // namespace vn

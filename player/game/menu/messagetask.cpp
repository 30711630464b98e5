/*
 * Moves a Shift-JIS text into the message window, taking each character off the front of Text as
 * it is written. Text is thus always the unwritten rest, so Run can leave for a pause or a key
 * wait at any point and continue where it stopped. ClearOnResume and Done carry over what the next
 * Run has to do first.
 */
#include "player/game/menu/messagetask.h"

#include "player/common/helpers.h"
#include "player/game/displaymode.h"
#include "player/game/gamewindows.h"
#include "player/game/menu/waittasks.h"
#include "player/game/menu/windowcontrol.h"
#include "player/game/rpg.h"
#include "player/platform/sjis.h"

namespace vn {

namespace {

constexpr int kLineBytes = 40;
// A fifth line starts a new page; so does any line added to a window that
// already holds more (a text set by someone else), so a page never grows.
constexpr int kPageLines = 4;
constexpr int kPauseMs = 100;

void PlaceWindow(TVnMessageWindow& window, TVnDisplayMode displayMode) {
  switch (displayMode) {
    case kDisplayMap: window.SetArea(16, 3, 64, 18); break;
    case kDisplayCommandMenu: window.SetArea(16, 30, 64, 45); break;
    case kDisplayBattle: window.SetArea(16, 0, 64, 15); break;
    // Other modes leave the window where it was.
    default: break;
  }
}

}  // namespace

const std::string& ClosingPunctuation() {
  static const std::string text = Sjis("、。，．・？！´ー～‥’”）〕］｝〉》」』】″");
  return text;
}

bool IsClosingPunctuation(std::string_view c) {
  const std::string& all = ClosingPunctuation();
  // Steps by whole two-byte characters, so the second byte of one and the first of the next cannot
  // pass for a match.
  for (std::size_t i = 0; i + 1 < all.size(); i += 2) {
    if (std::string_view(all).substr(i, 2) == c) return true;
  }
  return false;
}

TVnMessageTask::TVnMessageTask(TVnTaskStack& stack, std::string_view sjisText, bool waitAtEnd, bool clearFirst,
                               bool newLineFirst)
    : TVnTask(stack), Text(sjisText), WaitAtEnd(waitAtEnd) {
  TVnMessageWindow& window = Windows().MessageWindow;
  if (clearFirst) {
    window.Lines.clear();
  } else if (newLineFirst && !window.Lines.empty()) {
    // Put into the text rather than added to the window, so that Run counts the new line against
    // the page and waits for a key if the page is full.
    Text.insert(Text.begin(), '#');
  }
  PlaceWindow(window, window.Owner().DisplayMode());
  window.SetVisible(true);
}

bool TVnMessageTask::WaitForKey() {
  // The page must stay readable during the wait, so it is cleared only when this task runs again.
  ClearOnResume = true;
  Stack().Push<TVnKeyWaitTask>(true);
  return true;
}

bool TVnMessageTask::Run(int&, bool& yield) {
  yield = true;
  if (Done) return false;
  TVnMessageWindow& window = Windows().MessageWindow;
  if (ClearOnResume) {
    ClearOnResume = false;
    window.Lines.clear();
  }
  while (!Text.empty()) {
    const auto b = static_cast<unsigned char>(Text.front());
    // A lead byte cut off at the end of the text is written as a byte of its own.
    if (IsSjisLeadByte(b) && Text.size() >= 2) {
      const std::string_view c = std::string_view(Text).substr(0, 2);
      const int length = window.LastLineLength();
      // A line of 40 bytes takes one closing mark and becomes 42; after that even a closing mark
      // starts a new line. A line of 39 takes any character and ends at 41.
      if (length > kLineBytes || (length == kLineBytes && !IsClosingPunctuation(c))) {
        window.NewLine();
        // Index 4 is the fifth line. The character is still in Text, so it opens the new page
        // after the key.
        if (window.LastLineIndex() >= kPageLines) return WaitForKey();
      }
      window.AppendText(c);
      Text.erase(0, 2);
      continue;
    }
    // Removed before it is looked at, so control signs are used up by this.
    Text.erase(0, 1);
    switch (b) {
      case '#':
        window.NewLine();
        if (window.LastLineIndex() >= kPageLines) return WaitForKey();
        break;
      case ';':
        Stack().Push<TVnWaitTask>(kPauseMs);
        return true;
      case '@':
        window.Lines.clear();
        break;
      case '_':
        return WaitForKey();
      default:
        if (window.LastLineLength() >= kLineBytes) {
          window.NewLine();
          if (window.LastLineIndex() >= kPageLines) {
            // Already removed above, so it goes back to the front to open the next page.
            Text.insert(Text.begin(), static_cast<char>(b));
            return WaitForKey();
          }
        }
        window.AppendText(std::string(1, static_cast<char>(b)));
        break;
    }
  }
  if (WaitAtEnd) {
    // Makes the Run after the key end the task instead of waiting again.
    Done = true;
    Stack().Push<TVnKeyWaitTask>(true);
    return true;
  }
  return false;
}

}  // namespace vn

// Messages for the player: a window with the text and an OK button, drawn with
// the dialogs' Japanese font (the desktop's own boxes cannot be relied on to
// draw Japanese or to exist at all). It appears over the dialog that is open,
// else in the game's window while one is registered, else in a small window
// of its own; 決定 or キャンセル on the keyboard or the joystick closes it.
// Standard error always keeps a copy; without a screen only standard error
// has it.
#pragma once

#include <string>
#include <string_view>

#include "player/platform/application.h"
#include "player/platform/sdlwindow.h"

namespace vn {

// `text` is UTF-8. The title is the application title. Raised while a dialog
// is open, the message is shown by that dialog, over it, and this returns at
// once; otherwise it returns once the player has closed the message.
void ShowMessage(std::string_view text);

// Messages appear in `window` while the scope lasts (the main form's window).
class MessageWindowScope {
 public:
  MessageWindowScope(SdlWindow& window, Application& app);
  ~MessageWindowScope();
  MessageWindowScope(const MessageWindowScope&) = delete;
  MessageWindowScope& operator=(const MessageWindowScope&) = delete;

 private:
  SdlWindow* previousWindow_;
  Application* previousApp_;
};

// The size of the window a message shown before the game's window gets.
inline constexpr int MessageWindowWidth = 480;
int MessageWindowHeight(std::string_view text);

// Shows `text` in `window` until the player closes it or the application
// ends.
void RunMessageBox(SdlWindow& window, Application& app, std::string_view text);

}  // namespace vn

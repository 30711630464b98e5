// A Dear ImGui context bound to a window for the life of a modal dialog, with
// a Japanese font found through fontconfig. The font's atlas holds exactly
// the characters the dialog shows (its own texts and the names it lists), so
// that no character is drawn as a replacement and the atlas stays small.
//
// One session at a time: a message raised while a session is open is shown
// by that session, over the dialog (a second context would rebuild fonts in
// the middle of the first one's frame).
#pragma once

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "player/platform/application.h"
#include "player/platform/sdlwindow.h"

struct _SDL_Joystick;
struct ImFont;
struct ImGuiContext;

namespace vn {

// The joystick buttons that mean 決定 and キャンセル in dialogs (-1: none).
struct DialogJoystickButtons {
  int decide = 0;
  int cancel = 1;
};

// Where dialogs read those buttons (the game's button map while a game
// exists); empty: buttons 0 and 1.
void SetDialogJoystickButtonsSource(std::function<DialogJoystickButtons()> source);

// How many sessions have ended since the program started. The game's input
// state compares it from frame to frame: keys held when a dialog or message
// closed count as held before, so the key that closed one does not act in
// the game as well.
unsigned EndedSessionCount();

class ImGuiSession {
 public:
  // `texts`: every character the dialog is known to show from its first frame.
  // Throws std::logic_error while another session is open.
  explicit ImGuiSession(SdlWindow& window, Application& app, std::string_view texts = {});
  ~ImGuiSession();
  ImGuiSession(const ImGuiSession&) = delete;
  ImGuiSession& operator=(const ImGuiSession&) = delete;

  // The session open now, null when none.
  static ImGuiSession* Open();

  // Characters (UTF-8) the dialog is about to show; the atlas takes in the new
  // ones before the next frame.
  void CoverText(std::string_view utf8);
  // True when the dialog font draws every character of `utf8` from its own
  // glyphs (after the next BeginFrame for text just covered).
  bool Covers(std::string_view utf8) const;

  // One frame: handles pending events (waiting up to `waitMs` for one), then
  // starts a new ImGui frame. Draw with ImGui, then call EndFrame.
  void BeginFrame(unsigned waitMs);
  // Draws the waiting message over the frame, then shows it.
  void EndFrame();
  // Ends the frame without showing it (a frame drawn to learn its texts).
  void DiscardFrame();

  // A message (UTF-8) in a box with an OK button over whatever the session
  // draws, from the next frame until OK, 決定 or キャンセル closes it;
  // messages wait their turn.
  void ShowMessage(std::string_view utf8);
  bool MessageShowing() const { return !messages_.empty(); }
  // Frames with nothing but the background and the messages until every
  // message is closed or the application ends: a dialog calls it once its
  // own last frame is over, for a message raised as it closed.
  void RunMessages();

  // Pressed in the frame begun last: 決定 (Return, keypad Enter, Space, Z, or
  // the joystick's 決定 button) and キャンセル (Escape or the joystick's
  // キャンセル button). `withLetters` adds Space, Z, X and N, which a
  // dialog with a text field leaves to typing. While a message shows, the
  // keys are its own and the dialog beneath sees none.
  bool DecidePressed(bool withLetters) const;
  bool CancelPressed(bool withLetters) const;

  // Called with every session at the end of each frame it shows (tests look
  // at what a dialog drew); empty: nothing is called.
  static void SetFrameObserver(std::function<void(const ImGuiSession&)> observer);

  // Draws what stays visible under the dialog (the last game frame), in
  // window pixels; without it the background is black.
  void SetBackground(std::function<void(SDL_Renderer*)> draw) { background_ = std::move(draw); }

 private:
  struct Message {
    std::string text;
    bool ready = false;  // its characters are in the atlas
    int framesDrawn = 0;
  };

  void RebuildFont();
  bool KeyPressed(int scancode) const;
  bool DecideKey(bool withLetters) const;
  bool CancelKey(bool withLetters) const;
  void DrawMessage();

  SdlWindow& window_;
  Application& app_;
  DialogJoystickButtons buttons_;
  ImGuiContext* context_ = nullptr;
  int listener_ = 0;
  int logicalWidth_ = 0, logicalHeight_ = 0;
  std::function<void(SDL_Renderer*)> background_;
  std::set<unsigned> covered_;
  bool fontStale_ = false;
  ImFont* font_ = nullptr;
  _SDL_Joystick* joystick_ = nullptr;
  bool joystickStarted_ = false;
  // Joystick buttons that went down since the frame before.
  bool decideButton_ = false, cancelButton_ = false;
  bool decideButtonNext_ = false, cancelButtonNext_ = false;
  std::deque<Message> messages_;
};

// Code points of a UTF-8 text; invalid bytes are skipped.
std::set<unsigned> CodePoints(std::string_view utf8);

}  // namespace vn

// The full-screen form the game draws into, with its caption and its first
// activation.
#pragma once

#include <string>

#include "player/platform/application.h"
#include "player/platform/messagebox.h"
#include "player/platform/sdlwindow.h"

namespace vn {

// A full-screen form: the window of sdlwindow.h, redrawn black while nothing
// else draws into it.
class TQDXForm {
 public:
  explicit TQDXForm(Application& app);
  // On a given presentation path (tests compare both).
  TQDXForm(Application& app, PresentPath path);
  virtual ~TQDXForm();
  TQDXForm(const TQDXForm&) = delete;
  TQDXForm& operator=(const TQDXForm&) = delete;

  SdlWindow& Window() { return window_; }
  Application& App() { return app_; }

  // Captions are bytes (a game folder's name may be Shift-JIS); shown as UTF-8.
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);

  // Shows the window; the application's first activation follows at once.
  void Show();

  // While set, the form stops painting its own black background on exposure.
  void SetPaintedByGame(bool painted) { paintedByGame_ = painted; }

 protected:
  virtual void FormActivate() {}

 private:
  void Listen();

  Application& app_;
  SdlWindow window_;
  MessageWindowScope messages_{window_, app_};  // messages appear in the game's window
  std::string caption_ = kApplicationTitle;
  bool paintedByGame_ = false;
  int listener_ = 0;
};

}  // namespace vn

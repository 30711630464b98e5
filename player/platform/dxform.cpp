/*
 * Connects the form's window to the application's events: one listener, added on construction,
 * blackens the window on exposure until the game paints it.
 */
#include "player/platform/dxform.h"

#include "player/platform/sjis.h"

namespace vn {

TQDXForm::TQDXForm(Application& app, PresentPath path) : app_(app), window_(path) { Listen(); }

TQDXForm::TQDXForm(Application& app) : app_(app) { Listen(); }

void TQDXForm::Listen() {
  listener_ = app_.AddEventListener([this](const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED && !paintedByGame_) {
      window_.ClearToBlack();
    }
  });
}

// The listener holds `this`, so it must go with the form, and the application must outlive the
// form.
TQDXForm::~TQDXForm() { app_.RemoveEventListener(listener_); }

void TQDXForm::SetCaption(const std::string& caption) {
  caption_ = caption;
  window_.SetTitle(PathToUtf8(caption));
}

void TQDXForm::Show() {
  window_.Show();
  FormActivate();
}

}  // namespace vn

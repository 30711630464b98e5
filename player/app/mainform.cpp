#include "player/app/mainform.h"

#include "player/platform/sjis.h"

namespace vn {

TMainForm* MainForm = nullptr;

TQDXForm::TQDXForm(Application& app, PresentPath path) : app_(app), window_(path) { Listen(); }

TQDXForm::TQDXForm(Application& app) : app_(app) { Listen(); }

void TQDXForm::Listen() {
  listener_ = app_.AddEventListener([this](const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED && !paintedByGame_) {
      window_.ClearToBlack();
    }
  });
}

TQDXForm::~TQDXForm() { app_.RemoveEventListener(listener_); }

void TQDXForm::SetCaption(const std::string& caption) {
  caption_ = caption;
  window_.SetTitle(PathToUtf8(caption));
}

void TQDXForm::Show() {
  window_.Show();
  FormActivate();
}

void TMainForm::FormActivate() {
  // Runs once for the life of the form.
  GameStarter start = std::move(start_);
  start_ = nullptr;
  if (start) start(*this);
}

void TMainForm::FormDestroy() {
  GameStopper stop = std::move(stop_);
  stop_ = nullptr;
  if (stop) stop();
}

}  // namespace vn

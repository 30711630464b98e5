// The main form: the game's full-screen window and the game folder chosen at
// start-up. Its first activation starts the game; destroying it ends the game.
#pragma once

#include <functional>
#include <string>

#include "player/platform/dxform.h"

namespace vn {

class TMainForm : public TQDXForm {
 public:
  using GameStarter = std::function<void(TMainForm&)>;
  using GameStopper = std::function<void()>;

  explicit TMainForm(Application& app) : TQDXForm(app) {}
  ~TMainForm() override { FormDestroy(); }

  std::string GameFolder;  // with a trailing '/'

  // What the first activation starts and what destruction stops: the game
  // object's creation with OpenGame, and its deletion.
  void SetGame(GameStarter start, GameStopper stop) {
    start_ = std::move(start);
    stop_ = std::move(stop);
  }

  void FormDestroy();

 protected:
  void FormActivate() override;

 private:
  GameStarter start_;
  GameStopper stop_;
};

// The one main form while the program runs; null before and after.
extern TMainForm* MainForm;

}  // namespace vn

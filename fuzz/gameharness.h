// A whole game object on the memory presenter, scripted input, a manual clock
// and a silent music front end, over the demo game written once into the
// fuzzing process's scratch folder. Each input starts from a freshly opened
// game, so one input's state never reaches the next.
#pragma once

#include <exception>
#include <memory>
#include <string>

#include "fuzz/fuzzinput.h"
#include "player/common/helpers.h"
#include "player/display/graphiccontrol.h"
#include "player/game/gamestate.h"
#include "player/game/rpg.h"
#include "player/input/inputcontrol.h"
#include "player/music/music.h"
#include "player/music/sonnik.h"
#include "player/platform/application.h"
#include "player/platform/clock.h"
#include "player/platform/keycodes.h"
#include "player/platform/memorypresenter.h"
#include "player/platform/scriptedinputsource.h"
#include "tools/demo/demogame.h"

namespace fuzzing {

class GameHarness {
 public:
  GameHarness() : folder_(ScratchFolder() + "game/"), program_(ScratchFolder() + "program/") {
    std::filesystem::create_directories(program_);
    demo::WriteDemoGame(folder_);
    vn::ResetGameState();
    music_ = std::make_unique<vn::TVnMusic>(std::make_unique<vn::Sonnik>(program_ + "none.so"), clock_, program_);
    vn::SoundControl = music_.get();
    vn::TVnGameHost host(app_, clock_);
    host.MakeGraphics = [this] {
      return std::make_unique<vn::TVnGraphicControl>(std::make_unique<vn::MemoryPresenter>(), app_, clock_);
    };
    host.MakeInput = [this] {
      auto source = std::make_unique<vn::ScriptedInputSource>();
      input_ = source.get();
      return std::make_unique<vn::TVnInputControl>(std::move(source));
    };
    host.ProgramFolder = program_;
    host.Caption = "Varnel7 for Windows";
    host.SetCaption = [](const std::string&) {};
    host.ShowError = [](std::string_view) {};
    host.ChooseGameFile = [](std::function<void(SDL_Renderer*)>) { return std::optional<std::string>(); };
    host.ShowOptions = [](std::function<void(SDL_Renderer*)>) {};
    game_ = std::make_unique<vn::TVnRPG>(std::move(host));
    vn::Game = game_.get();
  }

  // The demo game opened anew, the random numbers from their start.
  void Restart() {
    vn::ResetGameState();
    vn::ResetRandom();
    game_->OpenGame(folder_);
  }

  // Up to `frames` frames, frame i with keys[i % keyCount] held (none
  // without keys), until the game ends.
  void Frames(int frames, const std::uint8_t* keys, std::size_t keyCount) {
    for (int i = 0; i < frames; ++i) {
      if (!Step(keyCount > 0 ? keys[static_cast<std::size_t>(i) % keyCount] : 0)) return;
    }
  }

  // One frame with `key` held (0: none). False once the game has ended, by
  // leaving from the title or by an error that a script or a record raised
  // in this frame, as either would end the program.
  bool Step(std::uint8_t key) {
    if (app_.Terminated()) return false;
    if (key != 0) input_->Hold(key);
    clock_.Advance(17);
    bool ok = true;
    try {
      game_->FrameTick(4);
    } catch (const std::exception&) {
      ok = false;
    }
    input_->ReleaseAll();
    return ok && !app_.Terminated();
  }
  bool Ended() const { return app_.Terminated(); }

  vn::TVnRPG& Game() { return *game_; }
  const std::string& Folder() const { return folder_; }

 private:
  std::string folder_, program_;
  vn::Application app_;
  vn::ManualClock clock_{1000};
  std::unique_ptr<vn::TVnMusic> music_;
  vn::ScriptedInputSource* input_ = nullptr;
  std::unique_ptr<vn::TVnRPG> game_;
};

// The one harness of the fuzzing process. It is made, and the game opened once,
// before the first input (from LLVMFuzzerInitialize): the first opening
// loads every picture, which would count against that input's time limit.
inline GameHarness& SharedHarness() {
  static GameHarness* const harness = [] {
    auto* made = new GameHarness();
    made->Restart();
    return made;
  }();
  return *harness;
}

}  // namespace fuzzing

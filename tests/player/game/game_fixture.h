// A whole game object on the memory presenter, scripted input, a manual clock
// and a silent music front end, over a copy of the demo game.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "player/common/helpers.h"
#include "player/display/graphiccontrol.h"
#include "player/game/gamestate.h"
#include "player/game/rpg.h"
#include "player/input/inputcontrol.h"
#include "player/music/music.h"
#include "player/music/sonnik.h"
#include "player/platform/keycodes.h"
#include "player/platform/memorypresenter.h"
#include "player/platform/scriptedinputsource.h"
#include "player/platform/timer.h"
#include "support/tempfolder.h"
#include "tools/demo/demogame.h"

namespace vn::testing {

class GameTest : public ::testing::Test {
 protected:
  GameTest() {
    ResetGameState();
    ResetRandom();
    demo::WriteDemoGame(folder.Path());
    music = std::make_unique<TVnMusic>(std::make_unique<Sonnik>(program / "none.so"), clock, program.Path());
    SoundControl = music.get();
    TVnGameHost host(app, clock);
    host.MakeGraphics = [this] {
      auto p = std::make_unique<MemoryPresenter>();
      shown = p.get();
      return std::make_unique<TVnGraphicControl>(std::move(p), app, clock);
    };
    host.MakeInput = [this] {
      auto s = std::make_unique<ScriptedInputSource>();
      input = s.get();
      return std::make_unique<TVnInputControl>(std::move(s));
    };
    host.ProgramFolder = program.Path();
    host.Caption = "Varnel7 for Windows";
    host.SetCaption = [this](const std::string& c) { caption = c; };
    host.ShowError = [this](std::string_view m) { errors.emplace_back(m); };
    host.ChooseGameFile = [this](std::function<void(SDL_Renderer*)>) {
      ++dialogs;
      clockOnDuringDialog = game->Timer().Enabled();
      return chosenFile;
    };
    host.ShowOptions = [this](std::function<void(SDL_Renderer*)>) { ++optionDialogs; };
    game = std::make_unique<TVnRPG>(std::move(host));
    Game = game.get();
  }
  ~GameTest() override {
    game.reset();
    Game = nullptr;
    SoundControl = nullptr;
    music.reset();
    DrawingOrigin = {};
    ResetGameState();
  }

  // One frame 17 ms after the last, with `keys` held during it only.
  void Frame(std::initializer_list<std::uint8_t> keys = {}, int ticks = 4) {
    for (std::uint8_t k : keys) input->Hold(k);
    clock.Advance(17);
    game->FrameTick(ticks);
    input->ReleaseAll();
  }

  // One frame as the frame clock fires it: the frame's time starts with it,
  // so the stack goes on from task to task until one yields, where Frame
  // mostly runs a single step.
  void FiredFrame(std::initializer_list<std::uint8_t> keys = {}, int ticks = 4) {
    for (std::uint8_t k : keys) input->Hold(k);
    clock.Advance(17);
    game->Timer().RestartClock();
    game->FrameTick(ticks);
    input->ReleaseAll();
  }

  template <typename T>
  T* Top() {
    return dynamic_cast<T*>(game->TaskStack().Top());
  }

  testsupport::TempFolder folder;
  testsupport::TempFolder program;
  Application app;
  ManualClock clock{1000};
  std::unique_ptr<TVnMusic> music;
  MemoryPresenter* shown = nullptr;
  ScriptedInputSource* input = nullptr;
  std::unique_ptr<TVnRPG> game;
  std::string caption;
  std::vector<std::string> errors;
  int dialogs = 0;
  int optionDialogs = 0;
  bool clockOnDuringDialog = true;
  std::optional<std::string> chosenFile;
};

}  // namespace vn::testing

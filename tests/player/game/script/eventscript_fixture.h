// A running game on the world map with an event whose script the test writes
// byte by byte: the event stands beside the hero, its file is loaded as the
// game loads event files, and its script runs as a task on the main stack.
#pragma once

#include <string>
#include <vector>

#include "player/game/gamewindows.h"
#include "player/game/menu/waittasks.h"
#include "player/game/records/eventflags.h"
#include "player/game/script/eventfile.h"
#include "player/game/script/eventtask.h"
#include "player/game/script/yesnotask.h"
#include "player/game/world/field_fixture.h"
#include "player/platform/sjis.h"
#include "tools/gamefolder/events.h"

namespace vn::testing {

class EventScriptTest : public FieldTest {
 protected:
  // Writes `file` as the event file of `block` and loads it as the game does.
  void LoadBlock(int block, gamefolder::EventFileBuilder file) {
    file.Raw(gamefolder::Bytes(4, ':'));  // the last four bytes are never examined
    const std::string path = folder / gamefolder::EventFileName(block);
    gamefolder::WriteFile(path, file.bytes());
    LoadEventFile(game->EventBuffers()[static_cast<std::size_t>(block)], path);
  }
  // One event with `script` on page 0 and blank pages 1..3.
  static std::array<gamefolder::EventPage, 4> OnePage(const gamefolder::PageHeader& home,
                                                      const gamefolder::Script& script) {
    using gamefolder::BlankPage;
    return {{{home, script}, {BlankPage(), {}}, {BlankPage(), {}}, {BlankPage(), {}}}};
  }

  // Starts `script` as the page-0 script of an event at `at` (beside the hero
  // by default), the first event of block 0; `others` follow it in the file.
  TVnEventTask& Start(const gamefolder::Script& script, TVnLocation at = At(1, 1, 10, 5),
                      const std::vector<std::array<gamefolder::EventPage, 4>>& others = {}) {
    gamefolder::EventFileBuilder file;
    file.Event(OnePage(gamefolder::HomePage(at.ScreenX, at.ScreenY, at.TileX, at.TileY, 0), script));
    for (const auto& other : others) file.Event(other);
    LoadBlock(0, file);
    TVnEventList& list = ScreenEventList(game->EventBuffers(), at);
    event = &list[0];
    return game->TaskStack().Push<TVnEventTask>(*event);
  }

  bool EventOver() const { return game->TaskStack().Top() == map; }
  TVnEventTask* Task() { return Top<TVnEventTask>(); }
  // The sub-task on top of the running event.
  template <typename T>
  T* Sub() {
    TVnEventTask* t = Task();
    return t ? dynamic_cast<T*>(t->SubTasks->Top()) : nullptr;
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const std::string& l : Windows().MessageWindow.Lines) out.push_back(SjisToUtf8(l));
    return out;
  }
  // A press, and the frame in which what waited on it goes on.
  void Key(std::uint8_t key = dik::kReturn) {
    Frame({key});
    Frame();
  }
  // Frames until `done` holds; at most `limit`.
  template <typename F>
  void FrameUntil(F done, int limit = 40) {
    for (int i = 0; i < limit && !done(); ++i) Frame();
  }
  // Runs the script to its end: every message is answered with a key and
  // every choice with `yes`.
  void RunOut(bool yes = true, int limit = 60) {
    for (int i = 0; i < limit && !EventOver(); ++i) {
      if (Sub<TVnYesNoTask>()) {
        Answer(yes);
      } else if (Sub<TVnKeyWaitTask>()) {
        Key();
      } else {
        Frame();
      }
    }
  }
  // Moves the cursor of the question on top to "はい" or "いいえ" and decides.
  void Answer(bool yes) {
    if (!yes) Frame({dik::kDown});
    Key();
  }

  TVnEvent* event = nullptr;
};

}  // namespace vn::testing

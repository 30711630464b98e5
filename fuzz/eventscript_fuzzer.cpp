// The event interpreter on a running game: the input is the page-0 script of
// one event beside the hero, read through the event-file reader as any game's
// script is, then run for a bounded number of frames with keys pressed.
#include <cstdint>

#include "fuzz/gameharness.h"
#include "player/formats/location.h"
#include "player/game/maptask.h"
#include "player/game/script/eventfile.h"
#include "player/game/script/eventtask.h"
#include "player/game/world/event.h"
#include "player/game/world/position.h"
#include "tools/gamefolder/events.h"

namespace {

constexpr std::uint8_t kKeys[] = {vn::dik::kReturn, 0, vn::dik::kDown, vn::dik::kReturn, 0, vn::dik::kEscape};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::SharedHarness();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::GameHarness* const harness = &fuzzing::SharedHarness();
  harness->Restart();
  vn::TVnRPG& game = harness->Game();

  gamefolder::EventFileBuilder file;
  file.PageRecord(gamefolder::HomePage(1, 1, 10, 5, 0));
  file.Raw(gamefolder::Bytes(data, data + size));
  for (int page = 1; page < 4; ++page) file.PageRecord(gamefolder::BlankPage());
  file.Raw(gamefolder::Bytes(4, ':'));
  const std::string path = fuzzing::WriteInput("Script.dat", file.bytes().data(), file.bytes().size());

  vn::TVnEventBuffer& buffer = game.EventBuffers()[0];
  try {
    vn::LoadEventFile(buffer, path);
  } catch (const std::exception&) {
    return 0;  // the reader refuses it: the interpreter never sees it
  }
  auto& list = buffer.Lists[1 * 8 + 1];
  if (list.Count() == 0) return 0;
  vn::HeroLocation.ScreenX = 1;
  vn::HeroLocation.ScreenY = 1;
  vn::HeroLocation.TileX = 10;
  vn::HeroLocation.TileY = 6;
  game.TaskStack().Clear();
  game.SetDisplayMode(vn::kDisplayMap);
  game.TaskStack().Push<vn::TVnMapTask>();
  try {
    game.TaskStack().Push<vn::TVnEventTask>(list[0]);
  } catch (const std::exception&) {
    return 0;
  }
  harness->Frames(24, kKeys, sizeof kKeys);
  return 0;
}

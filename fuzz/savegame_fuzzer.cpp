// Saved games: the slot summary of the load menu, then loading the record
// into a running game and playing on from it for a few frames.
#include <cstdint>

#include "fuzz/gameharness.h"
#include "player/game/menu/saveslots.h"

namespace {

constexpr std::uint8_t kKeys[] = {0, vn::dik::kRight, vn::dik::kUp, vn::dik::kReturn, vn::dik::kEscape};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::SharedHarness();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::GameHarness* const harness = &fuzzing::SharedHarness();
  harness->Restart();
  const std::string path = harness->Folder() + "SaveData.1";
  fuzzing::WriteInput("save.tmp", data, size);
  std::filesystem::rename(fuzzing::ScratchFolder() + "save.tmp", path);

  vn::TVnSaveData summary;
  vn::ReadSummary(summary, path);
  vn::RefreshSaveDataList(harness->Folder());
  try {
    if (!harness->Game().LoadGame(path)) return 0;
  } catch (const std::exception&) {
    return 0;
  }
  harness->Frames(12, kKeys, sizeof kKeys);
  return 0;
}

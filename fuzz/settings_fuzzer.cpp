// The settings file: read into the record (every value must come out in its
// range), written back over the same file, and read again, which must give
// the same record.
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzzinput.h"
#include "player/platform/profilestring.h"
#include "player/platform/wholefile.h"
#include "player/settings/option.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzzing::WriteInput("VarnelWin.ini", data, size);
  vn::TVnOption read;
  read.LoadFromIni(path);
  if (read.MoveSpeedOption < vn::kMinMoveSpeed || read.MoveSpeedOption > vn::kMaxMoveSpeed ||
      read.OneSecondOption < 0 || read.OneSecondOption > vn::kMaxOneSecond || read.TurnWaitOption < 0 ||
      read.TurnWaitOption > vn::kMaxTurnWait || read.BgmVolume < 0 || read.BgmVolume > 100 ||
      read.SoundVolume < 0 || read.SoundVolume > 100 || read.FrameRateOption < 0 || read.FrameRateOption > 60) {
    std::abort();
  }
  vn::ReadProfileString(path, "\x83\x51\x81\x5b\x83\x80", "\x83\x74\x83\x48\x83\x8b\x83\x5f");  // ゲーム / フォルダ
  try {
    read.SaveToIni(path);
  } catch (const vn::FileWriteError&) {
    return 0;
  }
  vn::TVnOption again;
  again.LoadFromIni(path);
  if (!(again == read)) std::abort();
  return 0;
}

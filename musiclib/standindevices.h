// Devices that stand in until the FM, square-wave and drum voices exist: a
// plain square wave at the note's pitch and volume for channels 1 to 6, and a
// drum channel that keeps its time in silence.
#pragma once

#include "musiclib/sounddevice.h"

namespace sonnik {

class TPlainTone final : public TSoundDevice {
 public:
  std::int16_t* Render(std::int16_t* out, std::int16_t* end) override;
  void KeyOn() override;

 private:
  std::uint32_t phase_ = 0;
};

class TSilentDrum final : public TSoundDevice {
 public:
  std::int16_t* Render(std::int16_t* out, std::int16_t* end) override { return SkipRestOfNote(out, end); }
  void KeyOn() override;
};

}  // namespace sonnik

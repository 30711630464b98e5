// A channel device that renders silence with the real note timing and logs
// every key-on with the sample at which it happened.
#pragma once

#include <cstdint>
#include <vector>

#include "musiclib/sounddevice.h"

namespace sonnik::testing {

// Where the chunk being rendered lies on the whole timeline.
struct Timeline {
  const std::int16_t* chunk = nullptr;
  std::int64_t chunk_start = 0;
};

struct KeyOnEvent {
  int channel;
  std::int64_t sample;
  std::uint8_t note;
  std::uint16_t length;
  std::uint8_t gate;
  std::uint8_t volume;
  std::int32_t samples_per_tick;
  std::int16_t detune;
  std::int16_t portamento;
};

struct SelectEvent {
  int channel;
  const void* what;  // the voice or envelope chosen, null for none
  bool envelope;
};

class RecordingDevice final : public TSoundDevice {
 public:
  RecordingDevice(int channel, const Timeline& timeline, std::vector<KeyOnEvent>& keys, std::vector<SelectEvent>& selects)
      : channel_(channel), timeline_(timeline), keys_(keys), selects_(selects) {}

  std::int16_t* Render(std::int16_t* out, std::int16_t* end) override {
    stop_ = SkipRestOfNote(out, end);
    return stop_;
  }
  void KeyOn() override {
    CommonKeyOn();
    keys_.push_back(KeyOnEvent{channel_, timeline_.chunk_start + (stop_ - timeline_.chunk), Note, Length, Gate,
                               Volume, SamplesPerTick, Detune, Portamento});
  }
  void SetFMVoice(const TFMVoice* voice) override { selects_.push_back({channel_, voice, false}); }
  void SetEnvelope(const TSSGEnvelope* envelope) override { selects_.push_back({channel_, envelope, true}); }

 private:
  int channel_;
  const Timeline& timeline_;
  std::vector<KeyOnEvent>& keys_;
  std::vector<SelectEvent>& selects_;
  std::int16_t* stop_ = nullptr;
};

}  // namespace sonnik::testing

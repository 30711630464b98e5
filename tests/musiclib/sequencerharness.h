// A score compiled from MML text and played by the sequencer on recording
// devices.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "musiclib/mmlcompiler.h"
#include "musiclib/recordingdevice.h"
#include "musiclib/sequencer.h"
#include "musiclib/textnormalizer.h"

namespace sonnik::testing {

constexpr int kChunk = 2756;

class SequencerHarness {
 public:
  // The devices keep references to timeline_, keys and selects, so a harness has to stay where it
  // was built.
  explicit SequencerHarness(std::string_view mml) {
    const auto text = NormalizeText(reinterpret_cast<const std::uint8_t*>(mml.data()), mml.size());
    TMMLCompiler(score, instruments).CompileMML(text.data(), mml.size());
    std::array<TSoundDevice*, kChannelCount> raw{};
    for (int i = 0; i < kChannelCount; ++i) {
      devices[i] = std::make_unique<RecordingDevice>(i, timeline_, keys, selects);
      raw[i] = devices[i].get();
    }
    sequencer.SetDevices(raw);
    sequencer.ResetChannels();
  }

  // Renders whole chunks until at least `samples` samples have passed.
  void Render(std::int64_t samples) {
    // The target counts from the start of the score, not from the last call. Render(30048) stops
    // after 11 chunks, at sample 30316, and a second call with the same number renders nothing.
    while (timeline_.chunk_start < samples) {
      // Set before rendering, because a key-on is dated by its distance from the chunk's first
      // sample plus chunk_start.
      timeline_.chunk = chunk_.data();
      sequencer.RenderBGMChunk(chunk_.data(), chunk_.size());
      timeline_.chunk_start += kChunk;
    }
  }

  std::vector<KeyOnEvent> Keys(int channel) const {
    std::vector<KeyOnEvent> out;
    for (const auto& k : keys) {
      if (k.channel == channel) out.push_back(k);
    }
    return out;
  }

  TMMLScore score;
  TInstruments instruments;
  // Declared after score and instruments, which have to exist when it is constructed.
  TMMLSequencer sequencer{score, instruments};
  std::array<std::unique_ptr<RecordingDevice>, kChannelCount> devices;
  std::vector<KeyOnEvent> keys;
  std::vector<SelectEvent> selects;

 private:
  Timeline timeline_;
  std::array<std::int16_t, kChunk> chunk_{};
};

}  // namespace sonnik::testing

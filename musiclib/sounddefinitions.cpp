#include "musiclib/sounddefinitions.h"

#include <cstring>
#include <string_view>

#include "musiclib/mmlnumbers.h"

namespace sonnik {

namespace {

constexpr std::size_t kLongestKeyword = 254;
constexpr int kValuesPerLine = 5;

std::int16_t Low16(std::int32_t value) { return static_cast<std::int16_t>(value); }
// A count in updates times its unit, kept to 16 bits.
std::uint16_t Count16(std::int32_t count, std::int32_t unit) {
  return static_cast<std::uint16_t>(static_cast<std::uint32_t>(count) * static_cast<std::uint32_t>(unit));
}
// A sweep's "once" value: 0 means the sweep repeats.
std::uint8_t Repeats(std::int32_t once) { return once == 0 ? 1 : 0; }

class Parser {
 public:
  explicit Parser(TSoundBank& bank) : bank_(bank) {}

  void Line(std::string_view line) {
    if (line.empty() || line.front() == ';') return;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon > kLongestKeyword) return;
    const std::string_view keyword = line.substr(0, colon);
    std::string_view rest = line.substr(colon + 1);
    if (keyword == "SOUND") {
      const bool at = !rest.empty() && rest.front() == '@';
      if (at) rest.remove_prefix(1);
      Sound(at, ReadValues(rest, kValuesPerLine, ReadLeadingNumber));
      return;
    }
    if (!current_) return;  // no definition to set, or the last SOUND line defined nothing
    const auto v = ReadValues(rest, kValuesPerLine, ReadLeadingNumber);
    if (keyword == "TONE1" || keyword == "TONE2") {
      auto& tone = current_->Tones[keyword.back() - '1'];
      tone.ToneStart = Low16(v[0]);
      tone.ToneDelta = Low16(v[1]);
      tone.ToneCount = Count16(v[2], tone_unit_);
      tone.ToneRepeat = Repeats(v[3]);
    } else if (keyword == "VOL1" || keyword == "VOL2") {
      auto& vol = current_->Volumes[keyword.back() - '1'];
      vol.VolStart = Low16(v[0]);
      vol.VolDelta = Low16(v[1]);
      vol.VolCount = Count16(v[2], volume_unit_);
      vol.VolRepeat = Repeats(v[3]);
    } else if (keyword == "NOISE") {
      current_->NoiseMode = static_cast<std::uint8_t>(v[0]);
      current_->NoiseStart = static_cast<std::uint8_t>(v[1]);
      current_->NoiseDelta = static_cast<std::int8_t>(v[2]);
      current_->NoiseCount = Count16(v[3], tone_unit_);
      current_->NoiseRepeat = Repeats(v[4]);
    }
  }

 private:
  // "SOUND" [@slot,] duration, tone unit, volume unit. Every SOUND line takes
  // the next definition number, also one that defines nothing.
  void Sound(bool at, const std::vector<std::int32_t>& v) {
    current_ = nullptr;
    const int number = ++sound_lines_;
    const std::size_t first = at ? 1 : 0;
    if (number > kSoundDefinitionCount) return;
    if (at) {
      if (v[0] < 0 || v[0] >= kSoundSlotCount) return;
      slot_ = v[0];
    }
    TSoundDefinition& d = bank_.Definitions[number];
    d.Duration = static_cast<std::uint16_t>(v[first]);
    tone_unit_ = v[first + 1] == 0 ? 1 : v[first + 1];
    volume_unit_ = v[first + 2];
    Link(static_cast<std::uint8_t>(number), at);
    current_ = &d;
  }

  // Appends definition `number` to the current slot's chain. A slot named by
  // "@" that is still empty starts its chain with it; without "@" an empty
  // slot's chain stays empty and the definition is reached by nothing.
  void Link(std::uint8_t number, bool at) {
    std::uint8_t& head = bank_.Slots[slot_];
    if (head == 0) {
      if (at) head = number;
      return;
    }
    // Links only ever point to later definitions, so the walk ends.
    std::uint8_t last = head;
    while (bank_.Definitions[last].Next != 0) last = bank_.Definitions[last].Next;
    bank_.Definitions[last].Next = number;
  }

  TSoundBank& bank_;
  TSoundDefinition* current_ = nullptr;
  int sound_lines_ = 0;
  int slot_ = 0;
  std::int32_t tone_unit_ = 1;
  std::int32_t volume_unit_ = 0;
};

}  // namespace

void ParseSoundDefinitions(const std::uint8_t* text, std::size_t length, TSoundBank& bank) {
  bank.Clear();
  Parser parser(bank);
  const char* chars = reinterpret_cast<const char*>(text);
  std::size_t start = 0;
  while (start < length) {
    const char* zero = static_cast<const char*>(std::memchr(chars + start, 0, length - start));
    const std::size_t end = zero ? static_cast<std::size_t>(zero - chars) : length;
    parser.Line(std::string_view(chars + start, end - start));
    start = end + 1;
  }
}

}  // namespace sonnik

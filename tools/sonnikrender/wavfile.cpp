/*
 * Writes a 44-byte header and then the samples, splitting numbers by shifts so that the low byte
 * comes first on any machine.
 */
#include "wavfile.h"

#include <fstream>

namespace sonnikrender {

namespace {

void Put16(std::ofstream& out, std::uint16_t v) {
  const char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  out.write(bytes, 2);
}

void Put32(std::ofstream& out, std::uint32_t v) {
  Put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  Put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // This size leaves out the RIFF tag and itself, 8 of the 44 header bytes: 100 samples give 36 +
  // 200 = 236.
  Put32(out, 36 + data_bytes);
  out.write("WAVEfmt ", 8);
  // Length of the format fields up to the bits per sample: 2 + 2 + 4 + 4 + 2 + 2.
  Put32(out, 16);
  Put16(out, 1);          // PCM
  Put16(out, 1);          // mono
  Put32(out, 22050);      // samples per second
  Put32(out, 22050 * 2);  // bytes per second
  Put16(out, 2);          // bytes per sample
  Put16(out, 16);         // bits per sample
  out.write("data", 4);
  Put32(out, data_bytes);
  for (const std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
  // A stream error persists, so this one test also reports a failure noticed during an earlier
  // write.
  return static_cast<bool>(out);
}

}  // namespace sonnikrender

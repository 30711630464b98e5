// Writes 22050 Hz 16-bit mono samples as a WAV file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sonnikrender {

// False when the file cannot be written.
bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples);

}  // namespace sonnikrender

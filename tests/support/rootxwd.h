// The root window of an X display as `xwd -root` writes it, for tests that
// look at the screen.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "support/tempfolder.h"

namespace testsupport {

struct RootXwd {
  std::string data;  // empty when xwd failed

  // Whether the file is long enough to hold its header fields.
  bool HasHeader() const { return data.size() >= 100; }
  // The i-th 32-bit big-endian header field.
  std::uint32_t Field(std::size_t i) const {
    const auto* p = reinterpret_cast<const unsigned char*>(data.data()) + 4 * i;
    return (std::uint32_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
  }
  // Where the pixels start: after the header and the colour entries.
  std::size_t PixelsStart() const { return Field(0) + std::size_t{Field(19)} * 12; }
};

inline RootXwd ReadRootXwd(const std::string& display) {
  TempFolder out;
  const std::string file = out / "screen.xwd";
  RootXwd xwd;
  if (std::system(("DISPLAY=" + display + " xwd -root -silent > '" + file + "' 2>/dev/null").c_str()) != 0) return xwd;
  std::ifstream in(file, std::ios::binary);
  xwd.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return xwd;
}

}  // namespace testsupport

// F8: the picture on the back buffer saved as an 8-bit BMP with the display's
// palette, numbered by the first free number in Snapshot/ beside the program.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "player/platform/presenter.h"

namespace vn {

class TVnDDSurface;

inline constexpr std::int32_t kSnapshotWidth = 640;
inline constexpr std::int32_t kSnapshotGameRows = 400;
inline constexpr std::int32_t kSnapshotHintRows = 480;

// `folder` (with '/') + the first "%08X.bmp" that does not exist yet.
std::string NextSnapshotPath(const std::string& folder);

// The whole BMP file of the top `rows` rows of `pixels` (640 bytes each,
// `pitch` apart), stored bottom-up, with `palette` as its colour table.
std::string EncodeSnapshotBmp(const std::uint8_t* pixels, std::int32_t pitch, std::int32_t rows,
                              const std::array<PaletteEntry, 256>& palette);

// Writes one snapshot of `back` into `dataFolder` + "Snapshot/" (made when
// missing) and returns its path; an empty path when the surface cannot be
// locked. The file goes through a temporary file, so a failed write leaves no
// half picture; it throws FileWriteError.
std::string SaveSnapshot(TVnDDSurface& back, const std::array<PaletteEntry, 256>& palette, bool withHint,
                         const std::string& dataFolder);

}  // namespace vn

#include "player/platform/glyphface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>

namespace vn {

class FreeTypeLibrary {
 public:
  explicit FreeTypeLibrary(FT_Library library) : library_(library) {}
  ~FreeTypeLibrary() { FT_Done_FreeType(library_); }
  FreeTypeLibrary(const FreeTypeLibrary&) = delete;
  FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
  FT_Library Get() const { return library_; }

 private:
  FT_Library library_;
};

std::shared_ptr<FreeTypeLibrary> OpenFreeType() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return nullptr;
  return std::make_shared<FreeTypeLibrary>(library);
}

// The font file is read through a stream rather than mapped whole: FreeType
// reads the few parts a glyph needs, and a large Japanese font does not stay
// in the program's memory.
struct GlyphFace::Face {
  Face() = default;
  ~Face() {
    if (face) FT_Done_Face(face);  // closes the stream
  }
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;
  FT_StreamRec stream{};
  FT_Face face = nullptr;
};

namespace {

constexpr int kCellHeight = GlyphMask::kHeight;
constexpr int kLeftmostColumn = -1;
constexpr int kRightmostColumn = 30;

// The strike nearest to the cell height, for fonts made of bitmaps only.
int NearestStrike(FT_Face face) {
  int best = 0;
  for (int i = 1; i < face->num_fixed_sizes; ++i) {
    if (std::abs(face->available_sizes[i].height - kCellHeight) <
        std::abs(face->available_sizes[best].height - kCellHeight)) {
      best = i;
    }
  }
  return best;
}

unsigned long ReadFont(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
  if (count == 0) return 0;  // a seek, which FreeType has checked against the size
  const ssize_t read = pread(static_cast<int>(stream->descriptor.value), buffer, count, static_cast<off_t>(offset));
  return read > 0 ? static_cast<unsigned long>(read) : 0;
}

void CloseFont(FT_Stream stream) { close(static_cast<int>(stream->descriptor.value)); }

bool PixelSet(const FT_Bitmap& bitmap, const unsigned char* row, unsigned column) {
  switch (bitmap.pixel_mode) {
    case FT_PIXEL_MODE_MONO: return (row[column >> 3] >> (7 - (column & 7))) & 1;
    case FT_PIXEL_MODE_GRAY: return row[column] != 0;
    case FT_PIXEL_MODE_BGRA: return row[column * 4 + 3] != 0;
    default: return false;
  }
}

}  // namespace

GlyphFace::GlyphFace(std::shared_ptr<FreeTypeLibrary> library, std::unique_ptr<Face> face, FontFile file)
    : library_(std::move(library)), face_(std::move(face)), file_(std::move(file)) {}

GlyphFace::~GlyphFace() = default;

std::unique_ptr<GlyphFace> GlyphFace::Open(std::shared_ptr<FreeTypeLibrary> library, const FontFile& file) {
  if (!library) return nullptr;
  auto owned = std::make_unique<Face>();
  const int fd = open(file.path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0) return nullptr;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return nullptr;
  }
  owned->stream.descriptor.value = fd;
  owned->stream.size = static_cast<unsigned long>(st.st_size);
  owned->stream.read = ReadFont;
  owned->stream.close = CloseFont;
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = &owned->stream;
  // FreeType closes the stream itself when it cannot open the face.
  if (FT_Open_Face(library->Get(), &args, file.index, &owned->face) != 0) return nullptr;
  FT_Face face = owned->face;
  FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  std::unique_ptr<GlyphFace> result(new GlyphFace(std::move(library), std::move(owned), file));
  if (!result->SizeToCell()) return nullptr;
  return result;
}

// A Japanese font's em box is its character cell: scaled to 16 pixels it fills
// the cell as the classic Windows Gothic faces do. The typographic ascent and
// descent give that box; the Windows line metrics are often padded for accents
// and would shrink every glyph.
bool GlyphFace::SizeToCell() {
  FT_Face face = face_->face;
  if (!FT_IS_SCALABLE(face)) {
    if (face->num_fixed_sizes <= 0 || FT_Select_Size(face, NearestStrike(face)) != 0) return false;
    const int ascender = static_cast<int>((face->size->metrics.ascender + 32) >> 6);
    baseline_ = ascender > 0 && ascender <= kCellHeight ? ascender : 14;
    return true;
  }
  long ascent = 0, cell = 0;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 && os2->version != 0xFFFF && os2->sTypoAscender > 0 && os2->sTypoAscender - os2->sTypoDescender > 0) {
    ascent = os2->sTypoAscender;
    cell = os2->sTypoAscender - os2->sTypoDescender;
  } else if (face->ascender > 0 && face->ascender - face->descender > 0) {
    ascent = face->ascender;
    cell = face->ascender - face->descender;
  } else {
    cell = face->units_per_EM;
    ascent = cell * 7 / 8;
  }
  if (face->units_per_EM == 0 || cell <= 0) return false;
  FT_Size_RequestRec request{};
  request.type = FT_SIZE_REQUEST_TYPE_NOMINAL;
  request.height = std::lround(static_cast<double>(kCellHeight) * 64 * face->units_per_EM / cell);
  if (FT_Request_Size(face, &request) != 0) return false;
  baseline_ = static_cast<int>(std::lround(static_cast<double>(kCellHeight) * ascent / cell));
  return true;
}

bool GlyphFace::IsBold() const { return face_->face->style_flags & FT_STYLE_FLAG_BOLD; }

bool GlyphFace::Draw(char32_t code, GlyphMask& mask) {
  FT_Face face = face_->face;
  const FT_UInt index = FT_Get_Char_Index(face, code);
  if (index == 0) return false;
  if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return false;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (!bitmap.buffer) return true;  // a blank glyph such as a space
  const int top = baseline_ - slot->bitmap_top;
  // A negative pitch stores the rows bottom first.
  const unsigned char* firstRow =
      bitmap.pitch >= 0 ? bitmap.buffer
                        : bitmap.buffer - static_cast<std::ptrdiff_t>(bitmap.rows - 1) * bitmap.pitch;
  for (unsigned r = 0; r < bitmap.rows; ++r) {
    const int y = top + static_cast<int>(r);
    if (y < 0 || y >= kCellHeight) continue;
    const unsigned char* row = firstRow + static_cast<std::ptrdiff_t>(r) * bitmap.pitch;
    for (unsigned c = 0; c < bitmap.width; ++c) {
      const int x = slot->bitmap_left + static_cast<int>(c);
      if (x < kLeftmostColumn || x > kRightmostColumn) continue;
      if (PixelSet(bitmap, row, c)) mask.rows[y] |= 1u << (x + 1);
    }
  }
  return true;
}

}  // namespace vn

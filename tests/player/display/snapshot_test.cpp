/*
 * Checks the bitmaps saved from the back buffer: their header, colour table and rows, their
 * numbering beside the program, and the error when the folder cannot be made. The fixture opens a
 * game and fills the back buffer with a known pattern; Save then writes it out and hands back the
 * path. One test has Python decode the file, independently of the code that wrote it, and compares
 * the result with the palette and surface still in memory. Another runs a whole game frame with F8
 * instead of calling Save.
 */
#include "player/display/snapshot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "player/display/ddpalette.h"
#include "player/display/ddsurface.h"
#include "player/display/directdraw.h"
#include "player/game/game_fixture.h"
#include "player/platform/gamefile.h"
#include "player/platform/wholefile.h"

namespace vn::testing {
namespace {

constexpr std::uint8_t kF8 = dik::kF1 + fkey::kF8;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Python's standard library reads the BMP on its own: it prints the header
// fields and writes the colour table as RGB and the rows top-down to `out`.
std::string ReadWithPython(const testsupport::TempFolder& folder, const std::string& bmp, const std::string& out) {
  const std::string script = folder / "readbmp.py";
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before Python starts.
  std::ofstream(script) << "import struct, sys\n"
                           "d = open(sys.argv[1], 'rb').read()\n"
                           "t, size, r1, r2, off = struct.unpack_from('<2sIHHI', d, 0)\n"
                           "hs, w, h, planes, bpp, comp, isz, xr, yr, used, imp = struct.unpack_from('<IiiHHIIiiII', d, 14)\n"
                           "pal = b''.join(bytes((d[54+4*i+2], d[54+4*i+1], d[54+4*i], d[54+4*i+3])) for i in range(256))\n"
                           "stride = (w * bpp // 8 + 3) // 4 * 4\n"
                           "rows = [d[off + stride * (h - 1 - y): off + stride * (h - 1 - y) + w] for y in range(h)]\n"
                           "open(sys.argv[2], 'wb').write(pal + b''.join(rows))\n"
                           "print(t.decode(), size, len(d), r1, r2, off, hs, w, h, planes, bpp, comp, isz, xr, yr, used, imp)\n";
  const std::string command = "python3 '" + script + "' '" + bmp + "' '" + out + "'";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "popen failed";
  std::string text;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
  // The exit status is known once the pipe is closed. A failed run returns text that cannot equal
  // an expected header, so the caller's comparison fails and shows it.
  return pclose(pipe) == 0 ? text : "python3 failed: " + text;
}

class SnapshotTest : public GameTest {
 protected:
  void SetUp() override {
    game->OpenGame(folder.Path());
    // A pattern in which every row and column differs from its neighbours.
    SurfaceLock lock(*GraphicControl->Display().BackBuffer());
    ASSERT_TRUE(lock);
    for (int y = 0; y < 480; ++y) {
      // The cast wraps modulo 256: column 37 of row 0 gives 259 and is stored as 3.
      for (int x = 0; x < 640; ++x) lock.Row(y)[x] = static_cast<std::uint8_t>(x * 7 + y * 13);
    }
  }
  std::string Save() {
    TVnDirectDraw& display = GraphicControl->Display();
    return SaveSnapshot(*display.BackBuffer(), display.Palette()->GetAllEntries(), GraphicControl->SnapshotWithHint,
                        program.Path());
  }
};

TEST_F(SnapshotTest, AnotherReaderSeesTheBackBufferAndPalette) {
  if (std::system("python3 -c '' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  struct Case {
    bool withHint;
    int rows;
    const char* header;
  };
  // Pixel data starts at 14 + 40 + 256 * 4 = 1078, and 640 * 400 more bytes make 257078; with 480
  // rows the size is 308278. The positive height means that rows are stored bottom-up.
  for (const Case& c : {Case{false, 400, "BM 257078 257078 0 0 1078 40 640 400 1 8 0 0 0 0 0 0\n"},
                        Case{true, 480, "BM 308278 308278 0 0 1078 40 640 480 1 8 0 0 0 0 0 0\n"}}) {
    SCOPED_TRACE(c.rows);
    GraphicControl->SnapshotWithHint = c.withHint;
    const std::string path = Save();
    const std::string raw = folder / "raw";
    EXPECT_EQ(ReadWithPython(folder, path, raw), c.header);

    const std::string data = ReadAll(raw);
    // Stops here on a short file, since substr and compare below throw when their start lies past
    // the end.
    ASSERT_EQ(data.size(), 1024u + 640u * static_cast<std::size_t>(c.rows));
    const auto& palette = GraphicControl->Display().Palette()->GetAllEntries();
    for (int i = 0; i < 256; ++i) {
      const PaletteEntry& e = palette[static_cast<std::size_t>(i)];
      // The four-character list keeps the closing zero byte, which a C string would lose.
      ASSERT_EQ(data.substr(static_cast<std::size_t>(i) * 4, 4), std::string({char(e.red), char(e.green), char(e.blue), 0}))
          << "palette entry " << i;
    }
    SurfaceLock lock(*GraphicControl->Display().BackBuffer());
    for (int y = 0; y < c.rows; ++y) {
      ASSERT_EQ(data.compare(1024 + static_cast<std::size_t>(y) * 640, 640, reinterpret_cast<const char*>(lock.Row(y)), 640), 0)
          << "row " << y;
    }
  }
}

TEST_F(SnapshotTest, TakesTheFirstFreeNumberBesideTheProgram) {
  const std::string dir = program / "Snapshot/";
  EXPECT_EQ(Save(), dir + "00000000.bmp");  // makes the folder
  // Leaves 0 free and 2 taken, so the next saves must fill 0 and 1 and then step over 2 to 3.
  std::rename((dir + "00000000.bmp").c_str(), (dir + "00000002.bmp").c_str());
  EXPECT_EQ(Save(), dir + "00000000.bmp");
  EXPECT_EQ(Save(), dir + "00000001.bmp");
  EXPECT_EQ(Save(), dir + "00000003.bmp");
  // Six saves take 4 to 9, which makes the next number ten.
  for (int n = 4; n < 10; ++n) Save();
  EXPECT_EQ(Save(), dir + "0000000A.bmp");  // upper-case hexadecimal
  EXPECT_FALSE(IsFolder(folder / "Snapshot"));
}

TEST_F(SnapshotTest, F8SavesTheFrameAboutToBeShown) {
  Frame({kF8});
  const std::string bmp = ReadAll(program / "Snapshot/00000000.bmp");
  ASSERT_EQ(bmp.size(), 257078u);
  // The frame drawn after the pattern: the file's top row (stored last) is
  // the back buffer's row 0 as the presenter received it.
  SurfaceLock lock(*GraphicControl->Display().Primary());
  // The top row starts at 1078 + 399 * 640 = 256438, so these are the last 640 bytes of the file.
  EXPECT_EQ(bmp.compare(1078 + 399 * 640, 640, reinterpret_cast<const char*>(lock.Row(0)), 640), 0);
  EXPECT_TRUE(errors.empty());
}

TEST_F(SnapshotTest, AFileInPlaceOfTheFolderIsAnError) {
  const std::string blocker = program / "Snapshot";
  std::ofstream(blocker) << "a file where the folder should be";
  EXPECT_THROW(Save(), FileWriteError);
}

}  // namespace
}  // namespace vn::testing

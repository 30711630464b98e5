// The program on a real X server (Xvfb) with a game whose every tune is a
// score that asks for work without time (loops without notes, nested as deep
// as a score can): the title shows, and the window system's quit (SIGTERM)
// ends the program at once.
#include <signal.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "player/platform/programonxvfb.h"
#include "support/tempfolder.h"
#include "tools/demo/demogame.h"
#include "tools/gamefolder/files.h"
#include "tools/gamefolder/palettes.h"
#include "tools/gamefolder/pictures.h"

namespace vn::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Every tune: the reported score on channels 1 and 2; on the others the
// longest loops that still end within what a sequencer may give one step
// (a million instructions), so that work that took no shortcut would keep
// the program from its title for a long time; then endless loops through
// macros that take turns, and loops across lines.
constexpr char kHostileScore[] =
    "1:{255{255{255{255{255{255{255{255}}}}}}}}\n"
    "2:{255{255}}\n"
    "3:{255{255{14}}}\n"
    "4:{255{255{14}}}\n"
    "5:{255{255{14}}}\n"
    "6:{255{255{14}}}\n"
    "D:{255{255{14}}}\n"
    "STR:A=V1\nSTR:B=V2\n"
    "1:{0$A$$B$}\n"
    "2:{255\n2:{255\n2:}\n2:}\n";

// Colour 9 of the title, shown over the whole title picture.
constexpr int kTitleColour = 9;
constexpr gamefolder::Rgb4 kTitleRgb{15, 0, 15};

// The demo game with a title of one colour and every tune hostile.
void WriteGame(const std::string& folder) {
  demo::WriteDemoGame(folder);
  gamefolder::WritePicture(folder, gamefolder::kTitlePictureFile, gamefolder::PictureKind::Title,
                           gamefolder::Bytes(gamefolder::PixelCount(gamefolder::PictureKind::Title), kTitleColour));
  gamefolder::Palette16 palette{};
  palette[kTitleColour] = kTitleRgb;
  gamefolder::WritePalette(folder, gamefolder::kTitlePaletteFile, palette);
  const gamefolder::Bytes score(std::begin(kHostileScore), std::end(kHostileScore) - 1);
  for (const auto& entry : std::filesystem::directory_iterator(gamefolder::Join(folder, "BGM"))) {
    gamefolder::WriteFile(entry.path().string(), score);
  }
}

// The title as the player sees it once it has faded in: one colour, bright
// red and blue without green, over nearly all of the title's area (the top
// 640×400 of the screen).
bool TitleShown(const Screen& screen) {
  if (screen.width < 640 || screen.height < 400) return false;
  std::map<std::uint32_t, int> counts;
  for (int y = 0; y < 400; ++y) {
    for (int x = 0; x < 640; ++x) ++counts[screen.At(x, y)];
  }
  for (const auto& [colour, count] : counts) {
    const std::uint32_t red = colour >> 16, green = (colour >> 8) & 0xFF, blue = colour & 0xFF;
    if (count > 640 * 400 * 9 / 10) return red > 0xC0 && blue > 0xC0 && green < 0x40;
  }
  return false;
}

class HostileScores : public ProgramOnXvfb {};

TEST_F(HostileScores, TheTitleShowsAndTheWindowSystemsQuitEndsTheProgram) {
  testsupport::TempFolder games;
  WriteGame(games.Path());
  Start({games.Path()});

  // Generous for a sanitizer build on a busy machine; a score that holds the
  // program holds it for many minutes.
  bool shown = false;
  for (const auto deadline = Clock::now() + 60s; !shown && Clock::now() < deadline;) {
    shown = TitleShown(Shoot());
    if (!shown) std::this_thread::sleep_for(200ms);
  }
  EXPECT_TRUE(shown) << "no title within a minute";

  kill(Program(), SIGTERM);
  // It ends within a few frames; the limit leaves room for a busy machine.
  const auto asked = Clock::now();
  const int code = Exit(10s);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked);
  EXPECT_EQ(code, 0) << "after SIGTERM (-1: still running after 10 s; -2: killed by a signal); waited "
                     << took.count() << " ms\n" << ErrorText();
}

}  // namespace
}  // namespace vn::testing

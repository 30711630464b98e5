// The program on a real X server (Xvfb) with a game whose every tune is a
// score that asks for work without time (loops without notes, nested as deep
// as a score can): the title shows, and the window system's quit (SIGTERM)
// ends the program at once. Skipped where Xvfb or xwd is not installed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "support/tempfolder.h"
#include "support/xvfbserver.h"
#include "tools/demo/demogame.h"
#include "tools/gamefolder/files.h"
#include "tools/gamefolder/palettes.h"
#include "tools/gamefolder/pictures.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

bool Installed(const char* tool) {
  return std::system(("command -v " + std::string(tool) + " >/dev/null").c_str()) == 0;
}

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

// The most common colour of the title's area (the top 640×400 of the root
// window) and how many of its pixels have it, read with xwd (a 24-bit
// screen, so three or four bytes a pixel).
std::pair<std::uint32_t, int> MostCommonTitleColour(const std::string& display) {
  testsupport::TempFolder out;
  const std::string file = out / "screen.xwd";
  if (std::system(("DISPLAY=" + display + " xwd -root -silent > '" + file + "'").c_str()) != 0) return {0, 0};
  std::ifstream in(file, std::ios::binary);
  const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (data.size() < 100) return {0, 0};
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
  auto field = [bytes](std::size_t i) {
    const unsigned char* p = bytes + 4 * i;
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
  };
  const std::uint32_t header = field(0), width = field(4), height = field(5), byteOrder = field(7);
  const std::uint32_t pixelBytes = field(11) / 8, lineBytes = field(12), colours = field(19);
  const std::size_t start = header + std::size_t{colours} * 12;
  if ((pixelBytes != 3 && pixelBytes != 4) || width < 640 || height < 400 ||
      data.size() < start + std::size_t{lineBytes} * 400) {
    return {0, 0};
  }
  std::map<std::uint32_t, int> counts;
  for (std::uint32_t y = 0; y < 400; ++y) {
    for (std::uint32_t x = 0; x < 640; ++x) {
      const unsigned char* p = bytes + start + std::size_t{y} * lineBytes + std::size_t{x} * pixelBytes;
      std::uint32_t v = 0;
      for (std::uint32_t i = 0; i < pixelBytes; ++i) {
        v |= std::uint32_t{p[i]} << (8 * (byteOrder ? pixelBytes - 1 - i : i));
      }
      ++counts[v & 0xFFFFFFu];
    }
  }
  std::pair<std::uint32_t, int> most{0, 0};
  for (const auto& [colour, count] : counts) {
    if (count > most.second) most = {colour, count};
  }
  return most;
}

// The title as the player sees it once it has faded in: the one colour over
// nearly all of its area, bright red and blue without green.
bool TitleShown(const std::string& display) {
  const auto [colour, count] = MostCommonTitleColour(display);
  const std::uint32_t red = colour >> 16, green = (colour >> 8) & 0xFF, blue = colour & 0xFF;
  return count > 640 * 400 * 9 / 10 && red > 0xC0 && blue > 0xC0 && green < 0x40;
}

// The exit status, or -1 when the process has not ended within `limit`.
int WaitExit(pid_t pid, std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  do {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(20ms);
  } while (Clock::now() < deadline);
  return -1;
}

TEST(HostileScores, TheTitleShowsAndTheWindowSystemsQuitEndsTheProgram) {
  for (const char* tool : {"Xvfb", "xwd"}) {
    if (!Installed(tool)) GTEST_SKIP() << tool << " is not installed: the test on a real X server is skipped";
  }
  testsupport::XvfbServer server({"-br"}, "xwd -root -silent");
  ASSERT_TRUE(server.Up()) << "Xvfb did not start";
  testsupport::TempFolder games;
  WriteGame(games.Path());

  // Whether the program leaks is for other tests to tell: in a sanitizer
  // build a leak report would change the exit status looked at here.
  std::string sanitizer = "ASAN_OPTIONS=detect_leaks=0";
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.rfind("ASAN_OPTIONS=", 0) == 0) {
      sanitizer = entry + ":detect_leaks=0";
    } else if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("SDL_", 0) != 0 &&
               entry.rfind("WAYLAND_DISPLAY=", 0) != 0) {
      env.push_back(entry);
    }
  }
  env.insert(env.end(), {"DISPLAY=" + server.Display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", sanitizer});
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  const std::string binary = std::string(VARNEL_BIN_DIR) + "/varnelwin";
  const pid_t program = testsupport::SpawnQuiet({binary, games.Path()}, envp.data());
  ASSERT_NE(program, 0);

  // Generous for a sanitizer build on a busy machine; a score that holds the
  // program holds it for many minutes.
  bool shown = false;
  for (const auto deadline = Clock::now() + 60s; !shown && Clock::now() < deadline;) {
    shown = TitleShown(server.Display());
    if (!shown) std::this_thread::sleep_for(200ms);
  }
  EXPECT_TRUE(shown) << "no title within a minute";

  kill(program, SIGTERM);
  const auto asked = Clock::now();
  // It ends within a few frames; the limit leaves room for a busy machine.
  const int status = WaitExit(program, 10s);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked);
  if (status == -1) {
    kill(program, SIGKILL);
    waitpid(program, nullptr, 0);
  }
  EXPECT_EQ(status, 0) << "after SIGTERM (-1: still running after 10 s); waited " << took.count() << " ms";
}

}  // namespace

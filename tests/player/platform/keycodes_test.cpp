#include "player/platform/keycodes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vn {
namespace {

TEST(KeyCodes, ScancodesByPosition) {
  struct Case {
    SDL_Scancode scancode;
    std::uint8_t code;
  } cases[] = {
      {SDL_SCANCODE_F1, 0x3B},        {SDL_SCANCODE_F10, 0x44},           {SDL_SCANCODE_F11, 0x57},
      {SDL_SCANCODE_Q, 0x10},         {SDL_SCANCODE_M, 0x32},             {SDL_SCANCODE_0, 0x0B},
      {SDL_SCANCODE_NONUSHASH, 0x2B}, {SDL_SCANCODE_INTERNATIONAL3, 0x7D}, {SDL_SCANCODE_INTERNATIONAL5, 0x7B},
      {SDL_SCANCODE_RALT, 0xB8},      {SDL_SCANCODE_AC_BACK, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(KeyCodeOfScancode(c.scancode), c.code) << c.scancode;
}

TEST(KeyCodes, StateOfAShortSdlArray) {
  std::uint8_t sdl[SDL_SCANCODE_F1 + 1] = {};
  sdl[SDL_SCANCODE_A] = 1;
  sdl[SDL_SCANCODE_F1] = 1;
  const KeyboardState keys = KeyboardStateFromSdl(sdl, SDL_SCANCODE_F1);  // F1 lies past the end
  EXPECT_EQ(keys[0x1E], kKeyDown);
  EXPECT_EQ(keys[dik::kF1], 0);
  EXPECT_EQ(keys[0], 0);  // unknown keys never reach code 0's byte
}

// The state is read in blocks of scancodes: every scancode, at every place in
// a block and in a short last block, still counts on its own and with others.
TEST(KeyCodes, StateAgreesWithTheTableForEveryScancode) {
  for (const int length : {static_cast<int>(SDL_NUM_SCANCODES), 301}) {
    std::vector<std::uint8_t> sdl(static_cast<std::size_t>(length), 0);
    KeyboardState all{};
    for (int i = 0; i < length; ++i) {
      sdl[static_cast<std::size_t>(i)] = 1;
      const std::uint8_t code = KeyCodeOfScancode(static_cast<SDL_Scancode>(i));
      KeyboardState alone{};
      if (code != 0) alone[code] = all[code] = kKeyDown;
      EXPECT_EQ(KeyboardStateFromSdl(sdl.data(), length), alone) << "scancode " << i << " of " << length;
      sdl[static_cast<std::size_t>(i)] = 0;
    }
    std::fill(sdl.begin(), sdl.end(), 1);
    EXPECT_EQ(KeyboardStateFromSdl(sdl.data(), length), all) << length;
  }
}

}  // namespace
}  // namespace vn

#include "player/platform/keycodes.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vn

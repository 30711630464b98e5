// Keys are named by the DirectInput keyboard codes of the original program
// (positions on the keyboard, like SDL's scancodes). The one table that maps
// SDL scancodes to them lives in keycodes.cpp.
#pragma once

#include <SDL_scancode.h>

#include <array>
#include <cstdint>

namespace vn {

// The keyboard's state indexed by key code; bit 0x80 means held.
using KeyboardState = std::array<std::uint8_t, 256>;
inline constexpr std::uint8_t kKeyDown = 0x80;

namespace dik {
inline constexpr std::uint8_t kEscape = 0x01;
inline constexpr std::uint8_t kTab = 0x0F;
inline constexpr std::uint8_t kReturn = 0x1C;
inline constexpr std::uint8_t kLeftControl = 0x1D;
inline constexpr std::uint8_t kLeftShift = 0x2A;
inline constexpr std::uint8_t kZ = 0x2C;
inline constexpr std::uint8_t kX = 0x2D;
inline constexpr std::uint8_t kN = 0x31;
inline constexpr std::uint8_t kRightShift = 0x36;
inline constexpr std::uint8_t kSpace = 0x39;
inline constexpr std::uint8_t kF1 = 0x3B;  // F1..F10 are 0x3B..0x44
inline constexpr std::uint8_t kF10 = 0x44;
inline constexpr std::uint8_t kNumpad8 = 0x48;
inline constexpr std::uint8_t kNumpad4 = 0x4B;
inline constexpr std::uint8_t kNumpad6 = 0x4D;
inline constexpr std::uint8_t kNumpad2 = 0x50;
inline constexpr std::uint8_t kStop = 0x95;
inline constexpr std::uint8_t kNumpadEnter = 0x9C;
inline constexpr std::uint8_t kRightControl = 0x9D;
inline constexpr std::uint8_t kSysRq = 0xB7;
inline constexpr std::uint8_t kPause = 0xC5;
inline constexpr std::uint8_t kUp = 0xC8;
inline constexpr std::uint8_t kLeft = 0xCB;
inline constexpr std::uint8_t kRight = 0xCD;
inline constexpr std::uint8_t kDown = 0xD0;
inline constexpr std::uint8_t kDelete = 0xD3;
}  // namespace dik

// The key code of an SDL scancode; 0 for a key the table does not know.
std::uint8_t KeyCodeOfScancode(SDL_Scancode scancode);

// SDL's keyboard state (one byte per scancode, non-zero = held) as key codes.
KeyboardState KeyboardStateFromSdl(const std::uint8_t* sdlState, int numKeys);

}  // namespace vn

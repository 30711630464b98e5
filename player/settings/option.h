// The player's settings and the settings file VarnelWin.ini (Shift-JIS, with
// Japanese section and key names).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vn {

inline constexpr const char* kSettingsFileName = "VarnelWin.ini";

// The ranges the options dialog offers; a settings file's value outside one is
// read as the nearest value inside it.
inline constexpr std::int32_t kMinMoveSpeed = 60, kMaxMoveSpeed = 240;
inline constexpr std::int32_t kMaxOneSecond = 1000;  // ms
inline constexpr std::int32_t kMaxTurnWait = 100;    // ms

class TVnOption {
 public:
  TVnOption() { SetDefaults(); }

  // Every field to its default, in field order: the half-width font copies the
  // full-width one and the joystick buttons copy the input state's map.
  void SetDefaults();
  // Defaults, then every key the file holds. A missing file, key or unreadable
  // value leaves the default, except that the half-width font defaults to the
  // full-width font just read and a missing joystick key means no button.
  // Numbers are kept in range: volumes 0..100, frame rate 0..60 (a negative
  // one is 0), speed 60..240, one second 0..1000, turn wait 0..100, and a
  // joystick button other than -1..31 is none.
  void LoadFromIni(const std::string& path);
  // Writes every key into the file, keeping all else it holds; the file is
  // replaced whole (FileWriteError when that fails, the old file unchanged).
  void SaveToIni(const std::string& path) const;

  bool operator==(const TVnOption&) const = default;

  std::string FontName;  // Shift-JIS
  bool FontBold;
  std::string HalfFontName;  // Shift-JIS
  bool HalfFontBold;
  std::array<std::int32_t, 5> JoystickButtons;  // 決定, キャンセル, シフト, コントロール, ストップ; -1 none
  bool TurnEventsOption;
  bool VehicleCommandOption;
  bool InnCureOption;
  bool HintOption;
  bool ContinueAutoBattleOption;
  bool ScrollEventsOption;
  bool SkipBattlesOption;
  bool BgmOption;
  bool SoundOption;
  std::int32_t BgmVolume;    // percent
  std::int32_t SoundVolume;  // percent
  bool LeftoverImagesOption;
  bool NoMagicScreenEffectOption;
  bool DiscardUnsellableOption;
  bool CounterWhenDisabledOption;
  std::int32_t FrameRateOption;  // frames per second, 0 automatic
  std::int32_t MoveSpeedOption;  // movement units per second
  bool SnapshotHintOption;
  std::int32_t OneSecondOption;  // ms
  std::int32_t TurnWaitOption;   // ms
};

// The settings file that applies to a game: the game folder's own when it
// exists (found whatever its case), else the one in `programFolder`. Both
// folders end with '/'.
std::string ChooseSettingsFile(const std::string& gameFolder, const std::string& programFolder);

}  // namespace vn

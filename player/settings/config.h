// The options dialog: every setting of VarnelWin.ini, two presets, the
// デフォルト box that decides which settings file is written, and the desktop
// shortcut. TConfigForm holds the controls' state and the handlers; the
// drawing (configdialog.h) only shows it and forwards the player's input, so
// the dialog's rules run without a display.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "player/platform/fontlist.h"
#include "player/settings/option.h"

namespace vn {

// One value bar: position and range.
struct ConfigScrollBar {
  int min = 0;
  int max = 100;
  int position = 0;
  void Set(int value) { position = value < min ? min : value > max ? max : value; }
};

// An editable font box: the text typed or picked (UTF-8) and the entry of the
// font list it names, -1 for none.
struct ConfigFontBox {
  int index = -1;
  std::string text;
};

class TConfigForm {
 public:
  static constexpr int kJoystickBoxes = 5;

  // `fonts`: the families offered in both font boxes; `musicVersion`: the
  // music library's version (0 when it is missing).
  TConfigForm(std::vector<FontFamilyName> fonts, unsigned musicVersion);

  // Every showing: the controls from the settings file that applies to
  // `gameFolder` (its own, else the one in `programFolder`; both with '/').
  // `applySettings` has the running game take the settings written by OK; the
  // settings know nothing of the game, so whoever opens the dialog says how.
  void FormShow(const std::string& gameFolder, const std::string& programFolder,
                std::function<void()> applySettings);

  // Handlers of the controls whose change has effects beyond their own state.
  void SelectFont(ConfigFontBox& box, int index);
  void SetFontText(ConfigFontBox& box, const std::string& utf8);
  void BGMScrollBarChange(int position);
  void SoundScrollBarChange(int position);
  void Varnel7ButtonClick();
  void DefaultButtonClick();
  // Writes the settings and has the game apply them; throws FileWriteError
  // (nothing applied) when the file cannot be written.
  void OkButtonClick();
  void CancelButtonClick();
  bool ShortCutEnabled() const { return !Title.empty(); }
  // Writes the shortcut (FileWriteError) and returns its path.
  std::string ShortCutButtonClick();

  // The settings the controls show now, as OK would write them.
  TVnOption Collect() const;
  // The file OK writes, and the game folder's own file it deletes first when
  // the デフォルト box is checked.
  std::string TargetFile() const;

  // The state of the controls (UTF-8 texts).
  const std::vector<FontFamilyName>& FontList() const { return fontList_; }
  ConfigFontBox FontBox, AsciiBox;
  bool FontBold = true, AsciiBold = true, EnableAscii = false;
  int FrameRateIndex = 0;  // オート, 30fps, 60fps
  ConfigScrollBar Speed{60, 240, 120}, Wait{0, 1000, 1000}, Turn{0, 100, 100};
  bool SnapshotHint = false;
  std::vector<std::string> JoystickItems;  // "なし" and the button names
  std::array<int, kJoystickBoxes> JoystickIndex{};
  bool HasJoystick = false;
  bool BgmOn = true, SoundOn = true;
  ConfigScrollBar Bgm{0, 100, 100}, Sound{0, 100, 100};
  bool SoundGroupEnabled = false;
  std::string VersionText;
  bool Hint = true, Scroll = true, CommandMode = false, Inn = false, AutoBattle = false, TurnEvents = false,
       SkipBattles = false;
  bool Garbage = true, Effect = true, Counter = true, Discard = false;
  std::string Title;
  int HotKey = 0;  // virtual-key code with the Ctrl and Alt flags of shortcut.h; 0 none
  bool DefaultChecked = false;
  int ActivePage = 0;

  // The settings as read at the last showing; the sound settings are kept
  // from them when there is no music library.
  std::int32_t SavedBgmVolume = 100, SavedSoundVolume = 100;

  // Where the shortcut goes and what it starts (replaceable for tests).
  std::function<std::string()> DesktopFolder;
  std::string ExecutableFolder;

 private:
  void SetDefaultFonts();
  void ApplyPreset(bool varnel7);

  std::vector<FontFamilyName> fontList_;
  bool joystickListsFilled_ = false;
  std::string gameFolder_, programFolder_;
  std::function<void()> applySettings_;
  TVnOption loaded_;
};

// "Ver. 0.75" for 75, "なし" for 0.
std::string MusicVersionText(unsigned version);

}  // namespace vn

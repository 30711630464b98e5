/*
 * Holds the state of the options page and moves it between the settings file and the controls.
 * FormShow picks and loads a file and fills the controls from it; Collect builds a fresh set of
 * options from the controls, which OK saves before calling the caller's apply function. Volume
 * changes reach the sound control at once, so Cancel has to put the loaded volumes back. The
 * options as loaded are kept because Collect takes the sound values from them when there is no
 * music library.
 */
#include "player/settings/config.h"

#include <cstdio>

#include "player/input/inputcontrol.h"
#include "player/music/music.h"
#include "player/platform/gamefile.h"
#include "player/platform/sjis.h"
#include "player/settings/option.h"
#include "player/settings/shortcut.h"

namespace vn {

namespace {

// The folder's own name: its last component without the trailing '/'.
std::string FolderTitle(std::string folder) {
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  // Without a '/', rfind gives npos and npos + 1 is 0, so the whole string is the name;
  // "/games/foo/" gives "foo".
  return PathToUtf8(folder.substr(folder.rfind('/') + 1));
}

// The check boxes of the options page that each show one setting as it stands.
struct CheckedSetting {
  bool TConfigForm::*box;
  bool TVnOption::*setting;
};
// FormShow copies these rows from the options to the boxes and Collect copies them back, so a new
// row is both loaded and saved.
constexpr CheckedSetting kCheckedSettings[] = {
    {&TConfigForm::Hint, &TVnOption::HintOption},
    {&TConfigForm::Scroll, &TVnOption::ScrollEventsOption},
    {&TConfigForm::CommandMode, &TVnOption::VehicleCommandOption},
    {&TConfigForm::Inn, &TVnOption::InnCureOption},
    {&TConfigForm::AutoBattle, &TVnOption::ContinueAutoBattleOption},
    {&TConfigForm::TurnEvents, &TVnOption::TurnEventsOption},
    {&TConfigForm::SkipBattles, &TVnOption::SkipBattlesOption},
    {&TConfigForm::Garbage, &TVnOption::LeftoverImagesOption},
    {&TConfigForm::Effect, &TVnOption::NoMagicScreenEffectOption},
    {&TConfigForm::Counter, &TVnOption::CounterWhenDisabledOption},
    {&TConfigForm::Discard, &TVnOption::DiscardUnsellableOption},
};

}  // namespace

// 312 gives "Ver. 3.12"; 0 stands for no music library, as the constructor also takes it.
std::string MusicVersionText(unsigned version) {
  if (version == 0) return "なし";
  return "Ver. " + std::to_string(version / 100) + "." + std::to_string(version % 100);
}

TConfigForm::TConfigForm(std::vector<FontFamilyName> fonts, unsigned musicVersion)
    : fontList_(std::move(fonts)) {
  VersionText = MusicVersionText(musicVersion);
  SoundGroupEnabled = musicVersion != 0;
  JoystickIndex.fill(0);
}

// An index outside the list empties the box, text included.
void TConfigForm::SelectFont(ConfigFontBox& box, int index) {
  if (index < 0 || index >= static_cast<int>(fontList_.size())) {
    box = {};
    return;
  }
  box.index = index;
  box.text = fontList_[static_cast<std::size_t>(index)].utf8;
}

// Keeps the text whether or not the list has it. Index -1 marks a typed name, which Collect then
// converts from the text instead of looking it up in the list.
void TConfigForm::SetFontText(ConfigFontBox& box, const std::string& utf8) {
  box.text = utf8;
  box.index = -1;
  for (std::size_t i = 0; i < fontList_.size(); ++i) {
    if (fontList_[i].utf8 == utf8) box.index = static_cast<int>(i);
  }
}

// Must run before OK, which calls the function stored here. It can run again for another game: the
// fields it loads are then overwritten, while the joystick list is built only the first time.
void TConfigForm::FormShow(const std::string& gameFolder, const std::string& programFolder,
                           std::function<void()> applySettings) {
  gameFolder_ = gameFolder;
  programFolder_ = programFolder;
  applySettings_ = std::move(applySettings);
  if (!joystickListsFilled_) {
    JoystickItems = {"なし"};
    JoystickItems.insert(JoystickItems.end(), JoystickButtonNames.begin(), JoystickButtonNames.end());
    joystickListsFilled_ = true;
    // The first entry means no button, so only a longer list shows that there is a joystick.
    HasJoystick = JoystickItems.size() > 1;
  }
  const std::string path =
      gameFolder.empty() ? programFolder + kSettingsFileName : ChooseSettingsFile(gameFolder, programFolder);
  // Without an open game only the program's file can be meant.
  DefaultChecked = gameFolder.empty() || !IsRegularFile(FindGameFile(gameFolder, kSettingsFileName));
  Title = FolderTitle(gameFolder);

  TVnOption& option = loaded_;
  option.LoadFromIni(path);

  // A name the list lacks stays in the box as typed text: the font layer
  // stands in for it, and OK keeps it.
  SetFontText(FontBox, SjisToUtf8(option.FontName));
  FontBold = option.FontBold;
  // The file has no flag for a separate half-width font: it is on when that font differs from the
  // main one in name or weight.
  EnableAscii = option.HalfFontName != option.FontName || option.HalfFontBold != option.FontBold;
  if (EnableAscii) {
    SetFontText(AsciiBox, SjisToUtf8(option.HalfFontName));
    AsciiBold = option.HalfFontBold;
  } else {
    AsciiBox = FontBox;
    AsciiBold = FontBold;
  }

  // Entry 0 is automatic, 1 is 30 and 2 is 60 frames per second; Collect multiplies the entry by
  // 30 to get the rate back.
  FrameRateIndex = option.FrameRateOption == 0 ? 0 : option.FrameRateOption >= 60 ? 2 : 1;
  Speed.Set(option.MoveSpeedOption);
  Wait.Set(option.OneSecondOption);
  Turn.Set(option.TurnWaitOption);
  SnapshotHint = option.SnapshotHintOption;

  if (HasJoystick) {
    for (int i = 0; i < kJoystickBoxes; ++i) {
      // Shifted by one for the "no button" entry: a stored -1 selects entry 0 and button 0 selects
      // entry 1. A button beyond the list leaves the box without a selection, which Collect saves
      // as -1.
      const int entry = option.JoystickButtons[static_cast<std::size_t>(i)] + 1;
      JoystickIndex[static_cast<std::size_t>(i)] = entry >= 0 && entry < static_cast<int>(JoystickItems.size()) ? entry : -1;
    }
  }

  BgmOn = option.BgmOption;
  SoundOn = option.SoundOption;
  // Goes through the change handlers so that the sound control, if there is one, takes on the
  // loaded volumes too.
  BGMScrollBarChange(option.BgmVolume);
  SoundScrollBarChange(option.SoundVolume);
  for (const CheckedSetting& c : kCheckedSettings) this->*c.box = option.*c.setting;
  SavedBgmVolume = option.BgmVolume;
  SavedSoundVolume = option.SoundVolume;
}

void TConfigForm::BGMScrollBarChange(int position) {
  Bgm.Set(position);
  // Passes on the bar's position after Set, not the raw argument, so what is heard matches what
  // Collect will save.
  if (SoundControl) SoundControl->SetBgmVolume(Bgm.position);
}

void TConfigForm::SoundScrollBarChange(int position) {
  Sound.Set(position);
  if (SoundControl) SoundControl->SetSeVolume(Sound.position);
}

void TConfigForm::SetDefaultFonts() {
  // The game's own font; where it is not installed its name stays in the box
  // and the font layer's Japanese stand-in draws.
  SetFontText(FontBox, "ＭＳ ゴシック");
  FontBold = true;
  AsciiBox = FontBox;
  AsciiBold = true;
  EnableAscii = false;
}

// Only fills the controls; nothing is written until OK. The volumes are heard at once, though, and
// Cancel takes them back. The joystick boxes keep their choices.
void TConfigForm::ApplyPreset(bool varnel7) {
  SetDefaultFonts();
  FrameRateIndex = varnel7 ? 2 : 0;
  Speed.Set(120);
  SnapshotHint = false;
  Wait.Set(1000);
  Turn.Set(100);
  BgmOn = SoundOn = true;
  BGMScrollBarChange(100);
  SoundScrollBarChange(100);
  Hint = !varnel7;
  CommandMode = false;
  Inn = false;
  Scroll = !varnel7;
  AutoBattle = false;
  TurnEvents = false;
  SkipBattles = false;
  Garbage = Effect = Counter = true;
  Discard = varnel7;
}

void TConfigForm::Varnel7ButtonClick() { ApplyPreset(true); }
void TConfigForm::DefaultButtonClick() { ApplyPreset(false); }

// Reads the controls without changing them. The half-width box counts only while EnableAscii is
// set; otherwise the main font is saved for both, which FormShow later reads as "not separate".
TVnOption TConfigForm::Collect() const {
  TVnOption option;
  auto fontName = [this](const ConfigFontBox& box) {
    // A listed font is saved under the name the list holds for it, not under its display text; a
    // typed one is converted to CP932, the encoding FormShow decodes font names from.
    return box.index >= 0 ? fontList_[static_cast<std::size_t>(box.index)].name : Sjis(box.text);
  };
  option.FontName = fontName(FontBox);
  option.FontBold = FontBold;
  option.HalfFontName = EnableAscii ? fontName(AsciiBox) : option.FontName;
  option.HalfFontBold = EnableAscii ? AsciiBold : FontBold;
  option.FrameRateOption = FrameRateIndex * 30;
  option.MoveSpeedOption = Speed.position;
  option.SnapshotHintOption = SnapshotHint;
  option.OneSecondOption = Wait.position;
  option.TurnWaitOption = Turn.position;
  if (HasJoystick) {
    // A box showing no entry means no button.
    for (std::size_t i = 0; i < JoystickIndex.size(); ++i) option.JoystickButtons[i] = JoystickIndex[i] > 0 ? JoystickIndex[i] - 1 : -1;
  }
  if (SoundGroupEnabled) {
    option.BgmOption = BgmOn;
    option.SoundOption = SoundOn;
    option.BgmVolume = Bgm.position;
    option.SoundVolume = Sound.position;
  } else {
    // Without the music library the sound controls are disabled: the file's values stay.
    option.BgmOption = loaded_.BgmOption;
    option.SoundOption = loaded_.SoundOption;
    option.BgmVolume = loaded_.BgmVolume;
    option.SoundVolume = loaded_.SoundVolume;
  }
  for (const CheckedSetting& c : kCheckedSettings) option.*c.setting = this->*c.box;
  return option;
}

// The program's file serves when the default is ticked or no game is open; otherwise the game's
// own.
std::string TConfigForm::TargetFile() const {
  return DefaultChecked || gameFolder_.empty() ? programFolder_ + kSettingsFileName : FindGameFile(gameFolder_, kSettingsFileName);
}

// The apply function runs last, when the file is already saved, and is called without a test, so
// FormShow must have been given a callable one.
void TConfigForm::OkButtonClick() {
  const TVnOption option = Collect();
  option.SaveToIni(TargetFile());
  // The game's own file goes only once the default is written: a failed
  // write leaves both files as they were.
  if (DefaultChecked && !gameFolder_.empty()) {
    // A file that cannot be deleted keeps precedence; that is all it costs.
    const std::string own = FindGameFile(gameFolder_, kSettingsFileName);
    if (IsRegularFile(own)) std::remove(own.c_str());
  }
  applySettings_();
}

// Only the volumes need undoing, since the other controls touch nothing outside the form before
// OK.
void TConfigForm::CancelButtonClick() {
  if (SoundControl) {
    SoundControl->SetBgmVolume(SavedBgmVolume);
    SoundControl->SetSeVolume(SavedSoundVolume);
  }
}

std::string TConfigForm::ShortCutButtonClick() {
  // The member DesktopFolder, when set, replaces the function of the same name; inside the class
  // it hides that function, hence the vn:: prefix.
  const std::string desktop = DesktopFolder ? DesktopFolder() : vn::DesktopFolder();
  return CreateShortcut(Title, gameFolder_, HotKey, ExecutableFolder, desktop);
}

}  // namespace vn

#include "player/settings/option.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <type_traits>

#include "player/input/inputcontrol.h"
#include "player/platform/gamefile.h"
#include "player/platform/inifile.h"
#include "player/platform/sjis.h"
#include "player/platform/wholefile.h"

namespace vn {

namespace {

// Every setting in file order, with the value a missing key reads as (the
// field's own value, except for the half-width font and the joystick).
// Section and key names are UTF-8 here and Shift-JIS in the file. The order of
// the sections is the order of a new file.
template <typename Option, typename Visitor>
void VisitSettings(Option& o, Visitor&& v) {
  static constexpr std::int32_t kNoButton = -1;
  v("フォント", "名前", o.FontName, o.FontName);
  v("フォント", "ボールド", o.FontBold, o.FontBold);
  v("半角フォント", "名前", o.HalfFontName, o.FontName);
  v("半角フォント", "ボールド", o.HalfFontBold, o.FontBold);
  v("ジョイスティック", "決定", o.JoystickButtons[0], kNoButton);
  v("ジョイスティック", "キャンセル", o.JoystickButtons[1], kNoButton);
  v("ジョイスティック", "シフト", o.JoystickButtons[2], kNoButton);
  v("ジョイスティック", "コントロール", o.JoystickButtons[3], kNoButton);
  v("ジョイスティック", "ストップ", o.JoystickButtons[4], kNoButton);
  v("追加機能", "イベントの振り向き", o.TurnEventsOption, o.TurnEventsOption);
  v("追加機能", "乗り物利用中のコマンドモード", o.VehicleCommandOption, o.VehicleCommandOption);
  v("追加機能", "宿屋で状態回復", o.InnCureOption, o.InnCureOption);
  v("追加機能", "ヒント表示", o.HintOption, o.HintOption);
  v("追加機能", "自動戦闘を継続", o.ContinueAutoBattleOption, o.ContinueAutoBattleOption);
  v("追加機能", "スクロール時にイベント描画", o.ScrollEventsOption, o.ScrollEventsOption);
  v("追加機能", "戦闘スキップ", o.SkipBattlesOption, o.SkipBattlesOption);
  v("サウンド", "ＢＧＭ", o.BgmOption, o.BgmOption);
  v("サウンド", "効果音", o.SoundOption, o.SoundOption);
  v("サウンド", "ＢＧＭの音量", o.BgmVolume, o.BgmVolume);
  v("サウンド", "効果音の音量", o.SoundVolume, o.SoundVolume);
  v("バグ", "イベント画像のゴミ", o.LeftoverImagesOption, o.LeftoverImagesOption);
  v("バグ", "魔法による画面効果無効", o.NoMagicScreenEffectOption, o.NoMagicScreenEffectOption);
  v("バグ", "売れないアイテムも捨てる", o.DiscardUnsellableOption, o.DiscardUnsellableOption);
  v("バグ", "行動不能でも反撃", o.CounterWhenDisabledOption, o.CounterWhenDisabledOption);
  v("動作", "フレームレート", o.FrameRateOption, o.FrameRateOption);
  v("動作", "移動スピード", o.MoveSpeedOption, o.MoveSpeedOption);
  v("動作", "スナップショットにヒントを含める", o.SnapshotHintOption, o.SnapshotHintOption);
  v("動作", "１秒", o.OneSecondOption, o.OneSecondOption);
  v("動作", "振り向き速度", o.TurnWaitOption, o.TurnWaitOption);
}

// A section or key name (a literal of VisitSettings) in Shift-JIS, converted
// once: converting opens a converter every time, which would make reading the
// file cost far more than the file itself.
const std::string& SjisName(const char* utf8) {
  static std::mutex mutex;
  static std::map<const char*, std::string> names;
  const std::lock_guard lock(mutex);
  auto [at, added] = names.try_emplace(utf8);
  if (added) at->second = Sjis(utf8);
  return at->second;
}

// The file's values are not range-checked by the format, and an edited file
// may hold any 32-bit number; every reader of a setting relies on it being in
// the range the options dialog offers.
void KeepInRange(TVnOption& o) {
  constexpr std::int32_t kNoButton = -1;
  for (std::int32_t& button : o.JoystickButtons) {
    if (button < kNoButton || button >= kJoystickButtons) button = kNoButton;
  }
  o.BgmVolume = std::clamp(o.BgmVolume, 0, 100);
  o.SoundVolume = std::clamp(o.SoundVolume, 0, 100);
  // Rates above 60 count as 60; there is no negative rate, so it means the
  // default, automatic.
  if (o.FrameRateOption < 0) o.FrameRateOption = 0;
  o.FrameRateOption = std::min(o.FrameRateOption, 60);
  o.MoveSpeedOption = std::clamp(o.MoveSpeedOption, kMinMoveSpeed, kMaxMoveSpeed);
  o.OneSecondOption = std::clamp(o.OneSecondOption, 0, kMaxOneSecond);
  o.TurnWaitOption = std::clamp(o.TurnWaitOption, 0, kMaxTurnWait);
}

}  // namespace

void TVnOption::SetDefaults() {
  FontName = Sjis("ＭＳ ゴシック");
  FontBold = true;
  HalfFontName = FontName;
  HalfFontBold = FontBold;
  for (std::size_t i = 0; i < JoystickButtons.size(); ++i) {
    JoystickButtons[i] = InputControl ? InputControl->ButtonMap[i] : -1;
  }
  TurnEventsOption = false;
  VehicleCommandOption = false;
  InnCureOption = false;
  HintOption = true;
  ContinueAutoBattleOption = false;
  ScrollEventsOption = true;
  SkipBattlesOption = false;
  BgmOption = true;
  SoundOption = true;
  BgmVolume = 100;
  SoundVolume = 100;
  LeftoverImagesOption = true;
  NoMagicScreenEffectOption = true;
  DiscardUnsellableOption = false;
  CounterWhenDisabledOption = true;
  FrameRateOption = 0;
  MoveSpeedOption = 120;
  SnapshotHintOption = false;
  OneSecondOption = 1000;
  TurnWaitOption = 100;
}

void TVnOption::LoadFromIni(const std::string& path) {
  SetDefaults();
  std::string text;
  ReadWholeFile(path, text);  // a file that cannot be read gives the defaults
  const IniFile ini(text);
  VisitSettings(*this, [&ini](const char* section, const char* key, auto& field, const auto& missing) {
    using T = std::decay_t<decltype(field)>;
    const std::string& s = SjisName(section);
    const std::string& k = SjisName(key);
    if constexpr (std::is_same_v<T, std::string>) {
      field = ini.ReadString(s, k, missing);
    } else if constexpr (std::is_same_v<T, bool>) {
      field = ini.ReadBool(s, k, missing);
    } else {
      field = ini.ReadInteger(s, k, missing);
    }
  });
  KeepInRange(*this);
}

void TVnOption::SaveToIni(const std::string& path) const {
  std::string text;
  // Rewriting a file whose keys could not be read would lose them.
  if (ReadWholeFile(path, text) == FileRead::Failed) {
    throw FileWriteError("Cannot read file " + PathToUtf8(path));
  }
  IniFile ini(text);
  VisitSettings(*this, [&ini](const char* section, const char* key, const auto& field, const auto&) {
    using T = std::decay_t<decltype(field)>;
    const std::string& s = SjisName(section);
    const std::string& k = SjisName(key);
    if constexpr (std::is_same_v<T, std::string>) {
      ini.WriteString(s, k, field);
    } else if constexpr (std::is_same_v<T, bool>) {
      ini.WriteBool(s, k, field);
    } else {
      ini.WriteInteger(s, k, field);
    }
  });
  ReplaceFile(path, ini.Text());
}

std::string ChooseSettingsFile(const std::string& gameFolder, const std::string& programFolder) {
  const std::string own = FindGameFile(gameFolder, kSettingsFileName);
  return IsRegularFile(own) ? own : programFolder + kSettingsFileName;
}

}  // namespace vn

/*
 * Checks how TVnOption gets its values: from its constructor, from an INI file, and back from a
 * file it has saved. The files are written as Shift_JIS text in a temporary folder and loaded into
 * a record whose fields are then compared. Besides the file, one global matters: InputControl
 * supplies the default joystick map, so tests that need one set it through UseInput and the others
 * run without it. The saved format is also read by Python's configparser, so that writer and
 * reader cannot agree on a mistake of their own.
 */
#include "player/settings/option.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "player/input/inputcontrol.h"
#include "player/platform/scriptedinputsource.h"
#include "player/platform/sjis.h"
#include "player/platform/wholefile.h"
#include "support/hostilefiles.h"
#include "support/tempfolder.h"

namespace vn {
namespace {

// Makes an input state the program's one for the life of the object.
class UseInput {
 public:
  // Only the address is kept, so the input state has to outlive this object. The destructor sets
  // null and not the earlier value, so two of these must not be nested.
  explicit UseInput(TVnInputControl& input) { InputControl = &input; }
  ~UseInput() { InputControl = nullptr; }
};

class OptionTest : public ::testing::Test {
 protected:
  // Writes a settings file from UTF-8 text.
  std::string File(const std::string& utf8) {
    // Every call uses the same path, so a second call replaces the file of the first.
    const std::string path = folder / "VarnelWin.ini";
    // Binary mode keeps the line ends exactly as given. The temporary stream closes at the end of
    // the statement, so the file is complete before the path is returned.
    std::ofstream(path, std::ios::binary) << Sjis(utf8);
    return path;
  }
  // Converts back to UTF-8 so that the result can be compared with plain literals in this source.
  std::string Text(const std::string& path) {
    std::string bytes;
    ReadWholeFile(path, bytes);
    return SjisToUtf8(bytes);
  }
  // A record with no field at its default.
  static TVnOption Changed() {
    // A key that is never written would load as its default and go unnoticed if the field held
    // that default. The numbers also stay within the ranges kept on loading, 240 being the highest
    // speed, so a save and load must give an equal record.
    TVnOption o;
    o.FontName = Sjis("ＩＰＡゴシック");
    o.FontBold = false;
    o.HalfFontName = "Courier";
    o.HalfFontBold = true;
    o.JoystickButtons = {3, 2, 1, 0, -1};
    o.TurnEventsOption = o.VehicleCommandOption = o.InnCureOption = true;
    o.HintOption = false;
    o.ContinueAutoBattleOption = true;
    o.ScrollEventsOption = false;
    o.SkipBattlesOption = true;
    o.BgmOption = o.SoundOption = false;
    o.BgmVolume = 40;
    o.SoundVolume = 0;
    o.LeftoverImagesOption = o.NoMagicScreenEffectOption = false;
    o.DiscardUnsellableOption = true;
    o.CounterWhenDisabledOption = false;
    o.FrameRateOption = 60;
    o.MoveSpeedOption = 240;
    o.SnapshotHintOption = true;
    o.OneSecondOption = 500;
    o.TurnWaitOption = 30;
    return o;
  }

  testsupport::TempFolder folder;
};

TEST_F(OptionTest, Defaults) {
  TVnOption o;
  EXPECT_EQ(o.FontName, Sjis("ＭＳ ゴシック"));
  EXPECT_TRUE(o.FontBold);
  EXPECT_EQ(o.HalfFontName, o.FontName);
  EXPECT_TRUE(o.HalfFontBold);
  EXPECT_EQ(o.JoystickButtons, (std::array<std::int32_t, 5>{-1, -1, -1, -1, -1}));  // no input state
  EXPECT_TRUE(o.HintOption && o.ScrollEventsOption && o.BgmOption && o.SoundOption && o.LeftoverImagesOption &&
              o.NoMagicScreenEffectOption && o.CounterWhenDisabledOption);
  EXPECT_FALSE(o.TurnEventsOption || o.VehicleCommandOption || o.InnCureOption || o.ContinueAutoBattleOption ||
               o.SkipBattlesOption || o.DiscardUnsellableOption || o.SnapshotHintOption);
  EXPECT_EQ(o.BgmVolume, 100);
  EXPECT_EQ(o.SoundVolume, 100);
  EXPECT_EQ(o.FrameRateOption, 0);
  EXPECT_EQ(o.MoveSpeedOption, 120);
  EXPECT_EQ(o.OneSecondOption, 1000);
  EXPECT_EQ(o.TurnWaitOption, 100);

  // The joystick defaults copy the input state's map.
  TVnInputControl input(std::make_unique<ScriptedInputSource>(JoystickInfo{"Pad", {"A", "B"}}));
  // Changes one entry so that the check can tell a copy of the current map from a built-in
  // default.
  input.ButtonMap[2] = 7;
  // The record is built inside a lambda so that InputControl is null again as soon as it exists.
  const TVnOption withPad = [&] {
    UseInput use(input);
    return TVnOption();
  }();
  // The two buttons of the pad give 0 and 1, the changed entry gives 7, and the remaining actions
  // have no button.
  EXPECT_EQ(withPad.JoystickButtons, (std::array<std::int32_t, 5>{0, 1, 7, -1, -1}));
}

TEST_F(OptionTest, LoadEdgeCases) {
  TVnInputControl input(std::make_unique<ScriptedInputSource>(JoystickInfo{"Pad", {"A", "B"}}));
  TVnOption o;
  {
    // With a joystick map in place, a loader that fell back on it for missing keys would give 0
    // and 1 instead of -1.
    UseInput use(input);
    // Each line tries one reading rule: blanks around a name, hexadecimal numbers (0x10 is 16), a
    // negative volume, a word in place of a number, and an empty value.
    o.LoadFromIni(File("[フォント]\r\n"
                       "名前 = ＩＰＡゴシック \r\n"
                       "ボールド=0\r\n"
                       "[サウンド]\r\n"
                       "ＢＧＭ=0x0\r\n"
                       "ＢＧＭの音量=-3\r\n"
                       "[動作]\r\n"
                       "フレームレート=0x10\r\n"
                       "移動スピード=fast\r\n"
                       "振り向き速度=\r\n"));
  }
  // No half-width section: the full-width font of the same file.
  EXPECT_EQ(o.HalfFontName, Sjis("ＩＰＡゴシック"));
  // Boldness follows the full-width section as well, which has it set to 0.
  EXPECT_FALSE(o.HalfFontBold);
  // No joystick section: every button off, whatever the input state's map.
  EXPECT_EQ(o.JoystickButtons, (std::array<std::int32_t, 5>{-1, -1, -1, -1, -1}));
  EXPECT_FALSE(o.BgmOption);
  EXPECT_EQ(o.BgmVolume, 0);  // kept in range
  EXPECT_EQ(o.FrameRateOption, 16);
  EXPECT_EQ(o.MoveSpeedOption, 120);  // not a number: the default
  EXPECT_EQ(o.TurnWaitOption, 100);
  EXPECT_TRUE(o.SoundOption);

  // A word for a bool is no number either; a half-width section of its own wins.
  o.LoadFromIni(File("[フォント]\nボールド=yes\n[半角フォント]\n名前=Courier\nボールド=0\n"
                     "[ジョイスティック]\n決定=2\nストップ=$1F\n"));
  // The first load left this false. Loading over the same record puts it back to the default,
  // because "yes" is not read as a number.
  EXPECT_TRUE(o.FontBold);
  EXPECT_EQ(o.FontName, Sjis("ＭＳ ゴシック"));
  EXPECT_EQ(o.HalfFontName, "Courier");
  EXPECT_FALSE(o.HalfFontBold);
  // A dollar sign also marks a hexadecimal number, so $1F is 31. Actions without a key stay at -1.
  EXPECT_EQ(o.JoystickButtons, (std::array<std::int32_t, 5>{2, -1, -1, -1, 31}));

  // A missing file gives the defaults, its joystick buttons off.
  TVnOption missing;
  missing.LoadFromIni(folder / "none.ini");
  TVnOption defaults;
  // The two can be equal only because no input state is set here, which leaves the default
  // joystick map at -1 throughout.
  EXPECT_EQ(missing, defaults);
}

TEST_F(OptionTest, EveryNumberIsKeptInItsRangeWhateverTheFileHolds) {
  // Each row names a key, the field it fills and the lowest and highest value that field may hold
  // after loading.
  const struct {
    const char* section;
    const char* key;
    std::int32_t TVnOption::*field;
    std::int32_t lowest, highest;
  } settings[] = {
      {"サウンド", "ＢＧＭの音量", &TVnOption::BgmVolume, 0, 100},
      {"サウンド", "効果音の音量", &TVnOption::SoundVolume, 0, 100},
      {"動作", "フレームレート", &TVnOption::FrameRateOption, 0, 60},
      {"動作", "移動スピード", &TVnOption::MoveSpeedOption, 60, 240},
      {"動作", "１秒", &TVnOption::OneSecondOption, 0, 1000},
      {"動作", "振り向き速度", &TVnOption::TurnWaitOption, 0, 100},
  };
  for (const auto& setting : settings) {
    // Covers both ends of a 32-bit integer, with the upper one also in hexadecimal, and -1, which
    // is just below the ranges that start at 0.
    for (const char* value : {"-2147483648", "-1", "2147483647", "0x7FFFFFFF"}) {
      TVnOption o;
      o.LoadFromIni(File(std::string("[") + setting.section + "]\n" + setting.key + "=" + value + "\n"));
      const std::int32_t read = o.*setting.field;
      EXPECT_TRUE(read >= setting.lowest && read <= setting.highest) << setting.key << "=" << value << " reads " << read;
      // The sign of the text tells which end to expect: a speed of -1 reads as 60, and 2147483647
      // reads as 240.
      EXPECT_EQ(read, value[0] == '-' ? setting.lowest : setting.highest) << setting.key << "=" << value;
    }
  }
  // A value inside its range is read as it is.
  TVnOption o;
  o.LoadFromIni(File("[動作]\n移動スピード=90\nフレームレート=30\n１秒=0\n"));
  EXPECT_EQ(o.MoveSpeedOption, 90);
  EXPECT_EQ(o.FrameRateOption, 30);
  EXPECT_EQ(o.OneSecondOption, 0);

  // A joystick button that no joystick has is none.
  o.LoadFromIni(File("[ジョイスティック]\n決定=-2147483648\nキャンセル=32\nシフト=2147483647\n"
                     "コントロール=-1\nストップ=0\n"));
  // Buttons run from 0 to 31, so 32 already counts as none. Unlike the settings above, a value out
  // of range becomes -1 and is not moved to the nearest end.
  EXPECT_EQ(o.JoystickButtons, (std::array<std::int32_t, 5>{-1, -1, -1, -1, 0}));
}

TEST_F(OptionTest, ASettingsFileThatIsNoFileGivesTheDefaults) {
  const std::string path = folder / "VarnelWin.ini";
  TVnOption o;
  // Starts away from the default of 120, so the final comparison shows that the load really reset
  // the record.
  o.MoveSpeedOption = 60;
  {
    // Opening a named pipe for reading normally blocks until something writes to it, so a loader
    // that simply opened the path would hang.
    testsupport::NamedPipe pipe(path);
    o.LoadFromIni(path);
    EXPECT_FALSE(pipe.ReaderWasStuck());
  }
  EXPECT_EQ(o, TVnOption());
}

TEST_F(OptionTest, SaveKeepsTheRestOfTheFileAndReadsBack) {
  // Holds what saving must not lose: a section and a key that the settings do not use, and a
  // comment inside a section that they do.
  const std::string path = File("[ゲーム]\r\nフォルダ=C:\\Games\\テスト\r\n"
                                "[動作]\r\n; 自分のメモ\r\n移動スピード=60\r\n"
                                "[その他]\r\nキー=値\r\n");
  const TVnOption saved = Changed();
  saved.SaveToIni(path);
  TVnOption loaded;
  loaded.LoadFromIni(path);
  EXPECT_EQ(loaded, saved);
  const std::string text = Text(path);
  // rfind with position 0 tests whether the text starts with this. The speed changes from 60 to
  // 240 on its own line below the comment, and a blank line now separates the sections.
  EXPECT_EQ(text.rfind("[ゲーム]\r\nフォルダ=C:\\Games\\テスト\r\n\r\n[動作]\r\n; 自分のメモ\r\n移動スピード=240\r\n", 0), 0u)
      << text;
  EXPECT_NE(text.find("[その他]\r\nキー=値\r\n"), std::string::npos);

  // Writing defaults over it keeps all that too.
  TVnOption().SaveToIni(path);
  EXPECT_NE(Text(path).find("フォルダ=C:\\Games\\テスト"), std::string::npos);
}

TEST_F(OptionTest, SaveIntoAMissingFolderFails) {
  // Saving does not create the folder; the caller learns of the failure through the exception.
  EXPECT_THROW(TVnOption().SaveToIni(folder / "gone/VarnelWin.ini"), FileWriteError);
}

// Runs Python's configparser on a file as CP932 and gives "section|key|value"
// lines in file order.
std::string ReadWithConfigParser(const testsupport::TempFolder& folder, const std::string& ini) {
  // The script is strict about repeated sections and keys, keeps the case of key names and leaves
  // percent signs alone, so its output shows what the file really holds.
  const std::string script = folder / "read.py";
  std::ofstream(script) << "import configparser, sys\n"
                           "p = configparser.RawConfigParser(strict=True, delimiters=('=',),\n"
                           "    comment_prefixes=(';',), interpolation=None)\n"
                           "p.optionxform = str\n"
                           "p.read_string(open(sys.argv[1], 'rb').read().decode('cp932'))\n"
                           "out = ''.join(f'{s}|{k}|{v}\\n' for s in p.sections() for k, v in p.items(s))\n"
                           "sys.stdout.buffer.write(out.encode('utf-8'))\n";
  // The single quotes let the paths contain blanks, but not a single quote.
  const std::string command = "python3 '" + script + "' '" + ini + "'";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "popen failed";
  std::string out;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  // If the script fails, the message takes the place of the expected text, so the comparison fails
  // and shows it.
  return pclose(pipe) == 0 ? out : "python3 failed: " + out;
}

TEST_F(OptionTest, AnotherIniReaderAgrees) {
  // Python is needed only for this check, so a machine without it skips the test.
  if (std::system("python3 -c '' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  const std::string path = folder / "new.ini";
  Changed().SaveToIni(path);
  // The list fixes the order of sections and keys as well as the form of the values: switches as 0
  // or 1, numbers in decimal, and -1 for no button.
  EXPECT_EQ(ReadWithConfigParser(folder, path),
            "フォント|名前|ＩＰＡゴシック\n"
            "フォント|ボールド|0\n"
            "半角フォント|名前|Courier\n"
            "半角フォント|ボールド|1\n"
            "ジョイスティック|決定|3\n"
            "ジョイスティック|キャンセル|2\n"
            "ジョイスティック|シフト|1\n"
            "ジョイスティック|コントロール|0\n"
            "ジョイスティック|ストップ|-1\n"
            "追加機能|イベントの振り向き|1\n"
            "追加機能|乗り物利用中のコマンドモード|1\n"
            "追加機能|宿屋で状態回復|1\n"
            "追加機能|ヒント表示|0\n"
            "追加機能|自動戦闘を継続|1\n"
            "追加機能|スクロール時にイベント描画|0\n"
            "追加機能|戦闘スキップ|1\n"
            "サウンド|ＢＧＭ|0\n"
            "サウンド|効果音|0\n"
            "サウンド|ＢＧＭの音量|40\n"
            "サウンド|効果音の音量|0\n"
            "バグ|イベント画像のゴミ|0\n"
            "バグ|魔法による画面効果無効|0\n"
            "バグ|売れないアイテムも捨てる|1\n"
            "バグ|行動不能でも反撃|0\n"
            "動作|フレームレート|60\n"
            "動作|移動スピード|240\n"
            "動作|スナップショットにヒントを含める|1\n"
            "動作|１秒|500\n"
            "動作|振り向き速度|30\n");
}

TEST_F(OptionTest, ChooseSettingsFile) {
  testsupport::TempFolder program;
  // Neither folder has a settings file yet, and the program's path is returned all the same, as
  // the place to create one.
  EXPECT_EQ(ChooseSettingsFile(folder.Path(), program.Path()), program / "VarnelWin.ini");
  std::ofstream(folder / "varnelwin.INI") << "";
  // The name is matched without regard to case, and the path comes back as spelled on disk, which
  // matters where file names are case-sensitive.
  EXPECT_EQ(ChooseSettingsFile(folder.Path(), program.Path()), folder / "varnelwin.INI");
}

}  // namespace
}  // namespace vn

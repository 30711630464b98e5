/*
 * Drives the settings form through its methods: a settings file is written, the form is shown over
 * it, its controls are read or changed, and OK or Cancel is called. The outcome is then checked in
 * the INI file, read back into a fresh TVnOption, and for the snapshot hint also in the running
 * game's GraphicControl. Two files take part, one in the game folder and one in the program
 * folder, and DefaultChecked decides which of them OK writes. FormShow loads the controls from the
 * file, so a test prepares its file first and then calls Show.
 */
#include "player/settings/config.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "player/game/game_fixture.h"
#include "player/input/inputcontrol.h"
#include "player/platform/gamefile.h"
#include "player/platform/sjis.h"
#include "player/settings/option.h"
#include "player/settings/shortcut.h"

namespace vn::testing {
namespace {

class ConfigTest : public GameTest {
 protected:
  // The game is opened first because the callback given to FormShow applies options to it.
  // Removing the program's file makes each test start from the defaults unless it writes settings
  // itself.
  void SetUp() override {
    game->OpenGame(folder.Path());
    ASSERT_TRUE(errors.empty());
    std::remove(programIni().c_str());
  }
  // JoystickButtonNames outlives the fixture, so names set by one test would give the next one a
  // joystick.
  void TearDown() override { JoystickButtonNames.clear(); }

  std::string gameIni() const { return folder / kSettingsFileName; }
  std::string programIni() const { return program / kSettingsFileName; }

  // A form over a font list of two families and a music library of `version`.
  std::unique_ptr<TConfigForm> Show(unsigned version = 75) {
    // Each family pairs its Shift_JIS name with the UTF-8 one. The order matters to FontBoxes,
    // which expects index 0 for the first family and 1 for Courier.
    auto form = std::make_unique<TConfigForm>(
        std::vector<FontFamilyName>{{Sjis("ＩＰＡゴシック"), "ＩＰＡゴシック"}, {"Courier", "Courier"}}, version);
    form->FormShow(folder.Path(), program.Path(), [this] { game->ApplyOptions(); });
    return form;
  }
  // Loads into a new record, so a setting the file lacks reads as its default and nothing carries
  // over from an earlier read.
  static TVnOption Read(const std::string& path) {
    TVnOption o;
    o.LoadFromIni(path);
    return o;
  }
};

TEST_F(ConfigTest, TheDefaultBoxDecidesWhichFileIsWritten) {
  TVnOption own;
  own.HintOption = false;
  // Without a file of its own the game shows the program's settings, and OK
  // writes there.
  auto form = Show();
  // The box starts ticked because the game folder holds no settings file.
  EXPECT_TRUE(form->DefaultChecked);
  form->SnapshotHint = true;
  form->OkButtonClick();
  EXPECT_FALSE(IsRegularFile(gameIni()));
  EXPECT_TRUE(Read(programIni()).SnapshotHintOption);
  EXPECT_TRUE(GraphicControl->SnapshotWithHint);  // applied

  // Unchecked, OK makes the game folder's own file.
  form = Show();
  form->DefaultChecked = false;
  form->Hint = false;
  form->OkButtonClick();
  // The two files now differ: the game's has the hint off, while the program's still has the
  // default written by the first OK.
  EXPECT_FALSE(Read(gameIni()).HintOption);
  EXPECT_TRUE(Read(programIni()).HintOption);

  // Checked again, the game's own file goes and the program's takes the settings.
  form = Show();
  // The game's own file exists now, so the form reads that one and unticks the box.
  EXPECT_FALSE(form->DefaultChecked);
  EXPECT_FALSE(form->Hint);
  form->DefaultChecked = true;
  form->SnapshotHint = false;
  form->OkButtonClick();
  // OK deletes the game's file and carries the hint that was switched off there into the program's
  // file.
  EXPECT_FALSE(IsRegularFile(gameIni()));
  EXPECT_FALSE(Read(programIni()).HintOption);
  EXPECT_FALSE(GraphicControl->SnapshotWithHint);
}

TEST_F(ConfigTest, EachCheckBoxShowsAndWritesItsOwnSetting) {
  // Pairs a control with the setting it stands for through member pointers, so one loop can check
  // every pair. The name only labels failures.
  struct Box {
    const char* name;
    bool TConfigForm::*box;
    bool TVnOption::*setting;
  };
  const Box boxes[] = {
      {"hint", &TConfigForm::Hint, &TVnOption::HintOption},
      {"scroll", &TConfigForm::Scroll, &TVnOption::ScrollEventsOption},
      {"vehicle command", &TConfigForm::CommandMode, &TVnOption::VehicleCommandOption},
      {"inn", &TConfigForm::Inn, &TVnOption::InnCureOption},
      {"auto battle", &TConfigForm::AutoBattle, &TVnOption::ContinueAutoBattleOption},
      {"turn events", &TConfigForm::TurnEvents, &TVnOption::TurnEventsOption},
      {"skip battles", &TConfigForm::SkipBattles, &TVnOption::SkipBattlesOption},
      {"leftover images", &TConfigForm::Garbage, &TVnOption::LeftoverImagesOption},
      {"magic effect", &TConfigForm::Effect, &TVnOption::NoMagicScreenEffectOption},
      {"counter", &TConfigForm::Counter, &TVnOption::CounterWhenDisabledOption},
      {"discard", &TConfigForm::Discard, &TVnOption::DiscardUnsellableOption},
  };
  const TVnOption defaults;
  // Each round flips one setting and compares all eleven pairs, so a box wired to another box's
  // setting fails too, and not just one that is ignored.
  for (const Box& flipped : boxes) {
    // The file differs from the defaults in this setting alone.
    TVnOption o;
    // Flipping relative to the default works for both kinds: the hint is on by default and goes
    // off, the inn setting is off and goes on.
    o.*flipped.setting = !(defaults.*flipped.setting);
    o.SaveToIni(gameIni());
    auto form = Show();
    for (const Box& b : boxes) EXPECT_EQ(*form.*b.box, o.*b.setting) << flipped.name << " flipped; " << b.name;
    // Unticked again, it is written back alone.
    *form.*flipped.box = defaults.*flipped.setting;
    // The game's own file exists here, so the box for the program's settings is unticked and OK
    // writes back to the same file.
    form->OkButtonClick();
    const TVnOption written = Read(gameIni());
    for (const Box& b : boxes) EXPECT_EQ(written.*b.setting, defaults.*b.setting) << flipped.name << " flipped; " << b.name;
  }
}

TEST_F(ConfigTest, ValuesOutOfRangeAreShownAndWrittenWithinIt) {
  // The first four numbers go into the file; the rest are what the form shows and what OK writes.
  // The frame rate needs two, since the form holds a list index: 0, 1 and 2 are written as 0, 30
  // and 60.
  struct Case {
    int speed, rate, wait, volume;
    int shownSpeed, shownRate, writtenRate, shownWait, shownVolume;
  };
  // In the first case speed 300 becomes 240, wait 2000 becomes 1000 and volume 150 becomes 100.
  // Rate 45 is within range but not in the list, so it shows as index 1 and is written as 30.
  for (const Case& c : {Case{300, 45, 2000, 150, 240, 1, 30, 1000, 100}, Case{10, 0, -5, -1, 60, 0, 0, 0, 0},
                        Case{90, 120, 300, 40, 90, 2, 60, 300, 40}}) {
    TVnOption o;
    o.MoveSpeedOption = c.speed;
    o.FrameRateOption = c.rate;
    o.OneSecondOption = c.wait;
    o.BgmVolume = c.volume;
    o.SaveToIni(gameIni());
    auto form = Show();
    EXPECT_EQ(form->Speed.position, c.shownSpeed);
    EXPECT_EQ(form->FrameRateIndex, c.shownRate);
    EXPECT_EQ(form->Wait.position, c.shownWait);
    EXPECT_EQ(form->Bgm.position, c.shownVolume);
    form->OkButtonClick();
    const TVnOption written = Read(gameIni());
    EXPECT_EQ(written.MoveSpeedOption, c.shownSpeed);
    EXPECT_EQ(written.FrameRateOption, c.writtenRate);
    EXPECT_EQ(written.OneSecondOption, c.shownWait);
    EXPECT_EQ(written.BgmVolume, c.shownVolume);
  }
}

TEST_F(ConfigTest, FontBoxes) {
  // `separate` is whether the half-width font counts as one of its own. A difference in boldness
  // alone is enough, as in the second case. An index of -1 means the family is not in the list.
  struct Case {
    std::string full, half;
    bool fullBold, halfBold;
    bool separate;
    int fullIndex, halfIndex;
  };
  const std::string ipa = Sjis("ＩＰＡゴシック");
  for (const Case& c : {Case{ipa, ipa, true, true, false, 0, 0}, Case{ipa, ipa, true, false, true, 0, 0},
                        Case{ipa, "Courier", false, false, true, 0, 1},
                        Case{Sjis("ＭＳ ゴシック"), Sjis("ＭＳ ゴシック"), true, true, false, -1, -1}}) {
    TVnOption o;
    o.FontName = c.full;
    o.HalfFontName = c.half;
    o.FontBold = c.fullBold;
    o.HalfFontBold = c.halfBold;
    o.SaveToIni(gameIni());
    auto form = Show();
    EXPECT_EQ(form->EnableAscii, c.separate);
    EXPECT_EQ(form->FontBox.index, c.fullIndex);
    EXPECT_EQ(form->AsciiBox.index, c.halfIndex);
    // A family the list lacks stays as typed text and is written back.
    form->OkButtonClick();
    // Comparing whole records also catches a field unrelated to fonts that changes on the way
    // through the form.
    EXPECT_EQ(Read(gameIni()), o);
  }
  // Unchecking the box gives the half-width text the full-width font.
  auto form = Show();
  // The file left by the last case has the same font for both widths, so EnableAscii is off and
  // Collect passes over what is put in the half-width controls.
  form->SetFontText(form->AsciiBox, "Courier");
  form->AsciiBold = false;
  EXPECT_EQ(form->Collect().HalfFontName, Sjis("ＭＳ ゴシック"));
  // The half-width controls kept their values while the box was off, so ticking it brings Courier
  // and its boldness into the result.
  form->EnableAscii = true;
  EXPECT_EQ(form->Collect().HalfFontName, "Courier");
  EXPECT_FALSE(form->Collect().HalfFontBold);
}

TEST_F(ConfigTest, PresetsChangeTheControlsOnly) {
  TVnOption o;
  // Moves many settings away from both presets, so that a control the preset fails to set shows up
  // in the comparison below.
  o.FontName = o.HalfFontName = "Courier";
  o.FontBold = o.HalfFontBold = false;
  o.MoveSpeedOption = 200;
  o.BgmVolume = o.SoundVolume = 30;
  o.HintOption = o.ScrollEventsOption = false;
  o.InnCureOption = o.SkipBattlesOption = o.SnapshotHintOption = true;
  o.LeftoverImagesOption = false;
  o.SaveToIni(gameIni());

  for (const bool varnel7 : {true, false}) {
    SCOPED_TRACE(varnel7);
    auto form = Show();
    // The title belongs to the shortcut and not to the settings, so a preset has to leave it
    // alone.
    form->Title = "kept";
    varnel7 ? form->Varnel7ButtonClick() : form->DefaultButtonClick();
    EXPECT_EQ(Read(gameIni()), o);  // nothing written before OK
    EXPECT_EQ(form->Title, "kept");
    EXPECT_EQ(form->Bgm.position, 100);
    EXPECT_EQ(form->Sound.position, 100);

    TVnOption expected;  // the defaults, but for what the Varnel7 preset sets otherwise
    // Presets do not touch the joystick map, so the expected record takes whatever the form holds.
    expected.JoystickButtons = form->Collect().JoystickButtons;
    if (varnel7) {
      expected.FrameRateOption = 60;
      expected.HintOption = false;
      expected.ScrollEventsOption = false;
      expected.DiscardUnsellableOption = true;
    }
    EXPECT_EQ(form->Collect(), expected);
    // Cancel leaves the file as it was, so the second round starts from the same settings as the
    // first.
    form->CancelButtonClick();
  }
}

TEST_F(ConfigTest, CancelWritesAndAppliesNothing) {
  auto form = Show();
  // With the box unticked a stray write would land in the game folder, with it ticked in the
  // program folder; both are checked below.
  form->DefaultChecked = false;
  form->SnapshotHint = true;
  form->Varnel7ButtonClick();
  form->BGMScrollBarChange(20);
  form->CancelButtonClick();
  EXPECT_FALSE(IsRegularFile(gameIni()));
  EXPECT_FALSE(IsRegularFile(programIni()));
  EXPECT_FALSE(GraphicControl->SnapshotWithHint);
  // The next showing starts again from the file.
  form->FormShow(folder.Path(), program.Path(), [this] { game->ApplyOptions(); });
  // The same form object is shown again, so this proves that FormShow reloads the controls instead
  // of keeping the cancelled changes.
  EXPECT_FALSE(form->SnapshotHint);
  EXPECT_TRUE(form->DefaultChecked);
}

TEST_F(ConfigTest, WithoutTheMusicLibraryTheSoundSettingsStayAsRead) {
  TVnOption o;
  o.BgmOption = false;
  o.SoundVolume = 35;
  o.SaveToIni(gameIni());
  auto form = Show(0);
  // Version 0 stands for a missing music library, which switches the sound controls off.
  EXPECT_FALSE(form->SoundGroupEnabled);
  EXPECT_EQ(form->VersionText, "なし");
  form->Varnel7ButtonClick();  // moves the bars, as the disabled controls would show
  form->OkButtonClick();
  const TVnOption written = Read(gameIni());
  // The preset moved the volume bars to 100, yet the file keeps 35 and the music stays off,
  // because OK ignores disabled sound controls.
  EXPECT_FALSE(written.BgmOption);
  EXPECT_EQ(written.SoundVolume, 35);
}

TEST_F(ConfigTest, MusicVersionText) {
  EXPECT_EQ(MusicVersionText(75), "Ver. 0.75");
  // The part after the dot gets no leading zero: 105 is 1 and 5, hence "1.5" and not "1.05".
  EXPECT_EQ(MusicVersionText(105), "Ver. 1.5");
  EXPECT_EQ(MusicVersionText(60), "Ver. 0.60");
  EXPECT_EQ(MusicVersionText(0), "なし");
}

TEST_F(ConfigTest, JoystickBoxes) {
  // Without a joystick the boxes are off and the map stays the current one.
  auto form = Show();
  EXPECT_FALSE(form->HasJoystick);
  // A default record copies the current input map, which is what OK has to write when there are no
  // boxes to read.
  const auto map = TVnOption().JoystickButtons;
  form->OkButtonClick();
  EXPECT_EQ(Read(programIni()).JoystickButtons, map);

  JoystickButtonNames = {"A", "B", "Start"};
  TVnOption o;
  // List item 0 is "none", so a button shows at its number plus one: 2 gives index 3, -1 gives 0.
  // Button 9 is beyond the three names and gives -1, no selection.
  o.JoystickButtons = {2, -1, 0, 9, 1};
  o.SaveToIni(gameIni());
  form = Show();
  EXPECT_TRUE(form->HasJoystick);
  EXPECT_EQ(form->JoystickItems, (std::vector<std::string>{"なし", "A", "B", "Start"}));
  EXPECT_EQ(form->JoystickIndex, (std::array<int, 5>{3, 0, 1, -1, 2}));  // button 9 does not exist
  form->JoystickIndex[1] = 2;
  form->OkButtonClick();
  // Index 2 chosen above is written as button 1, and the box with no selection is written as -1,
  // so the 9 is not kept.
  EXPECT_EQ(Read(gameIni()).JoystickButtons, (std::array<std::int32_t, 5>{2, 1, 0, -1, 1}));
}

TEST_F(ConfigTest, ShortcutFromTheFolderName) {
  // Stands in for the desktop. It is declared before the form, whose DesktopFolder function refers
  // to it, and so outlives it.
  testsupport::TempFolder desktop;
  auto form = Show();
  form->DesktopFolder = [&desktop] { return desktop.Path(); };
  form->ExecutableFolder = "/opt/varnelwin/";
  std::string name = folder.Path();
  // The path ends in a slash, which has to go before the last component can be cut out:
  // "/tmp/abc/" gives "abc".
  name.pop_back();
  name = name.substr(name.rfind('/') + 1);
  EXPECT_EQ(form->Title, name);
  EXPECT_TRUE(form->ShortCutEnabled());
  // The hot key is a key code with the modifier bits added to it.
  form->HotKey = 'F' | kHotKeyCtrl | kHotKeyAlt;
  EXPECT_EQ(form->ShortCutButtonClick(), desktop / (name + ".desktop"));
  std::ifstream in(desktop / (name + ".desktop"));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, ShortcutText(name, folder.Path(), "/opt/varnelwin/", form->HotKey));
  // The title becomes the shortcut's file name, so an empty one disables the button.
  form->Title.clear();
  EXPECT_FALSE(form->ShortCutEnabled());
}

TEST_F(ConfigTest, WithoutAnOpenGameOnlyTheProgramFileIsUsed) {
  auto form = Show();
  // An empty game folder means no game is open. Unticking the box then has no effect on the
  // target, since there is no game folder to write to.
  form->FormShow("", program.Path(), [] {});
  EXPECT_TRUE(form->DefaultChecked);
  form->DefaultChecked = false;
  EXPECT_EQ(form->TargetFile(), programIni());
}

}  // namespace
}  // namespace vn::testing

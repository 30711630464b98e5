/*
 * Makes the game's windows on a bare window list and a canvas that records its calls, with no
 * tasks running, and checks their lines, their choices and what they draw. Windows() gives the
 * current owner, here the one the fixture holds; the list counts only windows that are shown. The
 * list asks the fixture for the display mode, so a test sets displayMode before showing a window
 * that depends on it. Gold and EnemyGroup are globals, which have to be put back after use.
 */
#include "player/game/gamewindows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "player/game/menu/windowcontrol.h"
#include "player/game/menu/windowtestcanvas.h"
#include "player/game/records/enemy.h"
#include "player/game/records/party.h"
#include "player/platform/sjis.h"

namespace vn {
namespace {

using Texts = std::vector<std::string>;
using testing::WindowTestCanvas;

// Windows hold their lines in Shift_JIS; converted, they compare with the UTF-8 literals of the
// tests.
Texts Utf8(const std::vector<std::string>& sjis) {
  Texts out;
  for (const auto& s : sjis) out.push_back(SjisToUtf8(s));
  return out;
}

class GameWindowsTest : public ::testing::Test {
 protected:
  // Gold outlives the fixture, so an amount set by one test would still be there in the next.
  ~GameWindowsTest() override { Gold = 0; }

  // The order of these members matters: they are destroyed from the last to the first, so the
  // windows go while their list still stands, and the list before its canvas.
  WindowTestCanvas canvas;
  TVnDisplayMode displayMode = kDisplayMap;
  TVnWindowControl list{canvas, [this] { return displayMode; }};
  // Optional, so that a test can destroy the owner early and make another on the same list.
  std::optional<TVnGameWindows> windows{std::in_place, list};
};

// The windows in the order they are made.
std::vector<TVnWindow*> InOrderOfMaking(TVnGameWindows& w) {
  // The deletion test reverses this list, so a window in the wrong place here fails it, and the
  // order of one left out goes unchecked.
  return {&w.MessageWindow,         &w.YesNoWindow,       &w.CommandMenuWindow, &w.CommandConditionWindow,
          &w.GoldWindow,            &w.SystemWindow,      &w.SaveDataWindow,    &w.TitleSelectWindow,
          &w.StatusWindow,          &w.ItemWindow,        &w.ShopMenuWindow,    &w.ShopBuyWindow,
          &w.MagicWindow,           &w.HintWindow,        &w.NoMagicWindow,     &w.EquipMenuWindow,
          &w.EquipPlayerWindow,     &w.EquipStatusWindow, &w.RemoveWindow,      &w.EnemySelectWindow,
          &w.BattleConditionWindow, &w.BattleMenuWindow,  &w.ItemMenuWindow,    &w.DiscardWindow,
          &w.DiscardYesNoWindow,    &w.BattleNoMagicWindow};
}

TEST_F(GameWindowsTest, MadeHiddenAndDeletedLastMadeFirst) {
  EXPECT_TRUE(list.Windows().empty());
  const std::vector<TVnWindow*> made = InOrderOfMaking(Windows());
  std::vector<std::size_t> hidden;
  for (std::size_t i = 0; i < made.size(); ++i) {
    // A shown window reports being hidden when it is destroyed, and that is how the order of
    // deleting is recorded.
    made[i]->OnHide = [&hidden, i](TVnWindow&) { hidden.push_back(i); };
  }
  // The odd ones shown first, so that neither the order of showing nor its
  // reverse is the order of deleting.
  for (std::size_t first : {1u, 0u}) {
    // With 26 windows this shows 1, 3, … 25 and then 0, 2, … 24.
    for (std::size_t i = first; i < made.size(); i += 2) made[i]->SetVisible(true);
  }
  windows.reset();
  std::vector<std::size_t> lastMadeFirst;
  for (std::size_t i = made.size(); i-- > 0;) lastMadeFirst.push_back(i);
  EXPECT_EQ(hidden, lastMadeFirst);
  EXPECT_TRUE(list.Windows().empty());
  EXPECT_FALSE(WindowsExist());

  // A new owner makes them afresh and is the current one.
  windows.emplace(list);
  EXPECT_EQ(&Windows(), &*windows);
  EXPECT_TRUE(list.Windows().empty());
}

// The tasks of these windows act on the cursor's line: the lines must stand
// in the order the tasks count them.
TEST_F(GameWindowsTest, ChoiceWindowsListTheirEntriesInTheOrderTheirTasksCount) {
  TVnGameWindows& w = Windows();
  const std::pair<const TVnSelectWindow*, Texts> cases[] = {
      {&w.YesNoWindow, {"はい", "いいえ"}},
      {&w.DiscardYesNoWindow, {"はい", "いいえ"}},
      {&w.SystemWindow, {"ゲームを保存する", "ゲームを読み込む", "終了する"}},
      {&w.TitleSelectWindow, {"最初から始める", "ゲームを読み込む"}},
      {&w.ShopMenuWindow, {"品物を買う", "持物を売る"}},
      {&w.EquipMenuWindow, {"装備する", "装備をはずす"}},
      {&w.ItemMenuWindow, {"使う", "捨てる", "整頓"}},
      {&w.BattleMenuWindow, {"戦う", "魔法", "アイテム", "逃げる", "自動戦闘"}},
  };
  for (const auto& [window, lines] : cases) EXPECT_EQ(Utf8(window->Lines), lines);
}

TEST_F(GameWindowsTest, MessageWindowLines) {
  TVnMessageWindow& m = Windows().MessageWindow;
  // No line at all is not the same as an empty line: the length is 50 and the index -1 here, but 0
  // and 1 after NewLine below.
  EXPECT_EQ(m.LastLineLength(), 50);
  EXPECT_EQ(m.LastLineIndex(), -1);
  m.AppendText("a");
  EXPECT_EQ(m.Lines, Texts{"a"});
  EXPECT_EQ(m.LastLineLength(), 1);
  m.NewLine();
  EXPECT_EQ(m.LastLineLength(), 0);
  EXPECT_EQ(m.LastLineIndex(), 1);
  m.AppendText(Sjis("あ"));
  m.AppendText("b");
  // The length counts bytes, not characters: two for あ in Shift_JIS and one for b.
  EXPECT_EQ(m.LastLineLength(), 3);
  EXPECT_EQ(Utf8(m.Lines), (Texts{"a", "あb"}));
}

TEST_F(GameWindowsTest, SystemWindowMonitorEntry) {
  TVnSystemWindow& s = Windows().SystemWindow;
  EXPECT_FALSE(s.HasMonitor);
  s.SetMonitorEntry(true);
  // Asking twice must not add the entry twice.
  s.SetMonitorEntry(true);
  EXPECT_EQ(Utf8(s.Lines), (Texts{"ゲームを保存する", "ゲームを読み込む", "終了する", "ゲーム進行モニタ"}));
  s.SetMonitorEntry(false);
  EXPECT_EQ(s.Lines.size(), 3u);
}

TEST_F(GameWindowsTest, SaveSlotsStandByDisplayModeAndCountByPage) {
  TVnSaveDataWindow& s = Windows().SaveDataWindow;
  for (auto [mode, area] : {std::pair{kDisplayTitleMenu, CellRect{32, 24, 50, 42}}, std::pair{kDisplayCommandMenu, CellRect{14, 18, 32, 36}}}) {
    displayMode = mode;
    // Moved off the first slot so that the 0 found below must come from showing the window.
    s.Cursor = 3;
    s.SetVisible(true);
    EXPECT_EQ(s.Area, area) << mode;
    EXPECT_EQ(s.Cursor, 0);
    s.SetVisible(false);
  }
  s.SetPage(1);
  EXPECT_EQ(Utf8(s.Lines), (Texts{"ＤＡＴＡ５", "ＤＡＴＡ６", "ＤＡＴＡ７", "ＤＡＴＡ８"}));
  s.Cursor = 2;
  // Slot numbers count from 1, four to a page: page 1 with the cursor on 2 is 1 * 4 + 2 + 1 = 7,
  // and the same line on page 0 is 3.
  EXPECT_EQ(s.SlotNumber(), 7);
  s.SetPage(2);  // no such page
  EXPECT_EQ(s.Page, 1);
  s.SetPage(0);
  EXPECT_EQ(s.SlotNumber(), 3);
}

TEST_F(GameWindowsTest, HintWindowPrompts) {
  TVnHintWindow& h = Windows().HintWindow;
  h.SetHint(5);
  EXPECT_EQ(Utf8(h.Lines), (Texts{"※先頭の主人公キャラを", "　選択してください"}));
  h.Lines = {"kept"};
  h.SetHint(5);  // the prompt shown already: the lines stay
  EXPECT_EQ(h.Lines, Texts{"kept"});
  h.SetHint(9);
  EXPECT_EQ(Utf8(h.Lines), Texts{"※だれに使いますか？"});
  // A number beyond the prompts leaves the last one standing, unlike 0, which is a valid number
  // and empties the window.
  for (std::int8_t outside : {std::int8_t{10}, std::int8_t{-1}}) {
    h.SetHint(outside);
    EXPECT_EQ(h.HintIndex, 9) << int{outside};
    EXPECT_EQ(Utf8(h.Lines), Texts{"※だれに使いますか？"});
  }
  h.SetHint(0);
  EXPECT_TRUE(h.Lines.empty());
}

TEST_F(GameWindowsTest, GoldWindowShowsTheGoldInSixteenBytes) {
  // The digits are full-width, two bytes each in Shift_JIS: 1234 takes 8 bytes after 8 spaces and
  // 0 takes 2 after 14, so the last digit stays in place.
  for (auto [gold, text] : {std::pair{0, "Ｇ／              ０"}, std::pair{1234, "Ｇ／        １２３４"}}) {
    Gold = gold;
    canvas.calls.clear();
    Windows().GoldWindow.Draw();
    EXPECT_EQ(canvas.Only("text"), Texts{std::string("text 432,336 0 ") + text});
  }
}

TEST_F(GameWindowsTest, BattleWindows) {
  TVnBattleStartWindow banner(list);
  banner.SetArea(16, 17, 64, 32);
  banner.Draw();
  EXPECT_EQ(canvas.Only("text"), Texts{"text 144,160 0 敵と遭遇した！"});

  canvas.calls.clear();
  Windows().BattleConditionWindow.CursorVisible = true;
  Windows().BattleConditionWindow.Cursor = 2;
  Windows().BattleConditionWindow.Draw();
  EXPECT_EQ(canvas.calls, (Texts{"hpmaxmp", "arrow 344,312"}));

  // The enemy choice lists the living enemies that are not hidden.
  TVnEnemyGroup group(-1, true);
  // One enemy for each case: b has no HP and c is hidden though alive, which leaves a and d.
  for (auto [name, hp, hidden] : {std::tuple{"a", 5, false}, std::tuple{"b", 0, false},
                                  std::tuple{"c", 3, true}, std::tuple{"d", 1, false}}) {
    auto e = std::make_unique<TVnEnemy>();
    e->Name = name;
    e->HP = hp;
    e->Hidden = hidden;
    group.Enemies.push_back(std::move(e));
  }
  Windows().EnemySelectWindow.Refresh();
  EXPECT_TRUE(Windows().EnemySelectWindow.Lines.empty());  // outside a battle
  EnemyGroup = &group;
  Windows().EnemySelectWindow.Refresh();
  // The group is a local of this test, so the global must not go on pointing to it.
  EnemyGroup = nullptr;
  EXPECT_EQ(Windows().EnemySelectWindow.Lines, (Texts{"a", "d"}));
  ASSERT_EQ(Windows().EnemySelectWindow.Enemies.size(), 2u);
  EXPECT_EQ(Windows().EnemySelectWindow.Enemies[1], group.Enemies[3].get());
}

}  // namespace
}  // namespace vn

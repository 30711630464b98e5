#include "player/game/gamewindows.h"

#include <gtest/gtest.h>

#include <functional>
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

Texts Utf8(const std::vector<std::string>& sjis) {
  Texts out;
  for (const auto& s : sjis) out.push_back(SjisToUtf8(s));
  return out;
}

class GameWindowsTest : public ::testing::Test {
 protected:
  ~GameWindowsTest() override { Gold = 0; }

  WindowTestCanvas canvas;
  TVnDisplayMode displayMode = kDisplayMap;
  TVnWindowControl list{canvas, [this] { return displayMode; }};
  std::optional<TVnGameWindows> windows{std::in_place, list};
};

TEST_F(GameWindowsTest, FixedWindowsHaveTheirPlacesLinesAndSettings) {
  struct Case {
    const char* name;
    std::function<TVnTextWindow*()> window;
    CellRect area;
    Texts lines;
    int marginX;
    bool keepCursor;
  } cases[] = {
      {"message", [] { return &Windows().MessageWindow; }, {}, {}, 4, false},
      {"yes/no", [] { return &Windows().YesNoWindow; }, {34, 21, 48, 33}, {"はい", "いいえ"}, 4, false},
      {"command",
       [] { return &Windows().CommandMenuWindow; },
       {4, 3, 20, 27},
       {"アイテム", "魔法", "装備", "ステータス", "並び替え", "システム"},
       4,
       true},
      {"party", [] { return &Windows().CommandConditionWindow; }, {22, 9, 76, 27}, {"", "", "", ""}, 7, false},
      {"gold", [] { return &Windows().GoldWindow; }, {52, 39, 76, 45}, {}, 2, false},
      {"system",
       [] { return &Windows().SystemWindow; },
       {8, 15, 30, 30},
       {"ゲームを保存する", "ゲームを読み込む", "終了する"},
       4,
       false},
      {"save", [] { return &Windows().SaveDataWindow; }, {}, {"ＤＡＴＡ１", "ＤＡＴＡ２", "ＤＡＴＡ３", "ＤＡＴＡ４"}, 4, false},
      {"title", [] { return &Windows().TitleSelectWindow; }, {28, 15, 52, 27}, {"最初から始める", "ゲームを読み込む"}, 4, true},
      {"shop", [] { return &Windows().ShopMenuWindow; }, {22, 21, 40, 33}, {"品物を買う", "持物を売る"}, 4, false},
      {"buy", [] { return &Windows().ShopBuyWindow; }, {28, 21, 56, 39}, {}, 4, false},
      {"hint", [] { return &Windows().HintWindow; }, {50, 3, 78, 12}, {}, 2, false},
      {"no magic", [] { return &Windows().NoMagicWindow; }, {30, 21, 52, 30}, {"魔法は使えません"}, 3, false},
      {"equip", [] { return &Windows().EquipMenuWindow; }, {10, 6, 28, 18}, {"装備する", "装備をはずす"}, 4, false},
      {"members", [] { return &Windows().EquipPlayerWindow; }, {38, 3, 78, 21}, {"", "", "", ""}, 4, false},
      {"remove", [] { return &Windows().RemoveWindow; }, {40, 24, 68, 45}, {}, 4, false},
      {"enemies", [] { return &Windows().EnemySelectWindow; }, {20, 30, 42, 48}, {}, 3, false},
      {"battle party", [] { return &Windows().BattleConditionWindow; }, {42, 30, 80, 48}, {"", "", "", ""}, 3, false},
      {"battle menu",
       [] { return &Windows().BattleMenuWindow; },
       {0, 30, 20, 48},
       {"戦う", "魔法", "アイテム", "逃げる", "自動戦闘"},
       4,
       false},
      {"item menu", [] { return &Windows().ItemMenuWindow; }, {22, 9, 34, 24}, {"使う", "捨てる", "整頓"}, 4, false},
      {"discard", [] { return &Windows().DiscardWindow; }, {30, 9, 58, 18}, {"※捨てていいですか？"}, 2, false},
      {"discard yes/no", [] { return &Windows().DiscardYesNoWindow; }, {34, 15, 48, 27}, {"はい", "いいえ"}, 4, false},
      {"battle no magic", [] { return &Windows().BattleNoMagicWindow; }, {42, 30, 80, 48}, {"", "魔法は使えません"}, 7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TVnTextWindow* w = c.window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Area, c.area);
    EXPECT_EQ(Utf8(w->Lines), c.lines);
    EXPECT_EQ(w->MarginX, c.marginX);
    EXPECT_EQ(w->MarginY, 3);
    EXPECT_FALSE(w->Visible());
    if (auto* s = dynamic_cast<TVnSelectWindow*>(w)) {
      EXPECT_EQ(s->KeepCursor, c.keepCursor);
      EXPECT_TRUE(s->Cancelable);
      const bool hiddenCursor = w == &Windows().EnemySelectWindow || w == &Windows().BattleConditionWindow;
      EXPECT_EQ(s->CursorVisible, !hiddenCursor);
    }
  }
  // The draw and page windows.
  EXPECT_EQ(Windows().StatusWindow.Area, (CellRect{30, 0, 80, 48}));
  EXPECT_EQ(Windows().StatusWindow.MarginX, 0);
  EXPECT_EQ(Windows().EquipStatusWindow.Area, (CellRect{30, 18, 78, 48}));
  EXPECT_EQ(Windows().EquipStatusWindow.MarginX, 0);
  EXPECT_EQ(Windows().ItemWindow.Entries.size(), 50u);
  EXPECT_EQ(Windows().MagicWindow.Entries.size(), 32u);
  EXPECT_EQ(Windows().EquipPlayerWindow.EquipItem, 128);
  EXPECT_TRUE(list.Windows().empty());
}

TEST_F(GameWindowsTest, FreedInReverseOrderLeavingTheListEmpty) {
  Texts hidden;
  const std::pair<TVnWindow*, const char*> shown[] = {
      {&Windows().BattleNoMagicWindow, "26"}, {&Windows().MessageWindow, "1"}, {&Windows().ItemWindow, "10"}, {&Windows().YesNoWindow, "2"}};
  for (auto [window, name] : shown) {
    window->OnHide = [&hidden, name = std::string(name)](TVnWindow&) { hidden.push_back(name); };
    window->SetVisible(true);
  }
  windows.reset();
  EXPECT_EQ(hidden, (Texts{"26", "10", "2", "1"}));
  EXPECT_TRUE(list.Windows().empty());
  EXPECT_FALSE(WindowsExist());

  // Made again, the windows start afresh.
  windows.emplace(list);
  EXPECT_TRUE(WindowsExist());
  EXPECT_TRUE(list.Windows().empty());
}

TEST_F(GameWindowsTest, MessageWindowLines) {
  TVnMessageWindow& m = Windows().MessageWindow;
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
  EXPECT_EQ(m.LastLineLength(), 3);
  EXPECT_EQ(Utf8(m.Lines), (Texts{"a", "あb"}));
}

TEST_F(GameWindowsTest, SystemWindowMonitorEntry) {
  TVnSystemWindow& s = Windows().SystemWindow;
  EXPECT_FALSE(s.HasMonitor);
  s.SetMonitorEntry(true);
  s.SetMonitorEntry(true);
  EXPECT_EQ(Utf8(s.Lines), (Texts{"ゲームを保存する", "ゲームを読み込む", "終了する", "ゲーム進行モニタ"}));
  s.SetMonitorEntry(false);
  EXPECT_EQ(s.Lines.size(), 3u);
}

TEST_F(GameWindowsTest, SaveSlotsStandByDisplayModeAndCountByPage) {
  TVnSaveDataWindow& s = Windows().SaveDataWindow;
  for (auto [mode, area] : {std::pair{kDisplayTitleMenu, CellRect{32, 24, 50, 42}}, std::pair{kDisplayCommandMenu, CellRect{14, 18, 32, 36}}}) {
    displayMode = mode;
    s.Cursor = 3;
    s.SetVisible(true);
    EXPECT_EQ(s.Area, area) << mode;
    EXPECT_EQ(s.Cursor, 0);
    s.SetVisible(false);
  }
  s.SetPage(1);
  EXPECT_EQ(Utf8(s.Lines), (Texts{"ＤＡＴＡ５", "ＤＡＴＡ６", "ＤＡＴＡ７", "ＤＡＴＡ８"}));
  s.Cursor = 2;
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
  h.SetHint(10);
  EXPECT_EQ(h.HintIndex, 9);
  h.SetHint(0);
  EXPECT_TRUE(h.Lines.empty());
}

TEST_F(GameWindowsTest, GoldWindowShowsTheGoldInSixteenBytes) {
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
  EnemyGroup = nullptr;
  EXPECT_EQ(Windows().EnemySelectWindow.Lines, (Texts{"a", "d"}));
  ASSERT_EQ(Windows().EnemySelectWindow.Enemies.size(), 2u);
  EXPECT_EQ(Windows().EnemySelectWindow.Enemies[1], group.Enemies[3].get());
}

}  // namespace
}  // namespace vn

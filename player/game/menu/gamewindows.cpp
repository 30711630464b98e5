/*
 * Sets up the windows whose texts are fixed or simple. Most constructors give the window its area
 * in cells and turn a UTF-8 literal into Shift-JIS lines, one entry per line feed. The setters for
 * the monitor entry, the save page and the prompt first compare with the value in force, so asking
 * again for what is shown leaves the text alone. The message window starts without lines and grows
 * as the message task adds to it.
 */
#include "player/game/menu/gamewindows.h"

#include "player/common/helpers.h"
#include "player/game/menu/commandtask.h"
#include "player/game/menu/windowcontrol.h"
#include "player/game/records/party.h"
#include "player/platform/sjis.h"

namespace vn {

namespace {

// The message task starts a line before the first text of an empty window:
// its lines hold at most 40 bytes.
constexpr int kNoLineLength = 50;

// The position in this table is the prompt number that callers pass to SetHint, such as 3 for the
// item list and 9 for the choice of a member, so entries must keep their order.
const char* const kPrompts[TVnHintWindow::kPromptCount] = {
    "",
    "※だれが使いますか？",
    "※魔法の選択",
    "※アイテムの選択",
    "※装備品の選択",
    "※先頭の主人公キャラを\n　選択してください",
    "※２番目の主人公キャラを\n　選択してください",
    "※３番目の主人公キャラを\n　選択してください",
    "※４番目の主人公キャラを\n　選択してください",
    "※だれに使いますか？",
};

}  // namespace

TVnMessageWindow::TVnMessageWindow(TVnWindowControl& owner) : TVnTextWindow(owner) { MarginX = 4; }

int TVnMessageWindow::LastLineLength() const {
  // An existing but empty line gives 0, so text that follows NewLine goes onto that line instead
  // of starting another.
  return Lines.empty() ? kNoLineLength : static_cast<int>(Lines.back().size());
}

void TVnMessageWindow::AppendText(std::string_view text) {
  if (Lines.empty()) {
    // There is no last line to add to yet, and back() on an empty list is undefined.
    Lines.emplace_back(text);
  } else {
    Lines.back() += text;
  }
}

TVnYesNoWindow::TVnYesNoWindow(TVnWindowControl& owner) : TVnSelectWindow(owner) {
  SetArea(34, 21, 48, 33);
  SetText(Sjis("はい\nいいえ"));
}

TVnDiscardYesNoWindow::TVnDiscardYesNoWindow(TVnWindowControl& owner) : TVnYesNoWindow(owner) {
  // Replaces the area set by the base constructor: the same size, six cells higher.
  SetArea(34, 15, 48, 27);
}

TVnCommandMenuWindow::TVnCommandMenuWindow(TVnWindowControl& owner) : TVnSelectWindow(owner) {
  KeepCursor = true;
  for (const TVnCommandEntry& entry : CommandMenuEntries()) Lines.push_back(Sjis(entry.Text));
  // As tall as its entries: three cells a line between the margins.
  SetArea(4, 3, 20, 3 + 2 * MarginY + kLineCells * LineCount());
}

TVnGoldWindow::TVnGoldWindow(TVnWindowControl& owner) : TVnTextWindow(owner) { SetArea(52, 39, 76, 45); }

void TVnGoldWindow::Draw() {
  static const std::string label = Sjis("Ｇ／");
  TVnTextWindow::Draw();
  WriteText(0, 0, 0, label + FormatWideNumber(Gold, 16));
}

TVnSystemWindow::TVnSystemWindow(TVnWindowControl& owner) : TVnSelectWindow(owner) {
  SetArea(8, 15, 30, 30);
  // Set against the call that follows: SetMonitorEntry returns early when nothing changes, so with
  // the default false it would leave the menu without entries.
  HasMonitor = true;
  SetMonitorEntry(false);
}

void TVnSystemWindow::SetMonitorEntry(bool on) {
  if (on == HasMonitor) return;
  HasMonitor = on;
  SetText(Sjis(on ? "ゲームを保存する\nゲームを読み込む\n終了する\nゲーム進行モニタ"
                  : "ゲームを保存する\nゲームを読み込む\n終了する"));
}

TVnSaveDataWindow::TVnSaveDataWindow(TVnWindowControl& owner) : TVnSelectWindow(owner) {
  PageTexts = {Sjis("ＤＡＴＡ１\nＤＡＴＡ２\nＤＡＴＡ３\nＤＡＴＡ４"),
               Sjis("ＤＡＴＡ５\nＤＡＴＡ６\nＤＡＴＡ７\nＤＡＴＡ８")};
  // The first page is put in directly, because SetPage(0) would find Page already 0 and do
  // nothing.
  Page = 0;
  SetText(PageTexts[0]);
}

void TVnSaveDataWindow::SetPage(std::uint8_t page) {
  if (page == Page || page >= PageTexts.size()) return;
  Page = page;
  SetText(PageTexts[page]);
}

void TVnSaveDataWindow::DoShow() {
  // Chosen at every show, since one window serves both menus; either place is 18 by 18 cells.
  if (Owner().DisplayMode() == kDisplayTitleMenu) {
    SetArea(32, 24, 50, 42);
  } else {
    SetArea(14, 18, 32, 36);
  }
  TVnSelectWindow::DoShow();
}

TVnTitleSelectWindow::TVnTitleSelectWindow(TVnWindowControl& owner) : TVnSelectWindow(owner) {
  KeepCursor = true;
  SetArea(28, 15, 52, 27);
  SetText(Sjis("最初から始める\nゲームを読み込む"));
}

TVnShopMenuWindow::TVnShopMenuWindow(TVnWindowControl& owner) : TVnSelectWindow(owner) {
  SetArea(22, 21, 40, 33);
  SetText(Sjis("品物を買う\n持物を売る"));
}

TVnShopBuyWindow::TVnShopBuyWindow(TVnWindowControl& owner) : TVnSelectWindow(owner) { SetArea(28, 21, 56, 39); }

TVnHintWindow::TVnHintWindow(TVnWindowControl& owner) : TVnTextWindow(owner) { SetArea(50, 3, 78, 12); }

void TVnHintWindow::SetHint(std::int8_t index) {
  // The range test keeps the index inside the table. HintIndex starts at 0, so SetHint(0) on a new
  // window changes nothing.
  if (index == HintIndex || index < 0 || index >= kPromptCount) return;
  HintIndex = index;
  SetText(Sjis(kPrompts[index]));
}

TVnNoMagicWindow::TVnNoMagicWindow(TVnWindowControl& owner) : TVnTextWindow(owner) {
  MarginX = 3;
  SetArea(30, 21, 52, 30);
  SetText(Sjis("魔法は使えません"));
}

TVnEquipMenuWindow::TVnEquipMenuWindow(TVnWindowControl& owner) : TVnSelectWindow(owner) {
  SetArea(10, 6, 28, 18);
  SetText(Sjis("装備する\n装備をはずす"));
}

TVnItemMenuWindow::TVnItemMenuWindow(TVnWindowControl& owner) : TVnSelectWindow(owner) {
  SetArea(22, 9, 34, 24);
  SetText(Sjis("使う\n捨てる\n整頓"));
}

TVnDiscardWindow::TVnDiscardWindow(TVnWindowControl& owner) : TVnTextWindow(owner) {
  SetArea(30, 9, 58, 18);
  SetText(Sjis("※捨てていいですか？"));
}

}  // namespace vn

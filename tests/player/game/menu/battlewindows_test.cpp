/*
 * Checks what the battle condition window draws for a party of four: which state is shown for a
 * member and how the choosing member's row stands out. Drawing goes from the window through its
 * window control to a recording canvas, which turns it into lines of text and keeps the fills
 * apart. The tests rebuild the expected lines with Text and pick the lines of one member with Row,
 * so they depend on exact positions, colour sets and padding.
 */
#include "player/game/menu/battlewindows.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "player/game/gamedatatest.h"
#include "player/game/menu/windowcontrol.h"
#include "player/game/menu/windowtestcanvas.h"
#include "player/game/records/party.h"
#include "player/game/records/player.h"
#include "player/platform/sjis.h"

namespace vn {
namespace {

using Texts = std::vector<std::string>;
using ::testing::ElementsAreArray;

// The test canvas, with the fills' rectangles and colours written down too.
class FillRecordingCanvas final : public TVnWindowCanvas {
 public:
  // Rectangle and index go into two lists of equal length, so an entry in one belongs to the entry
  // at the same place in the other.
  void FillRect(const TRect& rect, std::uint8_t index) override {
    rects.push_back(rect);
    indices.push_back(index);
    texts.FillRect(rect, index);
  }
  void PutText(int x, int y, std::string_view sjisText, int colourSet) override {
    texts.PutText(x, y, sjisText, colourSet);
  }
  void DrawCursorArrow(int x, int y) override { texts.DrawCursorArrow(x, y); }
  void DrawHpMaxMp() override { texts.DrawHpMaxMp(); }

  testing::WindowTestCanvas texts;
  std::vector<TRect> rects;
  std::vector<std::uint8_t> indices;
};

// Builds a line in the test canvas's own form, for example "text 360,264 0 A" for an A at (360,
// 264) in colour set 0.
std::string Text(int x, int y, int colours, const std::string& utf8) {
  return "text " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(colours) + " " + utf8;
}

class BattleConditionWindowTest : public GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    MakeParty();
  }
  // Four members of HP 50 and MP 10, free of any state.
  static void MakeParty() {
    for (int n : {0, 1, 2, 3}) {
      TVnPlayer& p = Players[static_cast<std::size_t>(n)];
      p.Name = Sjis(std::string(1, char('A' + n)));
      p.Vitality = 2;
      p.Intelligence = 1;
      p.StartLevel = 10;
      // Called after the start values are set, because the points are worked out from them.
      p.ResetToStart();  // HP 50, MP 10
    }
    Party.SetMembers(std::array<std::uint8_t, 4>{0, 1, 2, 3});
  }

  // The texts drawn on row i, without the empty lines.
  Texts Row(int i) const {
    // Rows are 24 pixels apart from 264 on, so row 2 is looked for as ",312 ".
    const std::string y = "," + std::to_string(264 + 24 * i) + " ";
    Texts out;
    for (const auto& c : canvas.texts.Only("text")) {
      // An empty text leaves nothing after its colour set, so its line ends in " 0 " or " 1 ".
      if (c.find(y) != std::string::npos && !c.ends_with(" 0 ") && !c.ends_with(" 1 ")) out.push_back(c);
    }
    return out;
  }

  FillRecordingCanvas canvas;
  TVnWindowControl list{canvas};
  TVnBattleConditionWindow w{list};
};

// Each case but the first and last sets two states that follow each other in rank, which proves
// the order pair by pair. A state takes the place of the MP as the row's last text.
TEST_F(BattleConditionWindowTest, RowsShowTheFirstStateThatHolds) {
  // Columns fall on x = 360, 504, 536, 544, 584 (MP) and 600 (state).
  struct Case {
    const char* name;
    void (*set)(TVnPlayer&);
    std::string last;  // the row's last text
  } cases[] = {
      {"healthy", [](TVnPlayer&) {}, Text(584, 264, 0, "  10")},
      {"fallen and paralysed", [](TVnPlayer& p) { p.HP = 0; p.Paralysed = true; },
       Text(600, 264, 0, SjisToUtf8("\xEB\xC0"))},
      {"paralysed and asleep", [](TVnPlayer& p) { p.Paralysed = true; p.Asleep = true; },
       Text(600, 264, 0, "ﾏﾋ")},
      {"asleep and confused", [](TVnPlayer& p) { p.Asleep = true; p.Confused = true; }, Text(600, 264, 0, "眠")},
      {"confused and sealed", [](TVnPlayer& p) { p.Confused = true; p.Sealed = true; }, Text(600, 264, 0, "乱")},
      {"sealed and poisoned", [](TVnPlayer& p) { p.Sealed = true; p.Poisoned = true; }, Text(600, 264, 0, "封")},
      {"poisoned", [](TVnPlayer& p) { p.Poisoned = true; }, Text(600, 264, 0, "毒")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the states of the case before, which would otherwise outrank the new ones.
    MakeParty();
    c.set(Players[0]);
    canvas.texts.calls.clear();
    w.Draw();
    const std::string hp = Players[0].HP == 0 ? "   0" : "  50";
    EXPECT_THAT(Row(0), ElementsAreArray({Text(360, 264, 0, "A"), Text(504, 264, 0, hp), Text(536, 264, 0, "/"),
                                         Text(544, 264, 0, "  50"), c.last}));
  }
}

TEST_F(BattleConditionWindowTest, ChoosingMembersRowIsHighlighted) {
  Party.SetMembers(std::array<std::uint8_t, 4>{0, 1, 2, kNoMember});
  w.Draw();
  // The fills drawn without a highlight are the measure: the second drawing must add exactly one,
  // and as its last.
  const auto frameFills = canvas.rects.size();
  EXPECT_EQ(canvas.texts.calls.front(), "hpmaxmp");
  EXPECT_TRUE(Row(3).empty());  // no member in the last slot

  w.HighlightRow = true;
  w.Cursor = 2;
  canvas.rects.clear();
  canvas.indices.clear();
  canvas.texts.calls.clear();
  w.Draw();
  ASSERT_EQ(canvas.rects.size(), frameFills + 1);
  // Row 2 has its text at 264 + 2 * 24 = 312, and the bar begins one pixel above it and 8 pixels
  // left of the name.
  EXPECT_EQ(canvas.rects.back(), Bounds(352, 311, 273, 18));
  EXPECT_EQ(canvas.indices.back(), TVnBattleConditionWindow::kHighlightIndex);
  EXPECT_THAT(Row(2), ElementsAreArray({Text(360, 312, 1, "C"), Text(504, 312, 1, "  50"), Text(536, 312, 1, "/"),
                                        Text(544, 312, 1, "  50"), Text(584, 312, 1, "  10")}));
  EXPECT_EQ(Row(1).front(), Text(360, 288, 0, "B"));
}

}  // namespace
}  // namespace vn

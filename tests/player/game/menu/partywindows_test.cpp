#include "player/game/menu/partywindows.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "player/game/gamedatatest.h"
#include "player/game/menu/windowcontrol.h"
#include "player/game/menu/windowtestcanvas.h"
#include "player/game/records/item.h"
#include "player/game/records/magic.h"
#include "player/game/records/party.h"
#include "player/game/records/player.h"
#include "player/game/rpg.h"
#include "player/platform/sjis.h"

namespace vn {
namespace {

using Texts = std::vector<std::string>;
using ::testing::ElementsAreArray;
using ::testing::IsSupersetOf;
using testing::WindowTestCanvas;

const std::string kSkull = SjisToUtf8("\xEB\xC0");

// A text call at pixel (x, y) in colour set 0.
std::string TextAt(int x, int y, const std::string& utf8) {
  return "text " + std::to_string(x) + "," + std::to_string(y) + " 0 " + utf8;
}

// A text call at (column, row) from the window's text origin.
std::string Cell(const TVnDrawWindow& w, int column, int row, const std::string& utf8) {
  return TextAt((w.Area.Left + w.MarginX + column) * kCellSize, (w.Area.Top + w.MarginY + row) * kCellSize, utf8);
}

// Where DrawMark puts the skull: 3 rows below Top + row whatever MarginY is.
std::string SkullAt(const TVnDrawWindow& w, int column, int row) {
  return TextAt((w.Area.Left + w.MarginX + column) * kCellSize, (w.Area.Top + row + kLineCells) * kCellSize, kSkull);
}

class PartyWindowsTest : public GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    EquipStatusMember = 0;
    EquipStatusSnapshot = {};
    ItemTable[1] = {Sjis("やくそう"), 10, 1, 0, {}};
    ItemTable[20] = {Sjis("どうのつるぎ"), 100, 1, 8, {true, false, false, true}};
    ItemTable[40] = {Sjis("かわのよろい"), 80, 2, 5, {}};
    // Player 0: a plain member.
    Make(0, "アレン", 5, {3, 2, 4, 2, 1});
    Players[0].HP = 31;
    Players[0].MP = 7;
    Players[0].Exp = 12;
    Players[0].Weapon = 20;
    Players[0].Armour = 40;
    // Player 3: fallen and paralysed — the skull wins.
    Make(3, "ミナ", 12, {1, 1, 1, 1, 1});
    Players[3].HP = 0;
    Players[3].Paralysed = true;
    // Player 6: paralysed and poisoned — paralysis wins.
    Make(6, "ゴウ", 99, {2, 1, 2, 0, 1});
    Players[6].Paralysed = true;
    Players[6].Poisoned = true;
    Party.SetMembers(std::array<std::uint8_t, 4>{0, 3, 6, kNoMember});
  }
  void TearDown() override {
    EquipStatusMember = 0;
    EquipStatusSnapshot = {};
    GameDataTest::TearDown();
  }

  struct Growth {
    int strength, agility, vitality, intelligence, luck;
  };
  static void Make(int number, const char* name, int level, Growth g) {
    TVnPlayer& p = Players[static_cast<std::size_t>(number)];
    p.Name = Sjis(name);
    p.Strength = g.strength;
    p.Agility = g.agility;
    p.Vitality = g.vitality;
    p.Intelligence = g.intelligence;
    p.Luck = g.luck;
    p.StartLevel = level;
    p.ResetToStart();
  }

  // The texts drawn, without the select windows' empty lines.
  Texts Drawn() const {
    Texts out;
    for (const auto& c : canvas.Only("text")) {
      // "text x,y colours " and nothing after it is an empty line.
      const auto textStart = c.find(' ', c.find(' ', 5) + 1) + 1;
      if (textStart < c.size()) out.push_back(c);
    }
    return out;
  }

  WindowTestCanvas canvas;
  TVnDisplayMode displayMode = kDisplayCommandMenu;
  TVnWindowControl list{canvas, [this] { return displayMode; }};
};

TEST_F(PartyWindowsTest, PartyTableShowsEveryMemberWithOrderAndMarks) {
  TVnCommandConditionWindow w(list);
  w.ShowOrder = true;
  w.Order = {2, 0, 1, 0};
  Players[0].HP = 9999;  // the largest that fits its four places
  Players[0].Vitality = 255;  // maximum HP 1305 at level 5
  w.Draw();
  const Texts expected = {
      Cell(w, 23, -3, " HP/ MAX "), Cell(w, 34, -3, " MP/ MAX "),
      // Row 0, formation number 2.
      Cell(w, -4, 0, "２"), Cell(w, 0, 0, "アレン"), Cell(w, 18, 0, "L5"), Cell(w, 22, 0, "9999"),
      Cell(w, 26, 0, "/"), Cell(w, 27, 0, "1305"), Cell(w, 33, 0, "   7"), Cell(w, 37, 0, "/"),
      Cell(w, 38, 0, "  10"),
      // Row 1: no number, fallen.
      Cell(w, 0, 3, "ミナ"), Cell(w, 18, 3, "L12"), Cell(w, 22, 3, "   0"), Cell(w, 26, 3, "/"),
      Cell(w, 27, 3, "  42"), Cell(w, 33, 3, "  12"), Cell(w, 37, 3, "/"), Cell(w, 38, 3, "  12"),
      SkullAt(w, 44, 3),
      // Row 2, formation number 1, paralysed and poisoned.
      Cell(w, -4, 6, "１"), Cell(w, 0, 6, "ゴウ"), Cell(w, 18, 6, "L99"), Cell(w, 22, 6, " 228"),
      Cell(w, 26, 6, "/"), Cell(w, 27, 6, " 228"), Cell(w, 33, 6, "   0"), Cell(w, 37, 6, "/"),
      Cell(w, 38, 6, "   0"), Cell(w, 44, 6, "ﾏﾋ"),
  };
  EXPECT_THAT(Drawn(), ElementsAreArray(expected));
  EXPECT_EQ(canvas.Only("arrow").size(), 1u);
  // The origin sits 7 cells right of the frame: row 0's name at pixel (232, 96).
  EXPECT_EQ(Cell(w, 0, 0, "x"), TextAt(232, 96, "x"));

  // Without ShowOrder the numbers are left out.
  canvas.calls.clear();
  w.ShowOrder = false;
  w.Draw();
  EXPECT_EQ(Drawn().size(), expected.size() - 2);
}

TEST_F(PartyWindowsTest, StatusMarkOrder) {
  struct Case {
    int hp;
    bool paralysed, poisoned;
    const char* mark;  // "skull", a text or nothing
  } cases[] = {
      {0, true, true, "skull"}, {0, false, false, "skull"}, {5, true, true, "ﾏﾋ"},
      {5, false, true, "毒"},    {5, false, false, ""},
  };
  TVnStatusWindow w(list);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hp) + " " + c.mark);
    Players[0].HP = c.hp;
    Players[0].Paralysed = c.paralysed;
    Players[0].Poisoned = c.poisoned;
    canvas.calls.clear();
    DrawStatusMark(w, Players[0], 25, 0);
    const std::string mark = c.mark;
    if (mark.empty()) {
      EXPECT_TRUE(canvas.calls.empty());
    } else {
      EXPECT_EQ(canvas.calls, Texts{mark == "skull" ? SkullAt(w, 25, 0) : Cell(w, 25, 0, mark)});
    }
  }
}

TEST_F(PartyWindowsTest, StatusWindowShowsOneMember) {
  TVnStatusWindow w(list);
  w.MemberIndex = 0;
  w.Draw();
  // Window (30, 0), margins 0 and 3: text origin at cell (30, 3).
  const Texts top = {
      TextAt(280, 24, "アレン"),
      TextAt(504, 24, "レベル  ５"),
      TextAt(328, 48, "ＨＰ      ３１"),
      TextAt(440, 48, "／ｍａｘ      ５０"),
      TextAt(328, 72, "ＭＰ        ７"),
      TextAt(440, 72, "／ｍａｘ      １０"),
      TextAt(280, 120, "経験値" + std::string(28, ' ') + "１２ｐ．"),
      TextAt(280, 144, "次のレベルまで　あと"),
  };
  Texts drawn = Drawn();
  ASSERT_GE(drawn.size(), top.size() + 1);
  EXPECT_THAT(Texts(drawn.begin(), drawn.begin() + 8), ElementsAreArray(top));
  const int toNext = Players[0].ExpToNextLevel();
  const std::string wide = SjisToUtf8(FormatWideNumber(toNext, 18));
  EXPECT_EQ(drawn[8], TextAt(440, 144, wide + "ｐ．"));

  // Level 99: no number after the text; the skull of a fallen member.
  canvas.calls.clear();
  w.MemberIndex = 1;
  Players[3].Level = 99;
  w.Draw();
  drawn = Drawn();
  EXPECT_THAT(drawn, IsSupersetOf({SkullAt(w, 25, 0), TextAt(280, 144, "次のレベルまで　あと")}));
  for (const auto& t : drawn) EXPECT_THAT(t, ::testing::Not(::testing::StartsWith("text 440,144 ")));
}

// The panel's calls (from screen row 21 down) of the last draw.
Texts PanelCalls(const Texts& drawn) {
  Texts out;
  for (const auto& t : drawn) {
    const auto comma = t.find(',');
    if (std::stoi(t.substr(comma + 1)) >= (21 + 3) * kCellSize) out.push_back(t);
  }
  return out;
}

TEST_F(PartyWindowsTest, AttributePanelStandsOnFixedScreenCells) {
  TVnStatusWindow status(list);
  status.Draw();
  const std::string blank16(16, ' ');
  // Screen cell (X, Y) lands at pixel (8X, 8(Y + 3)).
  auto at = [](int x, int y, const std::string& s) { return TextAt(x * 8, (y + 3) * 8, s); };
  const Texts labels = {
      at(35, 21, "攻撃力…　　　　　"), at(35, 24, "防御力…　　　　　"), at(39, 27, "力…　　　　　"),
      at(37, 30, "体力…　　　　　"),   at(37, 33, "知力…　　　　　"),   at(33, 36, "すばやさ…　　　　　"),
      at(39, 39, "運…　　　　　"),     at(53, 21, "武器／" + blank16),   at(55, 24, "鎧／" + blank16),
      at(55, 27, "盾／" + blank16),     at(55, 30, "兜／" + blank16),     at(53, 33, "指輪／" + blank16),
  };
  // Level 5, strength 3, agility 2, vitality 4, intelligence 2, luck 1; a
  // sword of 8 and armour of 5.
  Texts expected = labels;
  for (const Texts values = {at(43, 21, "３３"), at(43, 24, "３５"), at(43, 27, "２５"), at(43, 30, "３０"),
                             at(43, 33, "１０"), at(43, 36, "１０"), at(43, 39, "５"), at(59, 21, "どうのつるぎ"),
                             at(59, 24, "かわのよろい"), at(59, 27, blank16), at(59, 30, blank16),
                             at(59, 33, blank16)};
       const auto& v : values) {
    expected.push_back(v);
  }
  EXPECT_THAT(PanelCalls(Drawn()), ElementsAreArray(expected));

  // The equipment screen's window lies elsewhere; its panel lands on the same cells.
  TVnEquipStatusWindow equip(list);
  EquipStatusMember = 0;
  TVnEquipStatusWindow::TakeSnapshot();
  canvas.calls.clear();
  equip.Draw();
  EXPECT_THAT(PanelCalls(Drawn()), ElementsAreArray(expected));

  // No member in the slot: the labels only.
  canvas.calls.clear();
  DrawAttributeBlock(status, 3);
  EXPECT_THAT(Drawn(), ElementsAreArray(labels));
}

TEST_F(PartyWindowsTest, EquipmentPanelKeepsItsSnapshot) {
  TVnEquipStatusWindow w(list);
  EquipStatusMember = 0;
  TVnEquipStatusWindow::TakeSnapshot();
  EXPECT_EQ(EquipStatusSnapshot, (EquipSnapshot{33, 35, 10, 25, 30, 10, 5, 20, 40, 128, 128, 128}));

  // Taking the sword off changes nothing shown until the next snapshot.
  Players[0].Weapon = kNoItem;
  w.Draw();
  EXPECT_THAT(Drawn(), ::testing::Contains(TextAt(59 * 8, 24 * 8, "どうのつるぎ")));
  TVnEquipStatusWindow::TakeSnapshot();
  EXPECT_EQ(EquipStatusSnapshot[0], 25);
  EXPECT_EQ(EquipStatusSnapshot[7], 128);

  // A slot beyond the party: the snapshot stays and only the labels show.
  EquipStatusMember = 3;
  Players[0].Weapon = 20;
  TVnEquipStatusWindow::TakeSnapshot();
  EXPECT_EQ(EquipStatusSnapshot[0], 25);
  canvas.calls.clear();
  w.Draw();
  EXPECT_EQ(Drawn().size(), 12u);
}

TEST_F(PartyWindowsTest, EquippingListTellsWhoCannotWearTheItem) {
  TVnEquipPlayerWindow w(list);
  // No item chosen: HP on every row, then the mark or else the MP.
  w.Draw();
  const Texts plain = {
      Cell(w, 0, 0, "アレン"), Cell(w, 18, 0, "  31"), Cell(w, 22, 0, "/"), Cell(w, 23, 0, "  50"),
      Cell(w, 28, 0, "   7"),  Cell(w, 0, 3, "ミナ"),   Cell(w, 18, 3, "   0"), Cell(w, 22, 3, "/"),
      Cell(w, 23, 3, "  42"),  SkullAt(w, 30, 3),      Cell(w, 0, 6, "ゴウ"),   Cell(w, 18, 6, " 228"),
      Cell(w, 22, 6, "/"),     Cell(w, 23, 6, " 228"), Cell(w, 30, 6, "ﾏﾋ"),
  };
  EXPECT_THAT(Drawn(), ElementsAreArray(plain));

  // The sword is for players 0 and 3 only.
  w.EquipItem = 20;
  canvas.calls.clear();
  w.Draw();
  Texts expected(plain.begin(), plain.begin() + 10);
  expected.push_back(Cell(w, 0, 6, "ゴウ"));
  expected.push_back(Cell(w, 18, 6, "装備できません"));
  EXPECT_THAT(Drawn(), ElementsAreArray(expected));
}

TEST_F(PartyWindowsTest, RemoveWindowListsTheFiveSlots) {
  TVnRemoveWindow w(list);
  w.MemberIndex = 0;
  w.Draw();
  const std::string blank16(16, ' ');
  EXPECT_EQ(SjisToUtf8(w.Lines[0]), "武器／どうのつるぎ");
  Texts lines;
  for (const auto& l : w.Lines) lines.push_back(SjisToUtf8(l));
  EXPECT_EQ(lines, (Texts{"武器／どうのつるぎ", "鎧／  かわのよろい", "盾／  " + blank16, "兜／  " + blank16,
                          "指輪／" + blank16}));
  // Redrawn from the member on every draw.
  Players[0].Weapon = kNoItem;
  w.Draw();
  EXPECT_EQ(SjisToUtf8(w.Lines[0]), "武器／" + blank16);
}

TEST_F(PartyWindowsTest, ItemListCountsDependOnTheDisplayMode) {
  Belongings.ItemIds[0] = 1;
  Belongings.Counts[0] = 1;
  Belongings.ItemIds[1] = 1;
  Belongings.Counts[1] = 12;
  Belongings.ItemIds[2] = 20;
  Belongings.Counts[2] = kMaxItemCount;
  struct Case {
    TVnDisplayMode mode;
    Texts first;
  } cases[] = {
      {kDisplayCommandMenu, {"やくそう", "やくそう ×12", "どうのつるぎ ×99", ""}},
      {kDisplayMap, {"やくそう × 1", "やくそう ×12", "どうのつるぎ ×99", ""}},
      {kDisplayBattle, {"やくそう × 1", "やくそう ×12", "どうのつるぎ ×99", ""}},
  };
  TVnItemWindow w(list);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    displayMode = c.mode;
    w.Rebuild();
    ASSERT_EQ(w.Entries.size(), 50u);
    Texts first;
    for (int i = 0; i < 4; ++i) first.push_back(SjisToUtf8(w.GetItemText(i)));
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(w.GetItemText(49), "");
  }

  // An empty inventory gives fifty empty entries.
  Belongings.ClearBelongings();
  w.Rebuild();
  EXPECT_EQ(w.Entries, std::vector<std::string>(50));
}

TEST_F(PartyWindowsTest, ItemListPages) {
  for (int slot = 0; slot < kBelongingSlots; ++slot) {
    Belongings.ItemIds[static_cast<std::size_t>(slot)] = 1;
    Belongings.Counts[static_cast<std::size_t>(slot)] = static_cast<std::uint8_t>(slot + 1);
  }
  TVnItemWindow w(list);
  // The field list: five columns of ten, one on screen.
  w.SetArea(4, 6, 32, 42);
  w.LabelX = 3;
  w.MarginX = 4;
  w.MarginY = 6;
  w.ColumnCount = 5;
  w.VisibleColumns = 1;
  w.RowsPerColumn = 10;
  w.Rebuild();
  w.FirstColumn = 1;
  w.Draw();
  const Texts drawn = Drawn();
  ASSERT_EQ(drawn.size(), 11u);
  EXPECT_EQ(drawn[0], Cell(w, 3, -3, "← Page 2 →"));
  EXPECT_EQ(drawn[1], Cell(w, 0, 0, "やくそう ×11"));
  EXPECT_EQ(drawn[10], Cell(w, 0, 27, "やくそう ×20"));
}

TEST_F(PartyWindowsTest, MagicListPutsKnownMagicFirst) {
  MagicTable[3] = {Sjis("ホイミ"), 3, 30};
  MagicTable[7] = {Sjis("ベギラマ"), 120, 80};
  Players[3].LearnLevel.fill(50);
  Players[3].LearnLevel[3] = 12;  // just reached
  Players[3].LearnLevel[7] = 1;
  TVnMagicWindow w(list);
  w.MemberIndex = 1;
  w.Rebuild();
  ASSERT_EQ(w.Entries.size(), 32u);
  EXPECT_EQ(SjisToUtf8(w.GetItemText(0)), "ホイミ  3p.");
  EXPECT_EQ(SjisToUtf8(w.GetItemText(1)), "ベギラマ120p.");
  EXPECT_EQ(w.Entries[0].Magic, 3);
  EXPECT_EQ(w.Entries[1].Magic, 7);
  for (int i = 2; i < 32; ++i) {
    EXPECT_EQ(w.GetItemText(i), "");
    EXPECT_EQ(w.Entries[static_cast<std::size_t>(i)].Magic, TVnMagicWindow::kNoMagic);
  }
  w.SelectedIndex = 5;
  EXPECT_EQ(w.SelectedMagic(), 32);
  w.SelectedIndex = 1;
  EXPECT_EQ(w.SelectedMagic(), 7);

  // The battle list: eight columns of four, two on screen; the cursor on
  // the second column's first row is entry 4.
  w.ColumnCount = 8;
  w.VisibleColumns = 2;
  w.RowsPerColumn = 4;
  w.CursorColumn = 0;
  w.CursorRow = 1;
  EXPECT_EQ(w.CurrentMagic(), 7);
  w.CursorColumn = 1;
  w.CursorRow = 0;
  EXPECT_EQ(w.CurrentMagic(), 32);

  // Rebuilding drops what a lower level no longer knows.
  Players[3].Level = 11;
  w.Rebuild();
  EXPECT_EQ(w.Entries[0].Magic, 7);
  EXPECT_EQ(w.Entries[1].Magic, 32);
}

}  // namespace
}  // namespace vn

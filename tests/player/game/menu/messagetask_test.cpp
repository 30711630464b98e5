/*
 * Runs single messages over the field and compares the message window's lines frame by frame.
 * Show() only pushes the task; the text is written in the frames that follow, up to a control, a
 * full page or the end. Key() answers a wait and gives the message the frame it needs to go on,
 * and MessageOver() tells that the task and its waits have left the stack. The window keeps its
 * lines between messages, so what a test sees depends on the clearing and new line flags it
 * passes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/game/gamewindows.h"
#include "player/game/menu/messagetask.h"
#include "player/game/menu/waittasks.h"
#include "player/game/records/player.h"
#include "player/game/world/field_fixture.h"
#include "player/platform/sjis.h"

namespace vn::testing {
namespace {

class MessageTaskTest : public FieldTest {
 protected:
  TVnMessageTask& Show(const std::string& utf8, bool waitAtEnd = true, bool clearFirst = true,
                       bool newLineFirst = true) {
    return game->TaskStack().Push<TVnMessageTask>(Sjis(utf8), waitAtEnd, clearFirst, newLineFirst);
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const std::string& l : Windows().MessageWindow.Lines) out.push_back(SjisToUtf8(l));
    return out;
  }
  // A press, and the frame in which the message goes on.
  void Key() {
    Frame({dik::kReturn});
    Frame();
  }
  // Compares with the map task itself, so a key wait or timed wait still on the stack also counts
  // as not over.
  bool MessageOver() const { return game->TaskStack().Top() == map; }
};

using Lines_ = std::vector<std::string>;

TEST_F(MessageTaskTest, EmptyTextClearsShowsAndWaitsForOneKey) {
  // An old line is put in so that the empty list below proves the clearing.
  Windows().MessageWindow.Lines = {"old"};
  Show("");
  Frame();
  EXPECT_TRUE(Windows().MessageWindow.Visible());
  EXPECT_TRUE(Windows().MessageWindow.Lines.empty());
  EXPECT_EQ(Windows().MessageWindow.Area.Left, 16);
  EXPECT_EQ(Windows().MessageWindow.Area.Top, 3);
  Frame();
  ASSERT_NE(Top<TVnKeyWaitTask>(), nullptr);
  Key();
  EXPECT_TRUE(MessageOver());
  EXPECT_TRUE(Windows().MessageWindow.Visible()) << "whoever owns the situation hides it";
}

TEST_F(MessageTaskTest, LinesBreakAtFortyBytesAndClosingPunctuationMayOverrun) {
  const std::string x39(39, 'x'), x40(40, 'x');
  struct Case {
    std::string text;
    Lines_ lines;
  };
  // The length is tested before a character is added: at 39 bytes a two-byte character still goes
  // in and makes 41, while at exactly 40 only closing punctuation does, making 42.
  const Case cases[] = {
      {x40, {x40}},
      {x40 + "y", {x40, "y"}},
      {x39 + "あ", {x39 + "あ"}},
      {x39 + "あ。", {x39 + "あ", "。"}},  // 41 bytes are full even for punctuation
      {x40 + "。", {x40 + "。"}},
      {x40 + "」", {x40 + "」"}},
      {x40 + "あ", {x40, "あ"}},
      {x39 + "あb", {x39 + "あ", "b"}},
      {"#abc", {"abc"}},  // a "#" in an empty window only starts line 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Show(c.text);
    Frame();
    EXPECT_EQ(Lines(), c.lines);
    // One key answers the closing wait, so the next case starts with the map on top.
    Key();
    ASSERT_TRUE(MessageOver());
  }
}

TEST_F(MessageTaskTest, AFifthLineWaitsForAKeyAndOpensAClearedPage) {
  // The fourth "#" opens an empty fifth line, and that is where the page is held back.
  Show("one#two#three#four#five");
  Frame();
  EXPECT_EQ(Lines(), (Lines_{"one", "two", "three", "four", ""}));
  Frame();
  Frame();
  EXPECT_EQ(Lines(), (Lines_{"one", "two", "three", "four", ""})) << "a held-back page waits for a key";
  Key();
  EXPECT_EQ(Lines(), (Lines_{"five"}));
  Key();
  EXPECT_TRUE(MessageOver());

  // A full fourth line carries its next character over to the new page.
  const std::string x40(40, 'x');
  // The 160 x fill four lines exactly, so "z" needs a fifth. It must appear once, at the start of
  // the new page, neither lost nor doubled.
  Show(x40 + x40 + x40 + x40 + "zあ");
  Frame();
  EXPECT_EQ(Windows().MessageWindow.LastLineIndex(), 4);
  Key();
  EXPECT_EQ(Lines(), (Lines_{"zあ"}));
}

TEST_F(MessageTaskTest, ANewLineOnAFullPageWaitsWhateverTheWindowHeld) {
  struct Case {
    const char* name;
    Lines_ held;  // the window's lines before the message
    std::string text;
    bool newLineFirst;
    Lines_ shown;      // after the first Run
    Lines_ afterKey;   // empty: the message ended without a page wait
  };
  // Opening a line on a window that already holds four or more lines causes the wait, not the
  // number of lines as such: in the last case "f" joins "e" and the message simply ends.
  const Case cases[] = {
      {"four lines, continued below", {"a", "b", "c", "d"}, "e", true, {"a", "b", "c", "d", ""}, {"e"}},
      {"five lines set by someone else", {"a", "b", "c", "d", "e"}, "f", true, {"a", "b", "c", "d", "e", ""}, {"f"}},
      {"five lines and a control", {"a", "b", "c", "d", "e"}, "#f", false, {"a", "b", "c", "d", "e", ""}, {"f"}},
      {"five lines, the last one continued", {"a", "b", "c", "d", "e"}, "f", false, {"a", "b", "c", "d", "ef"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Windows().MessageWindow.Lines.clear();
    for (const std::string& l : c.held) Windows().MessageWindow.Lines.push_back(Sjis(l));
    // With no wait at the end, a key wait found below can only be the page's, and without clearing
    // the held lines survive.
    Show(c.text, false, false, c.newLineFirst);
    Frame();
    EXPECT_EQ(Lines(), c.shown);
    if (c.afterKey.empty()) {
      EXPECT_TRUE(MessageOver());
      continue;
    }
    ASSERT_NE(Top<TVnKeyWaitTask>(), nullptr);
    Key();
    EXPECT_EQ(Lines(), c.afterKey);
    EXPECT_TRUE(MessageOver());
  }
}

TEST_F(MessageTaskTest, ControlsPauseClearAndWait) {
  // "_" waits for a key and then clears, so "second" stands alone afterwards.
  Show("first_second");
  Frame();
  EXPECT_EQ(Lines(), (Lines_{"first"}));
  Frame();
  EXPECT_EQ(Lines(), (Lines_{"first"}));
  Key();
  EXPECT_EQ(Lines(), (Lines_{"second"}));
  Key();
  ASSERT_TRUE(MessageOver());

  // ";" waits for time instead of a key and clears nothing, so the text goes on in the same line.
  Show("first;second");
  Frame();
  EXPECT_EQ(Lines(), (Lines_{"first"}));
  ASSERT_NE(Top<TVnWaitTask>(), nullptr);
  clock.Advance(100);
  Frame();  // the wait ends
  Frame();
  EXPECT_EQ(Lines(), (Lines_{"firstsecond"}));
  Key();
  ASSERT_TRUE(MessageOver());

  // "@" clears without any wait: one frame is enough to leave only "second".
  Show("first@second");
  Frame();
  EXPECT_EQ(Lines(), (Lines_{"second"}));
}

TEST_F(MessageTaskTest, NewLineFirstContinuesBelowOrOnAnEmptyWindow) {
  Windows().MessageWindow.Lines = {Sjis("above")};
  Show("below", false, false, true);
  Frame();
  EXPECT_EQ(Lines(), (Lines_{"above", "below"}));
  EXPECT_TRUE(MessageOver()) << "without a wait at the end the task ends with its text";

  // On an empty window the new line flag must not leave a blank line above the text.
  Windows().MessageWindow.Lines.clear();
  Show("alone", false, false, true);
  Frame();
  EXPECT_EQ(Lines(), (Lines_{"alone"}));

  Show("more", false, false, false);
  Frame();
  EXPECT_EQ(Lines(), (Lines_{"alonemore"}));
}

TEST_F(MessageTaskTest, ANewPressIsNeededForEveryPageOutsideBattle) {
  Show("a_b");
  Frame();
  Frame({dik::kReturn});
  // Frame() without keys counts as a release, so the key is held and the ticks are run by hand.
  // The first press answers the "_" wait; holding on lets "b" be written but must not close the
  // message.
  input->Hold(dik::kReturn);
  clock.Advance(17);
  game->FrameTick(4);
  clock.Advance(17);
  game->FrameTick(4);
  EXPECT_FALSE(MessageOver()) << "a held key does not answer the closing wait";
  EXPECT_EQ(Lines(), (Lines_{"b"}));
  input->ReleaseAll();
}

TEST_F(MessageTaskTest, AWipedPartysMessageWaitsForAKey) {
  // Party rows hold player numbers, so each member is reached through Party.Members.
  for (int i = 0; i < Party.MemberCount(); ++i) Players[static_cast<std::size_t>(Party.Members[static_cast<std::size_t>(i)])].SetHP(0);
  ASSERT_TRUE(game->CheckPartyWiped());
  Frame();
  EXPECT_EQ(Lines(), (Lines_{"全滅してしまった‥‥"}));
  ASSERT_NE(Top<TVnKeyWaitTask>(), nullptr);
}

}  // namespace
}  // namespace vn::testing

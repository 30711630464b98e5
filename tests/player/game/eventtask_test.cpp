/*
 * Runs event scripts through the real event task on top of the map and checks what each
 * instruction does to the party, the flags, the windows and the task stack. Start builds an event
 * file around a script and pushes the task; frames then drive it until the map is on top again.
 * Yes/no choices, quick loading and battles go through replaceable hooks, so the tests count or
 * answer them without the real screens. A flag set later in a script is the usual probe: whether
 * it is set tells whether the script got that far.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "field_fixture.h"
#include "player/game/eventflags.h"
#include "player/game/eventtask.h"
#include "player/game/gamewindows.h"
#include "player/game/item.h"
#include "player/game/player.h"
#include "player/game/resettask.h"
#include "player/game/waittasks.h"
#include "player/platform/sjis.h"
#include "tools/gamefolder/events.h"

namespace vn::testing {
namespace {

using gamefolder::Script;

class EventTaskTest : public FieldTest {
 protected:
  // The hooks are global, so they are reset before three of them are replaced. A yes needs no
  // action, as the script simply goes on with the next instruction; a no moves the task to the
  // matching else.
  EventTaskTest() {
    ResetEventSeams();
    EventSeams.PushYesNo = [this](TVnTaskStack&, TVnEventTask& task) {
      ++choices;
      if (!answerYes) task.SkipToElse();
    };
    EventSeams.QuickLoad = [this] { ++quickLoads; };
    EventSeams.PushBattle = [this](TVnTaskStack&, int group) { battles.push_back(group); };
  }
  // The hooks hold lambdas that capture this fixture, so they must not outlive it.
  ~EventTaskTest() override { ResetEventSeams(); }

  // Starts `script` as the page-0 script of an event beside the hero.
  TVnEventTask& Start(const Script& script) {
    event = &AddEvent(At(1, 1, 10, 5), 0);
    gamefolder::EventFileBuilder file;
    file.PageRecord(gamefolder::HomePage(1, 1, 10, 5, 0));
    file.Records(script);
    file.PageRecord(gamefolder::BlankPage());
    event->Buffer->Stream = file.bytes();
    event->Pages[0].Offset = 2;
    return game->TaskStack().Push<TVnEventTask>(*event);
  }
  bool EventOver() const { return game->TaskStack().Top() == map; }
  TVnEventTask* Task() { return Top<TVnEventTask>(); }
  // The sub-task on top of the running event.
  template <typename T>
  T* Sub() {
    TVnEventTask* t = Task();
    return t ? dynamic_cast<T*>(t->SubTasks->Top()) : nullptr;
  }
  // The window keeps its text in Shift-JIS, so it is converted for comparison with the UTF-8
  // literals here.
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (const std::string& l : MessageWindow->Lines) out.push_back(SjisToUtf8(l));
    return out;
  }
  void Key() {
    Frame({dik::kReturn});
    Frame();
  }
  // Frames until `done` holds; at most `limit`.
  template <typename F>
  void FrameUntil(F done, int limit = 20) {
    for (int i = 0; i < limit && !done(); ++i) Frame();
  }
  // Frames until the event is over; at most `limit`.
  void RunOut(int limit = 20) {
    for (int i = 0; i < limit && !EventOver(); ++i) Frame();
  }

  TVnEvent* event = nullptr;
  int choices = 0;
  bool answerYes = true;
  int quickLoads = 0;
};

TEST_F(EventTaskTest, AnEndOnlyScriptEndsInItsFirstRun) {
  Start(Script().End());
  // Set as soon as the task exists, before a single frame has run.
  EXPECT_TRUE(event->Running);
  Frame();
  EXPECT_TRUE(EventOver());
  EXPECT_FALSE(event->Running);
  EXPECT_FALSE(MessageWindow->Visible());
}

TEST_F(EventTaskTest, TheMapStartsTheScriptOfAnEvent) {
  TVnEventTask& first = Start(Script().Flag(5, true).End());
  // Only the script that Start left in the event's buffer is wanted; the map has to make the task
  // itself.
  delete &first;
  InstallGameParts(*game);  // the fixture records starts instead
  map->StartEvent(*event);
  ASSERT_NE(Task(), nullptr);
  EXPECT_EQ(Task()->Event, event);
  RunOut();
  EXPECT_EQ(EventFlags[5], 1);
}

TEST_F(EventTaskTest, AScriptWithoutAnEndStopsAtTheNextPageOrTheEndOfItsFile) {
  Start(Script().Flag(3, true));
  RunOut();
  EXPECT_TRUE(EventOver());
  EXPECT_EQ(EventFlags[3], 1);

  // No page record after the script: the bytes simply run out.
  Start(Script().Flag(4, true));
  // Cuts off the blank page record that Start appends, before the task has read a byte.
  event->Buffer->Stream.resize(event->Buffer->Stream.size() - 10);
  RunOut();
  EXPECT_TRUE(EventOver());
  EXPECT_EQ(EventFlags[4], 1);
}

TEST_F(EventTaskTest, RecordInstructionsChangeTheParty) {
  Gold = 50;
  Start(Script().Gold(-100).Flag(7, true).Flag(8, false).Item(3, true).Item(4, false).End());
  // Set beforehand so that the script's clearing of the flag can be seen. Item 4 is added below
  // for the same reason.
  EventFlags[8] = 1;
  Belongings.ClearBelongings();
  Belongings.AddItem(4);
  RunOut();
  EXPECT_EQ(Gold, 0) << "gold never goes below 0";
  EXPECT_EQ(EventFlags[7], 1);
  EXPECT_EQ(EventFlags[8], 0);
  EXPECT_EQ(Belongings.ItemIds[0], 3);
  EXPECT_EQ(Belongings.FindItem(4), -1);

  // Ten below the limit, so adding 32767 has to stop at kMaxGold.
  Gold = kMaxGold - 10;
  Start(Script().Gold(32767).End());
  RunOut();
  EXPECT_EQ(Gold, kMaxGold);
}

TEST_F(EventTaskTest, MembersAreHealedHurtAndTaught) {
  ASSERT_GT(Party.MemberCount(), 0);
  TVnPlayer& first = Players[static_cast<std::size_t>(Party.Members[0])];
  first.SetHP(1);
  first.SetMP(0);
  const int exp = first.Exp;
  Start(Script().Hp(5).Mp(2).Experience(1).End());
  RunOut();
  // 1 + 5 gives 6, unless the member's maximum is lower.
  EXPECT_EQ(first.HP, std::min(6, first.GetMaxHP()));
  EXPECT_EQ(first.MP, std::min(2, first.GetMaxMP()));
  EXPECT_GE(first.Exp + first.Level, exp + 1);

  first.SetHP(0);
  Start(Script().Inn(0).End());
  RunOut();
  EXPECT_EQ(first.HP, first.GetMaxHP()) << "a free inn revives the fallen";
}

TEST_F(EventTaskTest, LosingAllHpPushesTheResetAndItsMessage) {
  Start(Script().Hp(-32767).Flag(9, true).End());
  Frame();
  EXPECT_TRUE(Party.IsPartyWiped());
  EXPECT_EQ(EventFlags[9], 0) << "the wipe yields before the next instruction";
  bool reset = false;
  // The whole stack is searched, because the reset need not be on top: its message may lie above
  // it.
  for (TVnTask* t : game->TaskStack().Tasks()) reset |= dynamic_cast<TVnResetTask*>(t) != nullptr;
  EXPECT_TRUE(reset);
}

TEST_F(EventTaskTest, SoundPlaysTunesUpTo42AndEffectsAbove) {
  Start(Script().Sound(42).End());
  RunOut();
  EXPECT_EQ(SoundControl->CurrentBgm, 42);
  Start(Script().Sound(101).End());
  RunOut();
  EXPECT_EQ(SoundControl->CurrentBgm, 42) << "101 is sound effect 1, not a tune";
}

TEST_F(EventTaskTest, AMessageIsShownUntilAKey) {
  Start(Script().Message(Sjis("こんにちは")).Flag(1, true).End());
  Frame();
  Frame();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"こんにちは"}));
  EXPECT_TRUE(MessageWindow->Visible());
  EXPECT_EQ(EventFlags[1], 0);
  Key();
  RunOut();
  EXPECT_TRUE(EventOver());
  EXPECT_EQ(EventFlags[1], 1);
  EXPECT_FALSE(MessageWindow->Visible());
}

TEST_F(EventTaskTest, StopEndsAnEventWhileItWaits) {
  Start(Script().Message(Sjis("待つ")).Flag(1, true).End());
  Frame();
  Frame();
  ASSERT_FALSE(EventOver());
  // One frame with the stop key is enough. The waiting message is dropped without its key, and the
  // flag behind it stays unset.
  Frame({dik::kStop});
  EXPECT_TRUE(EventOver());
  EXPECT_EQ(EventFlags[1], 0);
  EXPECT_FALSE(event->Running);
}

TEST_F(EventTaskTest, F7LoadsTheQuickSaveEvenWhileAMessageWaits) {
  Start(Script().Message(Sjis("待つ")).End());
  Frame();
  Frame();
  // The codes of F1 to F10 follow one another, so F1 + 6 is F7.
  Frame({dik::kF1 + 6});
  EXPECT_EQ(quickLoads, 1);
  EXPECT_FALSE(EventOver()) << "without a quick save the event goes on";
}

// The script is flat: the first End closes the yes part, and what follows is the else part.
// Without nesting, a no lands on flag 2. With two choices, a no to the outer one has to pass the
// inner choice with both of its Ends and lands on flag 3; stopping at the first End would set flag
// 2 instead.
TEST_F(EventTaskTest, ChoicesSkipToTheMatchingElse) {
  struct Case {
    bool nested;
    bool yes;
    int flag;  // the only flag the script sets
  };
  const Case cases[] = {{false, true, 1}, {false, false, 2}, {true, true, 1}, {true, false, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "nested " << c.nested << " yes " << c.yes);
    // Flags outlast a script, so those of the previous case would spoil the check of all three
    // below.
    ClearEventFlags();
    answerYes = c.yes;
    Script s;
    s.Choice();
    if (c.nested) s.Choice();
    // The skip has to step over this text as a whole; its ':' and '?' must not be taken for
    // instructions.
    s.Message(Sjis("a:?b")).Flag(1, true).End().Flag(2, true).End();
    if (c.nested) s.Flag(3, true).End();
    Start(s);
    // Pressing a key on each pass also closes the message that the yes part shows.
    for (int i = 0; i < 10 && !EventOver(); ++i) Key();
    ASSERT_TRUE(EventOver());
    for (int f = 1; f <= 3; ++f) EXPECT_EQ(EventFlags[static_cast<std::size_t>(f)], f == c.flag ? 1 : 0) << f;
  }
}

// The skip meets the page record before any else and ends the event there instead of reading on
// into the next page.
TEST_F(EventTaskTest, ANoWithoutAnElseEndsAtTheNextPage) {
  answerYes = false;
  Start(Script().Choice().Flag(1, true));
  RunOut();
  EXPECT_TRUE(EventOver());
  EXPECT_EQ(EventFlags[1], 0);
}

// Three waits of 500 ms become one of 1500. The flag instruction breaks the row, so the fourth
// wait stands alone with 500.
TEST_F(EventTaskTest, WaitsInARowMakeOneWait) {
  GameSwitches.OneSecondMs = 500;
  Start(Script().Effect('8').Effect('8').Effect('8').Flag(1, true).Effect('8').End());
  FrameUntil([&] { return Sub<TVnWaitTask>() != nullptr; });
  ASSERT_NE(Sub<TVnWaitTask>(), nullptr);
  EXPECT_EQ(Sub<TVnWaitTask>()->Duration, 1500);
  clock.Advance(1500);
  Frame();
  FrameUntil([&] { return Sub<TVnWaitTask>() != nullptr; });
  ASSERT_NE(Sub<TVnWaitTask>(), nullptr);
  EXPECT_EQ(EventFlags[1], 1);
  EXPECT_EQ(Sub<TVnWaitTask>()->Duration, 500);
}

TEST_F(EventTaskTest, AFullInventoryShowsItsMessageAndEndsTheEvent) {
  Belongings.ClearBelongings();
  for (int i = 0; i < kBelongingSlots; ++i) ASSERT_TRUE(Belongings.AddItem(i));
  // Every slot is taken, so item 120 cannot be added. The event then ends after the message, and
  // the rest of its script does not run.
  Start(Script().Item(120, true).Flag(1, true).End());
  Frame();
  Frame();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"持物がいっぱいです。"}));
  Key();
  RunOut();
  EXPECT_TRUE(EventOver());
  EXPECT_EQ(EventFlags[1], 0);
}

// With battles off, the instruction does nothing and the script goes on. With battles on, the hook
// receives the group number and a wait lies on top of the event's own tasks.
TEST_F(EventTaskTest, BattlesAreSkippedByTheSettingOrStartedAboveTheEvent) {
  GameSwitches.BattlesOn = false;
  Start(Script().Battle(5).Flag(1, true).End());
  RunOut();
  EXPECT_TRUE(battles.empty());
  EXPECT_EQ(EventFlags[1], 1);

  GameSwitches.BattlesOn = true;
  Start(Script().Battle(5).End());
  Frame();
  EXPECT_EQ(battles, std::vector<int>{5});
  EXPECT_NE(Sub<TVnWaitTask>(), nullptr);
}

TEST_F(EventTaskTest, TurnsAndLeavingTheMap) {
  GraphicControl->TurnEvents = true;  // else the event faces down again when its script ends
  Start(Script().EventDirection('1').HeroDirection('3').Effect('9').End());
  RunOut();
  EXPECT_EQ(event->Location.Facing, kRight);
  EXPECT_EQ(HeroLocation.Facing, kLeft);
  EXPECT_FALSE(event->Active);
}

TEST_F(EventTaskTest, TheEndingStopsTheMusicAndShowsTheClosingPicture) {
  int ends = 0;
  // Counts through a local variable, which is fine because no frame runs after the test body and
  // the destructor then resets the hook.
  EventSeams.PushEnd = [&](TVnTaskStack&) { ++ends; };
  Start(Script().Ending().End());
  Frame();
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(game->DisplayMode, kDisplayEnding);
}

// The script is read as it runs, so the exception comes out of the frame and not out of Start.
TEST_F(EventTaskTest, AnUnknownInstructionIsAnError) {
  Start(Script().Raw({'Z'}).End());
  try {
    Frame();
    FAIL() << "no error";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "無効な命令");
  }
}

}  // namespace
}  // namespace vn::testing

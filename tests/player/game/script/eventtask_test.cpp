/*
 * Runs short event scripts in a live game and checks what they leave in the flags, the party, the
 * places on the map, the music and the task stack. A test builds bytes with Script; Start writes
 * them to an event file, loads it and pushes the event's task above the map task; frames then pass
 * until the map task is on top again. Work that takes time shows up as a sub-task of the event or
 * as a task above it, found by type. Start reloads block 0 and sets `event` anew, so changes to
 * loaded events must follow it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "player/formats/instructionlength.h"
#include "player/formats/scriptopcodes.h"
#include "player/game/battle/battletask.h"
#include "player/game/records/item.h"
#include "player/game/records/player.h"
#include "player/game/resettask.h"
#include "player/game/script/endtask.h"
#include "player/game/script/eventscript_fixture.h"
#include "player/game/titletask.h"
#include "player/game/world/eventmovetask.h"
#include "player/game/world/heromovetask.h"
#include "player/game/world/teleporttask.h"
#include "player/music/music.h"

namespace vn::testing {
namespace {

using gamefolder::HomePage;
using gamefolder::Script;

// Adds a view of flags 1 to 3, which the branching scripts use to mark the path they took. Tests
// that use other flag numbers read EventFlags directly.
class EventTaskTest : public EventScriptTest {
 protected:
  // The flags among 1..3 that are set.
  std::vector<int> SetFlags() const {
    std::vector<int> out;
    // Going upward keeps the result in ascending order, so it can be compared with a literal list.
    // An empty result means that no branch marked itself.
    for (int f = 1; f <= 3; ++f) {
      if (EventFlags[static_cast<std::size_t>(f)]) out.push_back(f);
    }
    return out;
  }
};

TEST_F(EventTaskTest, AnEndOnlyScriptEndsInItsFirstRun) {
  Start(Script().End());
  // Running is already set by the push, before the first frame has executed anything.
  EXPECT_TRUE(event->Running);
  Frame();
  EXPECT_TRUE(EventOver());
  EXPECT_FALSE(event->Running);
  EXPECT_FALSE(Windows().MessageWindow.Visible());
}

TEST_F(EventTaskTest, TheMapStartsTheScriptOfAnEvent) {
  TVnEventTask& first = Start(Script().Flag(5, true).End());
  // The task that Start pushed goes away here, so the one found below can only come from
  // StartEvent. `first` dangles from now on; `event` stays valid because the event belongs to the
  // loaded buffer.
  delete &first;
  map->StartEvent(*event);
  ASSERT_NE(Task(), nullptr);
  EXPECT_EQ(Task()->Event, event);
  RunOut();
  EXPECT_EQ(EventFlags[5], 1);
}

TEST_F(EventTaskTest, AScriptWithoutAnEndStopsAtTheNextPageOrTheEndOfItsFile) {
  // With no End in the script, the record of blank page 1 is the next thing in the file, and that
  // is what stops the run.
  const Script script = Script().Flag(3, true);
  Start(script);
  RunOut();
  EXPECT_TRUE(EventOver());
  EXPECT_EQ(EventFlags[3], 1);

  // No page record after the script: the bytes simply run out.
  Start(Script().Flag(4, true));
  // Cuts the stream right behind the last script byte. The script starts 8 bytes after the page's
  // offset, so the size to keep is the offset plus 8 plus the script's length. This has to follow
  // Start, which loads the whole file.
  event->Buffer->Stream.resize(static_cast<std::size_t>(event->Pages[0].Offset) + 8 + script.bytes().size());
  RunOut();
  EXPECT_TRUE(EventOver());
  EXPECT_EQ(EventFlags[4], 1);
}

TEST_F(EventTaskTest, RecordInstructionsChangeTheParty) {
  Gold = 50;
  Belongings.ClearBelongings();
  Belongings.AddItem(4);
  EventFlags[8] = 1;
  // Starting from 50, a change of -100 would give -50 and is held at 0. Item 3 arrives while 4 is
  // still carried and 4 leaves afterwards, yet 3 has to end up in the first slot.
  Start(Script().Gold(-100).Flag(7, true).Flag(8, false).Item(3, true).Item(4, false).End());
  RunOut();
  EXPECT_EQ(Gold, 0) << "gold never goes below 0";
  EXPECT_EQ(EventFlags[7], 1);
  EXPECT_EQ(EventFlags[8], 0);
  EXPECT_EQ(Belongings.ItemIds[0], 3);
  EXPECT_EQ(Belongings.FindItem(4), -1);

  // Only 10 below the limit, so a gain of 32767 must stop at kMaxGold instead of passing it.
  Gold = kMaxGold - 10;
  Start(Script().Gold(32767).End());
  RunOut();
  EXPECT_EQ(Gold, kMaxGold);
}

TEST_F(EventTaskTest, MembersAreHealedHurtAndTaught) {
  ASSERT_GT(Party.MemberCount(), 0);
  // Members holds indices into Players, so the first member need not be player 0.
  TVnPlayer& first = Players[static_cast<std::size_t>(Party.Members[0])];
  first.SetHP(1);
  first.SetMP(0);
  const int level = first.Level;
  // From 0 points a gain of 1 is too small for a new level, which keeps the level check below
  // independent of the member's earlier experience.
  first.SetExperience(0);
  Start(Script().Hp(5).Mp(2).Experience(1).End());
  RunOut();
  // 1 HP plus 5 gives 6, unless the member's maximum is lower; the MP check works the same way
  // with 0 plus 2.
  EXPECT_EQ(first.HP, std::min(6, first.GetMaxHP()));
  EXPECT_EQ(first.MP, std::min(2, first.GetMaxMP()));
  EXPECT_EQ(first.Exp, 1);
  EXPECT_EQ(first.Level, level);

  first.SetHP(0);
  Start(Script().Inn(0).End());
  RunOut();
  EXPECT_EQ(first.HP, first.GetMaxHP()) << "a free inn revives the fallen";
}

// The points needed for levels 1, 2 and 3 are 10, 15 and 22; for level 20, 22168.
TEST_F(EventTaskTest, ExperienceGoesToEveryMemberAndMayRaiseSeveralLevels) {
  const std::array<std::uint8_t, kPartySize> members = {0, 1, kNoMember, kNoMember};
  Party.SetMembers(members);
  // Second row: 9 + 20 = 29 points; level 1 takes 10 and leaves 19, level 2 takes 15 and leaves 4,
  // and level 3 would need 22, so the result is level 3 with 4 points. Third row: 40000 does not
  // fit a signed 16-bit number and would read as -25536 there; taken unsigned it pays the 22168 of
  // level 20 and leaves 17832.
  const struct {
    int level, exp;
    std::uint16_t gain;
    int wantLevel, wantExp;
    const char* what;
  } cases[] = {
      {1, 0, 1, 1, 1, "one point"},
      {1, 9, 20, 3, 4, "two levels at once, the rest kept"},
      {20, 0, 40000, 21, 40000 - 22168, "a gain above 32767 is no loss"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both members start equal and must end equal, because each gets the full gain and not a share
    // of it.
    for (int p : {0, 1}) {
      Players[static_cast<std::size_t>(p)].Level = c.level;
      Players[static_cast<std::size_t>(p)].Exp = c.exp;
    }
    Start(Script().Experience(c.gain).End());
    RunOut();
    for (int p : {0, 1}) {
      EXPECT_EQ(Players[static_cast<std::size_t>(p)].Level, c.wantLevel) << "player " << p;
      EXPECT_EQ(Players[static_cast<std::size_t>(p)].Exp, c.wantExp) << "player " << p;
    }
  }
}

TEST_F(EventTaskTest, LosingAllHpPushesTheResetAndItsMessage) {
  Start(Script().Hp(-32767).Flag(9, true).End());
  // A single frame, because the check on flag 9 is about where the script stops in the very run
  // that wipes the party.
  Frame();
  EXPECT_TRUE(Party.IsPartyWiped());
  EXPECT_EQ(EventFlags[9], 0) << "the wipe yields before the next instruction";
  bool reset = false;
  // Searches the whole stack, since the reset need not be on top: its message may lie above it.
  for (TVnTask* t : game->TaskStack().Tasks()) reset |= dynamic_cast<TVnResetTask*>(t) != nullptr;
  EXPECT_TRUE(reset);
}

TEST_F(EventTaskTest, SoundPlaysTunesUpTo42AndEffectsAbove) {
  Start(Script().Sound(42).End());
  RunOut();
  EXPECT_EQ(SoundControl->CurrentBgm, 42);
  // Relies on tune 42 from the first script still being current. If 101 were taken for a tune,
  // CurrentBgm would change.
  Start(Script().Sound(101).End());
  RunOut();
  EXPECT_EQ(SoundControl->CurrentBgm, 42) << "101 is sound effect 1, not a tune";
}

TEST_F(EventTaskTest, AMessageIsShownUntilAKey) {
  Start(Script().Message(Sjis("こんにちは")).Flag(1, true).End());
  Frame();
  Frame();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"こんにちは"}));
  EXPECT_TRUE(Windows().MessageWindow.Visible());
  // The flag stands right behind the message, so a 0 here shows that the script is held at the
  // message and has not run ahead.
  EXPECT_EQ(EventFlags[1], 0);
  Key();
  RunOut();
  EXPECT_TRUE(EventOver());
  EXPECT_EQ(EventFlags[1], 1);
  EXPECT_FALSE(Windows().MessageWindow.Visible());
}

TEST_F(EventTaskTest, StopEndsAnEventWhileItWaits) {
  Start(Script().Message(Sjis("待つ")).Flag(1, true).End());
  Frame();
  Frame();
  ASSERT_FALSE(EventOver());
  // The stop key must work in the same frame, with no key given to the message. The flag behind
  // the message stays 0 because the rest of the script is dropped.
  Frame({dik::kStop});
  EXPECT_TRUE(EventOver());
  EXPECT_EQ(EventFlags[1], 0);
  EXPECT_FALSE(event->Running);
}

TEST_F(EventTaskTest, F7LoadsTheQuickSaveEvenWhileAMessageWaits) {
  // The function keys F1 to F10 have consecutive DirectInput codes, so the key's index is added to
  // the code of F1.
  const std::uint8_t f7 = dik::kF1 + fkey::kF7;
  Start(Script().Message(Sjis("待つ")).End());
  Frame();
  Frame();
  Frame({f7});
  EXPECT_FALSE(EventOver()) << "without a quick save the event goes on";
  ASSERT_NE(Sub<TVnKeyWaitTask>(), nullptr);

  Gold = 321;
  game->QuickSave();
  // Differs from the saved 321, so finding 321 again can only be the work of the load.
  Gold = 0;
  // A frame without keys separates this press of F7 from the earlier one.
  Frame();
  Frame({f7});
  EXPECT_EQ(Gold, 321);
  // EventOver is no use here: it compares with the map task from before the load, and the load has
  // put a new one in its place. The stack is therefore checked by count and type.
  ASSERT_EQ(game->TaskStack().Count(), 1u);
  EXPECT_NE(Top<TVnMapTask>(), nullptr) << "the load replaced the event with a fresh map task";
}

TEST_F(EventTaskTest, ChoicesSkipToTheMatchingElse) {
  struct Case {
    bool nested;
    bool yes;
    std::vector<int> flags;  // the flags the script sets
  };
  // Plain script: yes runs to the first End and sets 1; no goes on behind that End and sets 2.
  // Nested script: the inner question owns the first End as its else and the second as its finish,
  // so a no to the outer question must pass both and sets 3. Landing on 2 would mean that the skip
  // did not count the inner question. The second question is not asked after that no.
  const Case cases[] = {{false, true, {1}}, {false, false, {2}}, {true, true, {1}}, {true, false, {3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "nested " << c.nested << " yes " << c.yes);
    ClearEventFlags();
    Script s;
    s.Choice();
    if (c.nested) s.Choice();
    // The ':' and '?' inside the message are text, not instructions.
    s.Message(Sjis("a:?b")).Flag(1, true).End().Flag(2, true).End();
    if (c.nested) s.Flag(3, true).End();
    Start(s);
    RunOut(c.yes);
    ASSERT_TRUE(EventOver());
    EXPECT_EQ(SetFlags(), c.flags);
  }
}

TEST_F(EventTaskTest, ANoWithoutAnElseEndsAtTheNextPage) {
  // No End follows the choice, so the skip after a no finds no else to land on. It must stop at
  // the next page record and not run into that page.
  Start(Script().Choice().Flag(1, true));
  RunOut(false);
  EXPECT_TRUE(EventOver());
  EXPECT_EQ(EventFlags[1], 0);
}

TEST_F(EventTaskTest, WaitsInARowMakeOneWait) {
  // Makes one wait 500 ms long. Three in a row become a single task of 3 * 500 = 1500 ms; the flag
  // instruction breaks the row, so the fourth wait stands alone with 500.
  GameSwitches.OneSecondMs = 500;
  Start(Script().Effect('8').Effect('8').Effect('8').Flag(1, true).Effect('8').End());
  FrameUntil([&] { return Sub<TVnWaitTask>() != nullptr; });
  ASSERT_NE(Sub<TVnWaitTask>(), nullptr);
  EXPECT_EQ(Sub<TVnWaitTask>()->Duration, 1500);
  clock.Advance(1500);
  // Lets the expired wait finish first. Without this frame the old wait would still be on top and
  // FrameUntil would return at once, with the wrong task to measure.
  Frame();
  FrameUntil([&] { return Sub<TVnWaitTask>() != nullptr; });
  ASSERT_NE(Sub<TVnWaitTask>(), nullptr);
  EXPECT_EQ(EventFlags[1], 1);
  EXPECT_EQ(Sub<TVnWaitTask>()->Duration, 500);
}

TEST_F(EventTaskTest, AFullInventoryShowsItsMessageAndEndsTheEvent) {
  Belongings.ClearBelongings();
  // Each add is asserted, so that the refusal of item 120 below comes from a full inventory and
  // from nothing else.
  for (int i = 0; i < kBelongingSlots; ++i) ASSERT_TRUE(Belongings.AddItem(i));
  Start(Script().Item(120, true).Flag(1, true).End());
  Frame();
  Frame();
  EXPECT_EQ(Lines(), (std::vector<std::string>{"持物がいっぱいです。"}));
  Key();
  RunOut();
  EXPECT_TRUE(EventOver());
  // The key closes the message, but the script does not go on behind the failed item.
  EXPECT_EQ(EventFlags[1], 0);
}

TEST_F(EventTaskTest, BattlesAreSkippedByTheSettingOrStartedAboveTheEvent) {
  GameSwitches.BattlesOn = false;
  Start(Script().Battle(5).Flag(1, true).End());
  RunOut();
  EXPECT_TRUE(EventOver()) << "no battle ran";
  EXPECT_EQ(EventFlags[1], 1);

  GameSwitches.BattlesOn = true;
  Start(Script().Battle(5).End());
  // Fetched before the frame, because Task() looks at the top of the stack and the battle takes
  // that place.
  TVnEventTask* script = Task();
  Frame();
  ASSERT_NE(Top<TVnBattleTask>(), nullptr);
  // The last entry is the top of the stack, so the one before it is the task directly beneath the
  // battle.
  const std::vector<TVnTask*>& tasks = game->TaskStack().Tasks();
  ASSERT_GE(tasks.size(), 2u);
  EXPECT_EQ(tasks[tasks.size() - 2], script) << "the battle runs above the event";
  EXPECT_NE(dynamic_cast<TVnWaitTask*>(script->SubTasks->Top()), nullptr) << "the event's wait follows it";
}

TEST_F(EventTaskTest, TurnsAndLeavingTheMap) {
  GraphicControl->TurnEvents = true;  // else the event faces down again when its script ends
  // For these instructions '1' and '3' turn to the right and to the left on the spot; the table in
  // the next test uses '5' and '7' for a step in the same directions. Effect '9' takes the event
  // off the map, seen as Active going false.
  Start(Script().EventDirection('1').HeroDirection('3').Effect('9').End());
  RunOut();
  EXPECT_EQ(event->Location.Facing, kRight);
  EXPECT_EQ(HeroLocation.Facing, kLeft);
  EXPECT_FALSE(event->Active);
}

// The instructions that hand their work to a task of their own: choices,
// moves of the event and the hero, teleports and the shake.
TEST_F(EventTaskTest, InstructionsThatTakeTime) {
  using Step = std::function<void()>;
  // Directly below the event at (10, 5), since TileY grows downward. That makes the hero the
  // obstacle when the event is told to step down.
  const TVnLocation hero = At(1, 1, 10, 6);
  // Another event of block 0 on screen (2, 1) and one of block 1, each
  // standing off its home tile when the script starts.
  const std::array<gamefolder::EventPage, 4> neighbour = OnePage(HomePage(2, 1, 3, 3, 1), Script().End());
  // Serves as a setUp step, after Start, because loading block 0 again would put the neighbour
  // back home. Start writes block 0 only, so block 1 is loaded here. Both neighbours have home
  // column 3 and are moved to 4.
  const auto displaceNeighbours = [&] {
    gamefolder::EventFileBuilder block1;
    block1.Event(OnePage(HomePage(9, 1, 3, 3, 1), Script().End()));
    LoadBlock(1, block1);
    for (TVnLocation l : {At(2, 1, 3, 3), At(9, 1, 3, 3)}) ScreenEventList(game->EventBuffers(), l)[0].Location.TileX = 4;
  };
  // Gives 4 while the neighbour stands where it was displaced to and 3 once its block has been
  // reset.
  const auto neighbourX = [&](const TVnLocation& l) { return ScreenEventList(game->EventBuffers(), l)[0].Location.TileX; };
  // setUp runs after Start but before the first frame, play drives the frames, and check runs once
  // the event is known to be over.
  struct Case {
    const char* name;
    Script script;
    Step setUp;
    Step play;
    Step check;
  };
  const Step none = [] {};
  const Case cases[] = {
      {"yes goes on after the question", Script().Choice().Flag(1, true).End().Flag(2, true).End(), none,
       [&] { RunOut(true); }, [&] { EXPECT_EQ(SetFlags(), std::vector<int>{1}); }},
      {"no skips to the else", Script().Choice().Flag(1, true).End().Flag(2, true).End(), none,
       [&] { RunOut(false); }, [&] { EXPECT_EQ(SetFlags(), std::vector<int>{2}); }},
      {"cancel puts the cursor on yes without deciding", Script().Choice().Flag(1, true).End().Flag(2, true).End(),
       none,
       [&] {
         FrameUntil([&] { return Sub<TVnYesNoTask>() != nullptr; });
         EXPECT_TRUE(Windows().YesNoWindow.Visible());
         // Moves the cursor to no first, so that the escape key has something to undo. The return
         // key pressed later then decides yes, and flag 1 is set.
         Frame({dik::kDown});
         Key(dik::kEscape);
         EXPECT_NE(Sub<TVnYesNoTask>(), nullptr) << "the question is still open";
         EXPECT_EQ(Windows().YesNoWindow.Cursor, 0);
         Key();
         RunOut();
       },
       [&] {
         EXPECT_EQ(SetFlags(), std::vector<int>{1});
         EXPECT_FALSE(Windows().YesNoWindow.Visible());
       }},
      {"the event steps", Script().EventDirection('5').End(), none, [&] { RunOut(); },
       [&] {
         EXPECT_EQ(event->Location.TileX, 11);
         EXPECT_FALSE(event->Location.Moving);
       }},
      {"a blocked event only turns", Script().EventDirection('6').End(),
       [&] { GraphicControl->TurnEvents = true; },
       [&] {
         Frame();
         EXPECT_NE(Sub<TVnEventMoveTask>(), nullptr) << "it waits a step's time";
         RunOut();
       },
       [&] {
         EXPECT_TRUE(SamePlace(event->Location, At(1, 1, 10, 5)));
         EXPECT_EQ(event->Location.Facing, kDown);
       }},
      {"the hero steps", Script().HeroDirection('7').End(), none, [&] { RunOut(); },
       [&] {
         EXPECT_TRUE(SamePlace(HeroLocation, At(1, 1, 9, 6)));
         EXPECT_EQ(HeroLocation.Facing, kLeft);
         EXPECT_FALSE(HeroLocation.Moving);
       }},
      {"the hero boards the ship ahead", Script().HeroDirection('5').End(),
       [&] {
         // Puts the ship on the tile to the hero's right, with sea beneath it, so the step there
         // becomes a boarding and the ship's tune takes over.
         ShipLocation = At(1, 1, 11, 6);
         SetTile(ShipLocation, kSea);
         SoundControl->ShipBgm = 7;
       },
       [&] { RunOut(); },
       [&] {
         EXPECT_EQ(Party.TravelMode, kByShip);
         EXPECT_TRUE(SamePlace(HeroLocation, At(1, 1, 11, 6)));
         EXPECT_EQ(HeroLocation.Facing, kRight);
         EXPECT_EQ(SoundControl->CurrentBgm, 7);
       }},
      {"the hero leaves the ship for land", Script().HeroDirection('5').End(),
       [&] {
         // The hero sails on the starting tile, and the tile to the right is grass from the reset
         // in the loop. Stepping ashore leaves the ship behind and brings back the saved map tune.
         SetTile(hero, kSea);
         Party.SetTravelMode(kByShip);
         SoundControl->SavedMapBgm = 3;
       },
       [&] { RunOut(); },
       [&] {
         EXPECT_EQ(Party.TravelMode, kOnFoot);
         EXPECT_TRUE(SamePlace(HeroLocation, At(1, 1, 11, 6)));
         EXPECT_TRUE(SamePlace(ShipLocation, hero)) << "the ship stays where the hero was";
         EXPECT_EQ(SoundControl->CurrentBgm, 3);
       }},
      {"a ship across the screen's edge is not boarded", Script().HeroDirection('5').End(),
       [&] {
         // Column 19 is the last of its screen, so column 0 of the next screen is the neighbouring
         // tile. The ship lies there on sea, yet the hero only turns towards it.
         HeroLocation = At(1, 1, 19, 6);
         ShipLocation = At(2, 1, 0, 6);
         SetTile(ShipLocation, kSea);
       },
       [&] { RunOut(); },
       [&] {
         EXPECT_EQ(Party.TravelMode, kOnFoot);
         EXPECT_TRUE(SamePlace(HeroLocation, At(1, 1, 19, 6)));
         EXPECT_EQ(HeroLocation.Facing, kRight);
       }},
      {"a step over the screen's edge scrolls", Script().HeroDirection('5').End(),
       [&] { HeroLocation = At(1, 1, 19, 6); },
       [&] {
         Frame();
         Frame();  // the scroll and the end of the move, in one frame
         EXPECT_EQ(Sub<TVnHeroMoveTask>(), nullptr);
         RunOut();
       },
       [&] {
         EXPECT_TRUE(SamePlace(HeroLocation, At(2, 1, 0, 6)));
         EXPECT_FALSE(HeroLocation.Moving);
       }},
      {"a teleport within the block leaves its events as they are", Script().Teleport(2, 1, 5, 5).End(),
       displaceNeighbours,
       [&] {
         // The teleport is looked for with Top and not with Sub, because it lies on the main stack
         // and not among the event's own sub-tasks.
         Frame();
         EXPECT_NE(Top<TVnTeleportTask>(), nullptr) << "above the event";
         RunOut();
       },
       [&] {
         EXPECT_TRUE(SamePlace(HeroLocation, At(2, 1, 5, 5)));
         EXPECT_EQ(neighbourX(At(2, 1, 3, 3)), 4);
         EXPECT_TRUE(game->TaskStack().Top() == map);
       }},
      {"a teleport into another block resets its events", Script().Teleport(9, 1, 5, 5).Flag(1, true).End(),
       displaceNeighbours, [&] { RunOut(); },
       [&] {
         EXPECT_TRUE(SamePlace(HeroLocation, At(9, 1, 5, 5)));
         EXPECT_EQ(neighbourX(At(9, 1, 3, 3)), 3);
         EXPECT_EQ(SetFlags(), std::vector<int>{1}) << "the script goes on after the jump";
       }},
      {"a place beyond the map is taken into it", Script().Raw({'j', 0xFF, 0xFF, 250}).End(), none,
       [&] { RunOut(); }, [&] { EXPECT_TRUE(SamePlace(HeroLocation, At(31, 31, 10, 0))); }},
  };
  // The cases share one game, so whatever an earlier case may have changed is put back first:
  // flags, tiles, places, way of travel and the turning of events.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearEventFlags();
    WorldMap.fill(kGrass);
    HeroLocation = hero;
    HeroLocation.Facing = kUp;
    // On a distant screen, so the ship plays no part unless a case moves it.
    ShipLocation = At(5, 5, 0, 0);
    Party.SetTravelMode(kOnFoot);
    GraphicControl->TurnEvents = false;
    // The place equals the default and is given only because the neighbour comes after it in the
    // argument list. The neighbour is loaded for every case, though just the teleport cases look
    // at it.
    Start(c.script, At(1, 1, 10, 5), {neighbour});
    c.setUp();
    c.play();
    ASSERT_TRUE(EventOver());
    c.check();
  }
}

TEST_F(EventTaskTest, TheShakeBlocksWhileItDrawsAndFlipsByItself) {
  Start(Script().Effect('7').Flag(1, true).End());
  const std::uint32_t before = clock.Now();
  const int flips = shown->PresentCount();
  int frames = 0;
  // The counter includes the frame in which the event ends, as the limits below expect. The bound
  // of 10 turns a script that hangs into a failed assertion instead of an endless loop.
  for (; frames < 10 && !EventOver(); ++frames) Frame();
  ASSERT_TRUE(EventOver());
  // Each frame takes at least 17 ms and the shake must add 160 of its own: two frames, for
  // example, need at least 34 + 160 = 194 ms. In the same way the shake has to present at least 4
  // pictures beyond the one of each frame.
  EXPECT_GE(clock.Now() - before, 17u * static_cast<std::uint32_t>(frames) + 160u);
  EXPECT_GE(shown->PresentCount() - flips, frames + 4);
  EXPECT_EQ(EventFlags[1], 1);
}

TEST_F(EventTaskTest, AStepHandsItsSpareTicksOn) {
  TVnEvent& mover = AddEvent(At(1, 1, 5, 5), 1);
  // A stack apart from the game's, so no frame runs these tasks and the test hands out the ticks
  // itself.
  TVnTaskStack stack(game->Timer());
  bool yield = false;
  // A step uses 32 ticks: 40 go in and 8 are left for whatever runs next.
  int ticks = 40;
  stack.Push<TVnEventMoveTask>(mover, kRight);
  EXPECT_FALSE(stack.Top()->Run(ticks, yield));
  EXPECT_TRUE(yield);
  EXPECT_EQ(ticks, 8);
  EXPECT_EQ(mover.Location.TileX, 6);
  EXPECT_FALSE(mover.Location.Moving);

  ticks = 20;
  stack.Push<TVnHeroMoveTask>(kUp);
  EXPECT_TRUE(stack.Top()->Run(ticks, yield)) << "20 ticks are not yet a step";
  EXPECT_TRUE(HeroLocation.Moving);
  // The first run had 20 ticks, too few for 32, and the second brings 20 more: 20 + 20 - 32 = 8
  // remain.
  EXPECT_FALSE(stack.Top()->Run(ticks, yield));
  EXPECT_EQ(ticks, 8);
  EXPECT_TRUE(SamePlace(HeroLocation, At(1, 1, 10, 5)));
  stack.Clear();
}

TEST_F(EventTaskTest, TheEndingWaitsForAKeyAndStartsTheTitleAgain) {
  SoundControl->PlayBgm(4);
  Start(Script().Ending().End());
  Frame();
  EXPECT_EQ(game->DisplayMode, kDisplayEnding);
  ASSERT_NE(Top<TVnEndTask>(), nullptr);
  const TVnLocation before = HeroLocation;
  // Holding left for many frames checks two things: the hero does not walk, and an arrow key is
  // not taken as the key that closes the ending.
  for (int i = 0; i < 40; ++i) Frame({dik::kLeft});
  EXPECT_TRUE(SamePlace(HeroLocation, before)) << "the hero no longer walks";
  EXPECT_NE(Top<TVnEndTask>(), nullptr);
  Frame({dik::kEscape});
  EXPECT_EQ(game->DisplayMode, kDisplayTitle);
  EXPECT_NE(Top<TVnTitleTask>(), nullptr);
}

// Each instruction of the opcode table, run once, takes exactly the bytes the
// file reader and the branch skipping step over, whatever its operands say.
// The two that end the event need only end it.
TEST_F(EventTaskTest, EachInstructionTakesExactlyItsLength) {
  struct Sample {
    Opcode op;
    Script script;  // that one instruction; the next page record follows it
    // Set to false for the battle sample that takes the skipping path, which must advance by the
    // same length as a real battle.
    bool battlesOn = true;
  };
  // Several samples share an opcode because their operands lead to different work: a tune or a
  // sound effect, an empty message or one with text, a turn or a step, an item gained or lost.
  const Sample samples[] = {
      {Opcode::Message, Script().Message(Sjis("あい"))},
      {Opcode::Message, Script().Message("")},
      {Opcode::End, Script().End()},
      {Opcode::PageRecord, Script()},
      {Opcode::Choice, Script().Choice()},
      {Opcode::Sound, Script().Sound(42)},
      {Opcode::Sound, Script().Sound(101)},
      {Opcode::Member, Script().Member(1, true)},
      {Opcode::Member, Script().Member(0, false)},
      {Opcode::Member, Script().Member(200, true)},
      {Opcode::PoisonAll, Script().PoisonAll()},
      {Opcode::Effect, Script().Effect('0')},
      {Opcode::Effect, Script().Effect('3')},
      {Opcode::Effect, Script().Effect('7')},
      {Opcode::Effect, Script().Effect('8')},
      {Opcode::Effect, Script().Effect('9')},
      {Opcode::Effect, Script().Effect('Z')},
      {Opcode::Flag, Script().Flag(7, true)},
      {Opcode::Gold, Script().Gold(-100)},
      {Opcode::Hp, Script().Hp(5)},
      {Opcode::Item, Script().Item(3, true)},
      {Opcode::Item, Script().Item(3, false)},
      {Opcode::Item, Script().Item(200, true)},
      {Opcode::Teleport, Script().Teleport(2, 1, 5, 5)},
      {Opcode::Mp, Script().Mp(-1)},
      {Opcode::Inn, Script().Inn(0)},
      {Opcode::Inn, Script().Inn(300)},
      {Opcode::Paralyse, Script().Paralyse()},
      {Opcode::Ending, Script().Ending()},
      {Opcode::Shop, Script().Shop(1, 2, 3, 128)},
      {Opcode::ReturnPoint, Script().ReturnPoint(4, 5, 6, 7)},
      {Opcode::EventDirection, Script().EventDirection('1')},
      {Opcode::EventDirection, Script().EventDirection('5')},
      {Opcode::EventDirection, Script().EventDirection('9')},
      {Opcode::HeroDirection, Script().HeroDirection('3')},
      {Opcode::HeroDirection, Script().HeroDirection('7')},
      {Opcode::HeroDirection, Script().HeroDirection('9')},
      {Opcode::Experience, Script().Experience(40000)},
      {Opcode::Battle, Script().Battle(5)},
      {Opcode::Battle, Script().Battle(5), false},
  };
  // Ties the samples to the table: an opcode added to kOpcodes fails here until it has a sample.
  // The plus sign turns the byte into an int, so that it prints as a number and not as a
  // character.
  for (const OpcodeInfo& info : kOpcodes) {
    EXPECT_TRUE(std::ranges::any_of(samples, [&](const Sample& s) { return s.op == info.op; }))
        << "no sample of instruction 0x" << std::hex << +OpByte(info.op);
  }
  for (const Sample& sample : samples) {
    SCOPED_TRACE(::testing::Message() << "instruction 0x" << std::hex << +OpByte(sample.op) << " "
                                      << ::testing::PrintToString(sample.script.bytes()));
    GameSwitches.BattlesOn = sample.battlesOn;
    TVnEventTask& task = Start(sample.script);
    const std::span<const std::uint8_t> data = GetScriptData(*event);
    const auto at = static_cast<std::size_t>(task.ScriptPos);
    // For the PageRecord sample the script is empty, so the byte found here is already the start
    // of the next page's record.
    ASSERT_EQ(data[at], OpByte(sample.op));
    const int length = InstructionLength(data[at], data[at + 1]);
    int ticks = 1000;
    bool yield = false;
    // Calls Run directly, because a frame could carry on past the one instruction. A false result
    // means that the event is finished.
    const bool goesOn = task.Run(ticks, yield);
    if (sample.op == Opcode::End || sample.op == Opcode::PageRecord) {
      EXPECT_FALSE(goesOn) << "the event ends";
    } else {
      EXPECT_TRUE(goesOn);
      // Three sources must agree on the length: how far the task moved, what the table says and
      // how many bytes the writer produced. This also holds for instructions that start a wait or
      // another task, as the position is already past them when Run returns.
      EXPECT_EQ(task.ScriptPos - static_cast<std::int32_t>(at), length);
      EXPECT_EQ(sample.script.bytes().size(), static_cast<std::size_t>(length)) << "as the writer wrote it";
    }
    // Whatever the instruction started ends here.
    game->TaskStack().Clear();
    // The ending switches the display mode, so it is set back for the next sample. Clearing the
    // stack removed the map task too; a new one is pushed and `map` is pointed at it, since
    // EventOver compares with that pointer.
    game->SetDisplayMode(kDisplayMap);
    map = &game->TaskStack().Push<TVnMapTask>();
  }
}

TEST_F(EventTaskTest, AnUnknownInstructionIsAnError) {
  // The file reader refuses such a byte; here it appears after loading.
  Start(Script().Flag(1, true).End());
  // Offset plus 8 is the first byte of the script, so the bad byte sits where an instruction is
  // expected. As the operand of an effect the same 'Z' is accepted, as the samples above show.
  event->Buffer->Stream[static_cast<std::size_t>(event->Pages[0].Offset) + 8] = 'Z';
  try {
    // The error is raised when the instruction is run, and it must come out through the frame loop
    // with its text intact.
    Frame();
    FAIL() << "no error";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "無効な命令");
  }
}

}  // namespace
}  // namespace vn::testing

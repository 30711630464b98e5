// A script's battle instruction and a random encounter on the map: what comes
// before and after the battle.
#include <gtest/gtest.h>

#include "player/game/battle/battlemenutask.h"
#include "player/game/battle/battletask.h"
#include "player/game/gameswitches.h"
#include "player/game/menu/waittasks.h"
#include "player/game/records/eventflags.h"
#include "player/game/script/eventtask.h"
#include "player/game/world/field_fixture.h"
#include "tools/gamefolder/enemies.h"
#include "tools/gamefolder/events.h"

namespace vn::testing {
namespace {

using gamefolder::Script;

// Runs real battles under a real event task, with frames and key presses as a player would give
// them. Battles must be switched on here, or the script's battle instruction would be skipped, and
// enemy group 0 gets a single 20 HP enemy to fight.
class EventBattleTest : public FieldTest {
 protected:
  EventBattleTest() {
    GameSwitches.BattlesOn = true;
    gamefolder::EnemyRecord e;
    e.name = "E0";
    e.hp = 20;
    e.abilities = {0};
    const gamefolder::Bytes bytes = gamefolder::EncodeEnemies({{e}});
    std::copy(bytes.begin(), bytes.end(), EnemyTable.begin());
  }

  // Lays out an event file in the buffer: a page record, the script and a blank page record that
  // bounds it. The task is pushed at once, but the script does not run before the next frame.
  void StartEvent(const Script& script) {
    TVnEvent& event = AddEvent(At(1, 1, 10, 5), 0);
    gamefolder::EventFileBuilder file;
    file.PageRecord(gamefolder::HomePage(1, 1, 10, 5, 0));
    file.Records(script);
    file.PageRecord(gamefolder::BlankPage());
    event.Buffer->Stream = file.bytes();
    event.Pages[0].Offset = 2;
    game->TaskStack().Push<TVnEventTask>(event);
  }
  TVnBattleTask* Battle() { return Top<TVnBattleTask>(); }
  // Frames until a member's menu is on top of the battle.
  bool ToMenu() {
    for (int i = 0; i < 60; ++i) {
      if (Battle() && dynamic_cast<TVnBattleMenuTask*>(Battle()->SubTasks->Top())) return true;
      Frame();
    }
    return false;
  }
  // The second frame comes without the key, so that calls in a row count as separate presses.
  void Key(std::uint8_t key = dik::kReturn) {
    Frame({key});
    Frame();
  }
};

TEST_F(EventBattleTest, EscapingEndsTheEventThatStartedTheBattle) {
  StartEvent(Script().Battle(0).Flag(1, true).End());
  ASSERT_TRUE(ToMenu());
  EXPECT_EQ(game->DisplayMode, kDisplayBattle);
  Key(dik::kDown);
  Key(dik::kDown);
  Key(dik::kDown);
  Key();  // 逃げる
  // Messages need a key and the rest just needs time, so each pass looks at what is on top of the
  // battle. The limit of 40 makes a battle that never ends fail instead of hanging.
  for (int i = 0; i < 40 && game->TaskStack().Top() != map; ++i) {
    if (Battle() && dynamic_cast<TVnKeyWaitTask*>(Battle()->SubTasks->Top())) {
      Key();
    } else {
      Frame();
    }
  }
  EXPECT_EQ(game->TaskStack().Top(), map);
  EXPECT_FALSE(IsEventFlagSet(1)) << "the rest of the script did not run";
  EXPECT_EQ(game->DisplayMode, kDisplayMap);
}

TEST_F(EventBattleTest, AfterAVictoryTheScriptGoesOn) {
  StartEvent(Script().Battle(0).Flag(1, true).End());
  ASSERT_TRUE(ToMenu());
  // Setting HP to 0 while the menu is open makes the result independent of any random draw in the
  // round.
  EnemyGroup->Enemies[0]->HP = 0;  // the round's actions win the battle
  Key();
  Key();
  for (int i = 0; i < 40 && game->TaskStack().Top() != map; ++i) {
    if (Battle() && dynamic_cast<TVnKeyWaitTask*>(Battle()->SubTasks->Top())) {
      Key();
    } else {
      Frame();
    }
  }
  EXPECT_EQ(game->TaskStack().Top(), map);
  EXPECT_TRUE(IsEventFlagSet(1));
}

TEST_F(EventBattleTest, ARandomEncounterStartsFromTheMap) {
  // With zeros everywhere, the encounter can name no group but 0, the one the constructor filled.
  EncounterMap.fill(0);
  map->BattlePending = true;
  Period();
  ASSERT_NE(Battle(), nullptr);
  EXPECT_EQ(game->DisplayMode, kDisplayBattle);
  EXPECT_EQ(map->Progress, -1);
}

}  // namespace
}  // namespace vn::testing

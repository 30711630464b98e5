// Plays the bundled demo game the way a player does: keys pressed frame by
// frame on the scripted input source, the whole game object running on the
// memory presenter with a silent music front end. Walks follow the shortest
// way over the ground the party can tread, and every battle met on the way is
// fought through with the keys.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "player/formats/location.h"
#include "player/game/battle/battlestate.h"
#include "player/game/records/battlerandom.h"
#include "player/game/battle/battletask.h"
#include "player/game/game_fixture.h"
#include "player/game/maptask.h"
#include "player/game/records/battlerandom.h"
#include "player/game/records/enemy.h"
#include "player/game/records/party.h"
#include "player/game/records/player.h"
#include "player/game/script/endtask.h"
#include "player/game/script/eventtask.h"
#include "player/game/script/yesnotask.h"
#include "player/game/world/event.h"
#include "player/game/world/movement.h"
#include "player/game/world/position.h"
#include "player/game/world/scroll.h"
#include "player/game/world/worldmap.h"
#include "tools/demo/demostory.h"

namespace vn::testing {

// Where a walk goes: screen and tile.
using demo::Spot;

class PlaythroughDriver : public GameTest {
 protected:
  // The battles' draws come from a small generator of the test's own, so a
  // fight's course depends only on the fight.
  PlaythroughDriver() {
    SetBattleRandomSource([this](int) {
      draws_ = draws_ * 1103515245u + 12345u;
      return static_cast<int>((draws_ >> 16) & 0x7FFF);
    });
  }
  ~PlaythroughDriver() override { SetBattleRandomSource({}); }

  // What every battle came to, in order.
  enum class Outcome { Won, Escaped, Lost };
  struct Fight {
    int group;
    Outcome outcome;
  };

  // --- keys ---------------------------------------------------------------

  // `key` pressed for one frame between two with nothing held: the map and
  // the menus take a key only once it has been let go.
  void Tap(std::uint8_t key) {
    Frame();
    Frame({key});
    Frame();
  }
  void TapTimes(std::uint8_t key, int times) {
    for (int i = 0; i < times; ++i) Tap(key);
  }
  // Frames with nothing held until `done`; false when it never came.
  template <typename Done>
  bool Idle(Done done, int frames = 600) {
    for (int i = 0; i < frames && !done(); ++i) Frame();
    return done();
  }

  // --- what is running ------------------------------------------------------

  template <typename T>
  T* Find() const {
    for (TVnTask* t : game->TaskStack().Tasks()) {
      if (auto* found = dynamic_cast<T*>(t)) return found;
    }
    return nullptr;
  }
  bool OnMap() const { return dynamic_cast<TVnMapTask*>(game->TaskStack().Top()) != nullptr; }
  TVnEventTask* RunningEvent() const { return Find<TVnEventTask>(); }
  // Whether the running event waits on a task of type T (a choice, a shop).
  template <typename T>
  bool EventWaitsOn() const {
    const TVnEventTask* e = RunningEvent();
    return e && e->SubTasks && dynamic_cast<T*>(e->SubTasks->Top()) != nullptr;
  }
  bool AskingYesNo() const { return EventWaitsOn<TVnYesNoTask>(); }
  static bool HeroAt(const Spot& s) {
    return HeroLocation.ScreenX == s.screenX && HeroLocation.ScreenY == s.screenY && HeroLocation.TileX == s.tileX &&
           HeroLocation.TileY == s.tileY;
  }
  static bool OnScreen(int sx, int sy) { return HeroLocation.ScreenX == sx && HeroLocation.ScreenY == sy; }

  // --- battles ------------------------------------------------------------

  // Decides every menu and reads every text of the running battle until it is
  // over: each member attacks the first enemy. Records how it ended.
  void FightThrough(int group) {
    TVnBattleTask* battle = Find<TVnBattleTask>();
    ASSERT_NE(battle, nullptr);
    bool won = false;
    for (int i = 0; i < 4000 && (battle = Find<TVnBattleTask>()) != nullptr; ++i) {
      won = won || battle->Won;
      if (i % 2 == 0) {
        Frame({dik::kZ});
      } else {
        Frame();
      }
    }
    ASSERT_EQ(Find<TVnBattleTask>(), nullptr) << "a battle that never ends";
    fights.push_back({group, won ? Outcome::Won : Escaped ? Outcome::Escaped : Outcome::Lost});
  }
  int Wins() const {
    int n = 0;
    for (const Fight& f : fights) n += f.outcome == Outcome::Won;
    return n;
  }
  int Losses() const {
    int n = 0;
    for (const Fight& f : fights) n += f.outcome == Outcome::Lost;
    return n;
  }

  // --- events -------------------------------------------------------------

  // Reads the running event's texts until it asks yes or no, then answers.
  void Answer(bool yes) {
    ASSERT_NE(RunningEvent(), nullptr) << "no event asks anything";
    for (int i = 0; i < 400 && !AskingYesNo(); ++i) {
      if (i % 2 == 0) {
        Frame({dik::kZ});
      } else {
        Frame();
      }
    }
    ASSERT_TRUE(AskingYesNo()) << "the event never asked";
    if (!yes) Tap(dik::kDown);
    Tap(dik::kZ);
  }
  // Reads the running event to its end (fighting any battle it starts) and
  // waits for the map to take over again.
  void ReadToEnd() { ReadUntil([this] { return OnMap(); }); }
  // As ReadToEnd, until `done`; 決定 is held `pressFrames` frames at a time.
  template <typename Done>
  void ReadUntil(Done done, int pressFrames = 1) {
    for (int i = 0; i < 3000 && !done(); ++i) {
      if (Find<TVnBattleTask>()) {
        FightThrough(lastEventGroup);
        continue;
      }
      ASSERT_FALSE(AskingYesNo()) << "an unexpected question";
      if (i % (2 * pressFrames) < pressFrames) {
        Frame({dik::kZ});
      } else {
        Frame();
      }
    }
    ASSERT_TRUE(done()) << "the event never ended";
  }
  // Turns towards the tile in `direction` (0 up, 1 right, 2 down, 3 left) and
  // examines it; the event there starts.
  void TalkTowards(int direction) {
    ASSERT_TRUE(OnMap());
    Face(direction);
    Frame({dik::kZ});
    ASSERT_TRUE(Idle([this] { return RunningEvent() != nullptr; }, 40)) << "nobody there";
  }
  void Talk(int direction) {
    TalkTowards(direction);
    ReadToEnd();
  }
  // A turn without a step: the direction is held for a single tile period
  // against whatever stands in the way; turning towards an open tile steps.
  void Face(int direction) {
    static constexpr std::uint8_t kKeys[4] = {dik::kUp, dik::kRight, dik::kDown, dik::kLeft};
    for (int i = 0; i < 16 && HeroLocation.Facing != direction; ++i) Frame({kKeys[direction]});
    ASSERT_EQ(HeroLocation.Facing, direction);
    ASSERT_TRUE(Idle([this] { return OnMap() && StepOffset == 0; }, 40));
  }

  int lastEventGroup = -1;  // the group an event's battle is recorded with

  // --- walking --------------------------------------------------------------

  // Walks (or sails, or flies) to `to` along the shortest way, fighting every encounter on
  // the way. Touch events on the way run by themselves (they change tunes); a
  // teleport on the way ends the walk where it lands.
  void WalkTo(const Spot& to) {
    for (int attempt = 0; attempt < 40 && !HeroAt(to); ++attempt) {
      const std::vector<int> path = PathTo(to);
      ASSERT_FALSE(path.empty()) << "no way from " << Where() << " to " << Describe(to);
      if (!Follow(path)) return;  // somewhere else now: a teleport
    }
    ASSERT_TRUE(HeroAt(to)) << "stuck at " << Where() << " on the way to " << Describe(to);
  }

  static std::string Describe(const Spot& s) {
    return "screen " + std::to_string(s.screenX) + "," + std::to_string(s.screenY) + " tile " +
           std::to_string(s.tileX) + "," + std::to_string(s.tileY);
  }
  static std::string Where() {
    return Describe({HeroLocation.ScreenX, HeroLocation.ScreenY, HeroLocation.TileX, HeroLocation.TileY});
  }

  std::vector<Fight> fights;

 private:
  static int Key(const TVnLocation& l) { return l.ScreenIndex() * kScreenTiles + l.TileY * kScreenTilesX + l.TileX; }
  static TVnLocation FromKey(int key) {
    TVnLocation l;
    const int screen = key / kScreenTiles;
    l.ScreenX = screen % kMapScreens;
    l.ScreenY = screen / kMapScreens;
    l.TileX = key % kScreenTilesX;
    l.TileY = key % kScreenTiles / kScreenTilesX;
    return l;
  }

  // Whether something the hero cannot walk through stands there: an active
  // event with a picture on the tile now.
  bool Blocked(const TVnLocation& l) {
    const TVnEventList& list = ScreenEventList(game->EventBuffers(), l);
    for (const auto& e : list) {
      if (e->Active && e->Page().Graphic() != kNoGraphic && e->Location.TileX == l.TileX &&
          e->Location.TileY == l.TileY)
        return true;
    }
    return false;
  }

  // The tiles from the hero (excluded) to `to`, or nothing when there is no way.
  std::vector<int> PathTo(const Spot& to) {
    TVnLocation goal;
    goal.ScreenX = to.screenX;
    goal.ScreenY = to.screenY;
    goal.TileX = to.tileX;
    goal.TileY = to.tileY;
    const int start = Key(HeroLocation), target = Key(goal);
    std::map<int, int> from{{start, start}};
    std::deque<int> todo{start};
    while (!todo.empty() && !from.contains(target)) {
      const TVnLocation here = FromKey(todo.front());
      todo.pop_front();
      for (int d = 0; d < 4; ++d) {
        TVnLocation next;
        StepLocationCopy(here, d, next);
        const int k = Key(next);
        if (SamePlace(next, here) || from.contains(k)) continue;
        if (!TravelAllows(GetTileAttribute(WorldMap, next.ScreenIndex(), next.TileX, next.TileY), Party.TravelMode))
          continue;
        if (k != target && Blocked(next)) continue;
        from[k] = Key(here);
        todo.push_back(k);
      }
    }
    std::vector<int> path;
    if (!from.contains(target)) return path;
    for (int k = target; k != start; k = from[k]) path.insert(path.begin(), k);
    return path;
  }

  static int DirectionTo(const TVnLocation& a, const TVnLocation& b) {
    for (int d = 0; d < 4; ++d) {
      TVnLocation n;
      StepLocationCopy(a, d, n);
      if (SamePlace(n, b)) return d;
    }
    return -1;
  }

  // Holds the way to each next tile of `path` in turn. False when the hero
  // leaves the path (a teleport); true when it reached its end or was held up
  // (someone walked into the way) and should look for a new way.
  bool Follow(const std::vector<int>& path) {
    static constexpr std::uint8_t kKeys[4] = {dik::kUp, dik::kRight, dik::kDown, dik::kLeft};
    std::size_t next = 0;
    int still = 0;
    while (next < path.size()) {
      if (Find<TVnBattleTask>()) {
        FightThrough(EncounterGroupAt(HeroLocation.ScreenX, HeroLocation.ScreenY));
        if (::testing::Test::HasFatalFailure()) return true;
        continue;
      }
      const int here = Key(HeroLocation);
      if (here == path[next]) {
        ++next;
        still = 0;
        continue;
      }
      const bool onPath = next == 0 ? true : here == path[next - 1];
      if (!onPath && OnMap() && StepOffset == 0) return false;
      if (!OnMap()) {  // a scroll, or a touch event under way
        Frame({}, 8);
        continue;
      }
      const int d = DirectionTo(HeroLocation, FromKey(path[next]));
      if (d < 0) return false;
      Frame({kKeys[d]}, 8);
      if (++still > 64) return true;  // held up: find a new way
    }
    return true;
  }

  std::uint32_t draws_ = 20261216;
};

}  // namespace vn::testing

// A game on the demo folder, a party of test members, enemy groups written
// into the enemy table, and a recorder of the battle's texts. Each frame runs one step, so every text is seen before
// it runs.
#pragma once

#include <algorithm>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "player/game/battle/battlemenutask.h"
#include "player/game/battle/battletask.h"
#include "player/game/battle/scripteddraw.h"
#include "player/game/game_fixture.h"
#include "player/game/gameswitches.h"
#include "player/game/maptask.h"
#include "player/game/menu/messagetask.h"
#include "player/game/menu/waittasks.h"
#include "player/game/records/battlerandom.h"
#include "player/game/records/enemy.h"
#include "player/game/records/party.h"
#include "player/game/records/player.h"
#include "player/game/script/eventtask.h"
#include "player/platform/sjis.h"
#include "tools/gamefolder/enemies.h"

namespace vn::testing {

class BattleTest : public GameTest {
 protected:
  BattleTest() {
    game->OpenGame(folder.Path());
    game->TaskStack().Clear();
    game->SetDisplayMode(kDisplayMap);
    AutoBattleChosen = false;
    KeyWaitSkip = false;
    GameSwitches.ContinueAutoBattle = false;
    MakeParty(2);
  }
  ~BattleTest() override {
    game->TaskStack().Clear();
    AutoBattleChosen = false;
    SetBattleRandomSource({});
  }

  // Members "A", "B" … of level 1: HP 40, attack 15, no magic, no states.
  static void MakeParty(int count) {
    std::array<std::uint8_t, 4> members{255, 255, 255, 255};
    for (int i = 0; i < count; ++i) {
      TVnPlayer& p = Players[static_cast<std::size_t>(i)];
      p.Name = std::string(1, static_cast<char>('A' + i));
      p.Strength = 5;
      p.Vitality = 10;
      p.Intelligence = 0;
      // Everything else the demo game's record holds is set too, so the
      // fixture does not change with the demo's characters.
      p.Agility = 0;
      p.Luck = 0;
      p.StartLevel = 1;
      p.LearnLevel.fill(255);
      p.ResetToStart();
      members[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    }
    Party.SetMembers(members);
  }
  static TVnPlayer& Member(int i) { return Players[static_cast<std::size_t>(Party.Members[static_cast<std::size_t>(i)])]; }

  static gamefolder::EnemyRecord Enemy(const char* name, int hp, std::vector<int> abilities = {0}) {
    gamefolder::EnemyRecord e;
    e.name = name;
    e.hp = static_cast<std::uint16_t>(hp);
    e.attack = 10;
    e.defense = 5;
    e.speed = 5;
    e.exp = 3;
    e.gold = 4;
    e.abilities = std::move(abilities);
    return e;
  }
  static void SetEnemyGroups(const std::vector<gamefolder::EnemyGroupRecord>& groups) {
    const gamefolder::Bytes bytes = gamefolder::EncodeEnemies(groups);
    std::copy(bytes.begin(), bytes.end(), EnemyTable.begin());
  }

  TVnBattleTask& StartBattle(int group, bool eventBattle) {
    TVnBattleTask& b = game->TaskStack().Push<TVnBattleTask>(group, eventBattle);
    Look();
    return b;
  }
  TVnBattleTask* Battle() const {
    for (TVnTask* t : game->TaskStack().Tasks()) {
      if (auto* b = dynamic_cast<TVnBattleTask*>(t)) return b;
    }
    return nullptr;
  }
  // The task that runs next: the battle's own top while the battle is on top.
  TVnTask* Next() const {
    TVnTask* top = game->TaskStack().Top();
    auto* battle = dynamic_cast<TVnBattleTask*>(top);
    return battle ? battle->SubTasks->Top() : top;
  }
  template <typename T>
  T* NextIs() const {
    return dynamic_cast<T*>(Next());
  }

  // Every text seen for the first time since the last look, in the order
  // pushed: "wait:" for a text that waits for a key at its end, then the text
  // (an appended text starts with "#" when the window already held lines).
  void Look() {
    std::set<const TVnTask*> now;
    auto scan = [&](const TVnTaskStack& stack) {
      for (TVnTask* t : stack.Tasks()) {
        now.insert(t);
        auto* m = dynamic_cast<TVnMessageTask*>(t);
        if (m && !seen_.contains(t)) transcript.push_back((m->WaitAtEnd ? "wait:" : "") + SjisToUtf8(m->Text));
      }
    };
    scan(game->TaskStack());
    if (TVnBattleTask* b = Battle()) scan(*b->SubTasks);
    seen_ = std::move(now);
  }
  void Step(std::initializer_list<std::uint8_t> keys = {}) {
    Frame(keys);
    Look();
  }
  // A key pressed for one frame and released in the next.
  void Press(std::uint8_t key) {
    Step({key});
    Step();
  }
  void Choose(int line) {
    for (int i = 0; i < line; ++i) Press(dik::kDown);
    Press(dik::kReturn);
  }

  // Runs frames, answering every key wait, until a command menu waits for a
  // choice (true) or the battle is over (false).
  bool ToNextMenu(int limit = 400) {
    for (int i = 0; i < limit; ++i) {
      if (!Battle()) return false;
      if (MenuShown()) {
        Step();  // its first step shows the menu for its member
        if (MenuShown()) return true;
        continue;
      }
      if (NextIs<TVnKeyWaitTask>()) {
        Press(dik::kReturn);
      } else {
        Step();
      }
    }
    ADD_FAILURE() << "the battle made no progress";
    return false;
  }
  // Answers key waits until the battle is gone.
  void ToEnd(int limit = 400) {
    while (Battle() && limit-- > 0) {
      if (NextIs<TVnKeyWaitTask>()) {
        Press(dik::kReturn);
      } else {
        Step();
      }
    }
    EXPECT_EQ(Battle(), nullptr);
  }
  // A menu on top that waits for a choice (not one back from a sub-choice,
  // nor one that copies an escape or auto).
  bool MenuShown() const {
    auto* menu = NextIs<TVnBattleMenuTask>();
    if (!menu || menu->Decided) return false;
    if (menu->PreviousMemberIndex < 0) return true;
    const BattleAction previous = Member(menu->PreviousMemberIndex).Action;
    return previous != BattleAction::Escape && previous != BattleAction::Auto;
  }

  // The battle's next draws give `wanted`: (n, value) for Random(n) each, a
  // Vary(a) being Random(2) and Random(a / 4); a draw of another range fails
  // the test. Later draws come from the game's generator again.
  void ScriptRandom(const std::vector<std::pair<int, int>>& wanted) {
    script_ = std::make_shared<std::deque<std::pair<int, int>>>(wanted.begin(), wanted.end());
    SetBattleRandomSource([script = script_](int n) {
      if (script->empty()) return Random(32768);
      const auto [range, value] = script->front();
      script->pop_front();
      return Answer(Draw(value, range), n);
    });
  }
  // Scripted draws not taken yet.
  std::size_t ScriptLeft() const { return script_ ? script_->size() : 0; }

  std::vector<std::string> transcript;

 private:
  std::set<const TVnTask*> seen_;
  std::shared_ptr<std::deque<std::pair<int, int>>> script_;
};

}  // namespace vn::testing

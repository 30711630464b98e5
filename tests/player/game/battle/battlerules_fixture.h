// Battle rules on a stack of their own: members and enemies set up in memory,
// the random draws taken from a script that names the range of each, sounds
// written down, and a transcript of what the message window shows at every
// key wait.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "player/game/battle/scripteddraw.h"
#include "player/game/gamestate.h"
#include "player/game/gamewindows.h"
#include "player/game/menu/messagetask.h"
#include "player/game/menu/waittasks.h"
#include "player/game/menu/windowcontrol.h"
#include "player/game/menu/windowtestcanvas.h"
#include "player/game/records/battlerandom.h"
#include "player/game/records/enemy.h"
#include "player/game/records/magic.h"
#include "player/game/records/party.h"
#include "player/game/records/player.h"
#include "player/music/music.h"
#include "player/platform/application.h"
#include "player/platform/sjis.h"
#include "player/platform/timer.h"
#include "support/tempfolder.h"

namespace vn::testing::rules {

// Where the sound recorder writes; set while a battle test runs.
inline std::vector<std::string>* battleLog = nullptr;

inline SonnikEntryPoints BattleSoundRecorder() {
  SonnikEntryPoints e;
  e.PlaySound = [](int n) {
    if (battleLog) battleLog->push_back("se " + std::to_string(n - 10));
    return -1;
  };
  return e;
}

// Calls a resolution once per Run with its step counter, as the action tasks do.
class StepTask : public TVnTask {
 public:
  StepTask(TVnTaskStack& stack, std::function<bool(TVnTaskStack&, int&)> step) : TVnTask(stack), step_(std::move(step)) {}
  bool Run(int&, bool&) override { return step_(Stack(), counter); }
  int counter = 0;

 private:
  std::function<bool(TVnTaskStack&, int&)> step_;
};

class BattleRulesTest : public ::testing::Test {
 protected:
  BattleRulesTest() {
    ResetGameState();
    windows.emplace(list);
    SoundControl = &music;
    music.SetSoundSystem(true);
    battleLog = &log;
    SetBattleRandomSource([this](int n) {
      ++draws;
      if (script.empty()) {
        ADD_FAILURE() << "draw " << draws << ", Random(" << n << "): the script of random values is used up";
        return 0;
      }
      const Draw wanted = script.front();
      script.pop_front();
      SCOPED_TRACE("draw " + std::to_string(draws));
      return Answer(wanted, n);
    });
    group = std::make_unique<TVnEnemyGroup>(-1, true);
    EnemyGroup = group.get();
    BattleStatsOn = true;
  }
  ~BattleRulesTest() override {
    stack.Clear();
    SetBattleRandomSource({});
    battleLog = nullptr;
    SoundControl = nullptr;
    EnemyGroup = nullptr;
    group.reset();
    windows.reset();
    ResetGameState();
  }

  void Script(std::initializer_list<Draw> wanted) { script.insert(script.end(), wanted); }

  // Member `slot` of the party: player `slot` with the given maximum HP (at
  // least 30), HP, MP and battle statistics; evasion 0.
  TVnPlayer& Member(int slot, const std::string& name, int maxHp, int attack = 10, int defence = 0, int speed = 10) {
    TVnPlayer& p = Players[static_cast<std::size_t>(slot)];
    p.Name = Sjis(name);
    p.Level = 1;
    p.Vitality = maxHp - 30;
    p.Intelligence = 99;
    p.HP = maxHp;
    p.MP = 99;
    p.AttackCopy = attack;
    p.DefenseCopy = defence;
    p.SpeedCopy = speed;
    p.LearnLevel.fill(100);
    Party.Members[static_cast<std::size_t>(slot)] = slot;
    return p;
  }

  TVnEnemy& Enemy(const std::string& name, int hp, int attack = 10, int defence = 0, int speed = 10,
                  std::initializer_list<int> abilities = {0}) {
    auto e = std::make_unique<TVnEnemy>();
    e->Name = Sjis(name);
    e->MaxHP = e->HP = hp;
    e->AttackCopy = attack;
    e->DefenseCopy = defence;
    e->SpeedCopy = speed;
    e->Affected.fill(true);
    for (int a : abilities) e->Abilities[static_cast<std::size_t>(a)] = true;
    e->Slot = static_cast<int>(group->Enemies.size());
    group->Enemies.push_back(std::move(e));
    return *group->Enemies.back();
  }

  static void SetMagic(int magic, const std::string& name, int cost, int power) {
    MagicTable[static_cast<std::size_t>(magic)] = {Sjis(name), cost, power};
  }

  // Runs the stack until it is empty: every key wait is answered at once and
  // writes down what the window shows ("key: line | line"); sounds come in
  // between ("se n").
  std::vector<std::string> RunStack(int maxSteps = 500) {
    for (int i = 0; i < maxSteps && !stack.Empty(); ++i) {
      if (dynamic_cast<TVnKeyWaitTask*>(stack.Top())) {
        std::string screen = "key:";
        const auto& lines = Windows().MessageWindow.Lines;
        for (std::size_t l = 0; l < lines.size(); ++l) screen += (l ? " | " : " ") + SjisToUtf8(lines[l]);
        log.push_back(screen);
        delete stack.Top();
        continue;
      }
      bool yield = false;
      stack.Run(4, yield);
    }
    EXPECT_TRUE(stack.Empty()) << "the stack did not run out";
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }

  // The message window's lines now, as UTF-8.
  static std::vector<std::string> WindowLines() {
    std::vector<std::string> out;
    for (const auto& l : Windows().MessageWindow.Lines) out.push_back(SjisToUtf8(l));
    return out;
  }

  testsupport::TempFolder folder;
  WindowTestCanvas canvas;
  TVnWindowControl list{canvas};
  std::optional<TVnGameWindows> windows;
  ManualClock clock{1000};
  TVnMusic music{std::make_unique<Sonnik>(BattleSoundRecorder(), 75), clock, folder.Path()};
  Application app;
  TVnTimer timer{app, clock};
  TVnBattleTaskStack stack{timer};
  std::unique_ptr<TVnEnemyGroup> group;
  std::deque<Draw> script;
  int draws = 0;
  std::vector<std::string> log;
};

}  // namespace vn::testing::rules

// A character screen that writes down every call with the time it came at.
#pragma once

#include <string>
#include <vector>

#include "player/display/characterscreen.h"

namespace vn {

// Registers itself as the character screen for as long as it lives, so a test needs just one at a
// time and must create it before the code that draws. Each drawing call becomes one line of text
// in `calls`, in the order it came.
class FakeScreen final : public CharacterScreen {
 public:
  FakeScreen() { SetCharacterScreen(this); }
  // Takes the pointer back, so nobody draws to a destroyed screen.
  ~FakeScreen() override { SetCharacterScreen(nullptr); }

  void LoadEnemyPicture(int slot, int number) override {
    Log("load " + std::to_string(slot) + " " + std::to_string(number));
  }
  void UploadEnemySurface() override { Log("upload"); }
  void CopyShownToBack() override { Log("shown>back"); }
  void CopyBackToShown(const ScreenRect& r, int x, int y) override {
    Log("back>shown " + Rect(r) + " at " + std::to_string(x) + "," + std::to_string(y));
  }
  void FillBack(const ScreenRect& r, std::uint8_t index) override {
    Log("fill " + Rect(r) + " " + std::to_string(index));
  }
  void DrawEnemy(int x, int y, int slot, bool silhouette) override {
    Log(std::string(silhouette ? "silhouette " : "enemy ") + std::to_string(x) + "," + std::to_string(y) + " slot " +
        std::to_string(slot));
  }
  void Flip() override { Log("flip @" + std::to_string(clock.Now())); }
  void RestartClock() override { Log("restart @" + std::to_string(clock.Now())); }
  // Hands out the same clock that stamps the flips, so effect timing and log agree; it starts at
  // 1000.
  Clock& EffectClock() override { return clock; }

  ManualClock clock{1000};
  std::vector<std::string> calls;

 private:
  void Log(std::string s) { calls.push_back(std::move(s)); }
  // Written as left,top-right,bottom, for example 0,0-64,48.
  static std::string Rect(const ScreenRect& r) {
    return std::to_string(r.Left) + "," + std::to_string(r.Top) + "-" + std::to_string(r.Right) + "," +
           std::to_string(r.Bottom);
  }
};

}  // namespace vn

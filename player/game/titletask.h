// The title: the game's title picture faded in above a black band; キャンセル
// ends the program, 決定 or Start opens the title menu with its two lines,
// "最初から始める" and "ゲームを読み込む".
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "player/game/menu/selecttask.h"
#include "player/game/task.h"

namespace vn {

class TVnDDSurface;

class TVnTitleTask : public TVnTask {
 public:
  explicit TVnTitleTask(TVnTaskStack& stack);
  ~TVnTitleTask() override;
  bool Run(int& ticks, bool& yield) override;

  // Copies the picture into its surface; also the surface's restore event.
  void UploadTitlePicture();

  bool FirstFrame = true;
  bool MenuStarted = false;

 private:
  std::unique_ptr<std::array<std::uint8_t, 640 * 400>> pixels_;
  std::unique_ptr<TVnDDSurface> surface_;
};

class TVnTitleSelectTask : public TVnSelectTask {
 public:
  explicit TVnTitleSelectTask(TVnTaskStack& stack);
  ~TVnTitleSelectTask() override;
  bool Run(int& ticks, bool& yield) override;
};

}  // namespace vn

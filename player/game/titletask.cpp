/*
 * Shows the title picture and hands over to a menu, one Run a frame. A press of decide or start
 * draws the empty menu screen and sets MenuStarted; the next Run pushes the menu task and ends the
 * title. The menu then either pushes the map task and ends too, or stays on the stack beneath the
 * load task.
 */
#include "player/game/titletask.h"

#include <cstring>

#include "player/display/ddpalette.h"
#include "player/display/directdraw.h"
#include "player/display/graphiccontrol.h"
#include "player/display/imagebuffer.h"
#include "player/game/gamewindows.h"
#include "player/game/maptask.h"
#include "player/game/menu/saveloadtask.h"
#include "player/game/rpg.h"
#include "player/input/inputcontrol.h"
#include "player/music/music.h"

namespace vn {

namespace {

constexpr int kTitleWidth = 640, kTitleHeight = 400;
constexpr int kTitleKind = 4;
constexpr std::uint8_t kMenuBackground = 24;  // game colour 14

bool Newly(std::uint8_t button) { return InputControl && (InputControl->Newly[kButtons] & button); }

}  // namespace

TVnTitleTask::TVnTitleTask(TVnTaskStack& stack)
    : TVnTask(stack), pixels_(std::make_unique<std::array<std::uint8_t, kTitleWidth * kTitleHeight>>()) {
  TVnDirectDraw& display = GraphicControl->Display();
  surface_ = std::make_unique<TVnDDSurface>(display, kTitleWidth, kTitleHeight);
  // A restored surface has lost its contents; pixels_ is kept so that it can be filled again
  // without reading the file.
  surface_->OnRestore = [this](TVnDDSurface&) { UploadTitlePicture(); };
  // A picture that cannot be loaded stays transparent (index 10).
  auto buffer = std::make_unique<TVnImageBuffer>();
  LoadImageSet(*buffer, Game->Folder + "OpnTitle.dat", kTitleKind);
  // Copies 640 x 400 = 256000 bytes, one per pixel, so the image buffer must hold at least that
  // many.
  std::memcpy(pixels_->data(), buffer->Pixels.data(), pixels_->size());
  UploadTitlePicture();
}

TVnTitleTask::~TVnTitleTask() = default;

void TVnTitleTask::UploadTitlePicture() {
  SurfaceLock lock(*surface_);
  if (!lock) return;
  // Copied row by row because a locked surface's rows may lie further apart than 640 bytes.
  for (int row = 0; row < kTitleHeight; ++row) {
    std::memcpy(lock.Row(row), pixels_->data() + row * kTitleWidth, kTitleWidth);
  }
}

bool TVnTitleTask::Run(int&, bool& yield) {
  yield = true;
  if (MenuStarted) {
    Windows().TitleSelectWindow.Cursor = 0;
    Stack().Push<TVnTitleSelectTask>();
    // The menu is already on top, but the stack deletes the task whose Run returned false, so only
    // the title goes.
    return false;
  }
  TVnDirectDraw& display = GraphicControl->Display();
  display.BackBuffer()->BltFastAll(0, 0, *surface_, false);
  display.BackBuffer()->FillRect({0, 400, 640, 480}, 0);
  if (Newly(kButtonCancel)) {
    Game->Host().App.Terminate();
  } else if (Newly(kButtonStart) || Newly(kButtonDecide)) {
    Game->SetDisplayMode(kDisplayTitleMenu);
    display.BackBuffer()->FillRect({0, 0, 640, 400}, kMenuBackground);
    display.BackBuffer()->MaskViewBorders();
    display.Flip();
    // The palette changes only after the flip, when the title picture is no longer on screen.
    display.Palette()->ApplyMode();
    if (SoundControl) SoundControl->PlayDecideSe();
    MenuStarted = true;
    return true;
  }
  if (FirstFrame) {
    display.Flip();
    // After a flip the back buffer holds the older frame; copying the primary into it makes both
    // show the title before the fade.
    display.BackBuffer()->BltFastAll(0, 0, *display.Primary(), false);
    GraphicControl->FadeInAndRestartClock();
    FirstFrame = false;
  }
  return true;
}

TVnTitleSelectTask::TVnTitleSelectTask(TVnTaskStack& stack) : TVnSelectTask(stack, Windows().TitleSelectWindow) {
  Windows().TitleSelectWindow.Cancelable = false;
}

TVnTitleSelectTask::~TVnTitleSelectTask() {
  // The stack may be cleared after the windows are gone, so they are checked before use.
  if (WindowsExist()) Windows().TitleSelectWindow.SetVisible(false);
}

bool TVnTitleSelectTask::Run(int& ticks, bool& yield) {
  const bool goOn = TVnSelectTask::Run(ticks, yield);
  if (!Decided) return goOn;
  switch (Windows().TitleSelectWindow.Cursor) {
    case 0:
      // The fade comes before the mode change, so the switch to the map happens out of sight;
      // FadeInPending leaves the fade in for later.
      GraphicControl->Display().Palette()->FadeOut();
      Game->FadeInPending = true;
      Game->SetDisplayMode(kDisplayMap);
      Stack().Push<TVnMapTask>();
      if (SoundControl) SoundControl->PlayBgm(SoundControl->NewGameBgm);
      return false;
    case 1:
      Stack().Push<TVnLoadTask>();
      Windows().SaveDataWindow.BringToFront();
      // Without this the menu would still count as decided when the load task ends.
      Decided = false;
      return true;
    default:
      Decided = false;
      return true;
  }
}

}  // namespace vn

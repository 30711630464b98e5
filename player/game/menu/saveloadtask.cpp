#include "player/game/menu/saveloadtask.h"

#include <exception>

#include "player/game/gamewindows.h"
#include "player/game/menu/commandtask.h"
#include "player/game/menu/hintline.h"
#include "player/game/menu/saveslots.h"
#include "player/game/records/savegame.h"
#include "player/game/rpg.h"
#include "player/input/inputcontrol.h"
#include "player/music/music.h"
#include "player/platform/gamefile.h"
#include "player/platform/sjis.h"

namespace vn {

namespace {

bool NewlyPressed(std::uint8_t direction) {
  return InputControl && (InputControl->Newly[kDirections] & direction) != 0;
}

}  // namespace

std::string SlotFilePath(int slot) { return SaveSlotPath(Game->Folder, slot); }

TVnSaveSlotTask::TVnSaveSlotTask(TVnTaskStack& stack) : TVnSelectTask(stack, Windows().SaveDataWindow) {
  Windows().SaveDataWindow.SetPage(0);
  RefreshSaveDataList(Game->Folder);
}

TVnSaveSlotTask::~TVnSaveSlotTask() {
  if (WindowsExist()) Windows().SaveDataWindow.SetVisible(false);
  HintLine.ClearHint();
}

bool TVnSaveSlotTask::Run(int& ticks, bool& yield) {
  const int before = Windows().SaveDataWindow.Cursor;
  if (!TVnSelectTask::Run(ticks, yield)) return false;
  if (Cancelled) {
    Windows().SaveDataWindow.SetVisible(false);
    return true;
  }
  if (!Decided && Windows().SaveDataWindow.Cursor == before &&
      (NewlyPressed(kDirectionRight) || NewlyPressed(kDirectionLeft))) {
    Windows().SaveDataWindow.SetPage(Windows().SaveDataWindow.Page == 0 ? 1 : 0);
    if (SoundControl) SoundControl->PlayCursorSe();
  }
  HintLine.SetSaveDataHint(Windows().SaveDataWindow.SlotNumber() - 1);
  return true;
}

TVnSaveTask::~TVnSaveTask() {
  if (Failed && WindowsExist()) Windows().MessageWindow.SetVisible(false);
}

bool TVnSaveTask::Run(int& ticks, bool& yield) {
  if (!TVnSaveSlotTask::Run(ticks, yield)) return false;
  if (!Decided) return true;
  // Written once per decision; the choice ends with the next step.
  try {
    Game->SaveGame(SlotFilePath(Windows().SaveDataWindow.SlotNumber()));
  } catch (const std::exception&) {
    // The old file is still whole: say so instead of pretending it worked.
    Failed = true;
    PushMenuMessage(Stack(), Sjis("ゲームを保存できませんでした。"));
  }
  return true;
}

bool TVnLoadTask::Run(int& ticks, bool& yield) {
  if (LoadPending) {
    LoadPending = false;
    // A load deletes this task with every other one: nothing of it is
    // touched afterwards. A damaged slot is reported by the load itself and
    // changes nothing, so the choice goes on.
    if (Game->LoadGame(SlotFilePath(Windows().SaveDataWindow.SlotNumber()))) return true;
    Decided = false;
    return true;
  }
  if (!TVnSaveSlotTask::Run(ticks, yield)) return false;
  if (!Decided) return true;
  if (!IsRegularFile(SlotFilePath(Windows().SaveDataWindow.SlotNumber()))) {
    Decided = false;  // an empty slot: the choice goes on
    return true;
  }
  LoadPending = true;
  HintLine.ClearHint();
  yield = true;
  return true;
}

}  // namespace vn

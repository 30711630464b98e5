#include "player/game/menu/saveloadtask.h"

#include <exception>

#include "player/game/menu/commandtask.h"
#include "player/game/menu/gamewindows.h"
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

TVnSaveSlotTask::TVnSaveSlotTask(TVnTaskStack& stack) : TVnSelectTask(stack, *SaveDataWindow) {
  SaveDataWindow->SetPage(0);
  RefreshSaveDataList(Game->Folder);
}

TVnSaveSlotTask::~TVnSaveSlotTask() {
  if (SaveDataWindow) SaveDataWindow->SetVisible(false);
  HintLine.ClearHint();
}

bool TVnSaveSlotTask::Run(int& ticks, bool& yield) {
  const int before = SaveDataWindow->Cursor;
  if (!TVnSelectTask::Run(ticks, yield)) return false;
  if (Cancelled) {
    SaveDataWindow->SetVisible(false);
    return true;
  }
  if (!Decided && SaveDataWindow->Cursor == before &&
      (NewlyPressed(kDirectionRight) || NewlyPressed(kDirectionLeft))) {
    SaveDataWindow->SetPage(SaveDataWindow->Page == 0 ? 1 : 0);
    if (SoundControl) SoundControl->PlayCursorSe();
  }
  HintLine.SetSaveDataHint(SaveDataWindow->SlotNumber() - 1);
  return true;
}

TVnSaveTask::~TVnSaveTask() {
  if (Failed && MessageWindow) MessageWindow->SetVisible(false);
}

bool TVnSaveTask::Run(int& ticks, bool& yield) {
  if (!TVnSaveSlotTask::Run(ticks, yield)) return false;
  if (!Decided) return true;
  // Written once per decision; the choice ends with the next step.
  try {
    Game->SaveGame(SlotFilePath(SaveDataWindow->SlotNumber()));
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
    if (Game->LoadGame(SlotFilePath(SaveDataWindow->SlotNumber()))) return true;
    Decided = false;
    return true;
  }
  if (!TVnSaveSlotTask::Run(ticks, yield)) return false;
  if (!Decided) return true;
  if (!IsRegularFile(SlotFilePath(SaveDataWindow->SlotNumber()))) {
    Decided = false;  // an empty slot: the choice goes on
    return true;
  }
  LoadPending = true;
  HintLine.ClearHint();
  yield = true;
  return true;
}

}  // namespace vn

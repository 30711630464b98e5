#include "player/game/rpg.h"

#include <string>
#include <string_view>

#include "player/game/records/savegame.h"
#include "player/game/world/event.h"
#include "player/game/world/position.h"
#include "player/music/music.h"
#include "player/platform/sjis.h"
#include "player/platform/wholefile.h"

namespace vn {

void TVnRPG::SaveGame(const std::string& path) {
  const SaveRecord record = MakeSaveRecord({HeroLocation, ShipLocation, AirshipLocation, ReturnLocation});
  // Through a temporary file: a failed write keeps the old save whole.
  ReplaceFile(path, std::string_view(reinterpret_cast<const char*>(record.data()), record.size()));
}

void TVnRPG::QuickSave() { SaveGame(QuickSavePath(Folder)); }

bool TVnRPG::QuickLoad() { return LoadGame(QuickSavePath(Folder)); }

bool TVnRPG::LoadGame(const std::string& path) {
  // The whole record is read and checked before anything changes, so a
  // damaged save never leaves half a game behind.
  SaveRecord r;
  switch (ReadSaveRecord(path, r)) {
    case SaveFileState::Missing:
      return false;
    case SaveFileState::Unreadable:
      if (host_.ShowError) host_.ShowError("ファイル " + PathToUtf8(path) + " を読めません");
      return false;
    case SaveFileState::Short:
      if (host_.ShowError) host_.ShowError("ファイル " + PathToUtf8(path) + " は壊れています");
      return false;
    case SaveFileState::Ok:
      break;
  }
  // The map uses the palette file of the menus that load, so none is read.
  RestartOnMap(r[save_offset::kCurrentBgm], [&] {
    if (SoundControl) SoundControl->StopAll();
    const TVnSavedPlaces places = ApplySaveRecord(r);
    HeroLocation = places.Hero;
    ShipLocation = places.Ship;
    AirshipLocation = places.Airship;
    ReturnLocation = places.Return;
    for (TVnEventBuffer& buffer : *eventBuffers_) ResetEventPages(buffer);
    SelectPages(ScreenEventList(*eventBuffers_, HeroLocation));
  });
  return true;
}

}  // namespace vn

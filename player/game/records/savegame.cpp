/*
 * Turns the running game into a 270-byte record and back, and reads such records from disk.
 * MakeSaveRecord and ApplySaveRecord work on the global records and the music front end, while the
 * map places pass through the caller. Both use the same offsets and helpers, so a layout change on
 * one side needs the same change on the other. SavedParty and SavedLevel decode parts of a record
 * without touching the running game.
 */
#include "player/game/records/savegame.h"

#include <cstdio>
#include <memory>
#include <span>

#include "fileio/regularfile.h"
#include "player/formats/location.h"
#include "player/game/gameswitches.h"
#include "player/game/records/eventflags.h"
#include "player/game/records/item.h"
#include "player/game/records/party.h"
#include "player/game/records/player.h"
#include "player/music/music.h"
#include "player/platform/gamefile.h"

namespace vn {

namespace {

namespace at = save_offset;

// Stores the screen number low byte first, then the tile: screen 300 becomes 44, 1.
void PutPlace(SaveRecord& r, int screenAt, int tileAt, const TVnLocation& place) {
  const std::uint16_t screen = ScreenNumber(place);
  r[static_cast<std::size_t>(screenAt)] = static_cast<std::uint8_t>(screen);
  r[static_cast<std::size_t>(screenAt + 1)] = static_cast<std::uint8_t>(screen >> 8);
  r[static_cast<std::size_t>(tileAt)] = TileNumber(place);
}

TVnLocation GetPlace(const SaveRecord& r, int screenAt, int tileAt) {
  const auto s = static_cast<std::size_t>(screenAt);
  return PlaceLocation(r[s] | (r[s + 1] << 8), r[static_cast<std::size_t>(tileAt)]);
}

// The offset is not checked: offset + N must stay within the record. Player 7 takes bytes 105 to
// 119, right up to the hero's screen at 120.
template <std::size_t N>
std::span<std::uint8_t, N> Field(SaveRecord& r, int offset) {
  return std::span<std::uint8_t, N>(r.data() + offset, N);
}
template <std::size_t N>
std::span<const std::uint8_t, N> Field(const SaveRecord& r, int offset) {
  return std::span<const std::uint8_t, N>(r.data() + offset, N);
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

SaveRecord MakeSaveRecord(const TVnSavedPlaces& places) {
  SaveRecord r{};
  for (std::size_t i = 0; i < Players.size(); ++i) {
    Players[i].PackSaveRecord(Field<kPlayerSaveSize>(r, static_cast<int>(i) * kPlayerSaveSize));
  }
  PutPlace(r, at::kHeroScreen, at::kHeroTile, places.Hero);
  const auto gold = static_cast<std::uint32_t>(Gold);
  for (int i = 0; i < 4; ++i) r[static_cast<std::size_t>(at::kGold + i)] = static_cast<std::uint8_t>(gold >> (8 * i));
  r[at::kCurrentBgm] = static_cast<std::uint8_t>(SoundControl ? SoundControl->CurrentBgm : 0);
  Party.GetMembers(Field<kPartySize>(r, at::kMembers));
  PackEventFlags(Field<kPackedFlagBytes>(r, at::kFlags));
  Belongings.CopyBelongingsTo(Field<kBelongingSlots>(r, at::kItemIds), Field<kBelongingSlots>(r, at::kItemCounts));
  PutPlace(r, at::kShipScreen, at::kShipTile, places.Ship);
  PutPlace(r, at::kAirshipScreen, at::kAirshipTile, places.Airship);
  PutPlace(r, at::kReturnScreen, at::kReturnTile, places.Return);
  r[at::kTravelMode] = Party.TravelMode;
  r[at::kPaletteMode] = Party.PaletteMode;
  r[at::kReturnPaletteMode] = Party.ReturnPaletteMode;
  // With no music front end the return tune is saved as 1, the value a new game starts with.
  r[at::kReturnBgm] = static_cast<std::uint8_t>(SoundControl ? SoundControl->ReturnBgm : 1);
  return r;
}

TVnSavedPlaces ApplySaveRecord(const SaveRecord& r) {
  TVnSavedPlaces places;
  for (std::size_t i = 0; i < Players.size(); ++i) {
    Players[i].UnpackSaveRecord(Field<kPlayerSaveSize>(r, static_cast<int>(i) * kPlayerSaveSize));
  }
  places.Hero = GetPlace(r, at::kHeroScreen, at::kHeroTile);
  // The top byte is widened to unsigned before its shift, since 128 or more shifted by 24 does not
  // fit an int. Bytes 16, 39, 0, 0 give 10000.
  const std::uint32_t gold = r[at::kGold] | (r[at::kGold + 1] << 8) | (r[at::kGold + 2] << 16) |
                             (static_cast<std::uint32_t>(r[at::kGold + 3]) << 24);
  Gold = LimitGold(static_cast<std::int32_t>(gold));
  if (SoundControl) SoundControl->CurrentBgm = r[at::kCurrentBgm];
  Party.SetMembers(SavedParty(Field<kPartySize>(r, at::kMembers)));
  UnpackEventFlags(Field<kPackedFlagBytes>(r, at::kFlags));
  Belongings.CopyBelongingsFrom(Field<kBelongingSlots>(r, at::kItemIds), Field<kBelongingSlots>(r, at::kItemCounts));
  places.Ship = GetPlace(r, at::kShipScreen, at::kShipTile);
  places.Airship = GetPlace(r, at::kAirshipScreen, at::kAirshipTile);
  places.Return = GetPlace(r, at::kReturnScreen, at::kReturnTile);
  Party.PaletteMode = r[at::kPaletteMode];
  Party.ReturnPaletteMode = r[at::kReturnPaletteMode];
  const std::uint8_t travel = r[at::kTravelMode];
  // A mode byte above kByAirship, or a game without the vehicle command, puts the party on foot;
  // the vehicles' places are restored all the same.
  Party.SetTravelMode(travel <= kByAirship && GameSwitches.VehicleCommandMode ? travel : std::uint8_t{kOnFoot});
  if (SoundControl) SoundControl->ReturnBgm = r[at::kReturnBgm];
  return places;
}

SaveFileState ReadSaveRecord(const std::string& path, SaveRecord& record) {
  if (!IsRegularFile(path)) return SaveFileState::Missing;
  // Opened without blocking and checked once open: a pipe put in its place
  // after the look above cannot hang the game.
  fileio::FileHandle fd;
  if (fileio::OpenForReading(path, fd) != fileio::FileRead::Ok) return SaveFileState::Unreadable;
  std::unique_ptr<std::FILE, FileCloser> file(fdopen(fd.Get(), "rb"));
  if (!file) return SaveFileState::Unreadable;
  // From here the FILE closes the descriptor. Releasing it before fdopen had succeeded would leave
  // it without an owner on failure; not releasing it would close it twice.
  fd.Release();
  // The bytes go straight into record, so after Short or Unreadable it may be partly overwritten.
  const std::size_t got = std::fread(record.data(), 1, record.size(), file.get());
  if (got == record.size()) return SaveFileState::Ok;
  return std::ferror(file.get()) ? SaveFileState::Unreadable : SaveFileState::Short;
}

std::array<std::uint8_t, 4> SavedParty(std::span<const std::uint8_t, 4> bytes) {
  std::array<std::uint8_t, 4> party{kNoMember, kNoMember, kNoMember, kNoMember};
  std::size_t count = 0;
  for (std::uint8_t b : bytes) {
    if (b == kNoMember) break;
    // Damage, not a member: keeping it would leave the party with a hole.
    if (b >= kPlayerCount) continue;
    // count moves on only for a kept member, which closes gaps: 3, 9, 5, 255 becomes 3, 5, 255,
    // 255.
    party[count++] = b;
  }
  return party;
}

int SavedLevel(const SaveRecord& record, int player) {
  // Unpacking into a scratch player applies the same rules as a load and leaves Players alone.
  // Player 8 would start at byte 120, the hero's screen.
  TVnPlayer p;
  p.UnpackSaveRecord(Field<kPlayerSaveSize>(record, player * kPlayerSaveSize));
  return p.Level;
}

std::string SaveSlotPath(const std::string& folder, int slot) {
  return FindGameFile(folder, "SaveData." + std::to_string(slot));
}

std::string QuickSavePath(const std::string& folder) { return FindGameFile(folder, "tmp.dat"); }

}  // namespace vn

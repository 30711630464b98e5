// The saved-game record: 270 bytes holding everything of a running game that
// the game folder does not give back (characters' progress, positions, gold,
// tunes, party, flags, belongings, vehicles, palette modes). The record is
// written into save slots SaveData.1 to SaveData.8 and the quick-save file
// tmp.dat of the game folder.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "player/formats/location.h"

namespace vn {

constexpr int kSaveRecordSize = 270;
constexpr int kSaveSlotCount = 8;

// Offsets of the record's fields.
namespace save_offset {
constexpr int kPlayers = 0;  // eight 15-byte character entries
constexpr int kHeroScreen = 120;
constexpr int kHeroTile = 122;
constexpr int kGold = 123;
constexpr int kCurrentBgm = 127;
constexpr int kMembers = 128;
constexpr int kFlags = 132;
constexpr int kItemIds = 157;
constexpr int kItemCounts = 207;
constexpr int kShipScreen = 257;
constexpr int kShipTile = 259;
constexpr int kAirshipScreen = 260;
constexpr int kAirshipTile = 262;
constexpr int kReturnScreen = 263;
constexpr int kReturnTile = 265;
constexpr int kTravelMode = 266;
constexpr int kPaletteMode = 267;
constexpr int kReturnPaletteMode = 268;
constexpr int kReturnBgm = 269;
}  // namespace save_offset

using SaveRecord = std::array<std::uint8_t, kSaveRecordSize>;

// The four places a saved game keeps; they live in the world, which the
// records do not reach, so the game object hands them over.
struct TVnSavedPlaces {
  TVnLocation Hero;
  TVnLocation Ship;
  TVnLocation Airship;
  TVnLocation Return;
};

// The record of the running game's records (players, gold, party, flags,
// belongings), `places`, and the tunes of the music front end when there is one.
SaveRecord MakeSaveRecord(const TVnSavedPlaces& places);

// Puts `record` into the running game's globals and the tunes of the music
// front end when there is one: the inverse of MakeSaveRecord, except that the
// party is read as SavedParty reads it, the gold is limited, and a vehicle is
// boarded only when the game has the vehicle command.
// Returns the places for the game object to put into the world.
TVnSavedPlaces ApplySaveRecord(const SaveRecord& record);

enum class SaveFileState { Ok, Missing, Unreadable, Short };

// Reads the first 270 bytes of `path`. Missing: no regular file by that name
// (a folder counts as missing); Unreadable: it cannot be opened or read;
// Short: fewer than 270 bytes. Longer files are accepted and the rest ignored.
SaveFileState ReadSaveRecord(const std::string& path, SaveRecord& record);

// The party a save brings in, from its four member bytes: the members before
// the first empty place (255), leaving out any byte that names no player
// (8..254) so that the members behind it move up; the places after them are
// empty. The load and the save-slot summaries both read the party this way.
std::array<std::uint8_t, 4> SavedParty(std::span<const std::uint8_t, 4> bytes);

// The level that loading `record` gives player 0..7.
int SavedLevel(const SaveRecord& record, int player);

// The file of save slot 1..8 in the game folder (found case-insensitively
// when it exists) and the quick-save file.
std::string SaveSlotPath(const std::string& folder, int slot);
std::string QuickSavePath(const std::string& folder);

}  // namespace vn

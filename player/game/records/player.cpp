/*
 * Works out a player character's figures from level, attributes and equipment, and moves its data
 * between the player file, the game and saves. Maximum HP and MP are computed on each call, not
 * stored, so they follow the level at once. LoadPlayerRecord sets the attributes and then the
 * starting state. A save record holds only what changes in play, so the player file must be loaded
 * before a save is unpacked over it.
 */
#include "player/game/records/player.h"

#include <algorithm>

#include "player/common/helpers.h"
#include "player/display/characterscreen.h"
#include "player/formats/qfile.h"
#include "player/formats/recordbytes.h"
#include "player/game/records/item.h"
#include "player/platform/gamefile.h"

namespace vn {

namespace {

// Entry n is the experience needed to leave level n. Integer division rounds down: 10, 15, 22, 33
// for levels 1 to 4. Entry 99 stays 0, as no level follows it.
constexpr std::array<int, kMaxLevel + 1> MakeExpTable() {
  std::array<int, kMaxLevel + 1> table{};
  table[1] = 10;
  for (int level = 2; level <= 19; ++level) table[level] = table[level - 1] * 3 / 2;
  // From here each level needs 10000 more than the one before: 22168 at level 20, 32168 at 21.
  for (int level = 20; level <= 98; ++level) table[level] = 22168 + 10000 * (level - 20);
  return table;
}

// Levels from files and saves are bytes; outside 1..99 they are clamped.
int ClampLevel(int level) { return std::clamp(level, 1, kMaxLevel); }

// Experience needed at `level`; a level outside the table (set by hand) reads
// as its nearest entry.
int ExpAt(int level) { return ExpTable[static_cast<std::size_t>(ClampLevel(level))]; }

// An empty equipment slot holds the empty item, whose value is 0, so it adds nothing to a figure.
int ItemValue(std::uint8_t item) { return GetItem(item).Value; }

}  // namespace

const std::array<int, kMaxLevel + 1> ExpTable = MakeExpTable();

// Vitality 5 at level 10 gives 80. Equipment has no part in it.
int TVnPlayer::GetMaxHP() const { return Vitality * Level + 30; }
int TVnPlayer::GetMaxMP() const { return Intelligence * Level; }

int TVnPlayer::GetAttack() const {
  // While BattleStatsOn is set, the stored copy is returned and the formula below, with level and
  // weapon, is not used. Defense and speed work the same way.
  if (BattleStatsOn) return AttackCopy;
  return Strength * Level + 10 + ItemValue(Weapon);
}

int TVnPlayer::GetDefense() const {
  if (BattleStatsOn) return DefenseCopy;
  return Vitality * Level + 10 + ItemValue(Armour) + ItemValue(Shield) + ItemValue(Helmet);
}

int TVnPlayer::GetSpeed() const {
  if (BattleStatsOn) return SpeedCopy;
  return Agility * Level + ItemValue(Ring);
}

int TVnPlayer::GetEvasion() const { return Luck * Level; }

bool TVnPlayer::IsAffectedBy(int) const { return true; }

bool TVnPlayer::CanUse(int ability) const {
  if (ability == kAbilityAttack || ability == kAbilityGuard || ability == kAbilityFlee) return true;
  if (ability >= kFirstMagicAbility && ability < kFirstMagicAbility + kMagicCount) {
    // Levels stop at 99, so a magic with a learn level of 100 or more is never learned.
    return Level >= LearnLevel[static_cast<std::size_t>(ability - kFirstMagicAbility)];
  }
  return false;
}

void TVnPlayer::ShowDamage() {
  CharacterScreen* screen = GetCharacterScreen();
  // Without a character screen the effect is skipped, wait included.
  if (!screen) return;
  Clock& clock = screen->EffectClock();
  for (int i = 0; i < 2; ++i) {
    // The game area moved 16 pixels left, the cut-off strip wrapped to the right.
    screen->CopyBackToShown({16, 0, 640, 400}, 0, 0);
    // Columns 0..15 land at 624..639, so the two copies together cover the full width of 640.
    screen->CopyBackToShown({0, 0, 16, 400}, 624, 0);
    screen->Flip();
    WaitSince(clock, clock.Now(), 40);
  }
  screen->RestartClock();
}

void TVnPlayer::LoadPlayerRecord(std::span<const std::uint8_t, kPlayerRecordSize> record) {
  Name = RecordName(record.data());
  StartLevel = ClampLevel(record[17]);
  Strength = record[18];
  Agility = record[19];
  Vitality = record[20];
  Intelligence = record[21];
  Luck = record[22];
  Graphic = record[23];
  for (std::size_t i = 0; i < LearnLevel.size(); ++i) LearnLevel[i] = record[24 + i];
  // This has to come last, because the starting HP and MP are computed from the attributes read
  // above.
  ResetToStart();
}

void TVnPlayer::ResetToStart() {
  // The level is set before HP and MP, since both maximums depend on it.
  Level = StartLevel;
  HP = GetMaxHP();
  MP = GetMaxMP();
  Exp = 0;
  Weapon = Armour = Shield = Helmet = Ring = kNoItem;
  Poisoned = Paralysed = Sealed = Confused = Asleep = false;
}

// `v` counts from the start of the current level, and what is left after a level-up carries over.
// At level 1, 30 pays 10 and then 15, which ends at level 3 with 5. The level never drops here,
// and HP and MP are left alone.
void TVnPlayer::SetExperience(int v) {
  Level = ClampLevel(Level);
  if (Level == kMaxLevel) {
    Exp = 0;
    return;
  }
  Exp = std::max(v, 0);
  while (ExpAt(Level) <= Exp) {
    Exp -= ExpAt(Level);
    ++Level;
    // The loop must stop at the top level: its table entry is 0, so the condition would hold
    // forever.
    if (Level == kMaxLevel) {
      Exp = 0;
      return;
    }
  }
}

// At level 99 both terms are 0 once SetExperience has run, so the result is 0.
int TVnPlayer::ExpToNextLevel() const { return ExpAt(Level) - Exp; }

void TVnPlayer::PackSaveRecord(std::span<std::uint8_t, kPlayerSaveSize> out) const {
  out[0] = static_cast<std::uint8_t>(Level);
  // Only poison and paralysis are saved; unpacking clears the other three states.
  out[1] = static_cast<std::uint8_t>((Poisoned ? 1 : 0) | (Paralysed ? 2 : 0));
  out[2] = static_cast<std::uint8_t>(HP);
  out[3] = static_cast<std::uint8_t>(HP >> 8);
  out[4] = static_cast<std::uint8_t>(MP);
  out[5] = static_cast<std::uint8_t>(MP >> 8);
  const auto exp = static_cast<std::uint32_t>(Exp);
  // Lowest byte first, written byte by byte so the layout does not depend on the machine. HP above
  // works alike: 300 is stored as 44, 1.
  for (int i = 0; i < 4; ++i) out[6 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(exp >> (8 * i));
  out[10] = Weapon;
  out[11] = Armour;
  out[12] = Shield;
  out[13] = Helmet;
  out[14] = Ring;
}

void TVnPlayer::UnpackSaveRecord(std::span<const std::uint8_t, kPlayerSaveSize> in) {
  Level = ClampLevel(in[0]);
  Poisoned = in[1] & 1;
  Paralysed = (in[1] >> 1) & 1;
  HP = ReadU16(&in[2]);
  MP = ReadU16(&in[4]);
  std::uint32_t exp = 0;
  // Runs from the highest byte down, the reverse of the packing loop.
  for (int i = 3; i >= 0; --i) exp = (exp << 8) | in[6 + static_cast<std::size_t>(i)];
  Exp = static_cast<int>(exp);
  Weapon = in[10];
  Armour = in[11];
  Shield = in[12];
  Helmet = in[13];
  Ring = in[14];
  Sealed = Confused = Asleep = false;
}

bool TVnPlayer::KnowsAnyMagic() const {
  return std::any_of(LearnLevel.begin(), LearnLevel.end(), [this](int level) { return level <= Level; });
}

int TVnPlayer::GetEquipment(int kind) const {
  switch (kind) {
    case kKindWeapon: return Weapon;
    case kKindArmour: return Armour;
    case kKindShield: return Shield;
    case kKindHelmet: return Helmet;
    case kKindRing: return Ring;
    default: return kNoItem;
  }
}

// Only the slot changes: the item it held before is not put back into the inventory here. A kind
// that is not equipment does nothing.
void TVnPlayer::SetEquipment(int kind, int item) {
  const auto id = static_cast<std::uint8_t>(item);
  switch (kind) {
    case kKindWeapon: Weapon = id; break;
    case kKindArmour: Armour = id; break;
    case kKindShield: Shield = id; break;
    case kKindHelmet: Helmet = id; break;
    case kKindRing: Ring = id; break;
    default: break;
  }
}

TVnPlayer* FindPlayer(int number) {
  if (number < 0 || number >= kPlayerCount) return nullptr;
  return &Players[static_cast<std::size_t>(number)];
}

// Reading is kept apart from LoadPlayerRecords, so a read that throws leaves Players as they were.
PlayerFileBytes ReadPlayerFile(const std::string& folder) {
  PlayerFileBytes file;
  TQFile(FindGameFile(AddTrailingBackslash(folder), "Player.dat"), "rb").Read(file.data(), file.size());
  return file;
}

// Puts every player back to the starting state, so level, experience and equipment from before are
// lost.
void LoadPlayerRecords(const PlayerFileBytes& file) {
  for (std::size_t i = 0; i < Players.size(); ++i) {
    Players[i].LoadPlayerRecord(std::span<const std::uint8_t, kPlayerRecordSize>(
        file.data() + i * kPlayerRecordSize, kPlayerRecordSize));
  }
}

}  // namespace vn

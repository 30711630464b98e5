/*
 * Turns the enemy table into the enemies of a battle and draws them. LoadEnemyFile has to fill the
 * table before a group is built from it, and EncounterGroupAt reads the map that LoadEnemyMap
 * fills. A group creates its enemies from their records, may drop some at random, then gives the
 * rest their places and picture slots, which the drawing and the blink effects use. Without a
 * character screen the battle data still works and the drawing is skipped.
 */
#include "player/game/records/enemy.h"

#include <algorithm>

#include "player/common/helpers.h"
#include "player/display/characterscreen.h"
#include "player/formats/qfile.h"
#include "player/formats/recordbytes.h"
#include "player/game/records/battlerandom.h"
#include "player/game/records/enemyabilities.h"
#include "player/platform/gamefile.h"

namespace vn {

namespace {

constexpr std::uint8_t kBackgroundIndex = 10;

// Bit n of a field, the most significant bit of each byte first.
bool FieldBit(const std::uint8_t* field, int n) { return (field[n / 8] >> (7 - n % 8)) & 1; }

ScreenRect PictureRect(const TVnEnemy& e) { return {e.ScreenX, kEnemyTop, e.ScreenX + 80, kEnemyTop + 96}; }

bool Alive(const TVnEnemy& e) { return e.HP > 0; }

// One blink: the silhouette (or nothing) for 80 ms, then the picture for 80 ms.
void Blink(CharacterScreen& screen, const TVnEnemy& e, bool silhouette) {
  Clock& clock = screen.EffectClock();
  screen.FillBack(PictureRect(e), kBackgroundIndex);
  if (silhouette) screen.DrawEnemy(e.ScreenX, kEnemyTop, e.Slot, true);
  screen.Flip();
  WaitSince(clock, clock.Now(), 80);
  screen.FillBack(PictureRect(e), kBackgroundIndex);
  screen.DrawEnemy(e.ScreenX, kEnemyTop, e.Slot, false);
  screen.Flip();
  WaitSince(clock, clock.Now(), 80);
}

}  // namespace

// Records lie group after group. Neither argument is checked here, so the caller keeps both in
// range, as the group constructor does.
EnemyRecord GetEnemyRecord(int group, int index) {
  const std::size_t offset = static_cast<std::size_t>(group * kEnemiesPerGroup + index) * kEnemyRecordSize;
  return EnemyRecord(EnemyTable.data() + offset, kEnemyRecordSize);
}

int EncounterGroupAt(int screenX, int screenY) {
  if (screenX < 0 || screenX >= 32 || screenY < 0 || screenY >= 32) return kNoEncounter;
  // The map is stored row by row, 32 entries each: position (3, 2) is entry 3 + 64 = 67. An entry
  // that is no valid group number counts as no encounter.
  const int group = EncounterMap[static_cast<std::size_t>(screenX + 32 * screenY)];
  return group < kEnemyGroupCount ? group : kNoEncounter;
}

// A file that can't be opened or read is not handled here, unlike in LoadEnemyMap: the exception
// reaches the caller.
void LoadEnemyFile(const std::string& folder) {
  TQFile(FindGameFile(AddTrailingBackslash(folder), "Enemy.dat"), "rb").Read(EnemyTable.data(), EnemyTable.size());
}

void LoadEnemyMap(const std::string& folder) {
  try {
    TQFile(FindGameFile(AddTrailingBackslash(folder), "EnemyMap.dat"), "rb").Read(EncounterMap.data(), EncounterMap.size());
  } catch (const TQFile::CantOpen&) {
    EncounterMap.fill(kNoEncounter);
  } catch (const TQFile::CantRead&) {
    // A failed read may have left part of the map filled, so the whole of it is reset.
    EncounterMap.fill(kNoEncounter);
  }
}

bool TVnEnemy::IsAffectedBy(int magic) const {
  return magic >= 0 && magic < kMagicCount && Affected[static_cast<std::size_t>(magic)];
}

bool TVnEnemy::CanUse(int ability) const {
  return ability >= 0 && ability < kAbilityCount && Abilities[static_cast<std::size_t>(ability)];
}

void TVnEnemy::ShowDamage() {
  CharacterScreen* screen = GetCharacterScreen();
  if (!screen) return;
  // Blink redraws just this enemy's rectangle, so the rest of the picture has to be in the back
  // buffer first.
  screen->CopyShownToBack();
  for (int i = 0; i < 2; ++i) Blink(*screen, *this, true);
  screen->RestartClock();
}

void TVnEnemy::ShowVanish() {
  CharacterScreen* screen = GetCharacterScreen();
  if (!screen) return;
  screen->CopyShownToBack();
  for (int i = 0; i < 2; ++i) Blink(*screen, *this, false);
  // Each blink ends with the picture drawn, so one more fill is needed to leave the place empty.
  screen->FillBack(PictureRect(*this), kBackgroundIndex);
  screen->Flip();
  screen->RestartClock();
}

// Expects a whole record, since the fields are read at fixed offsets. The battle copies start
// equal to the base values.
void TVnEnemy::LoadFromRecord(EnemyRecord record) {
  const std::uint8_t* r = record.data();
  Name = RecordName(r);
  Graphic = r[17];
  MaxHP = HP = ReadU16(r + 18);
  BaseAttack = AttackCopy = ReadU16(r + 20);
  BaseDefense = DefenseCopy = ReadU16(r + 22);
  BaseSpeed = SpeedCopy = ReadU16(r + 24);
  RewardExp = ReadU16(r + 26);
  RewardGold = ReadU16(r + 28);
  // Magic 9, for example, is in the second byte of the field, r[31], at mask 0x40.
  for (int m = 0; m < kMagicCount; ++m) Affected[static_cast<std::size_t>(m)] = FieldBit(r + 30, m);
  for (int a = 0; a < kAbilityCount; ++a) Abilities[static_cast<std::size_t>(a)] = FieldBit(r + 34, a);
}

void TVnEnemy::ClearReward() {
  RewardExp = 0;
  RewardGold = 0;
}

// Gathers the usable actions that may be drawn at random and picks one, each with the same weight.
// With no candidate it returns the wait action and makes no draw.
int TVnEnemy::PickRandomAbility() const {
  // The enemy abilities' table says which actions are no random choice.
  std::array<int, kLastActionAbility + 1> candidates;
  int count = 0;
  for (int a = 0; a <= kLastActionAbility; ++a) {
    if (CanUse(a) && DrawnAtRandom(a)) candidates[static_cast<std::size_t>(count++)] = a;
  }
  if (count == 0) return kAbilityWait;
  return candidates[static_cast<std::size_t>(BattleRandom(count))];
}

TVnEnemyGroup::TVnEnemyGroup(int group, bool eventBattle) {
  if (group >= 0 && group < kEnemyGroupCount) {
    for (int i = 0; i < kEnemiesPerGroup; ++i) {
      const EnemyRecord record = GetEnemyRecord(group, i);
      // A record with 0 maximum HP is an empty place in the group.
      if (ReadU16(record.data() + 18) == 0) continue;
      Enemies.push_back(std::make_unique<TVnEnemy>());
      Enemies.back()->LoadFromRecord(record);
    }
  }
  if (!eventBattle) {
    // The draw is below the number of enemies, so at least one stays: of three, at most two go.
    // Each removal draws again from those left, which keeps the index valid. An event battle keeps
    // its full group.
    const int deletions = BattleRandom(static_cast<int>(Enemies.size()));
    for (int i = 0; i < deletions; ++i) {
      Enemies.erase(Enemies.begin() + BattleRandom(static_cast<int>(Enemies.size())));
    }
  }
  // Comes after the removals, because places and slots follow from the final order and count.
  LayoutEnemies();
}

TVnEnemyGroup::~TVnEnemyGroup() {
  while (!Enemies.empty()) Enemies.pop_back();
}

void TVnEnemyGroup::LayoutEnemies() {
  CharacterScreen* screen = GetCharacterScreen();
  // The start position depends on the number of enemies; a count beyond the table uses its last
  // entry.
  int x = GroupStartX[std::min(Enemies.size(), GroupStartX.size() - 1)];
  for (std::size_t i = 0; i < Enemies.size(); ++i) {
    TVnEnemy& e = *Enemies[i];
    if (screen) screen->LoadEnemyPicture(static_cast<int>(i), e.Graphic);
    e.ScreenX = x;
    // The slot has to match the index under which the picture was loaded, as DrawEnemy finds the
    // picture by it.
    e.Slot = static_cast<int>(i);
    // Pictures are 80 pixels wide, which leaves gaps of 48.
    x += 128;
  }
  if (screen) screen->UploadEnemySurface();
}

// Also true for a group without enemies.
bool TVnEnemyGroup::AllDefeated() const {
  return std::none_of(Enemies.begin(), Enemies.end(), [](const auto& e) { return Alive(*e); });
}

void TVnEnemyGroup::DrawEnemies() const {
  CharacterScreen* screen = GetCharacterScreen();
  if (!Visible || !screen) return;
  // The whole strip is cleared first, so enemies that have fallen or hidden disappear from it.
  screen->FillBack({0, 90, 640, 238}, kBackgroundIndex);
  for (const auto& e : Enemies) {
    if (Alive(*e) && !e->Hidden) screen->DrawEnemy(e->ScreenX, kEnemyTop, e->Slot, false);
  }
}

// Returns `e` itself while it lives, else the next living enemy after it, else the first living
// one of the group; null when none lives. If the third of four enemies has fallen, the fourth is
// tried, then the first and second. `e` is compared but not dereferenced, so it may be null.
TVnEnemy* TVnEnemyGroup::NextLivingEnemy(TVnEnemy* e) const {
  // `e` is looked up first: a target kept from an earlier battle is no enemy of this group.
  auto at = std::find_if(Enemies.begin(), Enemies.end(), [e](const auto& p) { return p.get() == e; });
  if (at != Enemies.end()) {
    if (Alive(**at)) return at->get();
    auto next = std::find_if(at + 1, Enemies.end(), [](const auto& p) { return Alive(*p); });
    if (next != Enemies.end()) return next->get();
  }
  auto first = std::find_if(Enemies.begin(), Enemies.end(), [](const auto& p) { return Alive(*p); });
  return first != Enemies.end() ? first->get() : nullptr;
}

// Fallen enemies count too; ClearReward takes an enemy out of both sums.
int TVnEnemyGroup::TotalExp() const {
  int sum = 0;
  for (const auto& e : Enemies) sum += e->RewardExp;
  return sum;
}

int TVnEnemyGroup::TotalGold() const {
  int sum = 0;
  for (const auto& e : Enemies) sum += e->RewardGold;
  return sum;
}

// Fallen enemies are asked as well, so one that is not affected still makes this false.
bool TVnEnemyGroup::AllAffectedBy(int magic) const {
  return std::all_of(Enemies.begin(), Enemies.end(), [magic](const auto& e) { return e->IsAffectedBy(magic); });
}

}  // namespace vn

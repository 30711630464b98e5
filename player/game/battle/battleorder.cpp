#include "player/game/battle/battleorder.h"

#include <algorithm>
#include <utility>

#include "player/game/records/battlerandom.h"
#include "player/game/records/character.h"
#include "player/game/records/enemy.h"
#include "player/game/records/party.h"
#include "player/game/records/player.h"

namespace vn {

namespace {

// Confused and neither fainted nor paralysed: acts, though not by choice.
bool ActsConfused(const TVnCharacter& c) { return c.HP != 0 && !c.Paralysed && c.Confused; }

}  // namespace

void TVnBattleOrderList::BuildOrder() {
  entries_.clear();
  for (int i = Party.MemberCount() - 1; i >= 0; --i) {
    TVnPlayer* p = PartyMember(i);
    if (!p) continue;
    if (p->CanAct()) {
      entries_.push_back(p);
    } else if (ActsConfused(*p)) {
      p->Action = BattleAction::Auto;
      entries_.push_back(p);
    }
  }
  if (!EnemyGroup) return;
  for (auto it = EnemyGroup->Enemies.rbegin(); it != EnemyGroup->Enemies.rend(); ++it) {
    TVnEnemy* e = it->get();
    if (!e->CanAct() && !ActsConfused(*e)) continue;
    entries_.push_back(e);
    if (e->CanUse(kAbilityActsTwice)) entries_.push_back(e);
  }
}

void TVnBattleOrderList::RollAndSortOrder() {
  // An enemy that stands twice keeps the second roll for both of its turns.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) (*it)->OrderKey = BattleVary((*it)->GetSpeed());
  if (!entries_.empty()) QuickSort(0, static_cast<int>(entries_.size()) - 1);
}

// The list's own quick sort, pivot in the middle: ties fall where it puts
// them, so a round is ordered exactly alike every time.
void TVnBattleOrderList::QuickSort(int l, int r) {
  auto key = [this](int i) { return entries_[static_cast<std::size_t>(i)]->OrderKey; };
  int i = 0;
  do {
    i = l;
    int j = r;
    const int pivot = key((l + r) / 2);
    do {
      while (key(i) < pivot) ++i;
      while (key(j) > pivot) --j;
      if (i <= j) {
        std::swap(entries_[static_cast<std::size_t>(i)], entries_[static_cast<std::size_t>(j)]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (l < j) QuickSort(l, j);
    l = i;
  } while (i < r);
}

TVnCharacter* TVnBattleOrderList::PopFastest() {
  if (entries_.empty()) return nullptr;
  TVnCharacter* c = entries_.back();
  entries_.pop_back();
  return c;
}

void TVnBattleOrderList::Remove(const TVnCharacter* c) {
  const auto it = std::find(entries_.begin(), entries_.end(), c);
  if (it != entries_.end()) entries_.erase(it);
}

}  // namespace vn

// The turn order of one battle round: every fighter that may act, by rolled
// speed, the highest key last.
#pragma once

#include <cstddef>
#include <vector>

namespace vn {

class TVnCharacter;

class TVnBattleOrderList {
 public:
  // The members from the last to the first, then the enemies from the last
  // to the first; an enemy that acts twice stands in the list twice. A
  // confused member who may still act gets the automatic action.
  void BuildOrder();
  // Rolls every entry's key from its speed (from the last entry to the first)
  // and sorts the list by key, ascending.
  void RollAndSortOrder();
  // Removes and returns the last entry: the highest key.
  TVnCharacter* PopFastest();
  // Removes the first entry of `c`, if any.
  void Remove(const TVnCharacter* c);
  bool Empty() const { return entries_.empty(); }

  // Bottom of the order first; the next to act last.
  std::vector<TVnCharacter*>& Entries() { return entries_; }

 private:
  void QuickSort(int l, int r);

  std::vector<TVnCharacter*> entries_;  // not owned
};

// The order of the running round, while its action task lives; null otherwise.
extern TVnBattleOrderList*& CurrentOrder;

}  // namespace vn

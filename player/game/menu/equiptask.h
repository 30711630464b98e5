// The equipment branch of the command menu: putting a piece from the
// inventory on a member, and taking pieces off.
#pragma once

#include "player/game/menu/selecttask.h"

namespace vn {

class TVnPlayer;

// Puts `item` (one taken from the inventory) on `member` in the slot of its
// kind; the piece worn there before goes into the inventory. Refused, with
// nothing changed, when the inventory would have no room for that piece.
bool EquipFromInventory(TVnPlayer& member, int item);
// Takes the piece in equipment slot `kind` (1..5) off into the inventory.
// Refused, with nothing changed, when the inventory has no room for it; an
// empty slot changes nothing and succeeds.
bool TakeOffIntoInventory(TVnPlayer& member, int kind);

class TVnEquipMenuTask : public TVnSelectTask {
 public:
  explicit TVnEquipMenuTask(TVnTaskStack& stack);
  ~TVnEquipMenuTask() override;
  bool Run(int& ticks, bool& yield) override;
};

// The choice of the piece to put on.
class TVnEquipSelectTask : public TVnPageTask {
 public:
  explicit TVnEquipSelectTask(TVnTaskStack& stack);
  ~TVnEquipSelectTask() override;
  bool Run(int& ticks, bool& yield) override;
};

// The choice of the member who puts the piece on.
class TVnEquipPlayerTask : public TVnSelectTask {
 public:
  explicit TVnEquipPlayerTask(TVnTaskStack& stack);
  bool Run(int& ticks, bool& yield) override;
};

// The choice of the member whose pieces are taken off.
class TVnRemovePlayerTask : public TVnSelectTask {
 public:
  explicit TVnRemovePlayerTask(TVnTaskStack& stack);
  bool Run(int& ticks, bool& yield) override;
};

// The member's five slots; each 決定 takes one piece off.
class TVnRemoveTask : public TVnSelectTask {
 public:
  explicit TVnRemoveTask(TVnTaskStack& stack);
  ~TVnRemoveTask() override;
  bool Run(int& ticks, bool& yield) override;
};

}  // namespace vn

// The travelling party, its vehicles and palette modes, and the party's gold.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "player/display/ddpalette.h"

namespace vn {

class TVnPlayer;

constexpr int kPartySize = 4;
constexpr int kNoMember = 255;
constexpr int kMaxGold = 99999999;

enum TravelMode : std::uint8_t { kOnFoot = 0, kByShip = 1, kByAirship = 2 };

struct TVnParty {
  // Player numbers 0..7 in marching order, packed at the front; 255 = empty.
  std::array<int, kPartySize> Members{kNoMember, kNoMember, kNoMember, kNoMember};
  int LeaderGraphic = 0;  // drawn for the hero on the map
  int ShipGraphic = 0;
  int AirshipGraphic = 0;
  std::uint8_t TravelMode = kOnFoot;
  std::uint8_t PaletteMode = kModeNormal;        // one of the palette's colour modes
  std::uint8_t ReturnPaletteMode = kModeNormal;  // remembered with the return point

  // Sets the leader's picture for the way of travel (mode 0 only with a member).
  void SetTravelMode(int mode);
  // Slots before the first empty one.
  int MemberCount() const;
  // From the four bytes of start data or a save; a byte naming no player
  // (8..254) makes its slot empty.
  void SetMembers(std::span<const std::uint8_t, kPartySize> bytes);
  void GetMembers(std::span<std::uint8_t, kPartySize> bytes) const;
  void AddMember(int player);
  void RemoveMember(int player);
  bool IsMember(int player) const;
  // Every player whose bit is set in `mask` is a member.
  bool HasMembers(int mask) const;
  bool IsEquippedByParty(int item) const;
  void PoisonAll();
  void ParalyseFirstAble();
  // Poison damage of one step on the map; true when somebody was poisoned.
  // Never takes the last HP.
  bool PoisonStep();
  // No member has HP and is free of paralysis (an empty party counts).
  bool IsPartyWiped() const;
};

extern TVnParty& Party;

// The player character in party slot `memberIndex`; nullptr for a slot
// without a member.
TVnPlayer* PartyMember(int memberIndex);

// Gold: 0 .. 99,999,999.
extern int& Gold;

// `v` limited to the range gold can hold.
int LimitGold(int v);

}  // namespace vn

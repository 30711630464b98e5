/*
 * Keeps the marching order of the party and the picture that leads it, and applies map effects
 * such as poison to its members. Members holds player numbers, not characters; Member() turns a
 * number into the entry of Players that the other methods read or change. Loops run up to
 * MemberCount, which ends at the first empty slot, so a removal has to close its gap.
 * LeaderGraphic is a copy and is set again when the first member or the travel mode changes.
 */
#include "player/game/records/party.h"

#include <algorithm>

#include "player/game/records/item.h"
#include "player/game/records/player.h"

namespace vn {

namespace {

// There is no range check here: callers pass a number tested with NamesPlayer or one from a slot
// below MemberCount.
TVnPlayer& Member(int player) { return Players[static_cast<std::size_t>(player)]; }

bool NamesPlayer(int value) { return value >= 0 && value < kPlayerCount; }

}  // namespace

// The picture is copied at the time of the call, so a later change to ShipGraphic or
// AirshipGraphic shows only after another call. On foot, an empty party gets picture 0.
void TVnParty::SetTravelMode(int mode) {
  switch (mode) {
    case kOnFoot: LeaderGraphic = MemberCount() > 0 ? Member(Members[0]).Graphic : 0; break;
    case kByShip: LeaderGraphic = ShipGraphic; break;
    case kByAirship: LeaderGraphic = AirshipGraphic; break;
    default: break;
  }
  TravelMode = static_cast<std::uint8_t>(mode);
}

int TVnParty::MemberCount() const {
  for (int i = 0; i < kPartySize; ++i) {
    if (Members[static_cast<std::size_t>(i)] == kNoMember) return i;
  }
  return kPartySize;
}

void TVnParty::SetMembers(std::span<const std::uint8_t, kPartySize> bytes) {
  LeaderGraphic = 0;
  for (std::size_t i = 0; i < Members.size(); ++i) Members[i] = NamesPlayer(bytes[i]) ? bytes[i] : kNoMember;
  if (Members[0] != kNoMember) LeaderGraphic = Member(Members[0]).Graphic;
}

void TVnParty::GetMembers(std::span<std::uint8_t, kPartySize> bytes) const {
  // The empty mark 255 still fits a byte, so SetMembers reads back the same slots.
  for (std::size_t i = 0; i < Members.size(); ++i) bytes[i] = static_cast<std::uint8_t>(Members[i]);
}

void TVnParty::AddMember(int player) {
  if (!NamesPlayer(player)) return;
  for (std::size_t i = 0; i < Members.size(); ++i) {
    // A player already in the party is not added twice; with four members the loop ends without a
    // change.
    if (Members[i] == player) return;
    if (Members[i] == kNoMember) {
      Members[i] = player;
      if (i == 0) LeaderGraphic = Member(player).Graphic;
      return;
    }
  }
}

void TVnParty::RemoveMember(int player) {
  for (std::size_t i = 0; i < Members.size() && Members[i] != kNoMember; ++i) {
    if (Members[i] != player) continue;
    // The members behind move up: removing 5 from 2, 5, 1 leaves 2, 1 and two empty slots.
    std::copy(Members.begin() + static_cast<std::ptrdiff_t>(i) + 1, Members.end(),
              Members.begin() + static_cast<std::ptrdiff_t>(i));
    Members.back() = kNoMember;
    if (i == 0 && Members[0] != kNoMember) LeaderGraphic = Member(Members[0]).Graphic;
    return;
  }
}

bool TVnParty::IsMember(int player) const {
  const int n = MemberCount();
  // Only the counted slots are searched, so asking for 255 gives false even when slots are empty.
  return std::find(Members.begin(), Members.begin() + n, player) != Members.begin() + n;
}

bool TVnParty::HasMembers(int mask) const {
  for (int p = 0; p < kPlayerCount; ++p) {
    // A mask of 5 asks for players 0 and 2; a mask of 0 asks for nobody and gives true.
    if ((mask >> p) & 1 && !IsMember(p)) return false;
  }
  return true;
}

bool TVnParty::IsEquippedByParty(int item) const {
  for (int i = 0; i < MemberCount(); ++i) {
    const TVnPlayer& p = Member(Members[static_cast<std::size_t>(i)]);
    // This relies on the equipment kinds, weapon to ring, being the consecutive numbers 1 to 5.
    for (int kind = kKindWeapon; kind <= kKindRing; ++kind) {
      if (p.GetEquipment(kind) == item) return true;
    }
  }
  return false;
}

void TVnParty::PoisonAll() {
  for (int i = 0; i < MemberCount(); ++i) Member(Members[static_cast<std::size_t>(i)]).SetPoisoned(true);
}

void TVnParty::ParalyseFirstAble() {
  for (int i = 0; i < MemberCount(); ++i) {
    TVnPlayer& p = Member(Members[static_cast<std::size_t>(i)]);
    if (p.CanAct()) {
      p.Paralysed = true;
      return;
    }
  }
}

bool TVnParty::PoisonStep() {
  bool poisoned = false;
  for (int i = 0; i < MemberCount(); ++i) {
    TVnPlayer& p = Member(Members[static_cast<std::size_t>(i)]);
    if (!p.Poisoned || p.HP <= 0) continue;
    poisoned = true;
    // A thirtieth of the maximum HP, at most 10: a maximum of 120 loses 4 a step, 300 or more
    // loses 10.
    const int d = std::clamp(p.GetMaxHP() / 30, 1, 10);
    // With 3 HP left and a loss of 4 the member stays at 1. A member already at 1 loses nothing
    // but still makes the result true.
    p.SetHP(d < p.HP ? p.HP - d : 1);
  }
  return poisoned;
}

bool TVnParty::IsPartyWiped() const {
  for (int i = 0; i < MemberCount(); ++i) {
    const TVnPlayer& p = Member(Members[static_cast<std::size_t>(i)]);
    if (p.HP > 0 && !p.Paralysed) return false;
  }
  return true;
}

int LimitGold(int v) { return std::clamp(v, 0, kMaxGold); }

TVnPlayer* PartyMember(int memberIndex) {
  // The index is a place in the marching order, not a player number. This test also keeps the
  // array access below in range.
  if (memberIndex < 0 || memberIndex >= Party.MemberCount()) return nullptr;
  return FindPlayer(Party.Members[static_cast<std::size_t>(memberIndex)]);
}

}  // namespace vn

/*
 * Builds event files in memory as growing byte vectors. Header functions turn places or conditions
 * into eight bytes, Script methods append to their script and return it for chaining, and
 * EventFileBuilder joins page records and scripts in call order. Instructions pass through Op,
 * which checks their length; message text and Raw bytes are appended without that check. Two-byte
 * numbers are stored low byte first. The caller takes the result from bytes() and writes it out.
 */
#include "tools/gamefolder/events.h"

#include <stdexcept>

namespace gamefolder {

namespace {

// These limits keep the packed numbers within their fields: screens reach 31 * 32 + 31 = 1023,
// which needs two bytes, and tiles 11 * 20 + 19 = 239, which fits in one.
void CheckPlace(int screenX, int screenY, int tileX, int tileY) {
  if (screenX < 0 || screenX > 31 || screenY < 0 || screenY > 31 || tileX < 0 || tileX > 19 || tileY < 0 ||
      tileY > 11) {
    throw std::out_of_range("no such place on the world map");
  }
}

std::uint16_t ScreenNumber(int screenX, int screenY) { return static_cast<std::uint16_t>(screenY * 32 + screenX); }
std::uint8_t TileNumber(int tileX, int tileY) { return static_cast<std::uint8_t>(tileY * 20 + tileX); }

std::uint8_t Low(unsigned v) { return static_cast<std::uint8_t>(v & 0xFF); }
std::uint8_t High(unsigned v) { return static_cast<std::uint8_t>((v >> 8) & 0xFF); }

// Bit 7 clear adds or switches on, set removes or switches off.
std::uint8_t OnOff(bool on) { return on ? 0x00 : 0x80; }

}  // namespace

std::string EventFileName(int n) { return "Ivent" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".dat"; }

PageHeader HomePage(int screenX, int screenY, int tileX, int tileY, std::uint8_t graphic, std::uint8_t move,
                    std::uint8_t trigger) {
  CheckPlace(screenX, screenY, tileX, tileY);
  const std::uint16_t screen = ScreenNumber(screenX, screenY);
  // Two zeros after the three place bytes put graphic, move and trigger at the same offsets as in
  // ConditionPage. Screen (5, 10) is number 325, stored as 45 01.
  return {Low(screen), High(screen), TileNumber(tileX, tileY), 0, 0, graphic, move, trigger};
}

PageHeader ConditionPage(const PageConditions& c, std::uint8_t graphic, std::uint8_t move, std::uint8_t trigger) {
  return {c.item, c.members, c.flag, Low(c.gold), High(c.gold), graphic, move, trigger};
}

PageHeader BlankPage() { return ConditionPage({}, 0); }

Script& Script::Op(Opcode op, std::initializer_list<std::uint8_t> operands) {
  // FixedLength counts the opcode byte too, hence the 1. Checking before anything is appended
  // leaves the script unchanged when this throws.
  if (1 + operands.size() != static_cast<std::size_t>(vn::FixedLength(op))) {
    throw std::logic_error("the operands do not fill the instruction's length");
  }
  bytes_.push_back(vn::OpByte(op));
  bytes_.insert(bytes_.end(), operands);
  return *this;
}

Script& Script::Place(Opcode op, int screenX, int screenY, int tileX, int tileY) {
  CheckPlace(screenX, screenY, tileX, tileY);
  const std::uint16_t screen = ScreenNumber(screenX, screenY);
  return Op(op, {Low(screen), High(screen), TileNumber(tileX, tileY)});
}

Script& Script::Amount(Opcode op, int amount) {
  if (amount < -32767 || amount > 32767) throw std::out_of_range("a script amount is −32767..32767");
  // Sign and magnitude, not two's complement: −300 becomes 0x812C, stored as 2C 81. A magnitude of
  // 32768 would land on the sign bit, so the range stops one short of it.
  const unsigned v = amount < 0 ? 0x8000u | static_cast<unsigned>(-amount) : static_cast<unsigned>(amount);
  return Op(op, {Low(v), High(v)});
}

Script& Script::Message(std::string_view text) {
  // The length must fit its single byte. Only that byte counts as an operand in Op; the text
  // follows as variable data.
  if (text.size() > 255) throw std::length_error("a message holds at most 255 bytes");
  Op(Opcode::Message, {static_cast<std::uint8_t>(text.size())});
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  return *this;
}

Script& Script::End() { return Op(Opcode::End); }
Script& Script::Choice() { return Op(Opcode::Choice); }
Script& Script::Sound(std::uint8_t n) { return Op(Opcode::Sound, {n}); }
Script& Script::Member(std::uint8_t player, bool join) { return Op(Opcode::Member, {player, OnOff(join)}); }
Script& Script::PoisonAll() { return Op(Opcode::PoisonAll); }
Script& Script::Effect(char effect) { return Op(Opcode::Effect, {static_cast<std::uint8_t>(effect)}); }
Script& Script::Flag(std::uint8_t flag, bool on) { return Op(Opcode::Flag, {flag, OnOff(on)}); }
Script& Script::Gold(int amount) { return Amount(Opcode::Gold, amount); }
Script& Script::Hp(int amount) { return Amount(Opcode::Hp, amount); }
Script& Script::Item(std::uint8_t item, bool add) { return Op(Opcode::Item, {item, OnOff(add)}); }
Script& Script::Teleport(int screenX, int screenY, int tileX, int tileY) {
  return Place(Opcode::Teleport, screenX, screenY, tileX, tileY);
}
Script& Script::Mp(int amount) { return Amount(Opcode::Mp, amount); }
// An unsigned price does not go through Amount, so bit 15 belongs to the number: 40000 is stored
// as 40 9C.
Script& Script::Inn(std::uint16_t price) { return Op(Opcode::Inn, {Low(price), High(price)}); }
Script& Script::Paralyse() { return Op(Opcode::Paralyse); }
Script& Script::Ending() { return Op(Opcode::Ending); }
Script& Script::Shop(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
  return Op(Opcode::Shop, {a, b, c, d});
}
Script& Script::ReturnPoint(int screenX, int screenY, int tileX, int tileY) {
  return Place(Opcode::ReturnPoint, screenX, screenY, tileX, tileY);
}
Script& Script::EventDirection(char direction) {
  // The character code itself is stored, so '2' becomes byte 0x32, not 2.
  return Op(Opcode::EventDirection, {static_cast<std::uint8_t>(direction)});
}
Script& Script::HeroDirection(char direction) {
  return Op(Opcode::HeroDirection, {static_cast<std::uint8_t>(direction)});
}
Script& Script::Experience(std::uint16_t amount) { return Op(Opcode::Experience, {Low(amount), High(amount)}); }
Script& Script::Battle(std::uint8_t group) { return Op(Opcode::Battle, {group}); }

Script& Script::Raw(const Bytes& bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

EventFileBuilder& EventFileBuilder::Event(const std::array<EventPage, 4>& pages) {
  // Headers carry no page number, so a page is known by its position; an unused one still needs
  // its record, for which BlankPage gives the header.
  for (const EventPage& page : pages) {
    PageRecord(page.header);
    Records(page.script);
  }
  return *this;
}

EventFileBuilder& EventFileBuilder::PageRecord(const PageHeader& header) {
  static_assert(static_cast<int>(2 + std::tuple_size_v<PageHeader>) == vn::FixedLength(Opcode::PageRecord));
  bytes_.push_back(vn::OpByte(Opcode::PageRecord));
  bytes_.push_back(0x00);  // not read
  bytes_.insert(bytes_.end(), header.begin(), header.end());
  return *this;
}

EventFileBuilder& EventFileBuilder::Raw(const Bytes& bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

}  // namespace gamefolder

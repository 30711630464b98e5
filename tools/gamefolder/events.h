// The event-script files Ivent00.dat .. Ivent15.dat, built byte by byte: page
// records (0xFF, an unused byte, an 8-byte page header), each followed by its
// page's script, four pages to an event.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "player/formats/scriptopcodes.h"
#include "tools/gamefolder/files.h"

namespace gamefolder {

using vn::Opcode;

// "Ivent" + nn in two digits + ".dat".
std::string EventFileName(int n);

using PageHeader = std::array<std::uint8_t, 8>;

// Page 0: the event's home (screen and tile) and its looks.
PageHeader HomePage(int screenX, int screenY, int tileX, int tileY, std::uint8_t graphic, std::uint8_t move = 0,
                    std::uint8_t trigger = 0);

// The conditions of pages 1..3; the defaults are the "none" values, so a page
// with all of them is blank and never chosen.
struct PageConditions {
  std::uint8_t item = 128;
  std::uint8_t members = 0;  // bit i: player i must be in the party
  std::uint8_t flag = 200;
  std::uint16_t gold = 10000;
};
PageHeader ConditionPage(const PageConditions& conditions, std::uint8_t graphic, std::uint8_t move = 0,
                         std::uint8_t trigger = 0);
PageHeader BlankPage();

// A script, one instruction at a time. Amounts of g, h and m are signed (bit
// 15 the sign, −32767..32767); places are screen and tile coordinates.
class Script {
 public:
  Script& Message(std::string_view sjisText);  // '*' with its length byte
  Script& End();                               // ':'
  Script& Choice();                            // '?'
  Script& Sound(std::uint8_t n);               // 'b': tune n up to 42, effect n − 100 above
  Script& Member(std::uint8_t player, bool join);
  Script& PoisonAll();
  Script& Effect(char effect);
  Script& Flag(std::uint8_t flag, bool on);
  Script& Gold(int amount);
  Script& Hp(int amount);
  Script& Item(std::uint8_t item, bool add);
  Script& Teleport(int screenX, int screenY, int tileX, int tileY);
  Script& Mp(int amount);
  Script& Inn(std::uint16_t price);
  Script& Paralyse();
  Script& Ending();
  Script& Shop(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d);
  Script& ReturnPoint(int screenX, int screenY, int tileX, int tileY);
  Script& EventDirection(char direction);  // '0'..'3' turn, '4'..'7' step
  Script& HeroDirection(char direction);
  Script& Experience(std::uint16_t amount);
  Script& Battle(std::uint8_t group);
  // Any instruction of the opcode table with its operand bytes as they stand;
  // they must fill the instruction's length (std::logic_error otherwise).
  Script& Op(Opcode op, std::initializer_list<std::uint8_t> operands = {});
  // Bytes as they stand, e.g. a record the reader must refuse.
  Script& Raw(const Bytes& bytes);

  const Bytes& bytes() const { return bytes_; }

 private:
  Script& Place(Opcode op, int screenX, int screenY, int tileX, int tileY);
  Script& Amount(Opcode op, int amount);

  Bytes bytes_;
};

struct EventPage {
  PageHeader header;
  Script script;
};

class EventFileBuilder {
 public:
  // One event: its four pages, each page record followed by its script.
  EventFileBuilder& Event(const std::array<EventPage, 4>& pages);
  // One page record on its own.
  EventFileBuilder& PageRecord(const PageHeader& header);
  // Records or any bytes, as they stand.
  EventFileBuilder& Records(const Script& script) { return Raw(script.bytes()); }
  EventFileBuilder& Raw(const Bytes& bytes);

  // Where the next record will start.
  std::size_t Size() const { return bytes_.size(); }
  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
};

}  // namespace gamefolder

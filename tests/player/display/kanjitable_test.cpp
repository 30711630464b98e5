#include "player/display/kanjitable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/common/helpers.h"
#include "player/formats/qfile.h"
#include "player/platform/sjis.h"
#include "support/tempfolder.h"
#include "tools/gamefolder/enemies.h"
#include "tools/gamefolder/files.h"
#include "tools/gamefolder/items.h"
#include "tools/gamefolder/magic.h"
#include "tools/gamefolder/players.h"

namespace vn {
namespace {

using gamefolder::Bytes;

// "あ" and two characters that are no preset.
const std::string kA = "\x82\xA0";
const std::string kKan = Sjis("漢");
const std::string kJi = Sjis("字");

Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes operator+(const Bytes& a, const Bytes& b) {
  Bytes joined(a.size() + b.size());
  std::copy(b.begin(), b.end(), std::copy(a.begin(), a.end(), joined.begin()));
  return joined;
}

Bytes Message(const std::string& text) {
  return Bytes{'*', static_cast<std::uint8_t>(text.size())} + ToBytes(text);
}

// The four bytes that close every script file here, so that a record under
// test is never among the last four bytes, which the walk does not look at.
const Bytes kTail{':', ':', ':', ':'};

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

class KanjiTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int n = 0; n < 16; ++n) WriteEvents(n, {});
    Write("Item.dat", gamefolder::EncodeItems({}));
    Write("Magic.dat", gamefolder::EncodeMagic({}));
    Write("Player.dat", gamefolder::EncodePlayers({}, {}));
    Write("Enemy.dat", gamefolder::EncodeEnemies({}));
  }
  void Write(const std::string& name, const Bytes& bytes) { gamefolder::WriteFile(folder / name, bytes); }
  void WriteEvents(int n, const Bytes& bytes) { Write("Ivent" + IntToStr2(n) + ".dat", bytes); }
  int Count(const std::string& c) const {
    return table.Entry(static_cast<unsigned char>(c[0]), static_cast<unsigned char>(c[1])).Count;
  }
  int Slot(const std::string& c) const {
    return table.Slot(static_cast<unsigned char>(c[0]), static_cast<unsigned char>(c[1]));
  }

  testsupport::TempFolder folder;
  TVnKanjiTable table;
};

TEST(PresetCharacters, AreTheCommonCharactersInCodeOrder) {
  const auto& codes = PresetCharacterCodes();
  ASSERT_EQ(codes.size(), 246u);
  EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
  EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end());
  EXPECT_EQ(codes.front(), 0x2020);  // two half-width spaces
  for (const char* c : {"　", "…", "①", "③", "Ａ", "ｘ", "あ", "ん", "ャ", "一", "痺"}) {
    const std::string sjis = Sjis(c);
    ASSERT_EQ(sjis.size(), 2u) << c;
    const auto code = static_cast<std::uint16_t>(static_cast<unsigned char>(sjis[0]) << 8 |
                                                 static_cast<unsigned char>(sjis[1]));
    EXPECT_TRUE(std::binary_search(codes.begin(), codes.end(), code)) << c;
  }
  EXPECT_TRUE(std::binary_search(codes.begin(), codes.end(), 0x8740));  // ① as code page 932 has it
  for (std::uint16_t code : codes) EXPECT_NE(code & 0xFF, '?') << "a preset did not convert";
}

TEST(TextWalk, WholeCharactersFromTheEndAgreeWithTheWalkFromTheStart) {
  const auto walked = [](std::string_view text) {
    std::size_t whole = 0;
    for (std::size_t bytes = 0; whole < text.size(); whole += bytes) {
      bytes = CharacterBytes(text, whole);
      if (bytes == 0) break;
    }
    return whole;
  };
  const std::pair<std::string, std::size_t> cases[] = {
      {"", 0}, {"ab", 2}, {"\x82", 0}, {"a\x82", 1}, {kA, 2}, {kA + "\x82", 2}, {"\x82\x82\x82", 2},
      {"\x82\x82\x82\x82", 4}, {"\xFF", 0},
  };
  for (const auto& [text, whole] : cases) EXPECT_EQ(WholeCharacterBytes(text), whole) << testing::PrintToString(text);
  // Every text of up to eight bytes drawn from lead bytes, bytes that
  // cannot lead and bytes that are both a second byte and a lead byte.
  const char bytes[] = {'a', '\x40', '\x81', '\x9F', '\xA0', '\xE0', '\xFF'};
  std::string text;
  std::vector<std::size_t> digits;
  for (std::size_t length = 0; length <= 8; ++length) {
    digits.assign(length, 0);
    while (true) {
      text.clear();
      for (std::size_t d : digits) text += bytes[d];
      ASSERT_EQ(WholeCharacterBytes(text), walked(text)) << testing::PrintToString(text);
      std::size_t i = 0;
      while (i < length && ++digits[i] == std::size(bytes)) digits[i++] = 0;
      if (i == length) break;
    }
  }
}

TEST_F(KanjiTableTest, InitCountsOnlyThePresetsAndGivesNoSlots) {
  EXPECT_EQ(Count(kA), 10000);
  EXPECT_EQ(Count("  "), 10000);
  EXPECT_EQ(Count(kKan), 0);
  EXPECT_EQ(Slot(kA), -1);
  EXPECT_EQ(table.GetSortedCode(0x82A0), kA);  // index order
}

TEST_F(KanjiTableTest, AGameWithoutDoubleByteTextGivesThePresetsTheFirstSlots) {
  table.Build(folder.Path());
  const auto& codes = PresetCharacterCodes();
  for (int k = 0; k < 246; ++k) {
    const std::string code = table.GetSortedCode(k);
    EXPECT_EQ(static_cast<unsigned char>(code[0]) << 8 | static_cast<unsigned char>(code[1]), codes[k]);
    EXPECT_EQ(Slot(code), k);
  }
  EXPECT_EQ(Slot(kKan), -1);
  EXPECT_EQ(table.GetSortedCode(246), std::string(2, '\0'));  // uncounted codes follow, in code order
  EXPECT_EQ(Slot(table.GetSortedCode(246)), -1);
}

TEST_F(KanjiTableTest, RanksByCountWithTiesInCodeOrder) {
  // 漢 10001 times in messages of 250 bytes; 字 twice; あ (a preset) once more.
  Bytes events;
  const std::string many = Repeat(kKan, 125);
  for (int i = 0; i < 80; ++i) events = events + Message(many);
  events = events + Message(kKan + kJi + kJi + kA);
  WriteEvents(3, events + kTail);
  gamefolder::ItemRecord item;
  item.name = kKan;  // a name of another file, counted too
  Write("Item.dat", gamefolder::EncodeItems({item}));

  table.Build(folder.Path());
  EXPECT_EQ(Count(kKan), 10002);
  EXPECT_EQ(Slot(kKan), 0);
  EXPECT_EQ(Slot(kA), 1);  // 10001: before the other presets
  EXPECT_EQ(table.GetSortedCode(2), "  ");  // the rest of the presets in code order
  EXPECT_EQ(Slot(kJi), 1 + 246);
}

struct WalkCase {
  const char* what;
  Bytes script;
  int counted;  // occurrences of あ
  bool tail = true;  // kTail follows the script
};

TEST_F(KanjiTableTest, EventWalkCountsMessageTextsOnly) {
  const Bytes a = ToBytes(kA);
  const std::vector<WalkCase> cases = {
      {"a message", Message(kA + "x" + kA), 2},
      {"text bytes of another instruction", Bytes{'c'} + a + Message(""), 0},
      {"a byte the reader rejects is one byte long", Bytes{'A'} + Message(kA), 1},
      {"a page record is passed over whole", Bytes{0xFF, 0} + Message(kA) + Bytes(4, 0) + Message(kA), 1},
      {"each instruction has its length", Bytes{'s', '*', 2, 0x82, 0xA0, 'j', '*', 2, 0x82, 'y', '*'}, 0},
      {"a cut character at the end of a message", Message("x" + kA + "\x82") + Message(kA), 2},
      {"a message running past the end of the file", Bytes{'*', 200} + a + a, 2, false},
      {"the last four bytes are never looked at", Bytes{'*', 2, 0x82, 0xA0}, 0, false},
      {"the fifth byte from the end is", Bytes{'*', 2, 0x82, 0xA0, ':'}, 1, false},
      {"a file of four bytes", Bytes{0x82, 0xA0, 0x82, 0xA0}, 0, false},
      {"an empty file", Bytes{}, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    gamefolder::WriteFile(folder / "Ivent07.dat", c.tail ? c.script + kTail : c.script);
    table.Init();
    table.CountEventFile(folder / "Ivent07.dat");
    EXPECT_EQ(Count(kA), 10000 + c.counted);
  }
}

TEST_F(KanjiTableTest, CountsTheNamesOfEveryRecordFile) {
  gamefolder::ItemRecord item;
  item.name = kKan;
  gamefolder::MagicRecord magic;
  magic.name = kKan + kKan;
  gamefolder::PlayerRecord player;
  player.name = kKan;
  gamefolder::EnemyRecord enemy;
  enemy.name = kKan;
  enemy.hp = 1;
  std::vector<gamefolder::PlayerRecord> players(8);
  players[7] = player;  // the last record before the start data
  Write("Item.dat", gamefolder::EncodeItems({{}, item}));
  Write("Magic.dat", gamefolder::EncodeMagic({magic}));
  Write("Player.dat", gamefolder::EncodePlayers(players, {}));
  std::vector<gamefolder::EnemyGroupRecord> groups(32);
  groups[31] = {enemy, enemy, enemy, enemy, enemy};  // down to the last record
  Write("Enemy.dat", gamefolder::EncodeEnemies(groups));

  table.Build(folder.Path());
  EXPECT_EQ(Count(kKan), 1 + 2 + 1 + 5);
}

TEST_F(KanjiTableTest, NamesAreReadWithinTheirRecordsOnly) {
  // The start data after the player records is no name, a name without its
  // terminator ends with its record, and a lead byte closing a record does not
  // pair with the first byte of the next one.
  Bytes players = gamefolder::EncodePlayers({}, {});
  players[448] = 0x82;
  players[449] = 0xA0;
  Write("Player.dat", players);
  Bytes items = gamefolder::EncodeItems({});
  for (int i = 0; i < 26; i += 2) {
    items[i] = 0x8A;
    items[i + 1] = 0xBF;  // 漢, 13 times: all of record 0
  }
  items[26 + 25] = 0x82;  // the last byte of record 1
  items[26 * 2] = 0xA0;   // the first of record 2
  Write("Item.dat", items);

  table.Build(folder.Path());
  EXPECT_EQ(Count(kKan), 13);
  EXPECT_EQ(Count(kA), 10000);
}

TEST_F(KanjiTableTest, FindsFilesWhateverTheCaseOfTheirNames) {
  gamefolder::MagicRecord magic;
  magic.name = kJi;
  std::filesystem::remove(folder / "Magic.dat");
  std::filesystem::remove(folder / "Ivent15.dat");
  Write("MAGIC.DAT", gamefolder::EncodeMagic({magic}));
  Write("ivent15.DAT", Message(kJi) + kTail);
  table.Build(folder.Path());
  EXPECT_EQ(Count(kJi), 2);
}

TEST_F(KanjiTableTest, AMissingOrShortFileFailsTheBuildAndLeavesNoSlots) {
  struct Damage {
    const char* file;
    std::size_t keep;  // bytes left; npos: the file is removed
    bool cantOpen;
  };
  const std::vector<Damage> damages = {
      {"Ivent09.dat", std::string::npos, true}, {"Item.dat", std::string::npos, true},
      {"Item.dat", 3327, false},                {"Magic.dat", 639, false},
      {"Player.dat", 447, false},               {"Enemy.dat", 6399, false},
  };
  for (const auto& d : damages) {
    SCOPED_TRACE(std::string(d.file) + " " + std::to_string(d.keep));
    SetUp();
    const std::string path = folder / d.file;
    if (d.keep == std::string::npos) {
      std::filesystem::remove(path);
    } else {
      std::filesystem::resize_file(path, d.keep);
    }
    if (d.cantOpen) {
      EXPECT_THROW(table.Build(folder.Path()), TQFile::CantOpen);
    } else {
      EXPECT_THROW(table.Build(folder.Path()), TQFile::CantRead);
    }
    EXPECT_EQ(Slot(kA), -1);
    EXPECT_EQ(Count(kA), 10000);
  }
  SetUp();
  // Longer files are fine: only the records are read.
  Bytes enemies = gamefolder::EncodeEnemies({});
  for (int i = 0; i < 300; ++i) enemies = enemies + ToBytes(kA);
  Write("Enemy.dat", enemies);
  table.Build(folder.Path());
  EXPECT_EQ(Count(kA), 10000);
  EXPECT_GE(Slot(kA), 0);
}

}  // namespace
}  // namespace vn

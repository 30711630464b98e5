// Which double-byte characters the glyph cache holds: every character of the
// game's texts is counted, a built-in set of common characters counts 10000
// each, and the most frequent characters get the lowest cache slots.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vn {

// Lead bytes of the text walk of drawing and counting: such a byte and the
// byte after it are one double-byte character. Unlike IsSjisLeadByte this
// takes 0xFD..0xFF too, as the game's text drawing always has.
constexpr bool IsTextLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || b >= 0xE0; }
// The bytes of the character that starts at `at`: 2 for a lead byte and its
// second byte, 1 for a single byte, 0 for a last lead byte alone.
constexpr std::size_t CharacterBytes(std::string_view text, std::size_t at) {
  const std::size_t bytes = IsTextLeadByte(static_cast<unsigned char>(text[at])) ? 2 : 1;
  return at + bytes <= text.size() ? bytes : 0;
}
// The bytes of the text's whole characters: all but a last lead byte
// without its second byte. Read from the end, so that a line drawn each
// frame is not walked whole: the byte after one that cannot lead always
// starts a character, so the run of lead bytes before the last one tells by
// its length whether the last one starts a character too.
constexpr std::size_t WholeCharacterBytes(std::string_view text) {
  const std::size_t size = text.size();
  if (size == 0 || !IsTextLeadByte(static_cast<unsigned char>(text[size - 1]))) return size;
  std::size_t leads = 0;
  while (leads + 1 < size && IsTextLeadByte(static_cast<unsigned char>(text[size - 2 - leads]))) ++leads;
  return leads % 2 == 0 ? size - 1 : size;
}

struct TVnKanjiEntry {
  unsigned char Code[2];  // the character's bytes in text order
  std::int32_t Count;     // occurrences counted
  std::int32_t Slot;      // rank in the sorted order; -1 when not counted
};

// The 246 preset codes (first byte × 256 + second byte), in code order.
const std::vector<std::uint16_t>& PresetCharacterCodes();

class TVnKanjiTable {
 public:
  static constexpr int kEntryCount = 65536;
  static constexpr std::int32_t kPresetCount = 10000;

  TVnKanjiTable();  // Init
  ~TVnKanjiTable();
  TVnKanjiTable(const TVnKanjiTable&) = delete;
  TVnKanjiTable& operator=(const TVnKanjiTable&) = delete;

  // Counts 0, no slots, sorted order = index order; the presets count 10000.
  void Init();
  // Init, count the game folder's files, sort by count (ties in code order),
  // number the counted entries. A missing or short data file throws as its
  // reader does (TQFile::CantOpen / CantRead) and leaves the table as Init
  // made it.
  void Build(const std::string& folder);

  // The two bytes of the k-th entry of the sorted order (0 <= k < 65536).
  std::string GetSortedCode(int k) const;
  // The cache slot of the character (lead, trail); -1 when it was not counted.
  int Slot(unsigned char lead, unsigned char trail) const { return slots_[Index(lead, trail)]; }
  TVnKanjiEntry Entry(unsigned char lead, unsigned char trail) const {
    const int i = Index(lead, trail);
    return {{lead, trail}, counts_[i], slots_[i]};
  }

  // The counting walks; each adds to the counts. Files are found as every
  // game file is (exact name, then case-insensitive).
  void CountGameFiles(const std::string& folder);
  void CountEventFile(const std::string& path);
  void CountItemFile(const std::string& path);
  void CountMagicFile(const std::string& path);
  void CountPlayerFile(const std::string& path);
  void CountEnemyFile(const std::string& path);
  // Every double-byte character of the text counts once; a lead byte without
  // a second byte (a cut text) is passed over.
  void CountText(std::string_view text);

 private:
  static int Index(unsigned char lead, unsigned char trail) { return lead << 8 | trail; }
  void CountNames(const std::string& path, int records, int recordSize);
  void Sort();

  // Per code: its count and slot, and the codes in the sorted order. A slot
  // fits 16 bits: only codes of a lead byte and the presets are counted,
  // fewer than 32768 of them.
  std::unique_ptr<std::int32_t[]> counts_;
  std::unique_ptr<std::int16_t[]> slots_;
  std::unique_ptr<std::uint16_t[]> sorted_;
};

}  // namespace vn

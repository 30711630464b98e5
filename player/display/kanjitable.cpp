#include "player/display/kanjitable.h"

#include <algorithm>
#include <cstring>

#include "fileio/regularfile.h"
#include "player/common/helpers.h"
#include "player/formats/gamefiles.h"
#include "player/formats/instructionlength.h"
#include "player/formats/qfile.h"
#include "player/platform/gamefile.h"
#include "player/platform/sjis.h"

namespace vn {

namespace {

// The common characters of menus, battles and messages, cached whatever the
// game's texts hold.
constexpr const char* kPresetText =
    "　、。．？！ー／…‥×★※→←↑↓"
    "０１２３４５６７８９"
    "ＡＢＤＥＧＨＭＰＴａｍｐｘ"
    "あいうえおかがきくけげこさしじすずせそぞただっつてでとなにのはばぱひびまみむめもやよらりるれろわをん"
    "アイオキゲシジスタダチッテトニフベポムメモャラルレン"
    "①②③"
    "一員隠運音下化何果会回鎧獲覚兜器気起強金経撃見鍵験個御公効攻構行購込恨混最使始指死持次自失捨主取手終宿出盾初"
    "唱消上状侵心身進人整正生絶先戦選全相装足存体態替択奪値知痛敵倒逃頭闘動得毒読突頓入敗買売泊爆番費備品武封復物並"
    "返保法防魔麻眠滅目戻薬乱了料力輪痺";

std::vector<std::uint16_t> MakePresetCodes() {
  std::vector<std::uint16_t> codes{0x2020};  // two half-width spaces, counted like the rest
  const std::string sjis = Sjis(kPresetText);
  for (std::size_t i = 0; i + 1 < sjis.size(); i += 2) {
    codes.push_back(static_cast<std::uint16_t>(static_cast<unsigned char>(sjis[i]) << 8 |
                                               static_cast<unsigned char>(sjis[i + 1])));
  }
  std::sort(codes.begin(), codes.end());
  return codes;
}

// An event file whole, failing as the fixed-size readers do.
std::vector<unsigned char> ReadCountedEventFile(const std::string& path) {
  std::vector<unsigned char> bytes;
  switch (fileio::ReadWholeFile(path, bytes, kEventFileLimit)) {
    case fileio::FileRead::Ok:
      return bytes;
    case fileio::FileRead::Missing:
      throw TQFile::CantOpen{};
    case fileio::FileRead::Failed:
      break;
  }
  // Something that is no regular file cannot be opened; a regular file that
  // fails (unreadable, or longer than any event file) cannot be read.
  if (!IsRegularFile(path)) throw TQFile::CantOpen{};
  throw TQFile::CantRead{};
}

}  // namespace

const std::vector<std::uint16_t>& PresetCharacterCodes() {
  static const std::vector<std::uint16_t> codes = MakePresetCodes();
  return codes;
}

TVnKanjiTable::TVnKanjiTable()
    : counts_(std::make_unique<std::int32_t[]>(kEntryCount)),
      slots_(std::make_unique<std::int16_t[]>(kEntryCount)),
      sorted_(std::make_unique<std::uint16_t[]>(kEntryCount)) {
  Init();
}

TVnKanjiTable::~TVnKanjiTable() = default;

void TVnKanjiTable::Init() {
  for (int i = 0; i < kEntryCount; ++i) {
    counts_[i] = 0;
    slots_[i] = -1;
    sorted_[i] = static_cast<std::uint16_t>(i);
  }
  for (std::uint16_t code : PresetCharacterCodes()) counts_[code] = kPresetCount;
}

void TVnKanjiTable::Build(const std::string& folder) {
  Init();
  try {
    CountGameFiles(AddTrailingBackslash(folder));
  } catch (...) {
    Init();
    throw;
  }
  Sort();
}

void TVnKanjiTable::Sort() {
  // Stable, so equal counts keep code order and every build of a folder
  // gives the same slots.
  const std::int32_t* counts = counts_.get();
  std::stable_sort(sorted_.get(), sorted_.get() + kEntryCount,
                   [counts](std::uint16_t a, std::uint16_t b) { return counts[a] > counts[b]; });
  for (int k = 0; k < kEntryCount && counts_[sorted_[k]] != 0; ++k) slots_[sorted_[k]] = static_cast<std::int16_t>(k);
}

std::string TVnKanjiTable::GetSortedCode(int k) const {
  const std::uint16_t code = sorted_[std::clamp(k, 0, kEntryCount - 1)];
  return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

void TVnKanjiTable::CountText(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (!IsTextLeadByte(b) || i + 1 >= text.size()) continue;
    ++counts_[Index(b, static_cast<unsigned char>(text[i + 1]))];
    ++i;
  }
}

void TVnKanjiTable::CountGameFiles(const std::string& folder) {
  for (int n = 0; n < kEventFileCount; ++n) CountEventFile(FindGameFile(folder, "Ivent" + IntToStr2(n) + ".dat"));
  CountItemFile(FindGameFile(folder, "Item.dat"));
  CountMagicFile(FindGameFile(folder, "Magic.dat"));
  CountPlayerFile(FindGameFile(folder, "Player.dat"));
  CountEnemyFile(FindGameFile(folder, "Enemy.dat"));
}

// The event reader's walk over the records, except that a byte that starts no
// record counts as one byte instead of failing, and page headers are only
// passed over. The last four bytes start no record.
void TVnKanjiTable::CountEventFile(const std::string& path) {
  const std::vector<unsigned char> data = ReadCountedEventFile(path);
  const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(data.size());
  std::ptrdiff_t p = 0;
  while (p < size - 4) {
    const std::uint8_t op = data[p];
    const std::uint8_t next = data[p + 1];
    if (op == kMessageInstruction) {
      const std::ptrdiff_t end = std::min(size, p + 2 + next);
      CountText(std::string_view(reinterpret_cast<const char*>(data.data()) + p + 2, end - (p + 2)));
    }
    p += std::max(1, InstructionLength(op, next));
  }
}

void TVnKanjiTable::CountNames(const std::string& path, int records, int recordSize) {
  std::vector<char> data(static_cast<std::size_t>(records) * recordSize);
  TQFile file(path, "rb");
  file.Read(data.data(), data.size());
  for (int r = 0; r < records; ++r) {
    const char* record = data.data() + static_cast<std::ptrdiff_t>(r) * recordSize;
    CountText(std::string_view(record, strnlen(record, recordSize)));
  }
}

void TVnKanjiTable::CountItemFile(const std::string& path) { CountNames(path, kItemCount, kItemRecordSize); }
void TVnKanjiTable::CountMagicFile(const std::string& path) { CountNames(path, kMagicCount, kMagicRecordSize); }
void TVnKanjiTable::CountPlayerFile(const std::string& path) {
  CountNames(path, kPlayerCount, kPlayerRecordSize);
}
void TVnKanjiTable::CountEnemyFile(const std::string& path) { CountNames(path, kEnemyGroupCount * kEnemiesPerGroup, kEnemyRecordSize); }

}  // namespace vn

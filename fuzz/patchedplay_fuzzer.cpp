// The whole game played with keys (fuzz/keyplay.h) over a demo game one of
// whose data files has a few bytes changed: values the demo never holds, met
// where the game uses them (a battle, a shop, a script, the map). A change the
// game refuses when it opens the folder is not played. The first byte of an
// input chooses the file; the second, modulo 17, how many changes follow,
// three bytes each: where (two bytes, modulo the file's size) and the new
// byte. The rest are keys.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/keyplay.h"

namespace {

// The files a new game meets first: the records, the events of the screens
// it starts on and of the cave, the map of the screens it starts on, and the
// pictures of the enemies met on the way.
constexpr std::array<const char*, 14> kFiles = {
    "Item.dat",    "Magic.dat",   "Player.dat",  "Enemy.dat",   "EnemyMap.dat", "MapPatn.dat", "Ivent00.dat",
    "Ivent01.dat", "Map00.dat",   "Enemy00.dat", "Enemy01.dat", "Enemy02.dat",  "Enemy03.dat", "Enemy04.dat"};

using Bytes = std::vector<char>;

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
}

// The demo's own files, read once from the first harness's folder.
const std::array<Bytes, kFiles.size()>& Originals(const std::string& folder) {
  static const std::array<Bytes, kFiles.size()> originals = [&folder] {
    std::array<Bytes, kFiles.size()> read;
    for (std::size_t i = 0; i < kFiles.size(); ++i) read[i] = ReadFile(folder + kFiles[i]);
    return read;
  }();
  return originals;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::ReadyPlayHarness([](const std::string& folder) { Originals(folder); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t file = data[0] % kFiles.size();
  const std::size_t changes = data[1] % 17;
  std::size_t at = 2;
  std::string folder;
  fuzzing::GameHarness* harness = fuzzing::ReadyPlayHarness([&](const std::string& gameFolder) {
    folder = gameFolder;
    Bytes bytes = Originals(gameFolder)[file];
    for (std::size_t c = 0; c < changes && at + 3 <= size; ++c, at += 3) {
      if (bytes.empty()) continue;
      const std::size_t where = (std::size_t{data[at]} << 8 | data[at + 1]) % bytes.size();
      bytes[where] = static_cast<char>(data[at + 2]);
    }
    WriteFile(gameFolder + kFiles[file], bytes);
  });
  if (harness && at < size) fuzzing::PlayKeys(*harness, data + at, size - at);
  // The next input starts from the demo's own file.
  WriteFile(folder + kFiles[file], Originals(folder)[file]);
  return 0;
}

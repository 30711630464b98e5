// Event files: the reader with its validation and its events, the page
// selection and reset of what it read, and the glyph count's walk over the
// same file.
#include <cstdint>
#include <exception>

#include "fuzz/fuzzinput.h"
#include "player/display/kanjitable.h"
#include "player/game/script/eventfile.h"
#include "player/game/world/event.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static vn::TVnEventBuffer* buffer = new vn::TVnEventBuffer();
  static vn::TVnKanjiTable* table = new vn::TVnKanjiTable();
  const std::string path = fuzzing::WriteInput("Ivent00.dat", data, size);
  try {
    vn::LoadEventFile(*buffer, path);
    vn::ResetEventPages(*buffer);
    for (const auto& list : buffer->Lists) {
      for (int i = 0; i < list.Count(); ++i) vn::SelectEventPage(list[i]);
    }
  } catch (const std::exception&) {
  }
  table->Init();
  try {
    table->CountEventFile(path);
  } catch (...) {
  }
  return 0;
}

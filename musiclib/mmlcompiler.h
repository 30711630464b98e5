// Compiles a normalised MML text in one pass over its lines into byte code for
// the seven channels and the macros, and fills the FM voice and square-wave
// envelope tables. No text is refused: what cannot be read is skipped or read
// as 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "musiclib/instruments.h"
#include "musiclib/mmlscore.h"

namespace sonnik {

class TMMLCompiler {
 public:
  TMMLCompiler(TMMLScore& score, TInstruments& instruments) : score_(score), instruments_(instruments) {}

  // Replaces the score with the one in `text` (lines ended by zero bytes).
  // FM voices keep their values unless the text sets them.
  void CompileMML(const std::uint8_t* text, std::size_t length);

  // The number of macro `name` (without its enclosing '$'), giving a new
  // name the next number; -1 when all 256 are taken.
  int FindMacro(std::string_view name);

 private:
  void CompileLine(std::string_view line);
  void CompileHeaderLine(std::string_view header, std::string_view rest);
  void CompileContinuation(std::string_view text);
  // Appends the commands of one line to channel or macro `target`.
  void CompileMMLText(bool channel, int target, std::string_view text);
  void SetFMVoiceHeader(int voice, std::string_view text);
  void SetFMOperator(int voice, int op, std::string_view text);
  void AppendSSGEnvelope(int envelope, std::string_view text);

  TMMLScore& score_;
  TInstruments& instruments_;
  std::string header_;       // the last header, whose continuation lines follow
  int target_ = 0;           // channel or macro the header chose
  std::uint8_t voice_ = 0;   // shared by SOUND, LFO, OP and SSGENV
  // The number of each name of the score's MacroNames (kept with them), so
  // that a text of calls costs the same whatever the number of names.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> macro_numbers_;
};

}  // namespace sonnik

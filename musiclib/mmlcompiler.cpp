/*
 * Turns score text into byte code for the channels and macros, and fills the FM voice and envelope
 * tables. CompileMML splits the text at zero bytes. CompileLine then sorts the lines into header
 * lines, which choose a target, and continuation lines, which go on with the last one. The two
 * kinds share header_, target_ and voice_, so the order of lines matters. Music text ends in
 * CompileMMLText, which writes one opcode with its operands per command; numbers for the tables
 * are masked or cut to a byte as they are stored.
 */
#include "musiclib/mmlcompiler.h"

#include <algorithm>
#include <cstring>

#include "musiclib/mmlnumbers.h"
#include "musiclib/opcodes.h"

namespace sonnik {

namespace {

// Longest token, macro name or header the compiler holds; longer ones are
// cut to this length.
constexpr std::size_t kShortText = 255;

// A character outside this set, such as H or a lowercase letter, does not end a token but is taken
// into the one before it.
bool StartsToken(char c) {
  return c == '\0' || std::strchr("$&<>@ABCDEFGILMNOPQRSTUVWY{}", c) != nullptr;
}

std::uint8_t Byte(std::int32_t value) { return static_cast<std::uint8_t>(value); }

// Ticks of a length: a whole note is 64 ticks; each dot adds half of the
// previous addition. 0 means the channel's default length.
std::uint8_t Ticks(std::string_view number, int dots) {
  // The division drops the remainder, so 3 gives 21 ticks, and a number above 64 gives 0, the
  // default length. With dots, "4." gives 16 + 8 = 24 and "4.." gives 28; a length of 0 stays 0
  // whatever its dots.
  const std::int32_t n = ReadWholeNumber(number);
  std::uint32_t ticks = n > 0 ? 64u / static_cast<std::uint32_t>(n) : 0u;
  std::uint32_t half = ticks;
  for (int i = 0; i < dots; ++i) {
    half /= 2;
    ticks = (ticks + half) % 256u;
  }
  return static_cast<std::uint8_t>(ticks);
}

std::string_view SkipAts(std::string_view text) {
  while (!text.empty() && text.front() == '@') text.remove_prefix(1);
  return text;
}

}  // namespace

// Macro names and envelopes start afresh with each score, while the FM voices are left as they
// were.
void TMMLCompiler::CompileMML(const std::uint8_t* text, std::size_t length) {
  score_.Clear();
  macro_numbers_.clear();
  for (auto& envelope : instruments_.SSGEnvelopes) envelope.Values.clear();
  header_.clear();
  target_ = 0;
  voice_ = 0;

  const char* chars = reinterpret_cast<const char*>(text);
  std::size_t start = 0;
  while (start < length) {
    const char* zero = static_cast<const char*>(std::memchr(chars + start, 0, length - start));
    const std::size_t end = zero ? static_cast<std::size_t>(zero - chars) : length;
    CompileLine(std::string_view(chars + start, end - start));
    // Steps over the zero byte. When the last line has none, start passes length and the loop
    // ends.
    start = end + 1;
  }

  // The end marks wait until all lines are read, because several lines may add to the same block.
  // A block no line has opened gets none.
  for (auto& block : score_.Channels) {
    if (block.exists) block.bytes.push_back(op::kEnd);
  }
  for (auto& block : score_.Macros) {
    if (block.exists) block.bytes.push_back(op::kEnd);
  }
}

void TMMLCompiler::CompileLine(std::string_view line) {
  // A comment line leaves header_ alone, so a continuation may follow it and still reach the
  // earlier target.
  if (line.empty() || line.front() == ';') return;
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) {
    CompileContinuation(line);
  } else if (colon < kShortText) {
    CompileHeaderLine(line.substr(0, colon), line.substr(colon + 1));
  }
}

void TMMLCompiler::CompileHeaderLine(std::string_view header, std::string_view rest) {
  header_ = header;
  if (header.size() == 1) {
    const char c = header.front();
    if (c >= '1' && c <= '6') {
      target_ = c - '0';
      CompileMMLText(true, target_, rest);
    } else if (c == 'D') {
      target_ = 0;
      CompileMMLText(true, target_, rest);
    } else {
      // With no header kept, the continuation lines of an unknown one-letter header are dropped
      // too.
      header_.clear();
    }
  } else if (header == "STR") {
    // A definition that defines nothing takes its continuation lines with it.
    const std::size_t equals = rest.find('=');
    const int macro = equals == std::string_view::npos || equals >= kShortText ? -1 : FindMacro(rest.substr(0, equals));
    if (macro < 0) {
      header_.clear();
      return;
    }
    target_ = macro;
    CompileMMLText(false, target_, rest.substr(equals + 1));
  } else if (header == "SOUND") {
    // Only selects the voice; the LFO and OP lines that follow write to it. SSGENV lines set the
    // same member, so a voice has to be selected again after them.
    voice_ = Byte(ReadLeadingNumber(SkipAts(rest)));
  } else if (header == "LFO") {
    SetFMVoiceHeader(voice_, rest);
  } else if (header.size() >= 3 && header.substr(0, 2) == "OP") {
    SetFMOperator(voice_, header[2] - '0', rest);
  } else if (header == "SSGENV") {
    rest = SkipAts(rest);
    const std::size_t comma = rest.find(',');
    if (comma == std::string_view::npos) return;
    voice_ = Byte(ReadLeadingNumber(rest.substr(0, comma)));
    AppendSSGEnvelope(voice_, rest.substr(comma + 1));
  }
}

void TMMLCompiler::CompileContinuation(std::string_view text) {
  if (text.substr(0, 2) == "->") text.remove_prefix(2);
  if (header_ == "SSGENV") {
    AppendSSGEnvelope(voice_, text);
  } else if (header_.size() == 1 && header_[0] >= '1' && header_[0] <= '6') {
    CompileMMLText(true, target_, text);
  } else if (header_ == "STR") {
    CompileMMLText(false, target_, text);
  }
}

// Returns the macro's number, giving out the next free one at first sight, so a call may come
// before the definition. Dollar signs around the name are stripped, which makes "$X$" and "X" the
// same macro. When the table is full, a new name gets -1.
int TMMLCompiler::FindMacro(std::string_view name) {
  while (!name.empty() && name.back() == '$') name.remove_suffix(1);
  while (!name.empty() && name.front() == '$') name.remove_prefix(1);
  const auto found = macro_numbers_.find(name);
  if (found != macro_numbers_.end()) return static_cast<int>(found->second);
  if (score_.MacroNames.size() >= kMacroCount) return -1;
  // The size before the name is appended is its index there, so this must come before the
  // emplace_back.
  macro_numbers_.emplace(name, score_.MacroNames.size());
  score_.MacroNames.emplace_back(name);
  return static_cast<int>(score_.MacroNames.size()) - 1;
}

// Appends to the target's code, so further lines for a channel or macro extend what is already
// there.
void TMMLCompiler::CompileMMLText(bool channel, int target, std::string_view text) {
  CodeBlock& block = channel ? score_.Channels[target] : score_.Macros[target];
  block.exists = true;
  auto& code = block.bytes;

  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '$') {
      const std::size_t close = text.find('$', i + 1);
      // Without a closing dollar sign the name runs to the end of the text.
      const std::size_t end = close == std::string_view::npos ? text.size() : close;
      const std::string_view name = text.substr(i + 1, std::min(end - i - 1, kShortText));
      i = close == std::string_view::npos ? end : close + 1;
      const int macro = FindMacro(name);
      if (macro >= 0) code.insert(code.end(), {op::kMacroCall, Byte(macro)});
      continue;
    }
    // The first character is taken whatever it is, so the loop moves on even at one that starts no
    // command.
    std::size_t end = i + 1;
    while (end < text.size() && !StartsToken(text[end])) ++end;
    std::string_view token = text.substr(i, std::min(end - i, kShortText));
    // Continues after the whole token, even when only its first part was kept.
    i = end;

    int dots = 0;
    while (token.size() > 1 && token.back() == '.') {
      token.remove_suffix(1);
      ++dots;
    }
    const char command = token.front();
    const std::string_view number = token.substr(1);
    switch (command) {
      case 'A': case 'B': case 'C': case 'D': case 'E': case 'F': case 'G': {
        // Indexed from A, with C as 0: A is 9, B is 11.
        static constexpr std::uint8_t kSemitones[] = {9, 11, 0, 2, 4, 5, 7};
        std::uint8_t semitone = kSemitones[command - 'A'];
        std::string_view length = number;
        if (!length.empty() && (length.front() == '#' || length.front() == '+')) {
          // B cannot be raised nor C lowered, so a note stays within its octave's 0 to 11.
          if (semitone != 11) ++semitone;
          length.remove_prefix(1);
        } else if (!length.empty() && length.front() == '-') {
          if (semitone != 0) --semitone;
          length.remove_prefix(1);
        }
        // A note has no opcode of its own: its semitone stands in that place, followed by the
        // ticks.
        code.insert(code.end(), {semitone, Ticks(length, dots)});
        break;
      }
      case 'R': code.insert(code.end(), {op::kRest, Ticks(number, dots)}); break;
      case 'W': code.insert(code.end(), {op::kWait, Ticks(number, dots)}); break;
      case 'L': code.insert(code.end(), {op::kLength, Ticks(number, dots)}); break;
      case 'O': code.insert(code.end(), {op::kOctave, Byte(ReadWholeNumber(number))}); break;
      case 'Q': code.insert(code.end(), {op::kGate, Byte(ReadWholeNumber(number))}); break;
      case 'V': code.insert(code.end(), {op::kVolume, Byte(ReadWholeNumber(number))}); break;
      case '@': code.insert(code.end(), {op::kVoice, Byte(ReadWholeNumber(number))}); break;
      case 'T': code.insert(code.end(), {op::kTempo, Byte(ReadWholeNumber(number))}); break;
      case 'P': code.insert(code.end(), {op::kPortamento, Byte(ReadWholeNumber(number))}); break;
      case '{': code.insert(code.end(), {op::kLoopStart, Byte(ReadWholeNumber(number))}); break;
      case 'N': {
        const std::int32_t detune = ReadLeadingNumber(number);
        // Two bytes, low one first: 300 becomes 44, 1 and -2 becomes 254, 255.
        code.insert(code.end(), {op::kDetune, Byte(detune), Byte(detune >> 8)});
        break;
      }
      case 'U': case 'I': {
        const auto v = ReadValues(number, 3, ReadWholeNumber);
        const bool tremolo = command == 'U';
        // A zero in either of the first two values switches the effect off, and the off opcode
        // carries no operands.
        if (v[0] != 0 && v[1] != 0) {
          code.insert(code.end(), {tremolo ? op::kTremoloOn : op::kVibratoOn, Byte(v[0]), Byte(v[1]), Byte(v[2])});
        } else {
          code.push_back(tremolo ? op::kTremoloOff : op::kVibratoOff);
        }
        break;
      }
      case '&': code.push_back(op::kTie); break;
      case '>': code.push_back(op::kOctaveUp); break;
      case '<': code.push_back(op::kOctaveDown); break;
      case '}': code.push_back(op::kLoopEnd); break;
      default: break;  // M, S, Y and bytes that start no command
    }
  }
  // Each line of a channel closes with this mark, continuations included. Macro code gets none, so
  // a call does not end the line it stands in.
  if (channel) code.push_back(op::kLineEnd);
}

void TMMLCompiler::SetFMVoiceHeader(int voice, std::string_view text) {
  // The voice number comes from the score and may be up to 255, so numbers outside the table are
  // ignored here.
  if (voice < 0 || voice >= kFMVoiceCount) return;
  const auto v = ReadValues(text, 5, ReadLeadingNumber);
  TFMVoice& fm = instruments_.FMVoices[voice];
  fm.LfoA = Byte(v[0] & 3);
  fm.LfoB = Byte(v[1]);
  fm.LfoC = static_cast<std::uint16_t>(v[2]);
  fm.Algorithm = Byte(v[3] & 7);
  fm.Feedback = Byte(v[4] & 7);
}

void TMMLCompiler::SetFMOperator(int voice, int op, std::string_view text) {
  // The operator number is a header character minus '0', so it can be anything; only 1 to 4 pass,
  // stored at 0 to 3.
  if (voice < 0 || voice >= kFMVoiceCount || op < 1 || op > 4) return;
  const auto v = ReadValues(text, 10, ReadLeadingNumber);
  TFMOperator& o = instruments_.FMVoices[voice].Operators[op - 1];
  o.AR = Byte(v[0] & 31);
  o.DR = Byte(v[1] & 31);
  o.SR = Byte(v[2] & 31);
  o.RR = Byte(v[3] & 15);
  o.SL = Byte(v[4] & 15);
  o.TL = Byte(v[5] & 127);
  o.KS = Byte(v[6] & 3);
  o.ML = Byte(v[7] & 15);
  // 4 to 7 stand for 0 to -3.
  o.DT = static_cast<std::int8_t>(v[8] < 4 ? v[8] : 4 - v[8]);
  o.AM = Byte(v[9]);
}

// Adds to the envelope's list, so both continuation lines and a second SSGENV line with the same
// number lengthen it.
void TMMLCompiler::AppendSSGEnvelope(int envelope, std::string_view text) {
  if (envelope < 1 || envelope > kSSGEnvelopeLast) return;
  // A continuation may begin with the comma that separates it from the line before; left in, it
  // would count as an extra value.
  if (!text.empty() && text.front() == ',') text.remove_prefix(1);
  // One value more than there are commas: "2,15,12" asks for three.
  const int count = static_cast<int>(std::count(text.begin(), text.end(), ',')) + 1;
  for (const std::int32_t value : ReadValues(text, count, ReadLeadingNumber)) {
    instruments_.SSGEnvelopes[envelope].Values.push_back(Byte(value));
  }
}

}  // namespace sonnik

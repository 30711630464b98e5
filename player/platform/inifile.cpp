/*
 * Keeps an ini text as an ordered list of sections, each with its lines, and reads and writes
 * values in it. SetText parses and tidies the text, and Text puts it together again with comments
 * and lines without '=' in their places. Lookups scan from the top and the first match wins, so a
 * repeated section or key is hidden behind the earlier one. The integer and boolean calls all go
 * through ReadString and WriteString.
 */
#include "player/platform/inifile.h"

#include <limits>

#include "player/common/helpers.h"

namespace vn {

namespace {

// The cast matters where char is signed: without it, Shift-JIS bytes from 0x80 up would be
// negative and count as blank.
std::string_view Trim(std::string_view s) {
  // Everything up to the blank counts as blank, as in the original's ini reader.
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Ignores case for ASCII letters only. Double-byte characters are stepped over whole because their
// second byte can look like a letter: 83 61 and 83 41 are different characters, though folding
// would turn 61 into 41. A lead byte at the very end is compared as a single byte.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto fold = [](unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    if (IsSjisLeadByte(ca) && i + 1 < a.size()) {
      // A double-byte character matches only byte for byte.
      if (ca != cb || a[i + 1] != b[i + 1]) return false;
      ++i;
      continue;
    }
    if (fold(ca) != fold(cb)) return false;
  }
  return true;
}

bool IsComment(std::string_view line) { return !line.empty() && line.front() == ';'; }

// The key of a "key=value" line, or nothing for a line without '='.
bool KeyOf(std::string_view line, std::string_view& key) {
  const std::size_t eq = line.find('=');
  // A commented-out line such as ";a=1" has no key, so it is never read as a value or overwritten
  // by WriteString.
  if (eq == std::string_view::npos || IsComment(line)) return false;
  key = line.substr(0, eq);
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// Takes decimal with an optional sign, "0x" digits without one, and "$" digits with or without
// one: "-$10" is -16, but "-0x10" is refused. On failure `value` is left untouched.
bool ParseIniInteger(std::string_view text, std::int32_t& value) {
  std::string_view s = text;
  bool negative = false;
  bool hex = false;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    hex = true;
    s.remove_prefix(2);
  } else {
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
      negative = s.front() == '-';
      s.remove_prefix(1);
    }
    if (!s.empty() && s.front() == '$') {
      hex = true;
      s.remove_prefix(1);
    }
  }
  if (s.empty()) return false;
  std::uint64_t n = 0;
  for (char c : s) {
    const int d = hex ? HexDigit(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
    if (d < 0) return false;
    n = n * (hex ? 16 : 10) + static_cast<std::uint64_t>(d);
    // Checked at each digit, so n stays within 32 bits before the next multiplication and cannot
    // overflow its 64.
    if (n > 0xFFFFFFFFu) return false;
  }
  if (hex) {
    // Hexadecimal covers all 32 bits: 0xFFFFFFFF is -1.
    const auto bits = static_cast<std::uint32_t>(n);
    value = static_cast<std::int32_t>(negative ? 0u - bits : bits);
    return true;
  }
  // In 64 bits the negated number is exact, so -2147483648 passes and 2147483648 is refused.
  const std::int64_t v = negative ? -static_cast<std::int64_t>(n) : static_cast<std::int64_t>(n);
  if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return false;
  value = static_cast<std::int32_t>(v);
  return true;
}

void IniFile::SetText(std::string_view text) {
  sections_.clear();
  Section* current = nullptr;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = Trim(text.substr(pos, end - pos));
    pos = end;
    // Takes CR LF, a lone CR or a lone LF as one line end.
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;

    if (line.empty()) continue;
    if (line.front() == '[' && line.back() == ']' && line.size() >= 2) {
      sections_.push_back({std::string(Trim(line.substr(1, line.size() - 2))), {}});
      // Taken afresh after each push_back, which may move the sections and leave the old pointer
      // dangling.
      current = &sections_.back();
      continue;
    }
    // Lines before the first section header are dropped.
    if (!current) continue;
    std::string_view key;
    if (KeyOf(line, key)) {
      // Split at the first '=', so the value may contain more: " a = b=c " is stored as "a=b=c".
      current->lines.push_back(std::string(Trim(key)) + "=" + std::string(Trim(line.substr(key.size() + 1))));
    } else {
      current->lines.emplace_back(line);
    }
  }
}

std::string IniFile::Text() const {
  std::string out;
  for (const Section& s : sections_) {
    out += "[" + s.name + "]\r\n";
    for (const std::string& line : s.lines) out += line + "\r\n";
    // SetText skips blank lines, so these separators do not pile up over repeated loads and saves.
    out += "\r\n";
  }
  return out;
}

std::size_t IniFile::FindSection(std::string_view name) const {
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    if (SameName(sections_[i].name, name)) return i;
  }
  return kNone;
}

std::size_t IniFile::FindLine(const Section& section, std::string_view key) {
  for (std::size_t i = 0; i < section.lines.size(); ++i) {
    std::string_view k;
    if (KeyOf(section.lines[i], k) && SameName(k, key)) return i;
  }
  return kNone;
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
  const std::size_t s = FindSection(section);
  return s != kNone && FindLine(sections_[s], key) != kNone;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
  const std::size_t s = FindSection(section);
  if (s == kNone) return std::string(fallback);
  const std::size_t l = FindLine(sections_[s], key);
  if (l == kNone) return std::string(fallback);
  const std::string& line = sections_[s].lines[l];
  // FindLine returns only lines that have a '=', so the find cannot fail. A key with nothing after
  // the '=' gives an empty string, not the fallback.
  return line.substr(line.find('=') + 1);
}

// A number out of range or with trailing text, such as "12px", gives the fallback just as a
// missing key does.
std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const {
  std::int32_t value;
  return ParseIniInteger(ReadString(section, key, ""), value) ? value : fallback;
}

// Any number but 0 is true. A word such as "true" is no number and gives the fallback.
bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  std::size_t s = FindSection(section);
  if (s == kNone) {
    sections_.push_back({std::string(section), {}});
    s = sections_.size() - 1;
  }
  // Bound only after the push_back above, which may move every section.
  std::vector<std::string>& lines = sections_[s].lines;
  std::string line = std::string(key) + "=" + std::string(value);
  const std::size_t l = FindLine(sections_[s], key);
  if (l == kNone) {
    lines.push_back(std::move(line));
  } else {
    // Replaced in place, so the line keeps its position among its neighbours and takes the
    // caller's spelling of the key.
    lines[l] = std::move(line);
  }
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
  WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

}  // namespace vn

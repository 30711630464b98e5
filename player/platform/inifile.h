// An ini file held in memory, read and written the way the settings of the
// original Windows program were: sections and keys keep their order, a write
// changes only its own key, and the text is bytes (Shift-JIS) throughout.
//
// Reading: each line is trimmed of blanks and control characters; empty lines
// are skipped; "[name]" opens a section (a repeated name opens a second one,
// which lookups never reach); "key=value" lines belong to the section above
// them, with blanks around the '=' dropped; lines before the first section are
// dropped. Section and key names match without regard to ASCII case (never
// folding the trail byte of a double-byte character); the first match wins.
// Comment lines (';') are kept in place so that writing the file back loses
// nothing of what the player wrote.
//
// Writing: every section as "[name]", its lines, then an empty line; CR LF
// line ends.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vn {

class IniFile {
 public:
  IniFile() = default;
  explicit IniFile(std::string_view text) { SetText(text); }

  void SetText(std::string_view text);
  std::string Text() const;

  bool ValueExists(std::string_view section, std::string_view key) const;
  // The value of an existing key, even when empty; `fallback` otherwise.
  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
  // A decimal integer, or hexadecimal after "0x" or "$"; a value that is no
  // 32-bit integer counts as missing.
  std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const;
  // Any non-zero integer is true.
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

  // Replaces the key's line in place, or adds it at the end of its section,
  // adding the section at the end of the file when it is missing.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
  void WriteBool(std::string_view section, std::string_view key, bool value);

 private:
  struct Section {
    std::string name;
    std::vector<std::string> lines;  // "key=value", comments and other lines, trimmed
  };

  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t FindSection(std::string_view name) const;
  static std::size_t FindLine(const Section& section, std::string_view key);

  std::vector<Section> sections_;
};

// The integer syntax of IniFile::ReadInteger; false when `text` is none.
bool ParseIniInteger(std::string_view text, std::int32_t& value);

}  // namespace vn

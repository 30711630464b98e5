/*
 * Loads and parses the file anew on each call, so a change on disk is seen by the next one.
 */
#include "player/platform/profilestring.h"

#include "player/platform/inifile.h"
#include "player/platform/wholefile.h"

namespace vn {

std::string ReadProfileString(const std::string& path, std::string_view section, std::string_view key,
                              std::string_view fallback) {
  std::string text;
  if (ReadWholeFile(path, text) != FileRead::Ok) return std::string(fallback);
  const IniFile ini(text);
  // A key with an empty value passes this test and gives the empty string, not the fallback.
  if (!ini.ValueExists(section, key)) return std::string(fallback);
  std::string value = ini.ReadString(section, key, fallback);
  // Unlike the settings reader, the profile-string reader drops one pair of
  // enclosing quotes.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    // A lone quote is kept, and '"a' stays whole because its ends differ.
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace vn

#include "player/settings/shortcut.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "player/platform/wholefile.h"

namespace vn {

namespace {

bool IsUtf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t extra = c < 0x80 ? 0 : c >= 0xC2 && c <= 0xDF ? 1 : (c & 0xF0) == 0xE0 ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : 9;
    if (extra == 9 || i + extra >= s.size() + (extra == 0)) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += extra + 1;
  }
  return true;
}

// A value of the key file: backslash and the control characters that would
// end or bend the line are escaped.
std::string EscapeValue(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  return out;
}

// A folder whose name is not UTF-8 (a Shift-JIS name unpacked as it was)
// cannot stand in a launcher, whose text must be UTF-8: the shell rebuilds
// its bytes from octal escapes instead.
std::string PrintfOctal(const std::string& bytes) {
  std::string out;
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '.' || c == '_' || c == '-';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      char esc[8];
      std::snprintf(esc, sizeof esc, "\\%03o", c);
      out += esc;
    }
  }
  return out;
}

}  // namespace

std::string HotKeyText(int hotKey) {
  const int key = hotKey & 0xFF;
  std::string name;
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
    name = std::string(1, static_cast<char>(key));
  } else if (key >= 0x70 && key <= 0x87) {  // F1..F24
    name = "F" + std::to_string(key - 0x70 + 1);
  } else {
    return {};
  }
  std::string text;
  if (hotKey & kHotKeyCtrl) text += "Ctrl+";
  if (hotKey & kHotKeyAlt) text += "Alt+";
  if (hotKey & kHotKeyShift) text += "Shift+";
  return text + name;
}

std::string QuoteExecArgument(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  // The line is a key-file string (backslashes doubled) in which '%' starts a field code.
  std::string out;
  for (char c : EscapeValue(quoted)) {
    out += c;
    if (c == '%') out += '%';
  }
  return out;
}

std::string ShortcutFileName(const std::string& title) {
  std::string name;
  for (char ch : title) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) continue;
    name += ch;
  }
  // A name of dots alone would be the folder itself or a hidden file.
  if (name.find_first_not_of('.') == std::string::npos) name = "varnelwin" + name;
  return name + ".desktop";
}

std::string ShortcutText(const std::string& title, const std::string& gameFolder, const std::string& programFolder,
                         int hotKey) {
  const std::string program = programFolder + "varnelwin";
  std::string exec;
  if (IsUtf8(gameFolder)) {
    exec = QuoteExecArgument(program) + " " + QuoteExecArgument(gameFolder);
  } else {
    exec = "sh -c " + QuoteExecArgument("exec \"$0\" \"$(printf '" + PrintfOctal(gameFolder) + "')\"") + " " +
           QuoteExecArgument(program);
  }
  std::string text = "[Desktop Entry]\nType=Application\n";
  text += "Name=" + EscapeValue(title) + "\n";
  text += "Exec=" + exec + "\n";
  text += "Path=" + EscapeValue(programFolder) + "\n";
  text += "Terminal=false\n";
  const std::string key = HotKeyText(hotKey);
  if (!key.empty()) text += "X-KDE-Shortcuts=" + key + "\n";
  return text;
}

std::string DesktopFolder() {
  std::string folder;
  if (std::FILE* p = popen("xdg-user-dir DESKTOP 2>/dev/null", "r")) {
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, p)) folder += buffer;
    pclose(p);
  }
  while (!folder.empty() && (folder.back() == '\n' || folder.back() == '\r')) folder.pop_back();
  if (folder.empty() || folder[0] != '/') {
    const char* home = std::getenv("HOME");
    folder = std::string(home && *home ? home : ".") + "/Desktop";
  }
  if (folder.back() != '/') folder += '/';
  return folder;
}

std::string CreateShortcut(const std::string& title, const std::string& gameFolder, int hotKey,
                           const std::string& programFolder, const std::string& desktopFolder) {
  const std::string path = desktopFolder + ShortcutFileName(title);
  ReplaceFile(path, ShortcutText(title, gameFolder, programFolder, hotKey));
  // Desktops start only launchers that are executable.
  chmod(path.c_str(), 0755);
  return path;
}

}  // namespace vn

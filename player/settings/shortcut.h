// The desktop shortcut of the options dialog: a freedesktop launcher that
// starts the program on the current game folder, with a chosen title and
// Ctrl+Alt hot key.
#pragma once

#include <cstdint>
#include <string>

namespace vn {

// Hot-key values as the dialog holds them: a Windows virtual-key code in the
// low byte and these modifier flags; 0 is no hot key.
inline constexpr int kHotKeyShift = 0x2000;
inline constexpr int kHotKeyCtrl = 0x4000;
inline constexpr int kHotKeyAlt = 0x8000;

// The key's name for a desktop's shortcut settings ("Ctrl+Alt+F"); empty for
// no hot key or a key the desktop has no name for.
std::string HotKeyText(int hotKey);

// `text` as one argument of a launcher's Exec line: quoted, with the
// launcher's own escapes applied.
std::string QuoteExecArgument(const std::string& text);

// The launcher file's name: the title without path separators and control
// characters, + ".desktop".
std::string ShortcutFileName(const std::string& title);

// The launcher's whole text. `title` is UTF-8; `gameFolder` and
// `programFolder` (both ending with '/') are bytes as on disk.
std::string ShortcutText(const std::string& title, const std::string& gameFolder, const std::string& programFolder,
                         int hotKey);

// The desktop folder (`xdg-user-dir DESKTOP`, else ~/Desktop), with '/'.
std::string DesktopFolder();

// Writes the launcher into `desktopFolder` (replacing one of the same name),
// makes it executable and returns its path. Throws FileWriteError.
std::string CreateShortcut(const std::string& title, const std::string& gameFolder, int hotKey,
                           const std::string& programFolder, const std::string& desktopFolder);

}  // namespace vn

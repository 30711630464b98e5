/*
 * Checks the desktop launcher that starts a game, from its text, file name and hot key name to the
 * file on disk. The text tests compare whole strings, so a change in escaping shows there. The
 * launch test then checks that CreateShortcut writes what ShortcutText returns and, where gio is
 * installed, that the started program receives the folder byte for byte.
 */
#include "player/settings/shortcut.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "player/platform/sjis.h"
#include "player/platform/wholefile.h"
#include "support/tempfolder.h"

namespace vn {
namespace {

constexpr int kCtrlAlt = kHotKeyCtrl | kHotKeyAlt;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(ShortcutTest, LauncherTextQuotesTheFolder) {
  // Exec is unescaped twice, first as a desktop entry string, then as a quoted argument: a quote
  // in the folder stands as \\" in the file, \" after the first round and " after the second. A
  // lone % would begin a field code, so it is doubled.
  EXPECT_EQ(ShortcutText("My RPG", "/home/a/Games/My \"Best\" RPG 100%/", "/opt/varnel win/", 'F' | kCtrlAlt),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=My RPG\n"
            "Exec=\"/opt/varnel win/varnelwin\" \"/home/a/Games/My \\\\\"Best\\\\\" RPG 100%%/\"\n"
            "Path=/opt/varnel win/\n"
            "Terminal=false\n"
            "X-KDE-Shortcuts=Ctrl+Alt+F\n");
  // The launcher's own escapes for '$', '`' and '\'; no hot key, no shortcut line.
  EXPECT_EQ(ShortcutText("ゲーム", "/g/$HOME `x` a\\b/", "/opt/", 0),
            "[Desktop Entry]\nType=Application\nName=ゲーム\n"
            "Exec=\"/opt/varnelwin\" \"/g/\\\\$HOME \\\\`x\\\\` a\\\\\\\\b/\"\n"
            "Path=/opt/\nTerminal=false\n");
}

TEST(ShortcutTest, AShiftJisFolderNameIsRebuiltByTheShell) {
  // Bytes that are not UTF-8 cannot stand in the launcher's text.
  const std::string folder = "/g/" + Sjis("ゲーム") + " 1/";
  // Once unescaped, the shell runs exec "$0" "$(printf '...')" with the program as $0. The name's
  // Shift-JIS bytes 83 51 81 5B 83 80 become \203Q\201\133\203\200. An octal escape takes at most
  // three digits, so \0401 is a space and then 1.
  EXPECT_EQ(ShortcutText("ゲーム", folder, "/opt/", 0),
            "[Desktop Entry]\nType=Application\nName=ゲーム\n"
            "Exec=sh -c \"exec \\\\\"\\\\$0\\\\\" \\\\\"\\\\$(printf "
            "'/g/\\\\\\\\203Q\\\\\\\\201\\\\\\\\133\\\\\\\\203\\\\\\\\200\\\\\\\\0401/')\\\\\"\" "
            "\"/opt/varnelwin\"\n"
            "Path=/opt/\nTerminal=false\n");
}

TEST(ShortcutTest, FileNameDropsSeparatorsAndControlCharacters) {
  struct Case {
    std::string title, file;
  };
  // Without the varnelwin prefix, ".." would give a hidden file and "/" a name with nothing before
  // the extension.
  for (const Case& c : {Case{"a/b\\c", "abc.desktop"}, Case{"x\ny\tz\x7F", "xyz.desktop"},
                        Case{"..", "varnelwin...desktop"}, Case{"/", "varnelwin.desktop"},
                        Case{"ゲーム 2", "ゲーム 2.desktop"}}) {
    EXPECT_EQ(ShortcutFileName(c.title), c.file) << c.title;
  }
  // A raw line break would end the Name entry early, so it is written as a backslash and an n.
  EXPECT_NE(ShortcutText("a\nb", "/g/", "/p/", 0).find("Name=a\\nb\n"), std::string::npos);
}

TEST(ShortcutTest, HotKeyNames) {
  EXPECT_EQ(HotKeyText('F' | kCtrlAlt), "Ctrl+Alt+F");
  EXPECT_EQ(HotKeyText('7' | kCtrlAlt), "Ctrl+Alt+7");
  EXPECT_EQ(HotKeyText(0x7B | kCtrlAlt), "Ctrl+Alt+F12");
  EXPECT_EQ(HotKeyText(0), "");
  EXPECT_EQ(HotKeyText(0x20 | kCtrlAlt), "");  // no name the desktop knows
}

TEST(ShortcutTest, CreateWritesAnExecutableLauncherThatStartsTheProgram) {
  testsupport::TempFolder desktop, program, games;
  const std::string game = games / (Sjis("ゲーム") + " \"1\" $x/");
  mkdir(game.c_str(), 0755);
  // The program stands in: it records the folder it was given.
  std::ofstream(program / "varnelwin") << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << (program / "started") << "\"\n";
  chmod((program / "varnelwin").c_str(), 0755);

  const std::string path = CreateShortcut("My/RPG", game, 'G' | kCtrlAlt, program.Path(), desktop.Path());
  EXPECT_EQ(path, desktop / "MyRPG.desktop");
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_TRUE(st.st_mode & S_IXUSR);
  EXPECT_EQ(ReadAll(path), ShortcutText("My/RPG", game, program.Path(), 'G' | kCtrlAlt));

  if (std::system("command -v gio >/dev/null 2>&1") != 0) GTEST_SKIP() << "gio (Debian package libglib2.0-bin) is missing: the launcher is not tried";
  ASSERT_EQ(std::system(("gio launch '" + path + "' >/dev/null 2>&1").c_str()), 0);
  // The launch can return before the program has written its file. A missing file reads as empty,
  // so this waits up to about 2 s (100 × 20 ms).
  for (int i = 0; i < 100 && ReadAll(program / "started").empty(); ++i) usleep(20000);
  EXPECT_EQ(ReadAll(program / "started"), game);
}

TEST(ShortcutTest, AnUnwritableDesktopIsAnError) {
  EXPECT_THROW(CreateShortcut("x", "/g/", 0, "/p/", "/nonexistent-desktop/"), FileWriteError);
}

}  // namespace
}  // namespace vn

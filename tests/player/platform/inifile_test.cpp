#include "player/platform/inifile.h"

#include <gtest/gtest.h>

#include "player/platform/sjis.h"

namespace vn {
namespace {

TEST(ParseIniInteger, Syntax) {
  struct Case {
    const char* text;
    bool ok;
    std::int32_t value;
  } cases[] = {
      {"0", true, 0},
      {"120", true, 120},
      {"-1", true, -1},
      {"+7", true, 7},
      {"0x10", true, 16},
      {"0XfF", true, 255},
      {"$10", true, 16},
      {"0xFFFFFFFF", true, -1},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0},
      {"0x100000000", false, 0},
      {"", false, 0},
      {"0x", false, 0},
      {"-", false, 0},
      {"yes", false, 0},
      {"12abc", false, 0},
      {"1 2", false, 0},
      {"1.5", false, 0},
  };
  for (const Case& c : cases) {
    std::int32_t v = 0;
    EXPECT_EQ(ParseIniInteger(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

TEST(IniFile, ReadsTheUsualLayout) {
  const IniFile ini(
      "key=outside\r\n"
      "; comment\n"
      "  [ One ]  \r\n"
      "  Name  =  padded value  \r"
      "empty=\n"
      "flag= 0x10\n"
      "word=yes\n"
      "noequals\n"
      "\n"
      "[" + Sjis("フォント") + "]\n" +
      Sjis("名前") + "=" + Sjis("ＭＳ ゴシック") + "\n"
      "[one]\n"
      "name=second section\n"
      "later=only here\n");
  EXPECT_EQ(ini.ReadString("one", "NAME", "x"), "padded value");
  EXPECT_EQ(ini.ReadString("One", "empty", "x"), "");  // present but empty: not the fallback
  EXPECT_EQ(ini.ReadString("One", "missing", "x"), "x");
  EXPECT_EQ(ini.ReadString("one", "later", "x"), "x");  // a repeated section is never reached
  EXPECT_EQ(ini.ReadString("", "key", "x"), "x");       // lines before any section are dropped
  EXPECT_EQ(ini.ReadInteger("one", "flag", 5), 16);
  EXPECT_EQ(ini.ReadInteger("one", "word", 5), 5);
  EXPECT_TRUE(ini.ReadBool("one", "flag", false));
  EXPECT_TRUE(ini.ReadBool("one", "word", true));
  EXPECT_FALSE(ini.ReadBool("one", "word", false));
  EXPECT_EQ(ini.ReadString(Sjis("フォント"), Sjis("名前"), ""), Sjis("ＭＳ ゴシック"));
}

TEST(IniFile, CaseFoldingLeavesDoubleByteCharactersAlone) {
  // ア is 83 41 and ヂ is 83 61 in Shift-JIS: folding trail bytes as ASCII
  // letters would make them one name.
  const IniFile ini("[" + Sjis("ア") + "]\nk=1\n");
  EXPECT_TRUE(ini.ValueExists(Sjis("ア"), "K"));
  EXPECT_FALSE(ini.ValueExists(Sjis("ヂ"), "k"));
}

TEST(IniFile, WritesInPlaceAndKeepsTheRest) {
  IniFile ini(
      "[Game]\nFolder=C:\\games\\x\n"
      "[Font]\n; the player's note\nName=Old\nBold=1\n");
  ini.WriteString("font", "name", "New");  // replaced where it stood, spelt as written
  ini.WriteBool("Font", "Italic", false);  // added at the end of its section
  ini.WriteInteger("Sound", "Volume", -5);  // a new section at the end
  EXPECT_EQ(ini.Text(),
            "[Game]\r\nFolder=C:\\games\\x\r\n\r\n"
            "[Font]\r\n; the player's note\r\nname=New\r\nBold=1\r\nItalic=0\r\n\r\n"
            "[Sound]\r\nVolume=-5\r\n\r\n");
  EXPECT_EQ(IniFile(ini.Text()).Text(), ini.Text());
}

}  // namespace
}  // namespace vn

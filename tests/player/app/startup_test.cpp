#include "player/app/startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "player/platform/sjis.h"
#include "support/tempfolder.h"

namespace vn {
namespace {

TEST(GetCommandLineFolder, JoinsParametersUpToADriveLetter) {
  struct Case {
    std::vector<std::string> params;
    std::string folder;
  } cases[] = {
      {{}, ""},
      {{"%1"}, "%1"},
      {{"/home/me/My", "Games/Foo"}, "/home/me/My Games/Foo"},
      {{"C:\\Foo", "D:\\Bar"}, "C:\\Foo"},
      {{"/a", "b", "c:", "d"}, "/a b"},
      {{"/a", "x", "b"}, "/a x b"},  // one-character parameters are joined too
      {{"/with blanks/already"}, "/with blanks/already"},
  };
  for (const Case& c : cases) EXPECT_EQ(GetCommandLineFolder(c.params), c.folder);
}

class SearchGameFolderTest : public ::testing::Test {
 protected:
  std::string Search(std::vector<std::string> params) {
    messages.clear();
    FolderSearch s{std::move(params), program.Path(), program.Path()};
    return SearchGameFolder(s, [this](std::string_view m) { messages.emplace_back(m); });
  }
  static void Touch(const std::string& path) { std::ofstream(path) << "x"; }

  testsupport::TempFolder program;
  testsupport::TempFolder games;
  std::vector<std::string> messages;
};

TEST_F(SearchGameFolderTest, CommandLineFolder) {
  Touch(games / "OpnTitle.dat");
  EXPECT_EQ(Search({games.Path()}), games.Path());
  std::string bare = games.Path();
  bare.pop_back();
  EXPECT_EQ(Search({bare}), games.Path());  // the separator is added
  EXPECT_TRUE(messages.empty());
}

TEST_F(SearchGameFolderTest, FolderWithBlanksGivenInPieces) {
  std::filesystem::create_directories(games / "My Games/Foo");
  Touch(games / "My Games/Foo/opntitle.dat");  // found whatever its case
  EXPECT_EQ(Search({games / "My", "Games/Foo"}), games / "My Games/Foo/");
}

TEST_F(SearchGameFolderTest, Refusals) {
  std::filesystem::create_directories(games / "DAT_RPG");
  EXPECT_EQ(Search({games.Path()}), "");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Varnel7Ⅱ用のデータです");

  EXPECT_EQ(Search({program / "nothing-here"}), "");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "Varnel7用データが見つかりません");

  // OpnTitle.dat is tested first: a game folder that also holds DAT_RPG is taken.
  Touch(games / "OpnTitle.dat");
  EXPECT_EQ(Search({games.Path()}), games.Path());
}

TEST_F(SearchGameFolderTest, SettingsKeyThenProgramFolder) {
  // No parameter (or "%1") and no key: the program's folder, which has no game,
  // so the user is asked, without a message.
  EXPECT_EQ(Search({}), " ");
  EXPECT_EQ(Search({"%1"}), " ");
  EXPECT_TRUE(messages.empty());

  // The key フォルダ of section ゲーム, with blanks and quotes dropped.
  Touch(games / "OpnTitle.dat");
  std::ofstream(program / "VarnelWin.ini", std::ios::binary)
      << "[" << Sjis("フォント") << "]\r\nx=1\r\n[" << Sjis("ゲーム") << "]\r\n" << Sjis("フォルダ") << "= \""
      << games.Path() << "\" \r\n";
  EXPECT_EQ(Search({}), games.Path());

  // A key naming a folder without a game is refused, not asked.
  std::ofstream(program / "VarnelWin.ini", std::ios::binary)
      << "[" << Sjis("ゲーム") << "]\n" << Sjis("フォルダ") << "=" << (games / "none") << "\n";
  EXPECT_EQ(Search({}), "");
  EXPECT_EQ(messages.size(), 1u);

  // A program folder holding DAT_RPG is refused too.
  std::filesystem::remove(program / "VarnelWin.ini");
  std::filesystem::create_directories(program / "DAT_RPG");
  EXPECT_EQ(Search({}), "");
}

TEST(FolderOfFile, KeepsTheLastSeparator) {
  EXPECT_EQ(FolderOfFile("/games/foo/ANYTHING.TXT"), "/games/foo/");
}

}  // namespace
}  // namespace vn

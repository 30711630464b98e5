#include "player/platform/gamefile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/tempfolder.h"

namespace vn {
namespace {

TEST(FindGameFile, ExactNameFirstThenAnyCase) {
  testsupport::TempFolder dir;
  std::ofstream(dir / "OPNTITLE.DAT") << "x";
  std::ofstream(dir / "map00.dat") << "x";
  std::ofstream(dir / "Map00.dat") << "y";
  std::filesystem::create_directories(dir / "bgm");
  std::ofstream(dir / "bgm/Bgm01.mml") << "x";

  EXPECT_EQ(FindGameFile(dir.Path(), "OpnTitle.dat"), dir / "OPNTITLE.DAT");
  EXPECT_EQ(FindGameFile(dir.Path(), "Map00.dat"), dir / "Map00.dat");  // the exact one wins
  EXPECT_EQ(FindGameFile(dir.Path(), "BGM/BGM01.MML"), dir / "bgm/Bgm01.mml");
  // Nothing matches: the exact path, so that opening it fails.
  EXPECT_EQ(FindGameFile(dir.Path(), "Ivent00.dat"), dir / "Ivent00.dat");
  // The folder may come without its trailing separator.
  std::string bare = dir.Path();
  bare.pop_back();
  EXPECT_EQ(FindGameFile(bare, "opntitle.dat"), dir / "OPNTITLE.DAT");
  EXPECT_TRUE(IsRegularFile(FindGameFile(bare, "opntitle.dat")));
  EXPECT_TRUE(IsFolder(dir / "bgm"));
  EXPECT_FALSE(IsRegularFile(dir / "bgm"));
}

}  // namespace
}  // namespace vn

#include "player/platform/sjis.h"

#include <gtest/gtest.h>

namespace vn {
namespace {

TEST(Sjis, ConvertsBothWays) {
  EXPECT_EQ(Sjis("ゲーム"), "\x83\x51\x81\x5B\x83\x80");
  EXPECT_EQ(Sjis("Ⅱ"), "\x87\x55");  // a CP932 extension character
  EXPECT_EQ(Sjis("表"), "\x95\x5C");
  EXPECT_EQ(SjisToUtf8("\x95\x5C"), "表");
  EXPECT_EQ(SjisToUtf8(Sjis("Varnel7用データが見つかりません")), "Varnel7用データが見つかりません");
}

TEST(Sjis, ToleratesBadBytes) {
  // A lone lead byte at the end and an undefined byte are replaced, not fatal.
  EXPECT_EQ(SjisToUtf8("a\x95"), "a\xEF\xBF\xBD");
  EXPECT_EQ(SjisToUtf8("\xA0z"), "\xEF\xBF\xBDz");
  EXPECT_EQ(PathToUtf8("/games/\x83\x51\x81\x5B\x83\x80"), "/games/ゲーム");
  EXPECT_EQ(PathToUtf8("/games/ゲーム"), "/games/ゲーム");
}

}  // namespace
}  // namespace vn

// The script's instructions that pick from a table: the colour mode of each
// screen effect, and the sign of an amount.
#include <gtest/gtest.h>

#include "player/display/ddpalette.h"
#include "player/game/records/party.h"
#include "player/game/script/eventscript_fixture.h"

namespace vn::testing {
namespace {

using gamefolder::Script;

class ScriptTableTest : public EventScriptTest {};

TEST_F(ScriptTableTest, ScreenEffectsOneToSixSetTheirColourModes) {
  struct Case {
    std::uint8_t effect;
    std::uint8_t mode;
  };
  const Case cases[] = {{'1', kModeBright}, {'2', kModeDark}, {'3', kModeRed},
                        {'4', kModeBlue},   {'5', kModeGrey}, {'6', kModeNormal}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.effect);
    Party.PaletteMode = 0;
    Start(Script().Effect(c.effect).End());
    RunOut();
    EXPECT_EQ(Party.PaletteMode, c.mode);
  }
}

TEST_F(ScriptTableTest, GoldAmountsCarryTheirSignInTheHighBit) {
  struct Case {
    int amount;
    int after;  // from 100
  };
  const Case cases[] = {{5, 105}, {-5, 95}, {-99, 1}, {-100, 0}, {0, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    Gold = 100;
    Start(Script().Gold(c.amount).End());
    RunOut();
    EXPECT_EQ(Gold, c.after);
  }
}

}  // namespace
}  // namespace vn::testing

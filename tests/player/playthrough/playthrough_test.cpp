// The bundled demo game played from the title to both endings with the keys a
// player presses.
#include <gtest/gtest.h>

#include "player/playthrough/playthrough_story.h"

namespace vn::testing {
namespace {

class PlaythroughTest : public PlaythroughStory {};

TEST_F(PlaythroughTest, FromTheTitleThroughBothEndings) { PlayFromTheTitleThroughBothEndings(); }

}  // namespace
}  // namespace vn::testing

// Knowing what changed must never change what is shown: the bundled game,
// played through both endings, presents the same frames pixel for pixel when
// the display draws and presents only what changed as when it draws and
// presents everything. What is compared is what reached the presenter: a part
// the display forgot to hand on stays stale there, as it would in the window.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "player/playthrough/playthrough_story.h"

namespace vn::testing {
namespace {

// Every pixel of a presented frame, in bands of 16 rows, and its palette:
// each band as two independent 64-bit sums of its bytes.
struct FrameDigest {
  static constexpr int kBands = 30;
  std::array<std::uint64_t, kBands * 2> bands{};
  std::uint64_t palette = 0;
  bool operator==(const FrameDigest&) const = default;
};

std::pair<std::uint64_t, std::uint64_t> Digest(const std::uint8_t* bytes, std::size_t count) {
  std::uint64_t fnv = 0xCBF29CE484222325u, poly = 0;
  for (std::size_t i = 0; i < count; ++i) {
    fnv = (fnv ^ bytes[i]) * 0x100000001B3u;
    poly = poly * 0x9E3779B97F4A7C15u + bytes[i] + 1;
  }
  return {fnv, poly};
}

FrameDigest DigestOf(const MemoryPresenter& shown) {
  FrameDigest d;
  const std::vector<std::uint8_t>& pixels = shown.Pixels();
  constexpr std::size_t kBandBytes = 640 * 16;
  for (int b = 0; b < FrameDigest::kBands; ++b) {
    const auto [fnv, poly] = Digest(pixels.data() + b * kBandBytes, kBandBytes);
    d.bands[static_cast<std::size_t>(2 * b)] = fnv;
    d.bands[static_cast<std::size_t>(2 * b + 1)] = poly;
  }
  d.palette = Digest(reinterpret_cast<const std::uint8_t*>(shown.Palette().data()), sizeof(PaletteEntry) * 256).first;
  return d;
}

// The story, with the digest of what the presenter holds after each present.
class RecordedPlaythrough final : public PlaythroughStory {
 public:
  RecordedPlaythrough(bool drawEverything, std::vector<FrameDigest>& frames)
      : PlaythroughStory(drawEverything, [this, &frames](const PresentedFrame&) { frames.push_back(DigestOf(*shown)); }) {}
  void TestBody() override {}
};

std::vector<FrameDigest> Play(bool drawEverything) {
  std::vector<FrameDigest> frames;
  RecordedPlaythrough(drawEverything, frames).PlayFromTheTitleThroughBothEndings();
  return frames;
}

TEST(FrameIdentity, EveryPresentedFrameOfThePlaythroughIsTheSameAsWhenEverythingIsDrawn) {
  const std::vector<FrameDigest> everything = Play(true);
  ASSERT_FALSE(::testing::Test::HasFailure()) << "the playthrough itself failed";
  const std::vector<FrameDigest> tracked = Play(false);
  ASSERT_EQ(tracked.size(), everything.size()) << "another number of presents";
  EXPECT_GT(tracked.size(), 3000u);
  for (std::size_t f = 0; f < tracked.size(); ++f) {
    if (tracked[f] == everything[f]) continue;
    std::string rows;
    for (int b = 0; b < FrameDigest::kBands; ++b) {
      if (tracked[f].bands[static_cast<std::size_t>(2 * b)] != everything[f].bands[static_cast<std::size_t>(2 * b)] ||
          tracked[f].bands[static_cast<std::size_t>(2 * b + 1)] !=
              everything[f].bands[static_cast<std::size_t>(2 * b + 1)]) {
        rows += " " + std::to_string(b * 16) + "-" + std::to_string(b * 16 + 15);
      }
    }
    FAIL() << "presented frame " << f << " of " << tracked.size() << " differs in rows" << rows
           << (tracked[f].palette != everything[f].palette ? " and in its palette" : "");
  }
}

}  // namespace
}  // namespace vn::testing

// Knowing what changed must never change what is shown: the bundled game,
// played through both endings, presents the same frames pixel for pixel when
// the display draws and presents only what changed as when it draws and
// presents everything. What is compared is what reached the presenter: a part
// the display forgot to hand on stays stale there, as it would in the window.
// Nor must the case of the game's file names: games made on Windows name
// their files in any case.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>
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
  RecordedPlaythrough(bool drawEverything, std::vector<FrameDigest>& frames,
                      const std::function<void(const std::string&)>& reshapeFolder)
      : PlaythroughStory(
            drawEverything, [this, &frames](const PresentedFrame&) { frames.push_back(DigestOf(*shown)); },
            reshapeFolder) {}
  void TestBody() override {}
};

std::vector<FrameDigest> Play(bool drawEverything, const std::function<void(const std::string&)>& reshapeFolder = {}) {
  std::vector<FrameDigest> frames;
  RecordedPlaythrough(drawEverything, frames, reshapeFolder).PlayFromTheTitleThroughBothEndings();
  return frames;
}

void ExpectSameFrames(const std::vector<FrameDigest>& seen, const std::vector<FrameDigest>& expected) {
  ASSERT_EQ(seen.size(), expected.size()) << "another number of presents";
  EXPECT_GT(seen.size(), 3000u);
  for (std::size_t f = 0; f < seen.size(); ++f) {
    if (seen[f] == expected[f]) continue;
    std::string rows;
    for (int b = 0; b < FrameDigest::kBands; ++b) {
      if (seen[f].bands[static_cast<std::size_t>(2 * b)] != expected[f].bands[static_cast<std::size_t>(2 * b)] ||
          seen[f].bands[static_cast<std::size_t>(2 * b + 1)] != expected[f].bands[static_cast<std::size_t>(2 * b + 1)]) {
        rows += " " + std::to_string(b * 16) + "-" + std::to_string(b * 16 + 15);
      }
    }
    FAIL() << "presented frame " << f << " of " << seen.size() << " differs in rows" << rows
           << (seen[f].palette != expected[f].palette ? " and in its palette" : "");
  }
}

TEST(FrameIdentity, EveryPresentedFrameOfThePlaythroughIsTheSameAsWhenEverythingIsDrawn) {
  const std::vector<FrameDigest> everything = Play(true);
  ASSERT_FALSE(::testing::Test::HasFailure()) << "the playthrough itself failed";
  ExpectSameFrames(Play(false), everything);
}

// Every file and folder of the game in capitals, which no name the game asks
// for is; the deepest first, so that a folder is renamed after what it holds.
void NameEverythingInCapitals(const std::string& folder) {
  std::vector<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) paths.push_back(entry.path());
  std::sort(paths.begin(), paths.end(), [](const auto& a, const auto& b) { return a.native() > b.native(); });
  for (const std::filesystem::path& path : paths) {
    std::string name = path.filename().native();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    std::filesystem::rename(path, path.parent_path() / name);
  }
  ASSERT_TRUE(std::filesystem::exists(folder + "BGM/BGM00.MML"));
  ASSERT_FALSE(std::filesystem::exists(folder + "OpnTitle.dat"));
}

TEST(FrameIdentity, TheGameWithItsNamesInCapitalsPresentsTheSameFrames) {
  const std::vector<FrameDigest> asWritten = Play(false);
  ASSERT_FALSE(::testing::Test::HasFailure()) << "the playthrough itself failed";
  ExpectSameFrames(Play(false, NameEverythingInCapitals), asWritten);
}

}  // namespace
}  // namespace vn::testing

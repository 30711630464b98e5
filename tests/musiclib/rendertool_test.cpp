// The render tool plays a score through the exports into a WAV file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/tempfolder.h"

namespace {

constexpr int kRate = 22050;
constexpr int kWhole = 64 * 626;  // a whole note at tempo 120

// Line 1: a square-wave A4 over an FM rest; line 2: an FM voice over a rest.
constexpr char kScore[] =
    "SOUND:@1\n"
    "LFO:0,0,0,4,5\n"
    "OP1:31,8,0,6,2,30,0,1,0,0\n"
    "OP2:28,4,2,6,3,0,0,1,0,0\n"
    "OP3:31,8,0,6,2,40,0,3,0,0\n"
    "OP4:28,4,2,6,3,8,0,1,0,0\n"
    "1:T120R1\n"
    "1:@1O4C2E2\n"
    "4:V15Q8O4A1\n"
    "4:R1\n";

// The command's exit status is folded into its output: anything but 0 puts "failed: " in front, so
// one string comparison checks both what was printed and that the command succeeded.
std::string Shell(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    if (pclose(pipe) != 0) output = "failed: " + output;
  }
  return output;
}

class RenderTool : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef SONNIKRENDER_PATH
    GTEST_SKIP() << "the render tool is not built in this configuration";
#else
    // The temporary stream closes at the end of this statement, so the whole score is on disk
    // before the tool starts.
    std::ofstream(folder_ / "score.mml") << kScore;
    const std::string command = std::string(SONNIKRENDER_PATH) + " '" + folder_ / "score.mml" + "' '" + wav_ +
                                "' --seconds 3.7 2>&1";
    // 2>&1 brings error messages into the output, so the empty string stands for a silent run with
    // status 0. A failure here keeps the test body from running on a missing WAV.
    ASSERT_EQ(Shell(command), "");
#endif
  }

  std::vector<std::int16_t> Samples() const {
    std::ifstream in(wav_, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples;
    // A missing, short or non-RIFF file gives no samples, which the size check in the test then
    // reports.
    if (bytes.size() < 44 || std::string(bytes.data(), 4) != "RIFF") return samples;
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2) {
      // Both bytes go through uint8_t first, or a negative low byte would sign-extend over the
      // high one. The bytes C0 E5 give 0xE5C0, which is -6720.
      samples.push_back(static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[i]) |
                                                  static_cast<std::uint8_t>(bytes[i + 1]) << 8));
    }
    return samples;
  }

  // Must stay declared before wav_, whose initialiser uses it.
  testsupport::TempFolder folder_;
  std::string wav_ = folder_ / "out.wav";
};

// Frequency from the rising zero crossings in [from, to), placed between
// samples by linear interpolation.
double MeasuredFrequency(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  double first = -1, last = -1;
  int crossings = 0;
  for (std::size_t i = from + 1; i < to; ++i) {
    if (s[i - 1] < 0 && s[i] >= 0) {
      // With -100 at sample 9 and 300 at sample 10 the crossing lies at 9 + 100/400 = 9.25.
      const double at = static_cast<double>(i - 1) + -static_cast<double>(s[i - 1]) / (s[i] - s[i - 1]);
      if (first < 0) first = at;
      last = at;
      ++crossings;
    }
  }
  // n crossings span n - 1 periods; fewer than two span none and give 0 instead of a division by
  // zero.
  return crossings < 2 ? 0 : (crossings - 1) * kRate / (last - first);
}

double Rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

TEST_F(RenderTool, SquareWaveA4Is440HzAndTheFMChannelSounds) {
  const auto s = Samples();
  ASSERT_EQ(s.size(), static_cast<std::size_t>(3.7 * kRate));
  // The 200 samples left out at either end keep the note's edges out of the measurement.
  EXPECT_NEAR(MeasuredFrequency(s, 200, kWhole - 200), 440.0, 1.0);
  EXPECT_GT(Rms(s, kWhole + 200, 2 * kWhole - 200), 500.0);
}

TEST_F(RenderTool, TheWavOpensInSox) {
  if (std::system("command -v soxi >/dev/null 2>&1") != 0) GTEST_SKIP() << "sox is not installed";
  EXPECT_EQ(Shell("soxi -r '" + wav_ + "'"), "22050\n");
  EXPECT_EQ(Shell("soxi -c '" + wav_ + "'"), "1\n");
  EXPECT_EQ(Shell("soxi -s '" + wav_ + "'"), std::to_string(static_cast<int>(3.7 * kRate)) + "\n");
}

}  // namespace

/*
 * Parses small sound definition texts into a TSoundBank and checks the fields and chains that
 * result. A slot holds the number of its first definition, Next leads to the following one, and 0
 * means none. Numbers are handed out from 1 in the order of the SOUND lines, and the TONE, VOL and
 * NOISE lines fill the definition opened last. Parse builds the bank and Chain turns a slot's
 * links into a list that can be compared.
 */
#include "musiclib/sounddefinitions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "musiclib/textnormalizer.h"

namespace sonnik::testing {
namespace {

TSoundBank Parse(const std::string& text) {
  const auto normal = NormalizeText(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  TSoundBank bank;
  bank.Slots[3] = 7;  // whatever was loaded before goes
  ParseSoundDefinitions(normal.data(), text.size(), bank);
  return bank;
}

// The definition numbers of a slot's chain.
std::vector<int> Chain(const TSoundBank& bank, int slot) {
  std::vector<int> chain;
  // The size limit ends the walk if the links form a circle: it stops at 129 numbers, one more
  // than a full bank can chain.
  for (int n = bank.Slots[slot]; n != 0 && chain.size() <= 128; n = bank.Definitions[n].Next) chain.push_back(n);
  return chain;
}

TEST(SoundDefinitions, ADefinitionWithToneAndVolume) {
  // Lower-case keywords, blanks after the separators and CR LF line ends must all be accepted.
  const TSoundBank bank = Parse("sound: @10, 30, 1, 1\r\ntone1:200,50,30,1\r\nVOL1:15,-15,30,1\r\n");
  EXPECT_EQ(Chain(bank, 10), std::vector<int>{1});
  EXPECT_EQ(bank.Slots[3], 0);
  const TSoundDefinition& d = bank.Definitions[1];
  EXPECT_EQ(d.Duration, 30);
  EXPECT_EQ(d.Tones[0].ToneStart, 200);
  EXPECT_EQ(d.Tones[0].ToneDelta, 50);
  EXPECT_EQ(d.Tones[0].ToneCount, 30);
  // The last number of a TONE or VOL line means "once", so 1 there is stored as a repeat of 0.
  EXPECT_EQ(d.Tones[0].ToneRepeat, 0);
  EXPECT_EQ(d.Volumes[0].VolStart, 15);
  EXPECT_EQ(d.Volumes[0].VolDelta, -15);
  EXPECT_EQ(d.Volumes[0].VolCount, 30);
  EXPECT_EQ(d.Volumes[0].VolRepeat, 0);
  EXPECT_EQ(d.Tones[1].ToneCount, 0);  // no TONE2 line: silent
  EXPECT_EQ(d.Next, 0);
}

TEST(SoundDefinitions, UnitsScaleTheCounts) {
  const TSoundBank bank = Parse(
      "SOUND:@5,20,2,0\nTONE2:100,10,7,0\nVOL2:15,-1,9,0\nNOISE:3,20,-3,4,1\n"
      "SOUND:@6,20,0,3\nTONE1:100,10,7\nVOL1:9,2,5");
  const TSoundDefinition& a = bank.Definitions[1];
  EXPECT_EQ(a.Tones[1].ToneCount, 14);
  EXPECT_EQ(a.Tones[1].ToneRepeat, 1);
  EXPECT_EQ(a.Volumes[1].VolCount, 0);  // volume unit 0: no sweep
  EXPECT_EQ(a.Volumes[1].VolRepeat, 1);
  EXPECT_EQ(a.NoiseMode, 3);
  EXPECT_EQ(a.NoiseStart, 20);
  EXPECT_EQ(a.NoiseDelta, -3);
  // The noise count scales with the tone unit: 4 x 2 = 8.
  EXPECT_EQ(a.NoiseCount, 8);
  EXPECT_EQ(a.NoiseRepeat, 0);
  const TSoundDefinition& b = bank.Definitions[2];
  EXPECT_EQ(b.Tones[0].ToneCount, 7);  // tone unit 0 counts as 1
  EXPECT_EQ(b.Tones[0].ToneRepeat, 1);  // a missing "once" is 0
  EXPECT_EQ(b.Volumes[0].VolCount, 15);
}

TEST(SoundDefinitions, ChainsAndTheLinesThatDefineNothing) {
  std::string text =
      "TONE1:1,1,1,1\n"         // before any SOUND line: nothing to set
      "SOUND:5,1,1\n"           // no "@" and slot 0 still empty: reached by nothing (1)
      ";SOUND:@12,5,1,1\n"      // a comment
      "SOUND@12,5,1,1\n"        // no colon
      "SOUND:@10,5,1,1\n"       // 2
      "SOUND:@10,6,1,1\n"       // 3, after 2
      "SOUND:7,1,1\n"           // 4, after 3
      "SOUND:@64,8,1,1\n"       // outside 0..63: defines nothing but takes number 5
      "TONE1:300,0,1,1\n"       // ignored with it
      "SOUND:@11,9,1,1\n"       // 6
      "BANG:1,2,3\n"            // unknown keyword
      "TONE1:60\n";             // belongs to 6
  // An overlong unknown keyword at the end must leave the definitions before it as they were.
  text += std::string(255, 'X') + ":1\n";
  const TSoundBank bank = Parse(text);
  EXPECT_EQ(Chain(bank, 0), std::vector<int>{});
  EXPECT_EQ(bank.Definitions[1].Duration, 5);
  EXPECT_EQ(Chain(bank, 10), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(Chain(bank, 11), std::vector<int>{6});
  EXPECT_EQ(Chain(bank, 12), std::vector<int>{});
  // The duration 8 of the refused line was not stored, though its number was used up.
  EXPECT_EQ(bank.Definitions[5].Duration, 0);
  EXPECT_EQ(bank.Definitions[6].Tones[0].ToneStart, 60);
  // Neither the early TONE1 nor the one after slot 64 may land in another definition.
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(bank.Definitions[n].Tones[0].ToneStart, 0) << n;
}

TEST(SoundDefinitions, AtMost128Definitions) {
  std::string text;
  for (int i = 0; i < 130; ++i) text += "SOUND:@20," + std::to_string(i + 1) + ",1,1\nTONE1:" + std::to_string(i + 1) + "\n";
  const TSoundBank bank = Parse(text);
  const auto chain = Chain(bank, 20);
  ASSERT_EQ(chain.size(), 128u);
  EXPECT_EQ(chain.back(), 128);
  // The TONE1 lines after the two surplus SOUND lines must not overwrite the last definition,
  // which would show here as 129 or 130.
  EXPECT_EQ(bank.Definitions[128].Tones[0].ToneStart, 128);
}

}  // namespace
}  // namespace sonnik::testing

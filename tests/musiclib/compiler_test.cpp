/*
 * Checks the path from MML text to byte code: NormalizeText prepares the source, and TMMLCompiler
 * fills a score with channel and macro code and an instrument set with voices and envelopes. A
 * table covers single commands line by line. The later tests cover what carries over between lines
 * and between scores, such as macro numbering, continuation lines and voices that outlive a new
 * score.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "musiclib/mmlcompiler.h"
#include "musiclib/textnormalizer.h"

namespace sonnik {
namespace {

// Keeps the score and instruments after compiling. A second Compile writes into the same two
// objects, which is how a test can see what a new score clears and what it keeps.
struct Compiled {
  TMMLScore score;
  TInstruments instruments;

  explicit Compiled(const std::string& mml) { Compile(mml); }
  void Compile(const std::string& mml) {
    const auto text = NormalizeText(reinterpret_cast<const std::uint8_t*>(mml.data()), mml.size());
    // The length passed is the source's, while the normalized text is a byte longer and ends in
    // zeros, as the Normalizer test shows with 11 bytes becoming 12.
    TMMLCompiler(score, instruments).CompileMML(text.data(), mml.size());
  }
};

using Bytes = std::vector<std::uint8_t>;

// One source text and the code expected for one channel. Lengths count 64ths of a whole note: C3
// gives 64 / 3 = 21, C4. gives 16 + 8 = 24, L4.. gives 16 + 8 + 4 = 28, and C128 rounds down to 0,
// the same byte as a note without a length. One-byte arguments keep their low eight bits, so T300
// stores 44 and V-1 stores 255. N stores two bytes, low byte first: 300 becomes 0x2C, 0x01.
struct Case {
  std::string mml;
  int channel;
  Bytes code;
};

// GoogleTest finds this by overload lookup and names a failing case by its source text.
void PrintTo(const Case& c, std::ostream* os) { *os << c.mml; }

class CompilerTable : public ::testing::TestWithParam<Case> {};

TEST_P(CompilerTable, GivesTheCode) {
  const Case& c = GetParam();
  const Compiled compiled(c.mml);
  const CodeBlock& block = compiled.score.Channels[c.channel];
  EXPECT_TRUE(block.exists);
  EXPECT_EQ(block.bytes, c.code);
}

// Opcodes: notes 0-11 (C 0 ... B 11) + length, 12 R, 13 W, 14 O, 15 L, 16 Q, 17 V,
// 18 @, 19 T, 20 N (two bytes), 21 &, 22 P, 23/24 U/I on, 25/26 off, 27 >,
// 28 <, 29 {, 30 }, 31 macro call, 32 line end, 33 end.
INSTANTIATE_TEST_SUITE_P(
    Table, CompilerTable,
    ::testing::Values(
        Case{"1:CDE\nFGA", 1, {0, 0, 2, 0, 4, 0, 32, 5, 0, 7, 0, 9, 0, 32, 33}},
        Case{"1:CDE\r\n->FGA", 1, {0, 0, 2, 0, 4, 0, 32, 5, 0, 7, 0, 9, 0, 32, 33}},
        Case{"D:C\nC", 0, {0, 0, 32, 33}},  // the drum channel has no continuation lines
        Case{"1: c d\te ", 1, {0, 0, 2, 0, 4, 0, 32, 33}},
        Case{";1:C\n1:D", 1, {2, 0, 32, 33}},
        Case{"1:C\nZZ:D\nE", 1, {0, 0, 32, 33}},  // an unknown header takes its continuations
        Case{"1:C+D-B+C-E#", 1, {1, 0, 1, 0, 11, 0, 0, 0, 5, 0, 32, 33}},
        Case{"1:C128C1.L4..C4.R2W8", 1, {0, 0, 0, 96, 15, 28, 0, 24, 12, 32, 13, 8, 32, 33}},
        Case{"1:C3C64C65C0C", 1, {0, 21, 0, 1, 0, 0, 0, 0, 0, 0, 32, 33}},
        Case{"1:C4XR4;", 1, {0, 0, 12, 0, 32, 33}},  // an unreadable number is 0
        Case{"1:T300V-1O5Q3@7P4", 1, {19, 44, 17, 255, 14, 5, 16, 3, 18, 7, 22, 4, 32, 33}},
        Case{"1:N-2N300N1X", 1, {20, 0xFE, 0xFF, 20, 0x2C, 0x01, 20, 1, 0, 32, 33}},
        Case{"1:U5,10,2U0,3I4,6I", 1, {23, 5, 10, 2, 25, 24, 4, 6, 0, 26, 32, 33}},
        Case{"1:{3C&C}><MSY", 1, {29, 3, 0, 0, 21, 0, 0, 30, 27, 28, 32, 33}},
        Case{"1:H4C", 1, {0, 0, 32, 33}},  // bytes that start no command
        Case{"1:$A$C$B", 1, {31, 0, 0, 0, 31, 1, 32, 33}},
        Case{"1:C" + std::string(300, '1') + "D", 1, {0, 0, 2, 0, 32, 33}}));

TEST(Compiler, ChannelsWithoutLinesHaveNoCode) {
  const Compiled compiled("4:C");
  for (int i = 0; i < 7; ++i) EXPECT_EQ(compiled.score.Channels[i].exists, i == 4) << i;
}

TEST(Compiler, MacrosAreNamedInTheOrderMet) {
  const Compiled compiled("1:$B$\nSTR:$A$=CD\nSTR:A=E\n->F\nSTR:B\nG");
  ASSERT_EQ(compiled.score.MacroNames, (std::vector<std::string>{"B", "A"}));
  // The second definition of A is appended to the first, and so is its continuation line. Macro
  // code gets the end mark 33 but no line ends. The dollar signs around the name in a definition
  // are optional.
  EXPECT_EQ(compiled.score.Macros[1].bytes, (Bytes{0, 0, 2, 0, 4, 0, 5, 0, 33}));
  // A name only called has no code; a definition without '=' defines nothing
  // and its continuation lines go nowhere.
  EXPECT_FALSE(compiled.score.Macros[0].exists);
  EXPECT_EQ(compiled.score.Channels[1].bytes, (Bytes{31, 0, 32, 33}));

  const Compiled long_name("1:$" + std::string(300, 'A') + "$");
  // Stops the test before the next line would index an empty list.
  ASSERT_EQ(long_name.score.MacroNames.size(), 1u);
  EXPECT_EQ(long_name.score.MacroNames[0].size(), 255u);
}

TEST(Compiler, ALaterScoreNamesItsMacrosAfresh) {
  TMMLScore score;
  TInstruments instruments;
  TMMLCompiler compiler(score, instruments);
  // One compiler handles both texts. The first numbers A as 0 and B as 1, the second meets B first
  // and reverses them, so numbers left over from the first would show in the calls.
  for (const std::string mml : {"STR:A=C\nSTR:B=D\n1:$A$$B$", "STR:B=E\n1:$B$$A$"}) {
    const auto text = NormalizeText(reinterpret_cast<const std::uint8_t*>(mml.data()), mml.size());
    compiler.CompileMML(text.data(), mml.size());
  }
  ASSERT_EQ(score.MacroNames, (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(score.Macros[0].bytes, (Bytes{4, 0, 33}));
  EXPECT_EQ(score.Channels[1].bytes, (Bytes{31, 0, 31, 1, 32, 33}));
}

TEST(Compiler, The257thMacroNameDefinesNothing) {
  std::string mml;
  // Fills numbers 0 to 255, all that the single byte after a macro call can hold.
  for (int i = 0; i < 256; ++i) mml += "STR:M" + std::to_string(i) + "=C\n";
  mml += "STR:EXTRA=D\n1:$EXTRA$$M255$";
  const Compiled compiled(mml);
  EXPECT_EQ(compiled.score.MacroNames.size(), 256u);
  // The call of EXTRA leaves no code at all, while M255 still gets the last number.
  EXPECT_EQ(compiled.score.Channels[1].bytes, (Bytes{31, 255, 32, 33}));
}

TEST(Compiler, VoicesAndEnvelopes) {
  Compiled compiled(
      "SOUND:@4\nLFO:7,1,300,9,10\nOP2:31,5,0,7,2,20,0,1,5,0\nOP4:40,40,40,20,20,200,5,20,3,1\n"
      "SSGENV:@3,2,15,12,8\n->6,3\nSSGENV:@25,1,2\n->9\nSSGENV:@1\n");
  const TFMVoice& voice = compiled.instruments.FMVoices[4];
  EXPECT_EQ(voice.LfoA, 3);
  EXPECT_EQ(voice.LfoB, 1);
  EXPECT_EQ(voice.LfoC, 300);
  EXPECT_EQ(voice.Algorithm, 1);
  EXPECT_EQ(voice.Feedback, 2);
  const TFMOperator& op2 = voice.Operators[1];
  // DT is written ninth in the OP line but checked separately, since it is signed and does not fit
  // a list of bytes.
  EXPECT_EQ((Bytes{op2.AR, op2.DR, op2.SR, op2.RR, op2.SL, op2.TL, op2.KS, op2.ML, op2.AM}),
            (Bytes{31, 5, 0, 7, 2, 20, 0, 1, 0}));
  // The 5 in the source is read as sign and size: 4 marks it negative, leaving 1.
  EXPECT_EQ(op2.DT, -1);
  // Values wrap instead of stopping at the maximum: AR 40 becomes 8 (modulo 32), RR 20 becomes 4
  // (modulo 16), TL 200 becomes 72 (modulo 128).
  const TFMOperator& op4 = voice.Operators[3];  // values kept to their fields' ranges
  EXPECT_EQ((Bytes{op4.AR, op4.DR, op4.SR, op4.RR, op4.SL, op4.TL, op4.KS, op4.ML, op4.AM}),
            (Bytes{8, 8, 8, 4, 4, 72, 1, 4, 1}));
  EXPECT_EQ(op4.DT, 3);

  EXPECT_EQ(compiled.instruments.SSGEnvelopes[3].Values, (Bytes{2, 15, 12, 8, 6, 3}));
  EXPECT_TRUE(compiled.instruments.SSGEnvelopes[1].Values.empty());  // no comma: nothing

  // A new score clears the envelopes but keeps the voices it does not set.
  compiled.Compile("SSGENV:@2,");
  EXPECT_TRUE(compiled.instruments.SSGEnvelopes[3].Values.empty());
  // The comma with nothing after it counts as one value, 0, unlike the line without a comma above.
  EXPECT_EQ(compiled.instruments.SSGEnvelopes[2].Values, (Bytes{0}));
  EXPECT_EQ(compiled.instruments.FMVoices[4].Operators[1].AR, 31);
}

TEST(Normalizer, KeepsLinesAndDoubleByteText) {
  const std::string source = "a b\r\n\x83\x5C;\tz\x01";
  const auto text = NormalizeText(reinterpret_cast<const std::uint8_t*>(source.data()), source.size());
  // Letters become capitals, the space and tab vanish, and CR and LF each become a zero. 0x5C
  // stays as the second byte of a double-byte character.
  const Bytes expected = {'A', 'B', 0, 0, 0x83, 0x5C, ';', 'Z', 0, 0, 0, 0};
  EXPECT_EQ(text, expected);
}

}  // namespace
}  // namespace sonnik

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "musiclib/sequencerharness.h"

namespace sonnik::testing {
namespace {

constexpr int kTick120 = 626;  // samples per tick at tempo 120

// (note, length in ticks, gate, start tick) of every sounding key-on.
using Note = std::tuple<int, int, int, std::int64_t>;

std::vector<Note> Notes(const SequencerHarness& h, int channel) {
  std::vector<Note> notes;
  for (const auto& k : h.Keys(channel)) {
    if (k.note == 255) continue;
    notes.emplace_back(k.note, k.length, k.gate, k.sample / k.samples_per_tick);
  }
  return notes;
}

struct Case {
  const char* mml;
  int channel;
  std::vector<Note> notes;  // the first notes played
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.mml; }

class SequencerNotes : public ::testing::TestWithParam<Case> {};

TEST_P(SequencerNotes, PlayAsWritten) {
  const Case& c = GetParam();
  SequencerHarness h(c.mml);
  h.Render(64 * kTick120 * 4);
  std::vector<Note> notes = Notes(h, c.channel);
  ASSERT_GE(notes.size(), c.notes.size()) << c.mml;
  notes.resize(c.notes.size());
  EXPECT_EQ(notes, c.notes) << c.mml;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SequencerNotes,
    ::testing::Values(
        // A tie sums the lengths into one note with the channel's gate.
        Case{"1:T120C4&C4D4", 1, {{36, 32, 7, 0}, {38, 16, 7, 32}}},
        // A tie into another note plays the first one whole (gate 8).
        Case{"1:T120C4&D4", 1, {{36, 16, 8, 0}, {38, 16, 7, 16}}},
        // A tie before a line end, a loop end or a rest plays the tied note first.
        Case{"1:T120C4&\n1:D4", 1, {{36, 16, 8, 0}, {38, 16, 7, 16}}},
        Case{"1:T120{2C4&}D4", 1, {{36, 16, 8, 0}, {36, 16, 8, 16}, {38, 16, 7, 32}}},
        Case{"1:T120C4&R4D4", 1, {{36, 16, 8, 0}, {38, 16, 7, 32}}},
        // Octave limits.
        Case{"1:T120O9C O0C O8>C O1<C O3>C<<C", 1,
             {{84, 16, 7, 0}, {0, 16, 7, 16}, {84, 16, 7, 32}, {0, 16, 7, 48}, {36, 16, 7, 64}, {12, 16, 7, 80}}},
        // Gate limits, default lengths.
        Case{"1:T120Q9C Q0C L0C C0 L8C0 C", 1,
             {{36, 16, 8, 0}, {36, 16, 0, 16}, {36, 16, 0, 32}, {36, 16, 0, 48}, {36, 8, 0, 64}, {36, 8, 0, 72}}},
        // Loops with counts, and a 17th nested loop, which turns every loop end off.
        Case{"1:T120{3C}D", 1, {{36, 16, 7, 0}, {36, 16, 7, 16}, {36, 16, 7, 32}, {38, 16, 7, 48}}},
        Case{"1:T120{1C}D", 1, {{36, 16, 7, 0}, {38, 16, 7, 16}}},
        Case{"1:T120{2{2{2{2{2{2{2{2{2{2{2{2{2{2{2{2{2C}}}}}}}}}}}}}}}}}D", 1, {{36, 16, 7, 0}, {38, 16, 7, 16}}},
        // Macros, nested and undefined ones.
        Case{"STR:A=CD\n1:T120$A$E", 1, {{36, 16, 7, 0}, {38, 16, 7, 16}, {40, 16, 7, 32}}},
        Case{"STR:A=C$B$\nSTR:B=D\n1:T120$A$E", 1, {{36, 16, 7, 0}, {38, 16, 7, 16}, {40, 16, 7, 32}}},
        Case{"1:T120$NONE$C", 1, {{36, 16, 7, 0}}},
        // The end of the code starts the channel again.
        Case{"1:T120CD", 1, {{36, 16, 7, 0}, {38, 16, 7, 16}, {36, 16, 7, 32}}},
        // The drum channel maps semitones to drum sounds.
        Case{"D:T120@5A B C E G", 0, {{0, 16, 7, 0}, {1, 16, 7, 16}, {2, 16, 7, 32}, {4, 16, 7, 48}, {6, 16, 7, 64}}}));

TEST(Sequencer, EndlessLoopsRepeatOrEndTheChannel) {
  SequencerHarness notes("1:T120{0C64}");
  notes.Render(kChunk);
  EXPECT_EQ(Notes(notes, 1).size(), 5u);  // one-tick notes all through the chunk

  // A loop that never sounds anything ends the channel in its first step.
  SequencerHarness silent("1:T120{0V10}C");
  silent.Render(kChunk);
  EXPECT_TRUE(silent.Keys(1).empty());
  EXPECT_TRUE(silent.sequencer.Pc(1).None());

  // So does running through the same macro's end twice before a note.
  SequencerHarness macro("STR:V=V10\n1:T120$V$$V$C");
  macro.Render(kChunk);
  EXPECT_TRUE(macro.Keys(1).empty());
  EXPECT_TRUE(macro.sequencer.Pc(1).None());
}

TEST(Sequencer, LinesEndTogether) {
  SequencerHarness h("1:T120C2\n1:D4\n4:C4\n4:E4");
  h.Render(48 * kTick120);
  const auto fm = h.Keys(1);
  const auto square = h.Keys(4);
  ASSERT_GE(fm.size(), 2u);
  ASSERT_GE(square.size(), 2u);
  EXPECT_EQ(square[0].sample, 0);
  // The shorter first line waits for the longer one.
  EXPECT_EQ(fm[1].sample, 32 * kTick120);
  EXPECT_EQ(square[1].sample, 32 * kTick120);
  EXPECT_EQ(square[1].note, 40);
}

TEST(Sequencer, ChannelsWithoutTempoTakeTheSharedOne) {
  SequencerHarness h("1:T150C4\n1:T90C4\n4:C4\n4:C4");
  h.Render(40 * 835);
  const auto fm = h.Keys(1);
  const auto square = h.Keys(4);
  ASSERT_GE(fm.size(), 2u);
  ASSERT_GE(square.size(), 2u);
  EXPECT_EQ(fm[0].samples_per_tick, 501);
  EXPECT_EQ(square[0].samples_per_tick, 501);
  // A later tempo changes only its own channel.
  EXPECT_EQ(fm[1].samples_per_tick, 835);
  EXPECT_EQ(square[1].samples_per_tick, 501);
  EXPECT_EQ(square[1].sample, 16 * 501);
}

TEST(Sequencer, TempoHandOverDoesNotRenderAChannelTwice) {
  // Channel 1 renders to the chunk's end in the pass in which channel 4 asks
  // for a tempo; channel 4's first line then ends inside the same chunk.
  SequencerHarness h("1:T120C1\n1:D4\n4:R64\n4:C4");
  h.Render(70 * kTick120);
  const auto fm = h.Keys(1);
  ASSERT_GE(fm.size(), 2u);
  EXPECT_EQ(fm[1].sample, 64 * kTick120);
  EXPECT_EQ(fm[1].note, 38);
}

TEST(Sequencer, ScoresThatNeverLetTimePassEnd) {
  SequencerHarness idle("1:T120\n1:V10\n4:V5");
  idle.Render(2 * kChunk);
  EXPECT_TRUE(idle.sequencer.Pc(1).None());
  EXPECT_TRUE(idle.sequencer.Pc(4).None());

  // A line without time before the music is no reason to end.
  SequencerHarness header("1:T120\n1:C4");
  header.Render(kChunk);
  ASSERT_EQ(Notes(header, 1).size(), 1u);
  EXPECT_EQ(std::get<3>(Notes(header, 1)[0]), 0);
}

TEST(Sequencer, CommandsReachTheDevice) {
  SequencerHarness h("1:T120@3@21V9N-300P4C\n4:@0@3@21U3,4,5C\n2:T120P4I10,2,1C\nD:T120@5C");
  h.Render(kChunk);
  const auto fm = h.Keys(1);
  ASSERT_EQ(fm.size(), 1u);
  EXPECT_EQ(fm[0].volume, 9);
  EXPECT_EQ(fm[0].detune, -300);
  EXPECT_EQ(fm[0].portamento, 4);

  const TSoundDevice& square = *h.devices[4];
  EXPECT_EQ(square.TremoloDepth, 3);
  EXPECT_EQ(square.TremoloPeriod, 4);
  EXPECT_EQ(square.TremoloDelay, 5);
  // Vibrato turns portamento off and halves its depth.
  const TSoundDevice& vibrato = *h.devices[2];
  EXPECT_EQ(vibrato.Portamento, 0);
  EXPECT_EQ(vibrato.VibratoDepth, 5);
  EXPECT_EQ(vibrato.VibratoPeriod, 2);
  EXPECT_EQ(vibrato.VibratoDelay, 1);

  const std::vector<std::tuple<int, const void*, bool>> expected = {
      {1, &h.instruments.FMVoices[3], false}, {1, nullptr, false},
      {4, nullptr, true}, {4, &h.instruments.SSGEnvelopes[3], true}, {4, nullptr, true}};
  std::vector<std::tuple<int, const void*, bool>> selects;
  for (const auto& s : h.selects) selects.emplace_back(s.channel, s.what, s.envelope);
  EXPECT_EQ(selects, expected);
}

}  // namespace
}  // namespace sonnik::testing

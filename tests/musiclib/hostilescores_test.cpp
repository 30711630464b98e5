// Scores that ask for work that lets no time pass: loops and lines without
// notes, nested and endless loops, macros that call each other, notes that
// last no time. Whatever the score, the work of a chunk stays bounded, and
// whatever sounds around such work plays as written.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "musiclib/hostilescoretexts.h"
#include "musiclib/nulllibrary.h"
#include "musiclib/sequencerharness.h"

namespace sonnik::testing {
namespace {

using namespace std::chrono_literals;

// Runs `work` in a child process and gives its result, or nothing when it
// did not finish within `limit`: a score that hangs fails instead of hanging
// the test. The limit is thousands of times what the work needs.
std::optional<std::uint64_t> ResultWithin(std::chrono::seconds limit, const std::function<std::uint64_t()>& work) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    const std::uint64_t result = work();
    const bool written = write(fds[1], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
    _exit(written ? 0 : 1);
  }
  close(fds[1]);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (child > 0 && waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      close(fds[0]);
      return std::nullopt;
    }
    std::this_thread::sleep_for(10ms);
  }
  std::uint64_t result = 0;
  const bool read_back = read(fds[0], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
  close(fds[0]);
  if (child <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !read_back) return std::nullopt;
  return result;
}

using hostile::OnEveryChannel;
using hostile::Repeat;

const std::string kTimelessNote = hostile::TimelessNote();

struct Hostile {
  const char* name;
  std::string mml;
};

void PrintTo(const Hostile& h, std::ostream* os) { *os << h.name; }

// The scores of the report (every tune of a game set to the first made the
// program hang before its title), then every other way we know for a score
// to go on without letting time pass.
const std::vector<Hostile> kHostileScores = {
    {"Reported", "1:{255{255{255{255{255{255{255{255}}}}}}}}\n2:{255{255}}"},
    {"EmptyLoop", "1:{255}"},
    {"NineTimesNine", "1:{9{9}}"},
    {"FortyTimesForty", "1:{40{40}}"},
    {"OnChannelTwo", "2:{255{255}}"},
    // Nesting to the recorded depth and past it.
    {"SixteenDeep", "1:" + Repeat("{255", 16) + Repeat("}", 16)},
    {"TwentyDeep", "1:" + Repeat("{255", 20) + Repeat("}", 20)},
    // Settings, tempo and octave steps inside nested loops.
    {"SettingsInLoops", "1:{255{255{255{255V1T120@3>N5Q3L8P2U1,2,3I4,5,6<}}}}"},
    {"OctavesUpAndDown", "1:{255{255{255>}{255<}}>}"},
    // Endless loops, alone and around long ones.
    {"Endless", "1:{0}\n2:{0{255{255}}}"},
    // Channels without any note.
    {"NoNotes", "1:V10\n1:T120\n4:@3\nD:V1"},
    // Macros with long loops, macros that take turns so that no end comes
    // round twice in a row, a macro that calls itself, a loop left open in a
    // macro.
    {"MacrosWithLoops", "STR:A={255{255$B$}}\nSTR:B={255{255}}\n1:{255$A$}"},
    {"MacrosTakingTurns", "STR:A=V1\nSTR:B=V2\n1:{255{255{255$A$$B$}}}\n2:{0$A$$B$}"},
    {"MacroCallingItself", "STR:A=$A$\n1:{255$A$}"},
    {"LoopOpenInMacro", "STR:A={0V1\n1:$A$}"},
    // Macros calling each other, each opening loops it does not close.
    {"MacrosCallingEachOther",
     "STR:A={255{5$B$P3}O9V18{3{255V7$B$@1$B$$B$}{4L0U4,0,1O5>}O0$B$}}$B$&$B$\nSTR:B=$A${1}\n2:$B$C"},
    // Loops across lines: a synchronisation pass for every repetition.
    {"LoopsAcrossLines", "1:{255\n1:{255\n1:}\n1:}"},
    // Notes that last no time, for ever and in long loops, on every channel.
    {"TimelessNotes", "1:T120{0" + kTimelessNote + "}"},
    {"TimelessNotesEverywhere", OnEveryChannel("T120{255{255" + kTimelessNote + "}}")},
    // Every channel busy with nested loops, and lines without notes whose
    // counts share no factor, so that the score comes back to no state soon.
    {"NestedLoopsEverywhere", OnEveryChannel("{255{255{255{255}}}}")},
    {"LinesOfPrimeCounts", hostile::LinesOfPrimeCounts()},
};

class HostileScore : public ::testing::TestWithParam<Hostile> {};

// The most instructions any chunk interprets over eight seconds of music.
TEST_P(HostileScore, EveryChunkDoesBoundedWork) {
  const std::string& mml = GetParam().mml;
  const auto most = ResultWithin(60s, [&mml] {
    SequencerHarness h(mml);
    std::uint64_t most = 0;
    for (int chunk = 1; chunk <= 64; ++chunk) {
      const std::uint64_t before = h.sequencer.InstructionsRun();
      h.Render(std::int64_t{chunk} * kChunk);
      most = std::max(most, h.sequencer.InstructionsRun() - before);
    }
    return most;
  });
  ASSERT_TRUE(most.has_value()) << "eight seconds of the score did not render within a minute";
  EXPECT_LE(*most, std::uint64_t{kChannelCount} * kChannelWorkPerChunk);
}

INSTANTIATE_TEST_SUITE_P(Table, HostileScore, ::testing::ValuesIn(kHostileScores),
                         [](const ::testing::TestParamInfo<Hostile>& info) { return std::string(info.param.name); });

// Through the library as the game calls it: PlayBGM renders the first
// chunks on the caller's thread.
class HostileScoreThroughTheLibrary : public NullLibrary {};

TEST_F(HostileScoreThroughTheLibrary, PlayBGMAndTheStreamReturnAtOnce) {
  for (const auto& [name, mml] : kHostileScores) {
    const auto done = ResultWithin(60s, [this, &mml] {
      if (Initialize(nullptr, 0) != kTrue || LoadScore(mml) != kTrue || PlayBGM() != kTrue) return std::uint64_t{0};
      for (int chunk = 0; chunk < 64; ++chunk) {
        device_->Advance(2756);
        Store(1);
      }
      return std::uint64_t{1};
    });
    EXPECT_EQ(done, std::optional<std::uint64_t>{1}) << name;
  }
}

constexpr int kTick120 = 626;  // samples per tick at tempo 120

// (note, volume, start tick) of the sounding key-ons of `channel`.
using Note = std::tuple<int, int, std::int64_t>;

std::vector<Note> Notes(const SequencerHarness& h, int channel) {
  std::vector<Note> notes;
  for (const auto& k : h.Keys(channel)) {
    if (k.note != 255) notes.emplace_back(k.note, k.volume, k.sample / k.samples_per_tick);
  }
  return notes;
}

struct AroundCase {
  std::string mml;
  int channel;
  std::vector<Note> notes;  // the first notes played
};

// The start of a score, enough to tell which.
std::string Shown(const std::string& mml) { return mml.size() > 80 ? mml.substr(0, 80) + "..." : mml; }

void PrintTo(const AroundCase& c, std::ostream* os) { *os << Shown(c.mml); }

class AroundHostileWork : public ::testing::TestWithParam<AroundCase> {};

TEST_P(AroundHostileWork, TheMusicPlaysAsWritten) {
  const AroundCase& c = GetParam();
  SequencerHarness h(c.mml);
  h.Render(64 * kTick120);
  std::vector<Note> notes = Notes(h, c.channel);
  ASSERT_GE(notes.size(), c.notes.size()) << Shown(c.mml);
  notes.resize(c.notes.size());
  EXPECT_EQ(notes, c.notes) << Shown(c.mml);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AroundHostileWork,
    ::testing::Values(
        // Loops without notes take no time however long they are, and leave
        // behind what they set.
        AroundCase{"1:T120{255{255{255{255{255{255{255{255V1}}}}}}}}C", 1, {{36, 1, 0}}},
        AroundCase{"1:T120" + Repeat("{255", 20) + "V2" + Repeat("}", 20) + "C", 1, {{36, 2, 0}}},
        // Octave steps repeat as often as the loop says, up to the limits.
        AroundCase{"1:T120{3>}C{255<}C{2{2>}<}C", 1, {{72, 15, 0}, {0, 15, 16}, {24, 15, 32}}},
        AroundCase{"STR:UP=>\nSTR:V=V9\n1:T120{255{3$UP$$V$}<<}C", 1, {{60, 9, 0}}},
        // A line without notes, however much it loops, ends where it starts.
        AroundCase{"1:T120C4\n1:{255{255V3}}\n1:D4", 1, {{36, 15, 0}, {38, 3, 16}}},
        // A loop across lines repeats its lines.
        AroundCase{"1:T120{3\n1:C4\n1:}D4", 1, {{36, 15, 0}, {36, 15, 16}, {36, 15, 32}, {38, 15, 48}}},
        // A channel that goes round for ever without time ends at once, and
        // the others go on without it: an endless loop through two long
        // macros, notes that last no time, and macros calling each other
        // with loops that never close.
        AroundCase{"STR:A=" + Repeat("V1", 40) + "\nSTR:B=" + Repeat("V2", 40) + "\n1:T120{0$A$$B$}\n4:T120C4\n4:D4", 4,
                   {{36, 15, 0}, {38, 15, 16}, {36, 15, 32}}},
        AroundCase{"1:T120{0" + kTimelessNote + "}\n4:T120C4\n4:D4", 4, {{36, 15, 0}, {38, 15, 16}, {36, 15, 32}}},
        AroundCase{"STR:A={255{5$B$P3}O9V18{3{255V7$B$@1$B$$B$}{4L0U4,0,1O5>}O0$B$}}$B$&$B$\nSTR:B=$A${1}\n"
                   "2:T120$B$C\n4:T120C4\n4:D4",
                   4, {{36, 15, 0}, {38, 15, 16}, {36, 15, 32}}}));

TEST(AroundHostileWork, ChannelsThatGoRoundForEverEnd) {
  SequencerHarness h("STR:A=V1\nSTR:B=V2\n1:T120{0$A$$B$}\n2:T120{0" + kTimelessNote + "}\n3:{3\n3:V1\n3:}");
  h.Render(2 * kChunk);
  EXPECT_TRUE(h.sequencer.Pc(1).None());
  EXPECT_TRUE(h.sequencer.Pc(2).None());
  // Once both have ended, the third goes round its lines without time.
  EXPECT_TRUE(h.sequencer.Pc(3).None());
}

}  // namespace
}  // namespace sonnik::testing

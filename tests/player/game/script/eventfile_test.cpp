/*
 * Checks the reader that turns an event file into events filed by map screen. A file is a run of
 * instructions without an index: the reader steps from one to the next by its length, notes where
 * page records begin, and joins four of them into one event. The tests build files from bytes or
 * with the script builder, load them into a buffer and check its lists, its page offsets and the
 * stream it keeps. Damaged, cut and unreadable files are covered too, with what each leaves in the
 * buffer.
 */
#include "player/game/script/eventfile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "player/formats/instructionlength.h"
#include "player/game/gamestate.h"
#include "support/hostilefiles.h"
#include "support/tempfolder.h"
#include "tools/gamefolder/events.h"

namespace vn {
namespace {

using gamefolder::Bytes;
using gamefolder::EventFileBuilder;
using gamefolder::Script;

class EventFileTest : public ::testing::Test {
 protected:
  // The touch queue and other game state are global, so each test starts and ends with them reset.
  // TearDown runs before the buffer below is destroyed.
  void SetUp() override { ResetGameState(); }
  void TearDown() override { ResetGameState(); }

  // Most tests use the default name, so each call replaces the file of the one before.
  std::string Write(const Bytes& bytes, const std::string& name = "Ivent00.dat") {
    const std::string path = folder / name;
    gamefolder::WriteFile(path, bytes);
    return path;
  }

  // Every event of the buffer, in list order.
  std::vector<TVnEvent*> Events() const {
    std::vector<TVnEvent*> all;
    for (const auto& list : buffer.Lists)
      for (const auto& e : list) all.push_back(e.get());
    return all;
  }

  testsupport::TempFolder folder;
  TVnEventBuffer buffer;
};

// Four pages at home (2, 1), tile (3, 4), each with the given script.
std::array<gamefolder::EventPage, 4> Pages(const Script& script = Script().End(), std::uint8_t move = 0) {
  return {{{gamefolder::HomePage(2, 1, 3, 4, 5, move), script},
           {gamefolder::BlankPage(), script},
           {gamefolder::BlankPage(), script},
           {gamefolder::BlankPage(), script}}};
}

TEST(InstructionLengthTest, EveryRecord) {
  // The length depends on the instruction byte and, for a message, on the byte after it: 2 + 5 =
  // 7, up to 2 + 255 = 257. A byte that is no instruction gives 0, and a page record takes 10.
  const struct {
    std::uint8_t op, next;
    int length;
  } cases[] = {
      {'*', 0, 2},   {'*', 5, 7},   {'*', 255, 257}, {':', 9, 1},  {'?', 0, 1},  {'b', 0, 2},  {'c', 0, 3},
      {'d', 0, 1},   {'e', 0, 2},   {'f', 0, 3},     {'g', 0, 3},  {'h', 0, 3},  {'i', 0, 3},  {'j', 0, 4},
      {'m', 0, 3},   {'n', 0, 3},   {'p', 0, 1},     {'q', 0, 1},  {'s', 0, 5},  {'t', 0, 4},  {'v', 0, 2},
      {'w', 0, 2},   {'x', 0, 3},   {'y', 0, 2},     {0xFF, 0, 10}, {0x00, 0, 0}, {'A', 0, 0},  {'a', 0, 0},
      {'k', 0, 0},   {'l', 0, 0},   {'o', 0, 0},     {'r', 0, 0},  {'u', 0, 0},  {'z', 0, 0},  {'#', 0, 0},
      {0xFE, 0, 0},  {0x82, 0, 0},
  };
  // The plus sign turns the byte into an int, so that it is printed as a number and not as a
  // character.
  for (const auto& c : cases) EXPECT_EQ(InstructionLength(c.op, c.next), c.length) << "0x" << std::hex << +c.op;
}

// Each instruction, written by the script builder, inside a page: the reader
// must step over it exactly to find the next page record.
TEST_F(EventFileTest, ReaderStepsOverEveryInstruction) {
  // The second message contains '#', which is no instruction, so a reader that looked into the
  // text instead of skipping it would stop there. The last message has the greatest length its
  // length byte can hold.
  const Script instructions[] = {
      Script().Message(""),         Script().Message("\x82\xA0#;@_"), Script().End(),
      Script().Choice(),            Script().Sound(101),              Script().Member(3, false),
      Script().PoisonAll(),         Script().Effect('8'),             Script().Flag(199, true),
      Script().Gold(-100),          Script().Hp(32767),               Script().Item(5, true),
      Script().Teleport(31, 31, 19, 11), Script().Mp(-1),             Script().Inn(500),
      Script().Paralyse(),          Script().Ending(),                Script().Shop(1, 2, 3, 128),
      Script().ReturnPoint(4, 5, 6, 7), Script().EventDirection('4'), Script().HeroDirection('0'),
      Script().Experience(65535),   Script().Battle(31),              Script().Message(std::string(255, 'x')),
  };
  for (const Script& instruction : instructions) {
    EventFileBuilder file;
    file.PageRecord(gamefolder::HomePage(2, 1, 3, 4, 5)).Records(instruction);
    // Where the second page record starts if the instruction was stepped over exactly. An empty
    // message takes 2 bytes after the first record's 10, which gives 12.
    const std::size_t page1 = file.Size();
    file.PageRecord(gamefolder::BlankPage()).PageRecord(gamefolder::BlankPage()).PageRecord(gamefolder::BlankPage());
    // Fills the last four bytes, which the reader does not examine; without them the end of the
    // last page record would fall there.
    file.Records(Script().End().End().End().End());
    LoadEventFile(buffer, Write(file.bytes()));
    const auto events = Events();
    ASSERT_EQ(events.size(), 1u) << "instruction 0x" << std::hex << +instruction.bytes()[0];
    // An offset points behind the first two bytes of the record, at its header. With page1 at 12
    // the second page has offset 14 and the fourth, two records of 10 further on, 34.
    EXPECT_EQ(events[0]->Pages[0].Offset, 2);
    EXPECT_EQ(events[0]->Pages[1].Offset, static_cast<int>(page1 + 2));
    EXPECT_EQ(events[0]->Pages[3].Offset, static_cast<int>(page1 + 22));
  }
}

TEST_F(EventFileTest, BuildsEventsFromGroupsOfFourPageRecords) {
  EventFileBuilder file;
  file.Records(Script().Sound(3).End());  // before the first page: checked, no event
  file.Event(Pages(Script().Message("hi").End(), 2));
  file.Event({{{gamefolder::HomePage(2, 1, 7, 0, 70), Script().End()},
               {gamefolder::ConditionPage({.flag = 4}, 9, 3, 1), Script().End()},
               {gamefolder::BlankPage(), Script()},
               {gamefolder::BlankPage(), Script()}}});
  file.Event({{{gamefolder::HomePage(5, 7, 19, 11, 1, 3), Script().End()},
               {gamefolder::BlankPage(), Script()},
               {gamefolder::BlankPage(), Script()},
               {gamefolder::BlankPage(), Script()}}});
  file.PageRecord(gamefolder::HomePage(0, 0, 0, 0, 1));  // an event without its other pages
  file.PageRecord(gamefolder::BlankPage());
  file.Records(Script().End().End().End().End());
  const std::string path = Write(file.bytes());
  LoadEventFile(buffer, path);

  // Lists are numbered by row * 8 + column of the screen within its block. Two events share this
  // one and keep the order of the file.
  const TVnEventList& screen21 = buffer.Lists[1 * 8 + 2];
  ASSERT_EQ(screen21.Count(), 2);
  const TVnEvent& a = screen21[0];
  EXPECT_EQ(a.Location.ScreenX, 2);
  EXPECT_EQ(a.Location.ScreenY, 1);
  EXPECT_EQ(a.Location.TileX, 3);
  EXPECT_EQ(a.Location.TileY, 4);
  EXPECT_EQ(a.Location.Facing, kDown);
  EXPECT_EQ(a.Location.PatrolDir, kLeft);  // horizontal patrol starts to the left
  EXPECT_TRUE(a.Active);
  EXPECT_FALSE(a.Running);
  EXPECT_EQ(a.CurrentPage, 0);
  EXPECT_EQ(a.Buffer, &buffer);
  // The sound and the end before the first page take 3 bytes, and the header starts 2 bytes into
  // the record.
  EXPECT_EQ(a.Pages[0].Offset, 3 + 2);
  const auto script = GetScriptData(a);
  EXPECT_EQ(script.size(), file.Size());
  // The header is 8 bytes long, so the page's script starts right behind it. Offsets count from
  // the start of the file, which is why the script data is the complete stream.
  EXPECT_EQ(script[static_cast<std::size_t>(a.Pages[0].Offset) + 8], '*');

  const TVnEvent& b = screen21[1];
  EXPECT_EQ(b.Location.TileX, 7);
  EXPECT_EQ(b.Pages[0].Graphic(), 70);
  // Conditions, movement and trigger are read from each page's own header, not from the first
  // page.
  EXPECT_EQ(b.Pages[1].Flag(), 4);
  EXPECT_EQ(b.Pages[1].Move(), 3);
  EXPECT_EQ(b.Pages[1].Trigger(), 1);

  const TVnEventList& screen57 = buffer.Lists[7 * 8 + 5];
  ASSERT_EQ(screen57.Count(), 1);
  EXPECT_EQ(screen57[0].Location.PatrolDir, kDown);  // vertical patrol starts downwards
  EXPECT_EQ(Events().size(), 3u);  // the unfinished event is dropped
}

TEST_F(EventFileTest, EventsAreFiledByTheirHomeScreenWithinTheBlock) {
  // Homes in another block (screen (10, 9)) and beyond the map (screen number
  // 0xFFFF, tile 250) are kept inside it.
  EventFileBuilder file;
  for (const gamefolder::PageHeader& home :
       {gamefolder::HomePage(10, 9, 0, 0, 1), gamefolder::PageHeader{0xFF, 0xFF, 250, 0, 0, 1, 0, 0}}) {
    file.Event({{{home, Script()}, {gamefolder::BlankPage(), Script()},
                 {gamefolder::BlankPage(), Script()}, {gamefolder::BlankPage(), Script()}}});
  }
  file.Records(Script().End().End().End().End());
  LoadEventFile(buffer, Write(file.bytes()));
  // 10 and 9 leave 2 and 1 when divided by 8, so the event shares the list of screen (2, 1) but
  // keeps its real screen number.
  ASSERT_EQ(buffer.Lists[1 * 8 + 2].Count(), 1);
  EXPECT_EQ(buffer.Lists[1 * 8 + 2][0].Location.ScreenX, 10);
  // Screen (31, 31) is at 7, 7 within its block, list 7 * 8 + 7 = 63. Tile 250 is past the 240
  // tiles of a 20 by 12 screen and comes out as 10, which is column 10 in row 0.
  ASSERT_EQ(buffer.Lists[63].Count(), 1);
  const TVnLocation& far = buffer.Lists[63][0].Location;
  EXPECT_EQ(far.ScreenX, 31);
  EXPECT_EQ(far.ScreenY, 31);
  EXPECT_EQ(far.TileX, 10);
  EXPECT_EQ(far.TileY, 0);
}

TEST_F(EventFileTest, BadRecordsAreRefusedWithFileAddressAndByte) {
  const auto fill = [](std::size_t n) { return Bytes(n, ':'); };
  const auto cat = [](Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // The four bytes after each bad one are needed, or it would lie in the unexamined end and be
  // accepted. The address has at least four hexadecimal digits and grows when needed, as in 10000;
  // in the last case it is 10, just behind a page record.
  const struct {
    Bytes bytes;
    const char* address;
    const char* instruction;
  } cases[] = {
      {cat(fill(0x123), {0x41, ':', ':', ':', ':'}), "0123", "41"},
      {cat(fill(0x10000), {'a', ':', ':', ':', ':'}), "10000", "61"},
      {{0x00, ':', ':', ':', ':'}, "0000", "00"},
      {cat(cat({0xFF, 0}, Bytes(8, 0)), {'k', 0, 0, 0, 0}), "000A", "6B"},
  };
  for (const auto& c : cases) {
    // An earlier load's events go too.
    LoadEventFile(buffer, Write(EventFileBuilder().Event(Pages()).Raw(fill(4)).bytes()));
    ASSERT_EQ(Events().size(), 1u);
    const std::string path = Write(c.bytes, "IVENT07.dat");
    try {
      LoadEventFile(buffer, path);
      // Reached only if nothing was thrown, which would otherwise pass unnoticed.
      ADD_FAILURE() << "accepted, address " << c.address;
    } catch (const EUnknownInstruction& e) {
      EXPECT_EQ(std::string(e.what()), "未知の命令\nファイル名=" + path + "\nアドレス=0x" + c.address + "\n命令=0x" +
                                           c.instruction);
      EXPECT_EQ(e.Path(), path);
    }
    // A file that was read but holds a bad record leaves the buffer empty, not half filled and not
    // with the earlier events.
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(buffer.Stream.empty());
  }
}

TEST_F(EventFileTest, TheLastFourBytesAreNotExamined) {
  // The bad bytes here all lie in the last four. In the fifth case the message takes 2 bytes and
  // the 0xFF after it is already in the end part, so it starts no page.
  const Bytes cases[] = {
      {},
      {'A', 'A', 'A', 'A'},
      {':', 'A', 0xFF, '*'},
      {':', ':', 'z', 'z', 'z', 'z'},
      {'*', 0, 0xFF, 0, 0, 0},
      {'*', 3, 'a', 'b', 'c', 'A', 'A', 'A', 'A'},
  };
  for (const Bytes& bytes : cases) {
    EXPECT_NO_THROW(LoadEventFile(buffer, Write(bytes))) << bytes.size();
    EXPECT_TRUE(Events().empty());
    // Unexamined does not mean dropped: the stream keeps these bytes too.
    EXPECT_EQ(buffer.Stream, bytes);
  }
}

TEST_F(EventFileTest, ALastRecordThatRunsPastTheEndIsCutThere) {
  // A complete event of four pages, each a 10-byte record and a one-byte script. Cutting off 11
  // bytes therefore removes exactly the last page.
  const Bytes event = EventFileBuilder().Event(Pages()).bytes();
  const auto cat = [](Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // The length byte itself is corrected in the stream: 200 becomes 3 when only three bytes of text
  // follow. Code that reads the message later can then rely on its length.
  const struct {
    Bytes bytes;
    Bytes stream;  // as held afterwards: a cut message's length ends at the file's end
    std::size_t events;
  } cases[] = {
      {{'*', 200, 'a', 'b', 'c'}, {'*', 3, 'a', 'b', 'c'}, 0},
      {{':', '*', 4, 'a', 'b', 'c'}, {':', '*', 3, 'a', 'b', 'c'}, 0},
      {cat(event, {'*', 50, 'x', 'y', 'z', '#'}), cat(event, {'*', 4, 'x', 'y', 'z', '#'}), 1},
      // a page record without its whole header adds no page, so its event
      // has only three and is dropped
      {cat(Bytes(event.begin(), event.end() - 11), {0xFF, 0, 1, 2, 3, 4, 5, 6}),
       cat(Bytes(event.begin(), event.end() - 11), {0xFF, 0, 1, 2, 3, 4, 5, 6}), 0},
  };
  for (const auto& c : cases) {
    EXPECT_NO_THROW(LoadEventFile(buffer, Write(c.bytes))) << c.bytes.size();
    EXPECT_EQ(Events().size(), c.events) << c.bytes.size();
    EXPECT_EQ(buffer.Stream, c.stream) << c.bytes.size();
  }
}

TEST_F(EventFileTest, AFileThatCannotBeReadLeavesTheBufferAsItWas) {
  // Gives the buffer one event, which has to survive all the failures below. They happen before
  // the buffer is touched, unlike a bad record, which empties it.
  LoadEventFile(buffer, Write(EventFileBuilder().Event(Pages()).Raw(Bytes(4, ':')).bytes()));
  const std::string missing = folder / "Ivent09.dat";
  EXPECT_THROW(LoadEventFile(buffer, missing), EFOpenError);
  std::filesystem::create_directory(folder / "Ivent10.dat");
  EXPECT_THROW(LoadEventFile(buffer, folder / "Ivent10.dat"), EFOpenError);
  {
    // Opening or reading a pipe can wait without end for a writer. The reader has to refuse it
    // without getting stuck, which the pipe object checks.
    testsupport::NamedPipe pipe(folder / "Ivent11.dat");
    EXPECT_THROW(LoadEventFile(buffer, folder / "Ivent11.dat"), EFOpenError);
    EXPECT_FALSE(pipe.ReaderWasStuck());
  }
  testsupport::LinkToEndlessDevice(folder / "Ivent12.dat");
  EXPECT_THROW(LoadEventFile(buffer, folder / "Ivent12.dat"), EFOpenError);
  // One byte over the limit. The file is sparse, so it has this size without taking the space on
  // disk.
  testsupport::WriteSparseFile(folder / "Ivent13.dat", kEventFileLimit + 1);
  EXPECT_THROW(LoadEventFile(buffer, folder / "Ivent13.dat"), EFOpenError);
  EXPECT_EQ(Events().size(), 1u);
  EXPECT_FALSE(buffer.Stream.empty());
}

TEST_F(EventFileTest, LoadsAllSixteenFilesWhateverTheirCase) {
  TVnEventBuffers buffers;
  for (int n = 0; n < 16; ++n) {
    EventFileBuilder file;
    // File n gets n + 1 events, so the counts show that each file went into the buffer of its own
    // number.
    for (int k = 0; k <= n; ++k) file.Event(Pages());
    file.Raw(Bytes(4, ':'));
    Write(file.bytes(), n == 11 ? "ivent11.DAT" : gamefolder::EventFileName(n));
  }
  LoadEventFiles(folder.Path(), buffers);
  for (int n = 0; n < 16; ++n) EXPECT_EQ(buffers[static_cast<std::size_t>(n)].Lists[1 * 8 + 2].Count(), n + 1);

  std::filesystem::remove(folder / "Ivent15.dat");
  // All sixteen files are required; one missing file fails the whole load.
  EXPECT_THROW(LoadEventFiles(folder.Path(), buffers), EFOpenError);
}

TEST_F(EventFileTest, ReloadingForgetsTouchedEventsOfTheEarlierLoad) {
  const std::string path = Write(EventFileBuilder().Event(Pages()).Raw(Bytes(4, ':')).bytes());
  LoadEventFile(buffer, path);
  // The queue holds plain pointers to events of the buffer and accepts the same one twice. Loading
  // again destroys those events, so entries left in the queue would point at freed memory.
  TouchEventQueue.AddTouched(&buffer.Lists[1 * 8 + 2][0]);
  TouchEventQueue.AddTouched(&buffer.Lists[1 * 8 + 2][0]);
  ASSERT_EQ(TouchEventQueue.Count(), 2);
  LoadEventFile(buffer, path);
  EXPECT_TRUE(TouchEventQueue.Empty());
}

}  // namespace
}  // namespace vn

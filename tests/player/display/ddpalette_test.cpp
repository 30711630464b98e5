/*
 * Drives the palette through its modes, fades, flashes and blinks, and checks the entries it keeps
 * against the palettes the memory presenter is shown. Game colours go in as 16 triples, and colour
 * n comes out at entry 10 + n, altered by the current mode. Setting colours or a mode alone
 * presents nothing; ApplyMode or one of the tint methods puts them on show. The timed effects run
 * on the fixture's manual clock, which moves as the palette waits, so step times can be compared
 * with fixed numbers.
 */
#include "player/display/ddpalette.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "player/display/display_fixture.h"

namespace vn::testing {
namespace {

// Components run from 0 to 15, not 0 to 255.
struct Rgb4 {
  int red, green, blue;
  bool operator==(const Rgb4&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rgb4& c) {
  return os << "(" << c.red << ", " << c.green << ", " << c.blue << ")";
}

// Times 17 spreads 0 to 15 evenly over a byte: 7 gives 119 (0x77) and 15 gives 255. The flags are
// those of the game colours, so the result can match entries 10 to 25 but not the system or cube
// colours.
PaletteEntry Shown(Rgb4 c) {
  return {static_cast<std::uint8_t>(c.red * 17), static_cast<std::uint8_t>(c.green * 17),
          static_cast<std::uint8_t>(c.blue * 17), kPcReserved | kPcNoCollapse};
}

class PaletteTest : public DisplayTest {
 protected:
  // The display fades out as it goes, after this class's members are gone.
  ~PaletteTest() override { shown->SetObserver(nullptr); }

  // Game colour 0 := `first`, the others their own number in every component.
  void SetColours(Rgb4 first) {
    std::array<std::uint8_t, 48> colours;
    for (int c = 0; c < 16; ++c) colours[c * 3] = colours[c * 3 + 1] = colours[c * 3 + 2] = static_cast<std::uint8_t>(c);
    // Must come after the loop, which has just made colour 0 black.
    colours[0] = static_cast<std::uint8_t>(first.red);
    colours[1] = static_cast<std::uint8_t>(first.green);
    colours[2] = static_cast<std::uint8_t>(first.blue);
    Palette().SetGameColours(colours);
  }
  const PaletteEntry& Entry(int i) { return Palette().GetAllEntries()[static_cast<std::size_t>(i)]; }
  // Every palette the presenter is shown from now on: entry `index` and the time.
  struct Step {
    PaletteEntry entry;
    std::uint32_t time;
  };
  // Calling this again replaces the observer but keeps the steps gathered so far, so a test that
  // records more than once clears the vector just before the effect it measures.
  std::vector<Step>& Record(int index) {
    shown->SetObserver([this, index](const PresentedFrame& f) {
      steps_.push_back({f.palette[static_cast<std::size_t>(index)], clock.Now()});
    });
    return steps_;
  }

 private:
  std::vector<Step> steps_;
};

TEST_F(PaletteTest, StartsWithSystemColoursCubeAndBlackGameColours) {
  EXPECT_EQ(Palette().Mode(), kModeNormal);
  EXPECT_EQ(Entry(0), (PaletteEntry{0, 0, 0, 0}));
  EXPECT_EQ(Entry(255), (PaletteEntry{255, 255, 255, 0}));
  EXPECT_EQ(Entry(7), (PaletteEntry{192, 192, 192, 0}));
  EXPECT_EQ(Entry(248), (PaletteEntry{128, 128, 128, 0}));
  for (int i = 10; i <= 25; ++i) EXPECT_EQ(Entry(i), (PaletteEntry{0, 0, 0, kPcReserved | kPcNoCollapse}));
  // The index itself is the colour, three bits of red, three of green and two of blue. 26 is 000
  // 110 10, so green is 6 * 255 / 7 = 218 and blue is 2 * 85 = 170.
  EXPECT_EQ(Entry(26), (PaletteEntry{0, 218, 170, kPcNoCollapse}));
  EXPECT_EQ(Entry(245), (PaletteEntry{255, 182, 85, kPcNoCollapse}));
  EXPECT_EQ(Entry(128), (PaletteEntry{145, 0, 0, kPcNoCollapse}));  // 100 000 00
}

TEST_F(PaletteTest, ColoursUnderEveryMode) {
  const struct {
    std::uint8_t mode;
    // Red adds 8 to red, up to 15, and takes 8 from the others, down to 0: (7, 8, 0) gives (15, 0,
    // 0). Blue does the same for blue. Bright adds 4 with the same limit, and dark divides by 3,
    // rounding down.
    Rgb4 white, olive;  // (15, 15, 15) and (7, 8, 0)
  } table[] = {
      {kModeRed, {15, 7, 7}, {15, 0, 0}},
      {kModeBlue, {7, 7, 15}, {0, 0, 8}},
      {kModeGrey, {15, 15, 15}, {6, 6, 6}},
      {kModeBright, {15, 15, 15}, {11, 12, 4}},
      {kModeDark, {5, 5, 5}, {2, 2, 0}},
      {kModeNormal, {15, 15, 15}, {7, 8, 0}},
      {0, {15, 15, 15}, {7, 8, 0}},  // modes the game does not know show the normal colours
      {7, {15, 15, 15}, {7, 8, 0}},
  };
  for (const auto& row : table) {
    for (auto [in, out] : {std::pair{Rgb4{15, 15, 15}, row.white}, {Rgb4{7, 8, 0}, row.olive}}) {
      SetColours(in);
      EXPECT_EQ(Palette().ComputeModeColours(row.mode)[0], Shown(out)) << "mode " << int(row.mode) << " of " << in;
    }
  }
}

TEST_F(PaletteTest, GameColoursShowOnlyThroughAMode) {
  const int presents = shown->PresentCount();
  SetColours({15, 0, 8});
  EXPECT_EQ(shown->PresentCount(), presents);
  // The new colours are stored, as the next check shows, but the entry stays black until a mode is
  // applied.
  EXPECT_EQ(Entry(10), Shown({0, 0, 0}));
  EXPECT_EQ(Palette().GameColours()[0], 15);
  Palette().SetMode(kModeRed);
  EXPECT_EQ(shown->PresentCount(), presents);

  // Shown at once, without a flip.
  Palette().ApplyMode();
  EXPECT_EQ(shown->PresentCount(), presents + 1);
  EXPECT_EQ(shown->Palette()[10], Shown({15, 0, 0}));
  // Colour 15 is (15, 15, 15), so red leaves 15 - 8 = 7 in green and blue.
  EXPECT_EQ(shown->Palette()[25], Shown({15, 7, 7}));

  using Tint = void (TVnDDPalette::*)();
  const std::pair<Tint, std::uint8_t> tints[] = {
      {&TVnDDPalette::SetRedTint, kModeRed}, {&TVnDDPalette::SetBlueTint, kModeBlue},
      {&TVnDDPalette::SetGrey, kModeGrey},   {&TVnDDPalette::SetBright, kModeBright},
      {&TVnDDPalette::SetDark, kModeDark},   {&TVnDDPalette::SetNormal, kModeNormal}};
  for (auto [tint, mode] : tints) {
    (Palette().*tint)();
    EXPECT_EQ(Palette().Mode(), mode);
    // No ApplyMode here: a tint method sets the mode and presents the result itself.
    EXPECT_EQ(shown->Palette()[10], Palette().ComputeModeColours(mode)[0]) << int(mode);
    EXPECT_EQ(Palette().GetAllEntries(), shown->Palette());
  }
}

TEST_F(PaletteTest, FadesStartFromThePartysMode) {
  SetColours({15, 15, 15});
  Palette().SetNormal();
  std::uint8_t partyMode = kModeBlue;
  Palette().SetPartyModeSource([&] { return partyMode; });
  auto& steps = Record(10);
  const std::uint32_t start = clock.Now();
  Palette().FadeOut();
  // The fade asked the source and replaced the normal mode set above.
  EXPECT_EQ(Palette().Mode(), kModeBlue);
  ASSERT_EQ(steps.size(), 16u);
  EXPECT_EQ(steps.front().entry, Shown({7, 7, 15}));
  // Step n of fading out takes n from each component and stops at 0: from (7, 7, 15), step 8
  // leaves (0, 0, 7).
  EXPECT_EQ(steps[8].entry, Shown({0, 0, 7}));
  EXPECT_EQ(steps.back().entry, Shown({0, 0, 0}));
  for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i].time, start + 20 * i);
  // The last step is held for its 20 ms too, so 16 steps take 320.
  EXPECT_EQ(clock.Now(), start + 320);

  steps.clear();
  partyMode = 9;  // a damaged saved game: normal colours
  Palette().FadeIn();
  // The unknown number is kept as the mode, although the colours shown are the normal ones.
  EXPECT_EQ(Palette().Mode(), 9);
  ASSERT_EQ(steps.size(), 16u);
  EXPECT_EQ(steps.front().entry, Shown({0, 0, 0}));
  EXPECT_EQ(steps[14].entry, Shown({14, 14, 14}));
  EXPECT_EQ(steps.back().entry, Shown({15, 15, 15}));

  // A step that took longer than its time does not wait.
  steps.clear();
  shown->SetObserver([&](const PresentedFrame&) { clock.Advance(30); });
  const std::uint32_t before = clock.Now();
  Palette().FadeOut();
  // Each step already used 30 ms of its 20 while being presented, so the total is 480 with no
  // waiting added.
  EXPECT_EQ(clock.Now(), before + 16 * 30);
}

TEST_F(PaletteTest, FlashEndsAsTheOptionAndKeepCurrentSay) {
  const struct {
    bool bug, keepCurrent;
    bool endsTinted;
    std::uint8_t modeAfter;
  } table[] = {
      {false, true, false, kModeRed},    // normal colours, the tint comes back with ApplyMode
      {true, true, true, kModeRed},      // the colours shown before
      {true, false, false, kModeNormal}, // field magic: always normal
      {false, false, false, kModeNormal},
  };
  for (const auto& row : table) {
    SetColours({3, 9, 12});
    // Needed in each round, since the round before may have left the mode at normal.
    Palette().SetRedTint();
    Palette().SetMagicEffectBug(row.bug);
    const PaletteEntry tinted = shown->Palette()[10];
    auto& steps = Record(10);
    steps.clear();
    const std::uint32_t start = clock.Now();
    Palette().Flash(row.keepCurrent);
    // Sixteen rising steps, then one frame with the colours the flash ends on.
    ASSERT_EQ(steps.size(), 17u);
    EXPECT_EQ(clock.Now(), start + 320);
    EXPECT_EQ(steps.back().entry, row.endsTinted ? tinted : Shown({3, 9, 12})) << row.bug << row.keepCurrent;
    EXPECT_EQ(Palette().Mode(), row.modeAfter);
    Palette().ApplyMode();
    // What ApplyMode shows depends on the mode alone, so in the first row the tint returns even
    // though the flash ended on normal colours.
    EXPECT_EQ(shown->Palette()[10], row.modeAfter == kModeRed ? tinted : Shown({3, 9, 12}));
  }
}

TEST_F(PaletteTest, FlashRisesToWhiteButHoldsTheTintedChannel) {
  // Under red, blue stops at 0x88 once it reaches it; under blue, red does.
  for (auto [mode, held] : {std::pair{kModeRed, 2}, {kModeBlue, 0}}) {
    std::array<std::uint8_t, 48> colours{};
    Palette().SetGameColours(colours);
    Palette().SetMode(mode);
    Palette().ApplyMode();  // black under the tint: (8, 0, 0) or (0, 0, 8)
    auto& steps = Record(10);
    steps.clear();
    Palette().Flash(true);
    ASSERT_EQ(steps.size(), 17u);
    for (int s = 0; s < 16; ++s) {
      const PaletteEntry& e = steps[static_cast<std::size_t>(s)].entry;
      const int rising = std::min(0x11 * (s + 1), 0xFF);
      // The tinted channel starts at 0x88 and is full at step 6, where 0x88 + 7 * 0x11 = 0xFF. The
      // untinted ones start at 0 and need until step 14.
      const int tint = std::min(0x88 + 0x11 * (s + 1), 0xFF);
      const std::uint8_t channels[3] = {e.red, e.green, e.blue};
      EXPECT_EQ(channels[1], rising) << "step " << s;
      EXPECT_EQ(channels[held], std::min(rising, 0x88)) << "step " << s;
      EXPECT_EQ(channels[2 - held], tint) << "step " << s;
    }
  }
  // A component at 0x77 under red: 0x88 from the first step on.
  std::array<std::uint8_t, 48> colours{};
  colours[0] = 15;
  colours[2] = 15;  // (15, 0, 15) under red shows blue 7 = 0x77
  Palette().SetGameColours(colours);
  Palette().SetRedTint();
  ASSERT_EQ(shown->Palette()[10].blue, 0x77);
  auto& steps = Record(10);
  steps.clear();
  Palette().Flash(true);
  for (int s = 0; s < 16; ++s) EXPECT_EQ(steps[static_cast<std::size_t>(s)].entry.blue, 0x88) << "step " << s;
}

TEST_F(PaletteTest, BlinkRestoresExactly) {
  SetColours({4, 11, 2});
  Palette().SetDark();
  // A copy, not a reference, or the checks after the blink would compare the palette with itself.
  const auto before = Palette().GetAllEntries();
  auto& steps = Record(17);
  const std::uint32_t start = clock.Now();
  Palette().Blink();
  // One white frame, then the old colours about 5 ms later.
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].entry, (PaletteEntry{0xFF, 0xFF, 0xFF, kPcReserved | kPcNoCollapse}));
  EXPECT_GE(steps[1].time - start, 5u);
  EXPECT_LE(steps[1].time - start, 6u);
  EXPECT_EQ(Palette().GetAllEntries(), before);
  EXPECT_EQ(shown->Palette(), before);
  EXPECT_EQ(Palette().Mode(), kModeDark);
}

TEST_F(PaletteTest, DamagedColoursStayInRange) {
  std::array<std::uint8_t, 48> colours;
  colours.fill(0xF7);  // the low nibble is the intensity
  Palette().SetGameColours(colours);
  EXPECT_EQ(Palette().ComputeModeColours(kModeNormal)[5], Shown({7, 7, 7}));
  // The nibble is cut out before the mode is applied: 0xF7 becomes 7, and bright makes it 7 + 4 =
  // 11.
  EXPECT_EQ(Palette().ComputeModeColours(kModeBright)[5], Shown({11, 11, 11}));
}

}  // namespace
}  // namespace vn::testing

/*
 * Drives the picture owner against a temporary game folder: a test writes pictures, palettes and
 * patterns there, calls LoadGraphics, then counts pixels on the sheets or reads what the memory
 * presenter was given. Picture colours 0 to 15 appear on the sheets as indices 10 to 25, with 10
 * the transparent one, so expected values are the written colour plus 10. Enemy pictures take a
 * second path: LoadEnemyPicture fills a slot, and the sheet changes only at UploadEnemySurface.
 * The last test follows that path through the battle code to presented frames.
 */
#include "player/display/graphiccontrol.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "player/display/owner_fixture.h"
#include "player/formats/qfile.h"
#include "player/game/gamestate.h"
#include "player/game/records/enemy.h"
#include "tools/gamefolder/enemies.h"

namespace vn::testing {
namespace {

using gamefolder::PictureKind;

// This destructor body runs before the base fixture's, so the game state is reset while the owner
// still exists.
class GraphicControlTest : public OwnerTest {
 protected:
  ~GraphicControlTest() override { ResetGameState(); }
};

TEST_F(GraphicControlTest, MadeWithItsSheetsAfterTheDisplaysOwnAndInstallsItsCharacterScreen) {
  TVnDirectDraw& d = owner->Display();
  ASSERT_EQ(d.SurfaceCount(), 6 + 8);
  // The array order is the expected order of creation: the display's own surfaces take indices 0
  // to 5, the chip sheet is 6 and the enemy sheet 13.
  TVnDDSurface* const sheets[] = {&owner->ChipSheet(),       &owner->ObjectSheet(),     &owner->CharacterSheet(0),
                                  &owner->CharacterSheet(1), &owner->CharacterSheet(2), &owner->CharacterSheet(3),
                                  &owner->PartsSheet(),      &owner->EnemySheet()};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(d.GetSurface(6 + i), sheets[i]) << i;
  EXPECT_EQ(CountAll(owner->ChipSheet(), 0), 512 * 256);  // blank until a folder is loaded
  EXPECT_NE(GetCharacterScreen(), nullptr);
  // Destroying the owner must also uninstall its screen. The fixture's own reset later finds an
  // empty pointer, which is harmless.
  owner.reset();
  EXPECT_EQ(GetCharacterScreen(), nullptr);
}

TEST_F(GraphicControlTest, LoadsEveryPictureIntoItsPlace) {
  WritePictureFolder(folder.Path());
  // One missing character must leave only its own cells transparent and not stop the load.
  std::filesystem::remove(folder / "Chr05.dat");
  owner->LoadGraphics(folder.Path());

  for (int n = 0; n < 64; ++n) {
    TVnDDSurface& sheet = owner->CharacterSheet(n / 16);
    // Sixteen characters share a sheet, in two rows of eight blocks of 64 × 128. Character 29 is
    // on sheet 1 at x = 64 × 5 = 320 and y = 128 × (3 mod 2) = 128.
    const int x0 = 64 * (n % 8), y0 = 128 * ((n / 8) % 2);
    for (int frame = 0; frame < 8; ++frame) {
      // Two phases across, four facings down.
      const TRect cell = Bounds(x0 + 32 * (frame % 2), y0 + 32 * (frame / 2), 32, 32);
      // Character 5 has no file, so its cells hold 10. Character 20, frame 0, has colour 1 + 20
      // mod 15 = 6 and shows as 16.
      const int index = n == 5 ? 10 : 10 + CharacterColour(n, frame);
      ASSERT_EQ(Count(sheet, cell, static_cast<std::uint8_t>(index)), 32 * 32) << "character " << n << ", " << frame;
    }
  }
  for (int g = 0; g < 64; ++g) {
    const TRect a = Bounds(32 * (g % 16), 32 * (g / 16), 32, 32);
    ASSERT_EQ(Count(owner->ObjectSheet(), a, static_cast<std::uint8_t>(10 + ObjectColour(0, g))), 32 * 32) << g;
    // The 64 objects of the first sheet fill four rows of 32 pixels, so the second sheet starts
    // 128 pixels down.
    const TRect b = Bounds(a.left, a.top + 128, 32, 32);
    ASSERT_EQ(Count(owner->ObjectSheet(), b, static_cast<std::uint8_t>(10 + ObjectColour(1, g))), 32 * 32) << g;
  }
  for (int chip = 0; chip < 512; ++chip) {
    // Chip 37 lies in column 5 of row 1, at (80, 16).
    const TRect cell = Bounds(16 * (chip % 32), 16 * (chip / 32), 16, 16);
    ASSERT_EQ(Count(owner->ChipSheet(), cell, static_cast<std::uint8_t>(10 + ChipColour(chip))), 16 * 16) << chip;
  }
  // Chip numbers wrap at 512, so this pattern holds chips 428 to 431.
  EXPECT_EQ(owner->Patterns()[235], (TVnMapPattern{940 % 512, 941 % 512, 942 % 512, 943 % 512}));
  EXPECT_EQ(owner->LoadedFolder(), folder.Path());
  EXPECT_EQ(owner->Display().Palette()->GameColours()[0], 2);  // the map's colours, stored
  EXPECT_EQ(shown->Palette()[10].red, 0);                       // but not shown
}

TEST_F(GraphicControlTest, AShortChipFileLoadsEveryChipTransparent) {
  WritePictureFolder(folder.Path());
  // The 512 chips have 131072 pixels at two per byte, which takes 65536 bytes. One byte less must
  // blank the whole sheet, not just the last chip.
  gamefolder::WriteFile(folder / "MapChip.dat", gamefolder::Bytes(65535, 0x55));
  owner->LoadGraphics(folder.Path());
  EXPECT_EQ(CountAll(owner->ChipSheet(), 10), 512 * 256);
}

TEST_F(GraphicControlTest, ObjectSheetsWithAHyphenComeBeforeThoseWithAnUnderscore) {
  WritePictureFolder(folder.Path());
  const auto oneColour = [](int c) {
    return gamefolder::Bytes(gamefolder::PixelCount(PictureKind::CharacterSet), static_cast<std::uint8_t>(c));
  };
  // Sheet A under both names, sheet B (in another case) only with an underscore.
  gamefolder::WritePicture(folder.Path(), "Chr_A.dat", PictureKind::CharacterSet, oneColour(4));
  gamefolder::WritePicture(folder.Path(), "Chr-A.dat", PictureKind::CharacterSet, oneColour(3));
  std::filesystem::remove(folder / "Chr-B.dat");
  gamefolder::WritePicture(folder.Path(), "CHR_b.DAT", PictureKind::CharacterSet, oneColour(5));
  owner->LoadGraphics(folder.Path());
  // The upper half shows colour 3 from the hyphen name, not 4 from the underscore name.
  EXPECT_EQ(Count(owner->ObjectSheet(), {0, 0, 512, 128}, 13), 512 * 128);
  // With its hyphen file gone, sheet B falls back to the underscore name, found despite its
  // different case.
  EXPECT_EQ(Count(owner->ObjectSheet(), {0, 128, 512, 256}, 15), 512 * 128);
}

TEST_F(GraphicControlTest, TheSameFolderAgainReadsNothing) {
  WritePictureFolder(folder.Path());
  owner->LoadGraphics(folder.Path());
  const std::vector<std::uint8_t> chips = Pixels(owner->ChipSheet());

  std::filesystem::remove_all(folder.Path());  // any read would now fail
  std::string withoutSeparator = folder.Path();
  // The same folder spelled without its closing separator must still count as the loaded one.
  withoutSeparator.pop_back();
  EXPECT_NO_THROW(owner->LoadGraphics(folder.Path()));
  EXPECT_NO_THROW(owner->LoadGraphics(withoutSeparator));
  EXPECT_EQ(Pixels(owner->ChipSheet()), chips);
}

TEST_F(GraphicControlTest, GlyphCachesAreBuiltForANewFolder) {
  WritePictureFolder(folder.Path());
  // Index 25 is the colour counted as letter pixels; none may exist before a folder is loaded.
  EXPECT_EQ(CountAll(*owner->Display().HalfCache(), 25), 0);
  owner->LoadGraphics(folder.Path());
  // The half-width letters are rendered, at the latest when the cache is used.
  EXPECT_GT(CountAll(*owner->Display().HalfCache(), 25), 1000);
}

TEST_F(GraphicControlTest, AMissingPatternOrPaletteFileEndsTheLoadAndIsTriedAgain) {
  struct Case {
    const char* file;
    std::size_t keep;  // bytes left in the file; npos removes it
    bool cantOpen;
    // True when the damaged file is read after the patterns, which shows the order: patterns
    // first, then palettes.
    bool patternsRead;
  };
  // Both short files lack one byte: 236 patterns of four 16-bit chips take 1888 bytes, and 16
  // colours of three bytes take 48.
  const Case cases[] = {
      {"MapPatn.dat", std::string::npos, true, false},
      {"MapPatn.dat", 1887, false, false},
      {"Palet.dat", 47, false, true},
      {"Palet2.dat", std::string::npos, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.keep));
    testsupport::TempFolder game;
    WritePictureFolder(game.Path());
    if (c.keep == std::string::npos) {
      std::filesystem::remove(game / c.file);
    } else {
      std::filesystem::resize_file(game / c.file, c.keep);
    }
    auto presenter = std::make_unique<MemoryPresenter>();
    // A new owner for each case starts with no folder and zeroed patterns, so nothing from an
    // earlier case can satisfy the checks.
    TVnGraphicControl fresh(std::move(presenter), app, clock);
    if (c.cantOpen) {
      EXPECT_THROW(fresh.LoadGraphics(game.Path()), TQFile::CantOpen);
    } else {
      EXPECT_THROW(fresh.LoadGraphics(game.Path()), TQFile::CantRead);
    }
    // The folder name must stay empty after a failure; otherwise the retry below would be taken
    // for the same folder and read nothing.
    EXPECT_EQ(fresh.LoadedFolder(), "");
    // Pattern 1 starts with chip 4 × 1 + 0 = 4 once the patterns have been read.
    EXPECT_EQ(fresh.Patterns()[1][0], c.patternsRead ? 4 : 0);
    EXPECT_EQ(CountAll(fresh.ChipSheet(), 0), 512 * 256);  // no picture loaded
    // Writing the folder again repairs the damaged file, so the same owner can now finish the
    // load.
    WritePictureFolder(game.Path());
    EXPECT_NO_THROW(fresh.LoadGraphics(game.Path()));
    EXPECT_EQ(fresh.LoadedFolder(), game.Path());
  }
}

TEST_F(GraphicControlTest, SelectPaletteStoresTheColoursOfTheDisplayMode) {
  WritePictureFolder(folder.Path());
  owner->LoadGraphics(folder.Path());
  // Red of every colour: 1 title, 2 map, 3 battle; 9 stands for "unchanged".
  const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 3}, {5, 9}, {6, 9}, {-1, 9}, {7, 9}};
  for (const auto& [mode, red] : cases) {
    std::array<std::uint8_t, 48> unchanged{};
    // Refilled for every mode, so a mode that stores nothing shows 9 and not the colours of the
    // mode before.
    unchanged.fill(9);
    owner->Display().Palette()->SetGameColours(unchanged);
    owner->SelectPalette(mode);
    // Byte 45 is the red of the last colour, 15 × 3, so it also shows that the palette was stored
    // to its end.
    EXPECT_EQ(owner->Display().Palette()->GameColours()[45], red) << mode;
  }
  EXPECT_EQ(shown->Palette()[10].red, 0);  // nothing shown
}

TEST_F(GraphicControlTest, FadeInThenRestartOfTheClock) {
  WritePictureFolder(folder.Path());
  owner->LoadGraphics(folder.Path());
  std::optional<std::uint32_t> restartedAt;
  owner->OnRestartClock = [&] { restartedAt = clock.Now(); };
  owner->FadeInAndRestartClock();
  ASSERT_TRUE(restartedAt);
  // The manual clock starts at 1000, so the restart must come at least 320 later, after the fade
  // and not before it.
  EXPECT_GE(*restartedAt, 1000u + 320u);
  // Colour level 2 of 15 becomes 2 × 17 = 0x22 at full brightness.
  EXPECT_EQ(shown->Palette()[10].red, 0x22);  // map colour red 2, fully in
}

TEST_F(GraphicControlTest, AfterALostDisplayEverySheetShowsWhatItShowedBefore) {
  WritePictureFolder(folder.Path());
  gamefolder::WritePicture(folder.Path(), "Enemy07.dat", PictureKind::Enemy,
                           FramesColoured(PictureKind::Enemy, [](int) { return 6; }));
  owner->LoadGraphics(folder.Path());
  owner->LoadEnemyPicture(2, 7);
  // Uploading gives the enemy sheet contents too, so its restoration is tested along with the
  // others.
  owner->UploadEnemySurface();
  std::vector<TVnDDSurface*> sheets;
  for (int i = 6; i < owner->Display().SurfaceCount(); ++i) sheets.push_back(owner->Display().GetSurface(i));
  std::vector<std::vector<std::uint8_t>> before;
  for (TVnDDSurface* s : sheets) before.push_back(Pixels(*s));

  shown->Lose();
  for (TVnDDSurface* s : sheets) s->Clear(0);  // what a lost surface holds is undefined
  // Nothing else runs between the clearing and the comparison, so this call has to bring the
  // sheets back.
  ASSERT_TRUE(owner->Display().CanDraw());
  for (std::size_t i = 0; i < sheets.size(); ++i) EXPECT_EQ(Pixels(*sheets[i]), before[i]) << "sheet " << i;
}

TEST_F(GraphicControlTest, EnemyPicturesAndSilhouettesFillTheirSlotsOnly) {
  WritePictureFolder(folder.Path());
  owner->LoadGraphics(folder.Path());
  gamefolder::Bytes enemy = FramesColoured(PictureKind::Enemy, [](int) { return 6; });
  // An enemy picture is 80 pixels wide, so the first 80 colours are its top row.
  std::fill_n(enemy.begin(), 80, 0);  // its top row transparent
  gamefolder::WritePicture(folder.Path(), "enemy07.dat", PictureKind::Enemy, enemy);
  owner->LoadEnemyPicture(1, 7);
  owner->LoadEnemyPicture(3, 99);  // missing: transparent
  owner->LoadEnemyPicture(5, 7);   // no such slot
  owner->LoadEnemyPicture(-1, 7);
  EXPECT_EQ(CountAll(owner->EnemySheet(), 0), 400 * 192);  // nothing shown before the upload
  owner->UploadEnemySurface();
  TVnDDSurface& sheet = owner->EnemySheet();
  EXPECT_EQ(Count(sheet, Bounds(80, 0, 80, 1), 10), 80);
  // Slot 1 starts at x = 80. Its picture fills the upper 96 rows and its silhouette the lower 96,
  // where visible pixels become 25 and transparent ones stay 10.
  EXPECT_EQ(Count(sheet, Bounds(80, 1, 80, 95), 16), 80 * 95);
  EXPECT_EQ(Count(sheet, Bounds(80, 96, 80, 1), 10), 80);
  EXPECT_EQ(Count(sheet, Bounds(80, 97, 80, 95), 25), 80 * 95);
  // The missing picture overwrites slot 3 with transparent pixels, in both the picture and the
  // silhouette half.
  EXPECT_EQ(Count(sheet, Bounds(240, 0, 80, 192), 10), 80 * 192);
  // Untouched slots keep 0, which tells them apart from a slot loaded with a missing picture.
  for (int slot : {0, 2, 4}) EXPECT_EQ(Count(sheet, Bounds(80 * slot, 0, 80, 192), 0), 80 * 192) << slot;
}

// Enemies of a battle lay out, blink and vanish through the installed screen.
TEST_F(GraphicControlTest, CharacterScreenDrawsTheBattleForReal) {
  WritePictureFolder(folder.Path());
  gamefolder::WritePicture(folder.Path(), "Enemy07.dat", PictureKind::Enemy,
                           FramesColoured(PictureKind::Enemy, [](int) { return 6; }));
  gamefolder::EnemyRecord e;
  e.name = "A";
  e.picture = 7;
  e.hp = 10;
  const std::vector<gamefolder::EnemyGroupRecord> groups = {{e}};
  gamefolder::WriteFile(folder / "Enemy.dat", gamefolder::EncodeEnemies(groups));
  // The enemy records must be loaded before the group is built from them.
  LoadEnemyFile(folder.Path());
  owner->LoadGraphics(folder.Path());
  int restarts = 0;
  owner->OnRestartClock = [&] { ++restarts; };

  TVnEnemyGroup group(0, true);
  group.Visible = true;
  Back().Clear(0);
  group.DrawEnemies();
  // Drawing goes to the back buffer; the presenter's pixels change only with the flip.
  owner->Display().Flip();
  const int x = group.Enemies[0]->ScreenX;
  EXPECT_EQ(x, 272);
  EXPECT_EQ(shown->Index(x, kEnemyTop), 16);
  // The opposite corner of the 80 × 96 picture, so the two checks pin its position and size.
  EXPECT_EQ(shown->Index(x + 79, kEnemyTop + 95), 16);
  EXPECT_EQ(shown->Index(x - 1, kEnemyTop), 10);  // the band behind the enemies
  EXPECT_EQ(shown->Index(x, kEnemyTop + 96), 10);

  int silhouettes = 0;
  // Counts the presented frames in which the enemy's top-left pixel has the silhouette colour.
  shown->SetObserver([&](const PresentedFrame& f) { silhouettes += f.pixels[kEnemyTop * f.pitch + x] == 25; });
  group.Enemies[0]->ShowDamage();
  EXPECT_EQ(silhouettes, 2);
  group.Enemies[0]->ShowVanish();
  EXPECT_EQ(shown->Index(x, kEnemyTop), 10);
  // The total over the damage and the vanishing together.
  EXPECT_EQ(restarts, 2);
  // The observer refers to locals of this test, while the presenter lives on until the fixture is
  // destroyed.
  shown->SetObserver(nullptr);
}

}  // namespace
}  // namespace vn::testing

#include "tools/demo/demosound.h"

#include "tools/gamefolder/files.h"

namespace demo {

namespace {

// Effect n of the game is slot n + 10; slots 0 to 2 are the drums the tunes
// use (A, B and C on the drum line). A tone's period p sounds at about
// 250000 / (2p + 1) Hz; counts are in updates of 1/60 s.
constexpr char kSoundDat[] =
    "; Demo game sound definitions\r\n"
    "; SOUND:@slot,duration,tone unit,volume unit\r\n"
    "; TONE1/TONE2:period,change,count,once  VOL1/VOL2:volume,change,count,once\r\n"
    "; NOISE:mode,period,change,count,once\r\n"
    "\r\n"
    "; drum 0: bass drum, a falling thump\r\n"
    "SOUND:@0,8,1,1\r\n"
    "TONE1:400,900,8,1\r\n"
    "VOL1:15,-15,8,1\r\n"
    "; drum 1: snare\r\n"
    "SOUND:@1,9,1,1\r\n"
    "TONE2:300,200,9,1\r\n"
    "VOL1:13,-13,9,1\r\n"
    "VOL2:8,-8,6,1\r\n"
    "NOISE:1,1,1,9,1\r\n"
    "; drum 2: hi-hat\r\n"
    "SOUND:@2,3,1,1\r\n"
    "VOL1:8,-8,3,1\r\n"
    "NOISE:1,0,0,0,1\r\n"
    "\r\n"
    "; 0 hit: a burst of noise over a low knock\r\n"
    "SOUND:@10,8,1,1\r\n"
    "TONE2:700,500,8,1\r\n"
    "VOL1:14,-14,8,1\r\n"
    "VOL2:12,-12,8,1\r\n"
    "NOISE:1,2,4,8,1\r\n"
    "; 1 cursor: a short blip\r\n"
    "SOUND:@11,3,1,1\r\n"
    "TONE1:100,0,1,1\r\n"
    "VOL1:11,-6,3,1\r\n"
    "; 2 cancel: two falling notes\r\n"
    "SOUND:@12,3,1,1\r\n"
    "TONE1:110,0,1,1\r\n"
    "VOL1:11,0,0,1\r\n"
    "SOUND:@12,5,1,1\r\n"
    "TONE1:170,0,1,1\r\n"
    "VOL1:11,-11,5,1\r\n"
    "; 3 healing magic: two rising glitters\r\n"
    "SOUND:@13,36,1,1\r\n"
    "TONE1:180,-120,6,0\r\n"
    "TONE2:121,-80,6,0\r\n"
    "VOL1:12,-12,36,1\r\n"
    "VOL2:8,-8,36,1\r\n"
    "; 4 attack magic: a falling zap with noise\r\n"
    "SOUND:@14,24,1,1\r\n"
    "TONE1:40,260,24,1\r\n"
    "VOL1:14,-14,24,1\r\n"
    "VOL2:9,-9,24,1\r\n"
    "NOISE:2,4,12,24,1\r\n"
    "; 5 decide: two rising notes\r\n"
    "SOUND:@15,3,1,1\r\n"
    "TONE1:120,0,1,1\r\n"
    "VOL1:12,0,0,1\r\n"
    "SOUND:@15,6,1,1\r\n"
    "TONE1:80,0,1,1\r\n"
    "TONE2:81,0,1,1\r\n"
    "VOL1:12,-12,6,1\r\n"
    "VOL2:6,-6,6,1\r\n"
    "; 12 damage: a rough low rumble\r\n"
    "SOUND:@22,14,1,1\r\n"
    "TONE1:500,700,14,1\r\n"
    "VOL1:15,-15,14,1\r\n"
    "VOL2:13,-13,14,1\r\n"
    "NOISE:2,6,10,14,1\r\n"
    "; 14 door: a dull thud and a creak\r\n"
    "SOUND:@24,6,1,1\r\n"
    "VOL1:13,-13,6,1\r\n"
    "NOISE:1,14,8,6,1\r\n"
    "SOUND:@24,10,1,1\r\n"
    "TONE1:600,-150,10,1\r\n"
    "VOL1:7,-7,10,1\r\n"
    "; 19 miss: a quick whoosh\r\n"
    "SOUND:@29,10,1,1\r\n"
    "VOL1:9,-9,10,1\r\n"
    "NOISE:1,0,6,10,1\r\n"
    "; 6 treasure (played by events): three rising notes\r\n"
    "SOUND:@16,5,1,1\r\n"
    "TONE1:120,0,1,1\r\n"
    "VOL1:12,0,0,1\r\n"
    "SOUND:@16,5,1,1\r\n"
    "TONE1:95,0,1,1\r\n"
    "VOL1:12,0,0,1\r\n"
    "SOUND:@16,12,1,1\r\n"
    "TONE1:80,0,1,1\r\n"
    "TONE2:60,0,1,1\r\n"
    "VOL1:12,-12,12,1\r\n"
    "VOL2:8,-8,12,1\r\n"
    "; 7 warp (played by events): a long rising sweep\r\n"
    "SOUND:@17,40,1,1\r\n"
    "TONE1:300,-280,40,1\r\n"
    "TONE2:310,-285,40,1\r\n"
    "VOL1:12,-12,40,1\r\n"
    "VOL2:8,-8,40,1\r\n";

// Three FM voices (a soft lead, a round bass, a bell) and a plucked envelope
// for the square waves, shared by the tunes.
constexpr char kVoices[] =
    "; voice 0: soft lead\r\n"
    "SOUND:@0\r\n"
    "LFO:0,0,0,4,5\r\n"
    "OP1:31,8,0,6,2,32,0,1,0,0\r\n"
    "OP2:26,4,2,7,3,0,0,1,0,0\r\n"
    "OP3:31,8,0,6,2,40,0,3,0,0\r\n"
    "OP4:26,4,2,7,3,8,0,1,0,0\r\n"
    "; voice 1: bass\r\n"
    "SOUND:@1\r\n"
    "LFO:0,0,0,0,6\r\n"
    "OP1:31,12,4,8,4,30,1,0,0,0\r\n"
    "OP2:31,10,4,8,4,34,1,1,0,0\r\n"
    "OP3:31,12,4,8,4,36,1,2,0,0\r\n"
    "OP4:30,6,3,8,3,0,1,1,0,0\r\n"
    "; voice 2: bell\r\n"
    "SOUND:@2\r\n"
    "LFO:0,0,0,4,0\r\n"
    "OP1:31,10,4,5,5,28,0,7,0,0\r\n"
    "OP2:31,7,3,5,4,0,0,1,0,0\r\n"
    "OP3:31,10,4,5,5,36,0,3,0,0\r\n"
    "OP4:31,7,3,5,4,10,0,2,0,0\r\n"
    "; envelopes: a held pad and a pluck\r\n"
    "SSGENV:@1,2,13,12,11,10,9\r\n"
    "SSGENV:@2,1,13,9,6,4,3,2\r\n";

// Title: a slow, calm theme over held chords: C Am F G, then C Am F C.
constexpr char kTitle[] =
    "; Title\r\n"
    "1:T96@0V12O5L4 E.D8CG  A2GE\r\n"
    "1:F.E8DC  D2.R\r\n"
    "1:E.D8CG  A2>C<B\r\n"
    "1:AGFD    C1\r\n"
    "2:@1V13O2L2 C>C< A>A<\r\n"
    "2:F>F< G>G<\r\n"
    "2:C>C< A>A<\r\n"
    "2:F>F< C>C<\r\n"
    "4:@1V9O4L1Q8 GA\r\n"
    "4:AB\r\n"
    "4:GA\r\n"
    "4:AG\r\n"
    "5:@1V9O4L1Q8 EE\r\n"
    "5:FG\r\n"
    "5:EE\r\n"
    "5:FE\r\n"
    "6:@1V8O4L1Q8 CC\r\n"
    "6:CD\r\n"
    "6:CC\r\n"
    "6:CC\r\n";

// Field: a light walking tune with drums. C G Am F, twice with a new ending.
constexpr char kField[] =
    "; Field\r\n"
    "1:T138@0V12O5L4 EG>C<B8A8  G.D8G2\r\n"
    "1:A>C<BA  A2GF\r\n"
    "1:EG>CD8E8  D.C8<B2\r\n"
    "1:A>C<AE  F2.R\r\n"
    "2:@1V13O2L8 {4C>C<}{4G>G<}\r\n"
    "2:{4A>A<}{4F>F<}\r\n"
    "2:{4C>C<}{4G>G<}\r\n"
    "2:{4A>A<}{4F>F<}\r\n"
    "4:@2V10O4L8Q8 {4RE}{4RD}\r\n"
    "4:{4RE}{4RF}\r\n"
    "4:{4RE}{4RD}\r\n"
    "4:{4RE}{4RF}\r\n"
    "5:@2V10O4L8Q8 {4RG}{4RG}\r\n"
    "5:{4RA}{4RA}\r\n"
    "5:{4RG}{4RG}\r\n"
    "5:{4RA}{4RA}\r\n"
    "D:L8{2ACBCAABC}\r\n"
    "D:{2ACBCAABC}\r\n"
    "D:{2ACBCAABC}\r\n"
    "D:{2ACBCAABC}\r\n";

// A night at the inn: a short lullaby on the bell, then a bar of rest.
constexpr char kInn[] =
    "; Inn\r\n"
    "1:T84@2V12O5L8 CEG>C<G4E4\r\n"
    "1:F4.E8D2\r\n"
    "1:D4.<B8>C2\r\n"
    "1:R1\r\n"
    "2:@1V12O2L2 C>C<\r\n"
    "2:FG\r\n"
    "2:GC\r\n"
    "2:R1\r\n"
    "4:@1V8O4L2Q8 G1\r\n"
    "4:AB\r\n"
    "4:BG\r\n"
    "4:R1\r\n";

// Battle: driving eighths over a pounding bass. Am F G E, twice.
constexpr char kBattle[] =
    "; Battle\r\n"
    "1:T160@0V12O5L8 AEA>C<BAG+B  A4.R8E4G4\r\n"
    "1:FAF>C<AFEF  G4.R8B4>D4<\r\n"
    "1:A>CEDC<BAG+  A4.>E8D4C4<\r\n"
    "1:BG+EG+B>DC<B  A2R2\r\n"
    "2:@1V13O2L8 AAAAAAAA AAAAAAAA\r\n"
    "2:FFFFFFFF GGGGGGGG\r\n"
    "2:AAAAAAAA AAAAAAAA\r\n"
    "2:EEEEEEEE AAAAAAAA\r\n"
    "4:@2V10O4L4Q6 EEEE EEEE\r\n"
    "4:CCCC DDDD\r\n"
    "4:EEEE EEEE\r\n"
    "4:EEEE EEEE\r\n"
    "D:L8{2ACBCACBC}\r\n"
    "D:{2ACBCACBC}\r\n"
    "D:{2ACBCACBC}\r\n"
    "D:{2ACBCAABB}\r\n";

// Village: a gentle tune in F on the bell. F Dm Bb C, F Dm Gm-C F.
constexpr char kVillage[] =
    "; Village\r\n"
    "1:T112@2V12O5L8 C4FAG4F4  D4FA>C2<\r\n"
    "1:B-4AG>D4C<B-  A2G2\r\n"
    "1:C4FAG4F4  D4FA>C2<\r\n"
    "1:B-AGB-AGFE  F1\r\n"
    "2:@1V13O2L4 F>C<F>C< D>A<D>A<\r\n"
    "2:B->F<B->F< C>G<C>G<\r\n"
    "2:F>C<F>C< D>A<D>A<\r\n"
    "2:G>D<C>G< F>C<F2\r\n"
    "4:@1V8O4L1Q8 AA\r\n"
    "4:FG\r\n"
    "4:AA\r\n"
    "4:B-A\r\n"
    "D:L4{2ACAC}\r\n"
    "D:{2ACAC}\r\n"
    "D:{2ACAC}\r\n"
    "D:{2ACAC}\r\n";

// Ship: a rolling tune. D G A D.
constexpr char kShip[] =
    "; Ship\r\n"
    "1:T126@0V12O5L8 D4F+AF+4D4  G4B>D<B4G4\r\n"
    "1:A4>C+EC+4<A4  >D2.<R4\r\n"
    "2:@1V13O2L4 D.A8D.A8 G.>D8<G.>D8<\r\n"
    "2:A.E8A.E8 D2D2\r\n"
    "4:@1V8O4L1Q8 F+G\r\n"
    "4:EF+\r\n";

// Airship: a high, open melody over long chords. C F G C.
constexpr char kAirship[] =
    "; Airship\r\n"
    "1:T100@2V12O5L4 CGE.D8  CFA2\r\n"
    "1:GDB.A8  G2C2\r\n"
    "2:@1V12O3L1 C\r\n"
    "2:F\r\n"
    "2:G\r\n"
    "2:C\r\n"
    "4:@1V8O4L1Q8 E\r\n"
    "4:A\r\n"
    "4:B\r\n"
    "4:G\r\n";

// Ending: the title theme again, slower, closing on a long chord.
constexpr char kEnding[] =
    "; Ending\r\n"
    "1:T80@0V12O5L4 E.D8CG  A2GE\r\n"
    "1:F.E8DC  D2.R\r\n"
    "1:E.D8CG  A2>C<B\r\n"
    "1:>C<BAG  >C1<\r\n"
    "2:@1V13O2L2 C>C< A>A<\r\n"
    "2:F>F< G>G<\r\n"
    "2:C>C< A>A<\r\n"
    "2:F>F< C1\r\n"
    "4:@1V9O4L1Q8 GA\r\n"
    "4:AB\r\n"
    "4:GA\r\n"
    "4:AG\r\n"
    "5:@1V9O4L1Q8 EE\r\n"
    "5:FG\r\n"
    "5:EE\r\n"
    "5:FE\r\n";

// Cave: slow, low and bare. Am E.
constexpr char kCave[] =
    "; Cave\r\n"
    "1:T76@2V11O4L4 A>C<BR  EG+AR\r\n"
    "1:A>CD+E  D+2.R<\r\n"
    "2:@1V12O2L1 AE\r\n"
    "2:AE\r\n"
    "D:L4{2ARAR}\r\n"
    "D:{2ARAR}\r\n";

gamefolder::Bytes Text(const std::string& head, const char* body) {
  const std::string text = head + body;
  return gamefolder::Bytes(text.begin(), text.end());
}

}  // namespace

void WriteDemoSound(const std::string& folder) {
  gamefolder::WriteFile(gamefolder::Join(folder, "Sound.dat"), Text("", kSoundDat));
  const std::string bgm = gamefolder::Join(folder, "BGM");
  gamefolder::MakeFolder(bgm);
  gamefolder::WriteFile(gamefolder::Join(bgm, "BGM00.MML"), Text(kVoices, kTitle));
  gamefolder::WriteFile(gamefolder::Join(bgm, "BGM01.MML"), Text(kVoices, kField));
  gamefolder::WriteFile(gamefolder::Join(bgm, "BGM02.MML"), Text(kVoices, kBattle));
  gamefolder::WriteFile(gamefolder::Join(bgm, "BGM03.MML"), Text(kVoices, kVillage));
  gamefolder::WriteFile(gamefolder::Join(bgm, "BGM04.MML"), Text(kVoices, kShip));
  gamefolder::WriteFile(gamefolder::Join(bgm, "BGM05.MML"), Text(kVoices, kAirship));
  gamefolder::WriteFile(gamefolder::Join(bgm, "BGM06.MML"), Text(kVoices, kEnding));
  gamefolder::WriteFile(gamefolder::Join(bgm, "BGM07.MML"), Text(kVoices, kCave));
  gamefolder::WriteFile(gamefolder::Join(bgm, "BGM36.MML"), Text(kVoices, kInn));
}

}  // namespace demo

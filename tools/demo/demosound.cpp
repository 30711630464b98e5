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
    "NOISE:1,0,6,10,1\r\n";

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
  gamefolder::WriteFile(gamefolder::Join(bgm, "BGM36.MML"), Text(kVoices, kInn));
}

}  // namespace demo

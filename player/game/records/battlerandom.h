// The battle's random draws. They come from the game's one generator; a test
// may put a script of raw values (0..32767) in its place, so that a fight can
// be played draw by draw. The script is told the range of every draw, so it
// can tell a draw among four from one among five.
#pragma once

#include <functional>

namespace vn {

// The next raw value 0..32767 in place of the generator's, for a draw of
// Random(n).
using RawRandomSource = std::function<int(int n)>;

// Installs `source`; an empty one gives the game's generator back.
void SetBattleRandomSource(RawRandomSource source);

// Random(n) and Vary(a) of the game, drawn from the installed source.
int BattleRandom(int n);
int BattleVary(int a);

}  // namespace vn

#include "player/game/records/battlerandom.h"

#include <cstdint>
#include <utility>

#include "player/common/helpers.h"

namespace vn {

namespace {

RawRandomSource& Source() {
  static RawRandomSource source;
  return source;
}

}  // namespace

void SetBattleRandomSource(RawRandomSource source) { Source() = std::move(source); }

int BattleRandom(int n) {
  if (!Source()) return Random(n);
  const std::int64_t r = Source()(n) & 0x7FFF;
  return static_cast<int>(r * n / 32768);
}

int BattleVary(int a) {
  if (!Source()) return Vary(a);
  // The same rule as Vary: two draws above 0, one at or below.
  if (a <= 0) return BattleRandom(4) == 0 ? 1 : 0;
  const int d = BattleRandom(2);
  const int e = BattleRandom(a / 4);
  return d == 0 ? a + e : a - e;
}

}  // namespace vn

// Timing one frame's work as the running player meets it: between two
// frames the wait and other programs leave the CPU's caches cold.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace benchsupport {

// Times `work` alone each iteration, then runs `after` untimed. Argument 1
// evicts the near caches before each (4 MB written), argument 2 all of them
// (64 MB); 0 leaves them warm.
template <typename Work, typename After>
void TimeWithCachesEvicted(benchmark::State& state, Work work, After after) {
  std::vector<std::uint8_t> evict(state.range(0) == 2 ? 64 << 20 : 4 << 20);
  for (auto _ : state) {
    if (state.range(0) >= 1) {
      for (std::size_t i = 0; i < evict.size(); i += 64) evict[i] = static_cast<std::uint8_t>(evict[i] + 1);
      benchmark::ClobberMemory();
    }
    const auto start = std::chrono::steady_clock::now();
    work();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    after();
  }
}

}  // namespace benchsupport

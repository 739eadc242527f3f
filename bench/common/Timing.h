// Best-of-several timing for benchmarks.
#pragma once

#include <functional>

namespace sorrel::bench {

// Seconds since an arbitrary fixed point, from a monotonic clock.
double secondsNow();

// Runs prepare (untimed) and then work (timed) `runs` times; the fastest time in seconds.
double bestOf(int runs, const std::function<void()>& work,
              const std::function<void()>& prepare = {});

} // namespace sorrel::bench

// Monotonic timing and best-of-runs.
#include "common/Timing.h"

#include <chrono>
#include <limits>

namespace sorrel::bench {

// Times work with a steady clock, which clock adjustments do not disturb, and keeps the shortest
// run.
double secondsNow()
{
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

double bestOf(int runs, const std::function<void()>& work, const std::function<void()>& prepare)
{
    // The first run always beats infinity; with runs at zero or less, infinity is returned.
    double best = std::numeric_limits<double>::infinity();
    for (int run = 0; run < runs; ++run) {
        if (prepare)
            prepare();
        const double start = secondsNow();
        work();
        const double elapsed = secondsNow() - start;
        if (elapsed < best)
            best = elapsed;
    }
    return best;
}

} // namespace sorrel::bench

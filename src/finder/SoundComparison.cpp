// The bit-error rate of two fingerprints over a small search of offsets.
#include "finder/SoundComparison.h"

#include <algorithm>
#include <bit>

namespace sorrel {

namespace {

// About one second either way: more than any encoder's priming delay.
constexpr ptrdiff_t maximumOffset = 8;

} // namespace

std::optional<double> soundSimilarity(const std::vector<uint32_t>& a,
                                      const std::vector<uint32_t>& b)
{
    std::optional<double> best;
    const auto sizeA = static_cast<ptrdiff_t>(a.size());
    const auto sizeB = static_cast<ptrdiff_t>(b.size());
    for (ptrdiff_t offset = -maximumOffset; offset <= maximumOffset; ++offset) {
        // a[i] is compared with b[i + offset].
        const ptrdiff_t first = std::max<ptrdiff_t>(0, -offset);
        const ptrdiff_t last = std::min(sizeA, sizeB - offset);
        if (last - first < static_cast<ptrdiff_t>(minimumSoundOverlap))
            continue;
        size_t differing = 0;
        for (ptrdiff_t i = first; i < last; ++i)
            differing += static_cast<size_t>(
                std::popcount(a[static_cast<size_t>(i)] ^ b[static_cast<size_t>(i + offset)]));
        const double bits = static_cast<double>(last - first) * 32.0;
        const double similarity = 1.0 - static_cast<double>(differing) / bits;
        if (!best || similarity > *best)
            best = similarity;
    }
    return best;
}

} // namespace sorrel

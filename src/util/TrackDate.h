// An instant in the player's own clock: whole seconds after 2001-01-01 00:00:00 UTC.
#pragma once

#include <cstdint>
#include <limits>
// After the others: moc cannot read <compare> before the library's configuration is included.
#include <compare>

namespace sorrel {

// An instant as whole seconds after 2001-01-01 00:00:00 UTC, the player's own epoch.
struct TrackDate {
    static constexpr int64_t unixEpochOffset = 978307200;
    int64_t secondsSince2001 = 0;

    // Saturates at the end of the range: a damaged date must not wrap round to the past.
    int64_t toUnixSeconds() const
    {
        constexpr int64_t latest = std::numeric_limits<int64_t>::max();
        return secondsSince2001 > latest - unixEpochOffset ? latest
                                                           : secondsSince2001 + unixEpochOffset;
    }
    auto operator<=>(const TrackDate&) const = default;
};

} // namespace sorrel

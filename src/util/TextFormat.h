// Texts for durations, dates and sizes, fresh unique identifiers, and free file names.
#pragma once

#include "util/TrackDate.h"

#include <cstdint>
#include <optional>
#include <string>

namespace sorrel {

// "m:ss" or "h:mm:ss" of a count of milliseconds, remainders dropped.
std::string stringOfTime(int32_t milliseconds);
// The date in the locale's abbreviated-month date and short time, in the local time zone.
std::string stringWithDate(TrackDate date);
// A new UUID, upper-case, without braces: 36 characters.
std::string guid();
// "0", "512 Bytes", "1.50 KB", "1.00 MB", "2.00 GB".
std::string CapacityString(uint64_t bytes);
// "mm:ss" or "hh:mm:ss", rounded to the nearest second.
std::string stringWithSeconds(double seconds);
// The path itself when nothing is there, else "name (n).ext" with the first free n.
std::optional<std::string> incramentFilePathIfExists(const std::optional<std::string>& path);

} // namespace sorrel

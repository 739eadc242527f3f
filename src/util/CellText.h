// The texts the review window shows for sizes, ratings, play counts and days, in the default
// locale (the system's, unless the application chose another).
#pragma once

#include "util/TrackDate.h"

#include <cstdint>
#include <optional>
#include <string>

namespace sorrel {

class CellText {
public:
    // "512 bytes", "14 KB", "7.4 MB", "612 MB", "1.2 GB": one decimal below 100 of a unit,
    // none from there on, in the locale's digits.
    // Every size that the window and the companion write goes through here.
    static std::string size(uint64_t bytes);
    // "15,158": a count with the locale's thousands separators.
    static std::string count(uint64_t number);
    // "1 track", "15,158 tracks".
    static std::string counted(uint64_t number, const char* one, const char* many);
    // A rating of 0 to 100 (20 a star) as five stars, the earned ones filled: "★★★☆☆".
    static std::string stars(int32_t rating);
    // The count, or "–" when the player keeps none.
    static std::string playCount(std::optional<int32_t> count);
    // "27 Aug 2015", in the local time zone and the locale's month names.
    static std::string day(TrackDate date);
};

} // namespace sorrel

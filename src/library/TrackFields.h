// The fields of a track as both reports show them: dates in ISO 8601 UTC, sizes as byte counts.
#pragma once

#include "library/TrackRecord.h"

#include <cstdint>
#include <optional>
#include <string>

namespace sorrel {

class TrackFields {
public:
    // "2010-06-15T08:30:00Z".
    static std::string isoDate(TrackDate date);
    // The "added" date in ISO form; absent when the record has none.
    static std::optional<std::string> added(const TrackRecord& record);
    // The "size" text as a number of bytes; absent when missing, empty or not a number.
    static std::optional<int64_t> sizeBytes(const TrackRecord& record);
    // A text field, absent when the record does not have it.
    static std::optional<std::string> text(const TrackRecord& record, TrackKey key);
};

} // namespace sorrel

// The track table as CSV: the exported fields of a track, the same as the companion's JSON.
#pragma once

#include "library/TrackRecord.h"

#include <string>
#include <string_view>
#include <vector>

namespace sorrel {

class TrackListCsv {
public:
    // A header line, then one line per record in the order given; lines end in CRLF, as
    // RFC 4180 has it. A missing record gives a line of empty fields.
    static std::string document(const std::vector<TrackRecordPtr>& rows);
    // Where a row stands in the review: its group's number (from 1; 0 for none), whether it
    // is the copy kept, whether it is lost.
    struct ReviewPlace {
        int group = 0;
        bool kept = false;
        bool lost = false;
    };
    // The same, with the columns "group", "kept" and "lost" after the exported fields; one
    // place per row.
    static std::string document(const std::vector<TrackRecordPtr>& rows,
                                const std::vector<ReviewPlace>& places);
    // "Alice's nano 2026-12-18.csv": the player's name, made safe for a file name, and the day.
    static std::string fileName(const std::string& playerName, const std::string& isoDate);
    // The field quoted when it holds a comma, a quote or a line break.
    static std::string field(std::string_view text);
};

} // namespace sorrel

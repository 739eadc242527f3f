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
    // The field quoted when it holds a comma, a quote or a line break.
    static std::string field(std::string_view text);
};

} // namespace sorrel

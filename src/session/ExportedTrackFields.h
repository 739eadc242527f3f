// The fields of a track that the exports write, in their order: the companion's JSON report
// and the window's CSV list both take them from here.
#pragma once

#include "library/TrackRecord.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace sorrel {

// Absent (null in JSON, an empty CSV field), a text of the record or a made one, a number or a
// flag.
using ExportedValue = std::variant<std::monostate, std::string_view, std::string, int64_t, bool>;

struct ExportedField {
    const char* name;
    ExportedValue (*read)(const TrackRecord& record);
};

// pid, title, artist, album, ext, playCount, added (ISO 8601 UTC), location, size (bytes),
// checked, format ("MP3", "AAC", ...), bitRate (kbit/s), sampleRate (Hz); the last three are
// absent for a track without an avformat_info row.
std::span<const ExportedField> exportedTrackFields();

} // namespace sorrel

// The exported fields, read from the record as the reports show them.
#include "session/ExportedTrackFields.h"

#include "library/TrackFields.h"

#include <array>
#include <optional>

namespace sorrel {

namespace {

template <TrackKey key> ExportedValue text(const TrackRecord& record)
{
    if (const auto value = record.text(key))
        return *value;
    return {};
}

ExportedValue playCount(const TrackRecord& record)
{
    if (const auto plays = record.int32(TrackKey::playCount))
        return static_cast<int64_t>(*plays);
    return {};
}

ExportedValue added(const TrackRecord& record)
{
    if (auto date = TrackFields::added(record))
        return std::move(*date);
    return {};
}

ExportedValue size(const TrackRecord& record)
{
    if (const auto bytes = TrackFields::sizeBytes(record))
        return *bytes;
    return {};
}

ExportedValue checked(const TrackRecord& record)
{
    return record.isChecked();
}

constexpr std::array<ExportedField, 10> fields{{
    {"pid", &text<TrackKey::pid>},
    {"title", &text<TrackKey::title>},
    {"artist", &text<TrackKey::artist>},
    {"album", &text<TrackKey::album>},
    {"ext", &text<TrackKey::ext>},
    {"playCount", &playCount},
    {"added", &added},
    {"location", &text<TrackKey::location>},
    {"size", &size},
    {"checked", &checked},
}};

} // namespace

std::span<const ExportedField> exportedTrackFields()
{
    return fields;
}

} // namespace sorrel

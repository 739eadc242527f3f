// The exported fields, read from the record as the reports show them.
#include "session/ExportedTrackFields.h"

#include "library/AudioFormat.h"
#include "library/TrackFields.h"

#include <array>
#include <optional>
#include <string>

namespace sorrel {

namespace {

// The value is a view into the record's text, not a copy, so it must not be kept longer than that
// text. A missing field gives the empty variant, which differs from an empty text.
template <TrackKey key> ExportedValue text(const TrackRecord& record)
{
    if (const auto value = record.text(key))
        return *value;
    return {};
}

// A missing count stays absent instead of turning into 0; the cast selects the variant's int64_t
// alternative.
ExportedValue playCount(const TrackRecord& record)
{
    if (const auto plays = record.int32(TrackKey::playCount))
        return static_cast<int64_t>(*plays);
    return {};
}

// The date is moved into the result because the optional that holds it ends with this function.
ExportedValue added(const TrackRecord& record)
{
    if (auto date = TrackFields::added(record))
        return std::move(*date);
    return {};
}

// An unknown size is exported as absent, so that it cannot be mistaken for a file of 0 bytes.
ExportedValue size(const TrackRecord& record)
{
    if (const auto bytes = TrackFields::sizeBytes(record))
        return *bytes;
    return {};
}

ExportedValue format(const TrackRecord& record)
{
    if (!record.has(TrackKey::audioFormat))
        return {};
    // A code with no known name is given as its number's text, so that nothing is hidden.
    if (const std::string_view name = AudioFormat::nameOf(record); !name.empty())
        return name;
    // Reading the number without a test relies on the has() check at the top.
    return std::to_string(*record.int32(TrackKey::audioFormat));
}

// The presence of audioFormat decides for both numbers: without it they are absent, and with it a
// missing bit rate is exported as 0.
template <TrackKey key> ExportedValue formatNumber(const TrackRecord& record)
{
    if (!record.has(TrackKey::audioFormat))
        return {};
    return static_cast<int64_t>(record.int32(key).value_or(0));
}

// The one reader here that never gives an absent value.
ExportedValue checked(const TrackRecord& record)
{
    return record.isChecked();
}

// The order of the entries is the order of the export. The size is written out, so a new field
// needs it raised too; a size larger than the list would leave entries with a null name and
// reader.
constexpr std::array<ExportedField, 13> fields{{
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
    {"format", &format},
    {"bitRate", &formatNumber<TrackKey::bitRate>},
    {"sampleRate", &formatNumber<TrackKey::sampleRate>},
}};

} // namespace

// The span points at a constant with static storage, so callers may keep it.
std::span<const ExportedField> exportedTrackFields()
{
    return fields;
}

} // namespace sorrel

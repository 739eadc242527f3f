// Conversions of record values for the reports.
#include "library/TrackFields.h"

#include <charconv>
#include <ctime>

namespace sorrel {

std::string TrackFields::isoDate(TrackDate date)
{
    const auto seconds = static_cast<std::time_t>(date.toUnixSeconds());
    std::tm parts{};
    if (!gmtime_r(&seconds, &parts))
        return {};
    char text[32];
    const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return std::string(text, length);
}

std::optional<std::string> TrackFields::added(const TrackRecord& record)
{
    const auto date = record.date(TrackKey::added);
    if (!date)
        return std::nullopt;
    // A date past the calendar's years has no text; it is shown as no date rather than "".
    std::string text = isoDate(*date);
    if (text.empty())
        return std::nullopt;
    return text;
}

std::optional<int64_t> TrackFields::sizeBytes(const TrackRecord& record)
{
    const auto size = record.text(TrackKey::size);
    if (!size || size->empty())
        return std::nullopt;
    const char* begin = size->data();
    const char* end = begin + size->size();
    int64_t bytes = 0;
    if (const auto read = std::from_chars(begin, end, bytes);
        read.ec == std::errc() && read.ptr == end)
        return bytes;
    // Some databases keep numbers as REAL; their text reads "4200000.0".
    double real = 0;
    if (const auto read = std::from_chars(begin, end, real);
        read.ec == std::errc() && read.ptr == end && real >= 0 && real < 9.0e18 &&
        real == static_cast<double>(static_cast<int64_t>(real)))
        return static_cast<int64_t>(real);
    return std::nullopt;
}

std::optional<std::string> TrackFields::text(const TrackRecord& record, TrackKey key)
{
    const auto value = record.text(key);
    if (!value)
        return std::nullopt;
    return std::string(*value);
}

} // namespace sorrel

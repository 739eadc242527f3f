// Texts for durations, dates and sizes, fresh identifiers and free file names.
#include "util/TextFormat.h"

#include "util/MediumDate.h"

#include <QDateTime>
#include <QLocale>
#include <QUuid>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

namespace sorrel {

namespace {

struct Clock {
    int64_t hours;
    int64_t minutes;
    int64_t seconds;
};

Clock split(int64_t wholeSeconds)
{
    return {wholeSeconds / 3600, wholeSeconds % 3600 / 60, wholeSeconds % 60};
}

// Durations are never negative on a device; should one be, it reads as a signed length
// ("-0:05") rather than as a mix of negative fields.
std::string clockText(int64_t wholeSeconds, const char* withoutHours, const char* withHours)
{
    const bool negative = wholeSeconds < 0;
    const Clock clock = split(negative ? -wholeSeconds : wholeSeconds);
    char text[48];
    if (clock.hours == 0) {
        std::snprintf(text, sizeof text, withoutHours, static_cast<long long>(clock.minutes),
                      static_cast<long long>(clock.seconds));
    } else {
        std::snprintf(text, sizeof text, withHours, static_cast<long long>(clock.hours),
                      static_cast<long long>(clock.minutes), static_cast<long long>(clock.seconds));
    }
    std::string result(negative ? "-" : "");
    result += text;
    return result;
}

// Two decimals with a full stop whatever the C locale says: sizes read the same everywhere.
std::string twoDecimals(double value)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    return std::string(text, result.ptr);
}

} // namespace

std::string stringOfTime(int32_t milliseconds)
{
    return clockText(int64_t{milliseconds} / 1000, "%lld:%02lld", "%lld:%02lld:%02lld");
}

std::string stringWithSeconds(double seconds)
{
    // Halves round up; values beyond a signed 32-bit count, and NaN, are held at its limits.
    const double rounded = seconds + 0.5;
    int64_t whole = 0;
    if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        whole = std::numeric_limits<int32_t>::max();
    else if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        whole = std::numeric_limits<int32_t>::min();
    else if (!std::isnan(rounded))
        whole = static_cast<int32_t>(rounded);
    return clockText(whole, "%02lld:%02lld", "%02lld:%02lld:%02lld");
}

std::string stringWithDate(TrackDate date)
{
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(date.toUnixSeconds());
    return mediumDateTimeText(moment, QLocale::system()).toStdString();
}

std::string guid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString();
}

std::string CapacityString(uint64_t bytes)
{
    constexpr uint64_t kilo = 1024;
    constexpr uint64_t mega = kilo * 1024;
    constexpr uint64_t giga = mega * 1024;
    const auto value = static_cast<double>(bytes);
    if (bytes == 0)
        return "0";
    if (bytes < kilo)
        return std::to_string(bytes) + " Bytes";
    if (bytes < mega)
        return twoDecimals(value / kilo) + " KB";
    if (bytes < giga)
        return twoDecimals(value / mega) + " MB";
    return twoDecimals(value / giga) + " GB";
}

std::optional<std::string> incramentFilePathIfExists(const std::optional<std::string>& path)
{
    namespace fs = std::filesystem;
    if (!path)
        return std::nullopt;
    // A dangling link is something at the path too: writing there would follow it.
    const auto occupied = [](const std::string& candidate) {
        std::error_code error;
        return fs::symlink_status(candidate, error).type() != fs::file_type::not_found && !error;
    };
    if (!occupied(*path))
        return path;

    std::string stem = *path;
    while (stem.size() > 1 && stem.back() == '/')
        stem.pop_back();
    std::string extension;
    const size_t slash = stem.rfind('/');
    const size_t dot = stem.rfind('.');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // "song.mp3" has the extension "mp3"; ".hidden" and "song." have none.
    if (dot != std::string::npos && dot > nameStart && dot + 1 < stem.size()) {
        extension = stem.substr(dot);
        stem.erase(dot);
    }
    for (uint64_t n = 1;; ++n) {
        std::string candidate = stem + " (" + std::to_string(n) + ")" + extension;
        if (!occupied(candidate))
            return candidate;
    }
}

} // namespace sorrel

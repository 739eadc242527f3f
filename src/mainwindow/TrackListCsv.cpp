// The track table as CSV: the fields of the companion's JSON report, then the mark.
#include "mainwindow/TrackListCsv.h"

#include "library/TrackFields.h"

#include <optional>

namespace sorrel {

namespace {

// The order has to match the fields array in document(), which pairs values with names by position
// only. The number of names also sets the length of the line for a null record.
constexpr const char* columns[] = {"pid",       "title", "artist",   "album", "ext",
                                   "playCount", "added", "location", "size",  "checked"};

// An absent text and an empty one both give an empty field.
std::string optionalText(const std::optional<std::string>& text)
{
    return text ? TrackListCsv::field(*text) : std::string();
}

} // namespace

// Quotes only a text that holds a comma, a quote or a line break, and doubles the quotes inside:
// say "hi" becomes "say ""hi""". Other bytes, UTF-8 included, pass unchanged.
std::string TrackListCsv::field(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string TrackListCsv::document(const std::vector<TrackRecordPtr>& rows)
{
    std::string csv;
    for (const char* name : columns) {
        // An empty csv marks the first name here. The rows below need a flag of their own, since
        // the header is already in csv and a first value may be empty.
        if (!csv.empty())
            csv += ',';
        csv += name;
    }
    csv += "\r\n";
    for (const TrackRecordPtr& record : rows) {
        if (!record) {
            // A null record keeps its line: ten columns give nine commas.
            csv += std::string(std::size(columns) - 1, ',') + "\r\n";
            continue;
        }
        const auto plays = record->int32(TrackKey::playCount);
        const auto size = TrackFields::sizeBytes(*record);
        // Numbers and the mark need no quoting, so they bypass field(). An unknown count or size
        // stays empty, which keeps it apart from 0.
        const std::string fields[] = {
            optionalText(TrackFields::text(*record, TrackKey::pid)),
            optionalText(TrackFields::text(*record, TrackKey::title)),
            optionalText(TrackFields::text(*record, TrackKey::artist)),
            optionalText(TrackFields::text(*record, TrackKey::album)),
            optionalText(TrackFields::text(*record, TrackKey::ext)),
            plays ? std::to_string(*plays) : std::string(),
            optionalText(TrackFields::added(*record)),
            optionalText(TrackFields::text(*record, TrackKey::location)),
            size ? std::to_string(*size) : std::string(),
            record->isChecked() ? "true" : "false",
        };
        bool first = true;
        for (const std::string& value : fields) {
            if (!first)
                csv += ',';
            first = false;
            csv += value;
        }
        csv += "\r\n";
    }
    return csv;
}

} // namespace sorrel

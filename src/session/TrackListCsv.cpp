// The track table as CSV: the exported fields of a track, the same as the companion's JSON.
#include "session/TrackListCsv.h"

#include "session/ExportedTrackFields.h"

#include <variant>

namespace sorrel {

namespace {

std::string csvText(const ExportedValue& value)
{
    struct Text {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(std::string_view text) const { return TrackListCsv::field(text); }
        std::string operator()(const std::string& text) const { return TrackListCsv::field(text); }
        std::string operator()(int64_t number) const { return std::to_string(number); }
        std::string operator()(bool flag) const { return flag ? "true" : "false"; }
    };
    return std::visit(Text{}, value);
}

} // namespace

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
    const auto fields = exportedTrackFields();
    std::string csv;
    for (const ExportedField& column : fields) {
        if (!csv.empty())
            csv += ',';
        csv += column.name;
    }
    csv += "\r\n";
    for (const TrackRecordPtr& record : rows) {
        if (!record) {
            csv += std::string(fields.size() - 1, ',') + "\r\n";
            continue;
        }
        bool first = true;
        for (const ExportedField& column : fields) {
            if (!first)
                csv += ',';
            first = false;
            csv += csvText(column.read(*record));
        }
        csv += "\r\n";
    }
    return csv;
}

} // namespace sorrel

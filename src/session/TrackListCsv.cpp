// The track table as CSV: the exported fields of a track, the same as the companion's JSON.
#include "session/TrackListCsv.h"

#include "session/ExportedTrackFields.h"

#include <variant>

namespace sorrel {

namespace {

// Builds the CSV text of the track table and a name for its file. document() writes the header and
// then a line per record, passing each value through csvText(), which sends strings on to field()
// for quoting and writes numbers and booleans bare. An absent value and an empty string both end
// as an empty cell.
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
        // A quote inside a quoted field is doubled: 7" mix becomes "7"" mix".
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string TrackListCsv::document(const std::vector<TrackRecordPtr>& rows)
{
    return document(rows, {});
}

std::string TrackListCsv::fileName(const std::string& playerName, const std::string& isoDate)
{
    std::string name;
    // Without the cast, bytes of UTF-8 letters would be negative where char is signed, and each
    // would turn into a dash.
    for (const char c : playerName)
        name += (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) ? '-' : c;
    // A name of dots alone, or none, would name no file of its own.
    if (name.find_first_not_of(". ") == std::string::npos)
        name = "tracks";
    return name + " " + isoDate + ".csv";
}

std::string TrackListCsv::document(const std::vector<TrackRecordPtr>& rows,
                                   const std::vector<ReviewPlace>& places)
{
    const bool placed = !places.empty();
    const auto fields = exportedTrackFields();
    std::string csv;
    for (const ExportedField& column : fields) {
        if (!csv.empty())
            csv += ',';
        csv += column.name;
    }
    if (placed)
        csv += ",group,kept,lost";
    csv += "\r\n";
    for (size_t row = 0; row < rows.size(); ++row) {
        const TrackRecordPtr& record = rows[row];
        std::string place;
        if (placed) {
            // A row beyond the end of places gets the default place, so its line still has all
            // three columns.
            const ReviewPlace at = row < places.size() ? places[row] : ReviewPlace{};
            // The text starts with its own comma: group 3, kept, gives ",3,true,false", and a row
            // of no group gives ",,false,false".
            place = "," + (at.group > 0 ? std::to_string(at.group) : std::string()) + "," +
                    (at.kept ? "true" : "false") + "," + (at.lost ? "true" : "false");
        }
        if (!record) {
            // Commas stand between fields, so five fields take four; the field list must not be
            // empty, as the subtraction is unsigned.
            csv += std::string(fields.size() - 1, ',') + place + "\r\n";
            continue;
        }
        // A flag is needed here, as csv already holds the header and cannot tell where a line
        // starts.
        bool first = true;
        for (const ExportedField& column : fields) {
            if (!first)
                csv += ',';
            first = false;
            csv += csvText(column.read(*record));
        }
        csv += place + "\r\n";
    }
    return csv;
}

} // namespace sorrel

// Text layout of the companion's results.
#include "cli/TextReport.h"

#include "cli/DeviceScan.h"
#include "cli/TextTable.h"
#include "cli/TrackFields.h"
#include "util/TextFormat.h"

#include <optional>

namespace sorrel {

namespace {

constexpr const char* none = "-";

std::string orNone(const std::optional<std::string>& text)
{
    return text ? *text : none;
}

std::string orNone(std::optional<std::string_view> text)
{
    return text ? std::string(*text) : none;
}

// The columns that describe a track, after an optional leading mark column.
std::vector<TextTable::Column> trackColumns(bool withMark)
{
    std::vector<TextTable::Column> columns;
    if (withMark)
        columns.push_back({"MARK"});
    const std::vector<TextTable::Column> fields{
        {"TITLE"},
        {"ARTIST"},
        {"ALBUM"},
        {"EXT"},
        {"PLAYS", TextTable::Align::Right},
        {"ADDED"},
        {"SIZE", TextTable::Align::Right},
        {"LOCATION"},
    };
    columns.insert(columns.end(), fields.begin(), fields.end());
    return columns;
}

std::vector<std::string> trackCells(const TrackRecord& record, bool withMark)
{
    std::vector<std::string> cells;
    if (withMark)
        cells.emplace_back(record.isChecked() ? "delete" : "keep");
    cells.push_back(orNone(record.text(TrackKey::title)));
    cells.push_back(orNone(record.text(TrackKey::artist)));
    cells.push_back(orNone(record.text(TrackKey::album)));
    cells.push_back(orNone(record.text(TrackKey::ext)));
    const auto plays = record.int32(TrackKey::playCount);
    cells.push_back(plays ? std::to_string(*plays) : none);
    cells.push_back(orNone(TrackFields::added(record)));
    const auto size = TrackFields::sizeBytes(record);
    cells.push_back(size && *size >= 0 ? CapacityString(static_cast<uint64_t>(*size)) : none);
    cells.push_back(orNone(record.text(TrackKey::location)));
    return cells;
}

// "title", "title and artist", "title, artist and album", then how the names and lengths
// are compared when that is not exactly and not at all.
std::string criteriaText(const MatchCriteria& criteria)
{
    std::vector<std::string> parts{"title"};
    if (criteria.useArtist)
        parts.emplace_back("artist");
    if (criteria.useAlbum)
        parts.emplace_back("album");
    if (criteria.useExtension)
        parts.emplace_back("file extension");
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            text += i + 1 == parts.size() ? " and " : ", ";
        text += parts[i];
    }
    if (criteria.looseMatch)
        text += ", ignoring case, spacing and punctuation";
    if (criteria.useLength)
        text += ", with the same length (within 2 s)";
    return text;
}

} // namespace

std::string TextReport::heading(const DeviceScan& scan)
{
    std::string text = "Player: ";
    text += TextTable::printable(scan.deviceName().value_or("(no name)"));
    text += " at " + scan.mountPath() + "\n";
    text += "Matching on " + criteriaText(scan.criteria()) + "; " +
            std::to_string(scan.loadedTracks()) + " tracks loaded.\n";
    return text;
}

std::string TextReport::groups(const DeviceScan& scan)
{
    TextTable table(trackColumns(true));
    for (const DeviceScan::ListedGroup& group : scan.groups()) {
        if (!table.empty())
            table.addSeparator();
        for (const TrackRecordPtr& record : group.tracks)
            table.addRow(trackCells(*record, true));
    }
    return table.empty() ? std::string() : table.render();
}

std::string TextReport::counts(const DeviceScan& scan)
{
    const FinderResults& results = scan.results();
    return std::to_string(results.duplicates.size()) + " duplicates, " +
           std::to_string(results.lostSongs.size()) + " losts found.\n";
}

std::string TextReport::tracks(const std::vector<TrackRecordPtr>& records)
{
    TextTable table(trackColumns(false));
    for (const TrackRecordPtr& record : records)
        table.addRow(trackCells(*record, false));
    return table.render();
}

std::string TextReport::bytes(uint64_t count)
{
    return CapacityString(count) + " (" + std::to_string(count) + " bytes)";
}

} // namespace sorrel

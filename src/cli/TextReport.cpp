// Text layout of the companion's results.
#include "cli/TextReport.h"

#include "cli/DeviceScan.h"
#include "cli/TextTable.h"
#include "library/TrackFields.h"
#include "util/CellText.h"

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

// The mark of a listed track: a lost track is marked lost (and always deleted).
std::string markOf(const TrackRecord& record, const DeviceScan& scan)
{
    if (scan.isLost(record))
        return "lost";
    return record.isChecked() ? "delete" : "keep";
}

std::vector<std::string> trackCells(const TrackRecord& record, const std::string* mark)
{
    std::vector<std::string> cells;
    if (mark)
        cells.push_back(*mark);
    cells.push_back(orNone(record.text(TrackKey::title)));
    cells.push_back(orNone(record.text(TrackKey::artist)));
    cells.push_back(orNone(record.text(TrackKey::album)));
    cells.push_back(orNone(record.text(TrackKey::ext)));
    const auto plays = record.int32(TrackKey::playCount);
    cells.push_back(plays ? std::to_string(*plays) : none);
    cells.push_back(orNone(TrackFields::added(record)));
    const auto size = TrackFields::sizeBytes(record);
    cells.push_back(size && *size >= 0 ? CellText::size(static_cast<uint64_t>(*size)) : none);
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
    if (criteria.soundOnly)
        text = "the sound alone, copies of about the same length";
    else if (criteria.useSound)
        text += ", sounding the same";
    // The default rule goes unsaid, as before the rules could be chosen.
    if (criteria.keepBy == KeeperRule::BestQuality)
        text += ", keeping the best sounding copy";
    else if (criteria.keepBy == KeeperRule::HighestRated)
        text += ", keeping the highest rated copy";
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
        for (const TrackRecordPtr& record : group.tracks) {
            const std::string mark = markOf(*record, scan);
            table.addRow(trackCells(*record, &mark));
        }
    }
    return table.empty() ? std::string() : table.render();
}

std::string TextReport::lostTracks(const DeviceScan& scan)
{
    const std::vector<TrackRecordPtr> lost = scan.lostTracks();
    if (lost.empty())
        return {};
    TextTable table(trackColumns(true));
    for (const TrackRecordPtr& record : lost) {
        const std::string mark = markOf(*record, scan);
        table.addRow(trackCells(*record, &mark));
    }
    return "Lost tracks, whose files are gone:\n" + table.render();
}

std::string TextReport::unreadSound(const DeviceScan& scan)
{
    std::string text;
    if (scan.results().soundCanceled)
        text += "The comparison of sound was cancelled: the groups are those of the names.\n";
    const auto unread = scan.session().unreadSound();
    if (unread.empty())
        return text;
    TextTable table({{"TITLE"}, {"LOCATION"}, {"WHY"}});
    for (const auto& entry : unread)
        table.addRow(
            {TextTable::printable(std::string(entry.track->text(TrackKey::title).value_or(""))),
             TextTable::printable(std::string(entry.track->text(TrackKey::location).value_or(""))),
             entry.problem});
    return text + "Copies whose sound could not be compared, left in their groups:\n" +
           table.render();
}

std::string TextReport::unlistedFiles(const DeviceScan& scan)
{
    const PlayerFileCheck& files = scan.playerFiles();
    if (!files.listed)
        return "The music folder " + scan.mountPath() + "/iPod_Control/Music could not be read (" +
               files.error + "): no file was checked.\n";
    std::string text;
    if (!files.unlisted.empty()) {
        TextTable table({{"SIZE", TextTable::Align::Right}, {"PATH"}});
        for (const UnlistedFile& file : files.unlisted)
            table.addRow({CellText::size(file.size), file.path});
        text += "Unlisted files, which no track names:\n" + table.render();
    }
    text += unlistedSummary(files.unlisted.size(), files.unlistedBytes()) + ".\n";
    return text;
}

std::string TextReport::leftAlone(const std::vector<LeftAloneEntry>& entries)
{
    if (entries.empty())
        return {};
    TextTable table({{"PATH"}, {"WHY"}});
    for (const LeftAloneEntry& entry : entries)
        table.addRow({entry.path, entry.detail});
    return "Left alone:\n" + table.render();
}

std::string TextReport::keptFiles(const std::vector<KeptFile>& files)
{
    TextTable table({{"PATH"}, {"WHY"}});
    for (const KeptFile& file : files) {
        std::string why = describeKeptReason(file.reason);
        if (!file.detail.empty())
            why += ": " + file.detail;
        table.addRow({file.location, why});
    }
    return table.render();
}

std::string TextReport::files(const std::vector<std::pair<std::string, uint64_t>>& files)
{
    TextTable table({{"SIZE", TextTable::Align::Right}, {"PATH"}});
    for (const auto& [path, size] : files)
        table.addRow({CellText::size(size), path});
    return table.render();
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
        table.addRow(trackCells(*record, nullptr));
    return table.render();
}

std::string TextReport::bytes(uint64_t count)
{
    return CellText::size(count) + " (" + CellText::counted(count, "byte", "bytes") + ")";
}

std::string TextReport::desktopCopy(const DesktopCopyCount& count, bool deleted)
{
    if (!count.found)
        return "No computer's copy of this library (iTunesCDB or iTunesDB) is on the player.\n";
    if (!count.readable)
        return DesktopCopyLine::aboutChecked(count) + "\n";
    std::string line = "Desktop copy of the library: " + std::to_string(count.tracks) +
                       (count.tracks == 1 ? " track." : " tracks.");
    const std::string more =
        deleted ? DesktopCopyLine::aboutDeleted(count) : DesktopCopyLine::aboutChecked(count);
    return line + (more.empty() ? "" : " " + more) + "\n";
}

} // namespace sorrel

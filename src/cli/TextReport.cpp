// Text layout of the companion's results.
#include "cli/TextReport.h"

#include "cli/DeviceScan.h"
#include "cli/TextTable.h"
#include "library/TrackFields.h"
#include "util/CellText.h"
#include "util/Translate.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace sorrel {

namespace {

// Turns a scan, or the results of a clean, into translated text and returns it as strings; nothing
// is printed here. The reports on tracks share trackColumns() for the headings and trackCells()
// for the rows, so these two have to agree on number and order of columns. Texts are built by
// translating a pattern first and then filling in its numbered places, which lets a translation
// move them. No state is kept between calls, so the reports can be asked for in any order.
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
        columns.push_back({translate("TextReport", "MARK")});
    const std::vector<TextTable::Column> fields{
        {translate("TextReport", "TITLE")},
        {translate("TextReport", "ARTIST")},
        {translate("TextReport", "ALBUM")},
        {translate("TextReport", "EXT")},
        {translate("TextReport", "PLAYS"), TextTable::Align::Right},
        {translate("TextReport", "ADDED")},
        {translate("TextReport", "SIZE"), TextTable::Align::Right},
        {translate("TextReport", "LOCATION")},
    };
    columns.insert(columns.end(), fields.begin(), fields.end());
    return columns;
}

// The mark of a listed track: a lost track is marked lost (and always deleted).
std::string markOf(const TrackRecord& record, const DeviceScan& scan)
{
    // Asked first, so that a lost track shows as lost whatever its check mark says.
    if (scan.isLost(record))
        return translate("TextReport", "lost");
    return record.isChecked() ? translate("TextReport", "delete") : translate("TextReport", "keep");
}

// A null mark leaves the first cell out and goes with trackColumns(false); a mark goes with
// trackColumns(true). Mixing the two would shift each cell under the wrong heading.
std::vector<std::string> trackCells(const TrackRecord& record, const std::string* mark)
{
    std::vector<std::string> cells;
    if (mark)
        cells.push_back(*mark);
    cells.push_back(orNone(record.text(TrackKey::title)));
    cells.push_back(orNone(record.text(TrackKey::artist)));
    cells.push_back(orNone(record.text(TrackKey::album)));
    cells.push_back(orNone(record.text(TrackKey::ext)));
    // A stored count of 0 prints as 0; the dash is for a track that has no count.
    const auto plays = record.int32(TrackKey::playCount);
    cells.push_back(plays ? std::to_string(*plays) : none);
    cells.push_back(orNone(TrackFields::added(record)));
    const auto size = TrackFields::sizeBytes(record);
    // A negative size has to be caught before the cast, which would turn it into an enormous
    // unsigned number.
    cells.push_back(size && *size >= 0 ? CellText::size(static_cast<uint64_t>(*size)) : none);
    cells.push_back(orNone(record.text(TrackKey::location)));
    return cells;
}

// "title", "title and artist", "title, artist and album", then how the names and lengths
// are compared when that is not exactly and not at all.
std::string criteriaText(const MatchCriteria& criteria)
{
    // The title is in the list from the start, so front() below has something to return whatever
    // the criteria are.
    std::vector<std::string> parts{translate("TextReport", "title")};
    if (criteria.useArtist)
        parts.push_back(translate("TextReport", "artist"));
    if (criteria.useAlbum)
        parts.push_back(translate("TextReport", "album"));
    if (criteria.useExtension)
        parts.push_back(translate("TextReport", "file extension"));
    std::string text = parts.front();
    // Each round wraps the text so far and one more part, and the last part gets the "and". With
    // title, artist and album, the first round gives "title, artist" and the second "title, artist
    // and album"; with two parts the only round is already the last.
    for (size_t i = 1; i < parts.size(); ++i) {
        text =
            i + 1 == parts.size()
                ? fill(translate("TextReport", "%1 and %2", "the last of a list"), {text, parts[i]})
                : fill(translate("TextReport", "%1, %2", "within a list"), {text, parts[i]});
    }
    // From here on each option wraps the whole text so far as %1, so the order of these checks is
    // the order in which the conditions are read.
    if (criteria.looseMatch)
        text = fill(translate("TextReport", "%1, ignoring case, spacing and punctuation"), {text});
    if (criteria.useLength)
        text = fill(translate("TextReport", "%1, with the same length (within 2 s)"), {text});
    // Replaces the text instead of wrapping it: names, loose matching and length built up above
    // are dropped when the sound alone decides. The keeper rule below is still added.
    if (criteria.soundOnly)
        text = translate("TextReport", "the sound alone, copies of about the same length");
    else if (criteria.useSound)
        text = fill(translate("TextReport", "%1, sounding the same"), {text});
    // The default rule goes unsaid, as before the rules could be chosen.
    if (criteria.keepBy == KeeperRule::BestQuality)
        text = fill(translate("TextReport", "%1, keeping the best sounding copy"), {text});
    else if (criteria.keepBy == KeeperRule::HighestRated)
        text = fill(translate("TextReport", "%1, keeping the highest rated copy"), {text});
    return text;
}

} // namespace

std::string TextReport::heading(const DeviceScan& scan)
{
    // The name is shown outside a table, where addRow() would have cleaned it, so it needs its own
    // call of printable() below.
    const std::string name =
        scan.deviceName() ? *scan.deviceName() : translate("TextReport", "(no name)");
    // The plural form takes an int, so a larger count is capped instead of wrapping to a negative
    // one.
    const int loaded = static_cast<int>(std::min<size_t>(scan.loadedTracks(), INT_MAX));
    return fill(translate("TextReport", "Player: %1 at %2"),
                {TextTable::printable(name), scan.mountPath()}) +
           "\n" +
           fill(translate("TextReport", "Matching on %1; %n tracks loaded.", nullptr, loaded),
                {criteriaText(scan.criteria())}) +
           "\n";
}

std::string TextReport::groups(const DeviceScan& scan)
{
    TextTable table(trackColumns(true));
    for (const DeviceScan::ListedGroup& group : scan.groups()) {
        // The table is empty only before the first group, so separators fall between groups and
        // never before the first.
        if (!table.empty())
            table.addSeparator();
        for (const TrackRecordPtr& record : group.tracks) {
            const std::string mark = markOf(*record, scan);
            table.addRow(trackCells(*record, &mark));
        }
    }
    // A table without rows would still render its heading line, so the empty text is returned
    // explicitly.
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
    return translate("TextReport", "Lost tracks, whose files are gone:") + "\n" + table.render();
}

std::string TextReport::unreadSound(const DeviceScan& scan)
{
    std::string text;
    // Independent of the table below: a cancelled comparison is reported even when no single copy
    // has a problem to list.
    if (scan.results().soundCanceled)
        text += translate("TextReport", "The comparison of sound was cancelled: the groups are "
                                        "those of the names.") +
                "\n";
    const auto unread = scan.session().unreadSound();
    if (unread.empty())
        return text;
    TextTable table({{translate("TextReport", "TITLE")},
                     {translate("TextReport", "LOCATION")},
                     {translate("TextReport", "WHY")}});
    // A missing title or location is left blank here, not shown as the dash of the track tables.
    for (const auto& entry : unread)
        table.addRow(
            {TextTable::printable(std::string(entry.track->text(TrackKey::title).value_or(""))),
             TextTable::printable(std::string(entry.track->text(TrackKey::location).value_or(""))),
             entry.problem});
    return text +
           translate("TextReport",
                     "Copies whose sound could not be compared, left in their groups:") +
           "\n" + table.render();
}

std::string TextReport::unlistedFiles(const DeviceScan& scan)
{
    const PlayerFileCheck& files = scan.playerFiles();
    // A failed listing ends the report here with its error; going on to the summary would make an
    // unread folder look like one with no unlisted files.
    if (!files.listed)
        return fill(translate("TextReport", "The music folder %1/iPod_Control/Music could not be "
                                            "read (%2): no file was checked."),
                    {scan.mountPath(), files.error}) +
               "\n";
    std::string text;
    if (!files.unlisted.empty()) {
        TextTable table({{translate("TextReport", "SIZE"), TextTable::Align::Right},
                         {translate("TextReport", "PATH")}});
        for (const UnlistedFile& file : files.unlisted)
            table.addRow({CellText::size(file.size), file.path});
        text += translate("TextReport", "Unlisted files, which no track names:") + "\n" +
                table.render();
    }
    // Written even when there is no table, so that a successful check always leaves a line saying
    // what it found.
    text += unlistedSummary(files.unlisted.size(), files.unlistedBytes()) + ".\n";
    return text;
}

std::string TextReport::leftAlone(const std::vector<LeftAloneEntry>& entries)
{
    if (entries.empty())
        return {};
    TextTable table({{translate("TextReport", "PATH")}, {translate("TextReport", "WHY")}});
    for (const LeftAloneEntry& entry : entries)
        table.addRow({entry.path, entry.detail});
    return translate("TextReport", "Left alone:") + "\n" + table.render();
}

std::string TextReport::keptFiles(const std::vector<KeptFile>& files)
{
    // There is no check for an empty list: without files the result is the heading line alone, so
    // a caller that wants silence has to test the list first.
    TextTable table({{translate("TextReport", "PATH")}, {translate("TextReport", "WHY")}});
    for (const KeptFile& file : files) {
        std::string why = keptReasonText(file.reason);
        // The detail is joined on only when there is one, so that a bare reason does not end in a
        // colon.
        if (!file.detail.empty())
            why = fill(translate("TextReport", "%1: %2", "a reason and its detail"),
                       {why, file.detail});
        table.addRow({file.location, why});
    }
    return table.render();
}

std::string TextReport::files(const std::vector<std::pair<std::string, uint64_t>>& files)
{
    TextTable table({{translate("TextReport", "SIZE"), TextTable::Align::Right},
                     {translate("TextReport", "PATH")}});
    for (const auto& [path, size] : files)
        table.addRow({CellText::size(size), path});
    return table.render();
}

std::string TextReport::counts(const DeviceScan& scan)
{
    // These are the sizes of the finder's result lists; the check marks on the copies do not
    // change them.
    const FinderResults& results = scan.results();
    return fill(translate("TextReport", "%1 duplicates, %2 losts found."),
                {std::to_string(results.duplicates.size()),
                 std::to_string(results.lostSongs.size())}) +
           "\n";
}

std::string TextReport::tracks(const std::vector<TrackRecordPtr>& records)
{
    TextTable table(trackColumns(false));
    // No mark is passed because the table was made without the mark column.
    for (const TrackRecordPtr& record : records)
        table.addRow(trackCells(*record, nullptr));
    return table.render();
}

std::string TextReport::bytes(uint64_t count)
{
    // The count only picks the plural form: past INT_MAX every language here says "bytes".
    const int form = static_cast<int>(std::min<uint64_t>(count, INT_MAX));
    // The rounded size and the exact number describe the same count, so a script or a careful
    // reader can use the second.
    return fill(translate("TextReport", "%1 (%2 bytes)", nullptr, form),
                {CellText::size(count), CellText::count(count)});
}

std::string TextReport::desktopCopy(const DesktopCopyCount& count, bool deleted)
{
    if (!count.found)
        return translate("TextReport", "No computer's copy of this library (iTunesCDB or "
                                       "iTunesDB) is on the player.") +
               "\n";
    // An unreadable copy has no track count worth showing, so its line stands alone, and it is the
    // same line whether or not tracks were deleted.
    if (!count.readable)
        return DesktopCopyLine::aboutChecked(count) + "\n";
    // Held within what the plural form can take: a negative count becomes 0 and 3000000000 becomes
    // 2147483647.
    const int tracks = static_cast<int>(std::clamp<int64_t>(count.tracks, 0, INT_MAX));
    std::string line =
        translate("TextReport", "Desktop copy of the library: %Ln tracks.", nullptr, tracks);
    const std::string more =
        deleted ? DesktopCopyLine::aboutDeleted(count) : DesktopCopyLine::aboutChecked(count);
    // The joining blank is added only with a second sentence, so the line has no blank at its end.
    return line + (more.empty() ? "" : " " + more) + "\n";
}

} // namespace sorrel

// The queries of a load, one whole table each, and the building of a record from an item row.
#include "library/TableReaders.h"

#include "library/Database.h"
#include "library/FormatTable.h"
#include "library/ItemTableRead.h"
#include "library/LibraryPaths.h"
#include "library/LoadRun.h"
#include "library/RowidRanges.h"

#include <QtGlobal>

#include <array>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace sorrel {

namespace {

// Reads avformat_info into formats; a library without the table gives no rows.
bool readFormats(db::Connection& connection, FormatTable& formats, LoadRun& run)
{
    static constexpr std::array<std::string_view, 5> read{"item_pid", "sub_id", "audio_format",
                                                          "bit_rate", "sample_rate"};
    db::Rows rows = connection.queryColumns("avformat_info", read);
    const int pidColumn = rows.column("item_pid");
    const int subIdColumn = rows.column("sub_id");
    const int formatColumn = rows.column("audio_format");
    const int bitRateColumn = rows.column("bit_rate");
    const int sampleRateColumn = rows.column("sample_rate");
    db::Rows::Digits digits;
    while (rows.next()) {
        // sample_rate is REAL; its integer read keeps the whole hertz.
        formats.put(rows.integerTextView(pidColumn, digits).value_or(std::string_view()),
                    rows.int64(subIdColumn), rows.int32(formatColumn), rows.int32(bitRateColumn),
                    rows.int32(sampleRateColumn));
    }
    // The loop above ends the same way at the last row and at a read error; only finished() tells
    // them apart. On false, formats is left without its finish() and readLibrary stops before
    // using it.
    if (!run.finished(connection, rows, "avformat_info"))
        return false;
    formats.finish();
    return true;
}

// The whole-table read, the range reads beside it and the repeat of a range all come through here,
// so putLocations finds the same columns in each. An empty condition reads the whole table.
db::Rows queryLocations(db::Connection& connection, const std::string& condition)
{
    static constexpr std::array<std::string_view, 4> read{"item_pid", "location", "file_size",
                                                          "base_location_id"};
    return connection.queryColumns("location", read, condition);
}

// Adds the rows without sorting them and without saying whether the read was complete: the caller
// has to check rows for a failure afterwards and call finish() on the table once everything is in.
// A pid that gives no text is filed as an empty one, which is no canonical integer and so lands
// among the table's other pids.
void putLocations(db::Rows& rows, LocationTable& locations)
{
    const int pidColumn = rows.column("item_pid");
    const int locationColumn = rows.column("location");
    const int sizeColumn = rows.column("file_size");
    const int baseColumn = rows.column("base_location_id");
    db::Rows::Digits digits;
    // The pid and size views are both in use during one put(), so each has digits of its own.
    db::Rows::Digits sizeDigits;
    while (rows.next()) {
        locations.put(rows.integerTextView(pidColumn, digits).value_or(std::string_view()),
                      rows.textView(locationColumn).value_or(std::string_view()),
                      rows.integerTextView(sizeColumn, sizeDigits).value_or(std::string_view()),
                      rows.int32(baseColumn));
    }
}

// The range's rows, read beside the connection; none when they could not all be read there.
std::optional<LocationTable> readLocationsBeside(const db::Connection& connection,
                                                 const RowidRange& range)
{
    // Declared before rows, so that it is destroyed after them.
    db::Connection beside;
    if (!openBeside(connection, beside))
        return std::nullopt;
    db::Rows rows = queryLocations(beside, range.condition());
    if (!rows.valid())
        return std::nullopt;
    LocationTable locations;
    putLocations(rows, locations);
    // A range that broke off midway is thrown away whole, because the caller reads all of it
    // again. Nothing is noted in the run from this thread; only the repeated read can fail the
    // load.
    if (rows.failure())
        return std::nullopt;
    return locations;
}

} // namespace

// Reads the base paths, then the location rows, whole or in ranges, and sorts them at the end.
// After false the tables may be partly filled and unsorted, so they must not be searched.
bool readLocations(db::Connection& connection, LocationTables& tables, LoadRun& run, size_t pieces)
{
    // A read cut off by an interrupted write is run again on a private copy; rows of the first
    // attempt must not remain.
    tables = {};
    static constexpr std::array<std::string_view, 2> basesRead{"id", "path"};
    db::Rows bases = connection.queryColumns("base_location", basesRead);
    const int baseIdColumn = bases.column("id");
    const int basePathColumn = bases.column("path");
    while (bases.next()) {
        const int32_t id = bases.int32(baseIdColumn);
        // The last row of an id decides, even when it has no path: (1, "A") followed by (1, NULL)
        // leaves no path for 1.
        if (auto basePath = bases.text(basePathColumn))
            tables.basePaths.insert_or_assign(id, std::move(*basePath));
        else
            tables.basePaths.erase(id);
    }
    if (!run.finished(connection, bases, "base_location"))
        return false;
    bases.close();

    // With 4 pieces and rowids 1 to 1003 the step is 1002 / 4 = 250, giving 1-250, 251-500,
    // 501-750 and 751-1003; the last range takes the remainder.
    const std::vector<RowidRange> ranges = splitRowids(connection, "location", pieces);
    if (ranges.empty()) {
        db::Rows rows = queryLocations(connection, {});
        putLocations(rows, tables.locations);
        if (!run.finished(connection, rows, "location"))
            return false;
    } else {
        // Futures from std::async wait for their task when destroyed, so an early return below
        // still outlasts the threads that refer to connection.
        std::vector<std::future<std::optional<LocationTable>>> others;
        // Range 0 is left to this thread, which reads it on connection while the tasks run: four
        // ranges start three tasks. Those take only the file path from connection.
        for (size_t i = 1; i < ranges.size(); ++i) {
            others.push_back(std::async(std::launch::async, [&connection, range = ranges[i]] {
                return readLocationsBeside(connection, range);
            }));
        }
        // The ranges' rows join the table in rowid order, so that of rows with the same pid
        // the same one stays as when they are read in one go.
        for (size_t i = 0; i < ranges.size(); ++i) {
            if (i > 0) {
                // Task i - 1 reads range i, as the tasks begin at range 1. get() waits for it, and
                // can be called once per future.
                if (std::optional<LocationTable> later = others[i - 1].get()) {
                    tables.locations.append(std::move(*later));
                    continue;
                }
            }
            // Reached for range 0 and for each range that its task could not read in full. Here
            // the run's waiting applies and a failure is noted.
            db::Rows rows = queryLocations(connection, ranges[i].condition());
            putLocations(rows, tables.locations);
            if (!run.finished(connection, rows, "location"))
                return false;
        }
    }
    tables.locations.finish();
    return true;
}

// For locations that are already complete: the supplier answers at once, and one piece is asked
// for.
bool readLibrary(db::Connection& connection, const LocationTables& locationTables,
                 TrackMap& newTracks, std::vector<std::string>& ids, LoadRun& run)
{
    return readLibrary(
        connection, [&locationTables] { return &locationTables; }, 1, newTracks, ids, run);
}

// Fills the small lookup tables first and asks for the locations only then, so their supplier may
// still be at work until that point. A false before readItems leaves newTracks and ids empty.
bool readLibrary(db::Connection& connection,
                 const std::function<const LocationTables*()>& locationTablesOf, size_t pieces,
                 TrackMap& newTracks, std::vector<std::string>& ids, LoadRun& run)
{
    newTracks = TrackMap();
    ids.clear();
    TextMap<std::string> genres;
    static constexpr std::array<std::string_view, 2> genresRead{"id", "genre"};
    db::Rows genreRows = connection.queryColumns("genre_map", genresRead);
    const int genreIdColumn = genreRows.column("id");
    const int genreColumn = genreRows.column("genre");
    while (genreRows.next())
        genres.insert_or_assign(genreRows.textOrEmpty(genreIdColumn),
                                genreRows.textOrEmpty(genreColumn));
    if (!run.finished(connection, genreRows, "genre_map"))
        return false;
    genreRows.close();

    std::unordered_map<int32_t, std::string> kinds;
    static constexpr std::array<std::string_view, 2> kindsRead{"id", "kind"};
    db::Rows kindRows = connection.queryColumns("location_kind_map", kindsRead);
    const int kindIdColumn = kindRows.column("id");
    const int kindColumn = kindRows.column("kind");
    while (kindRows.next())
        kinds.insert_or_assign(kindRows.int32(kindIdColumn), kindRows.textOrEmpty(kindColumn));
    if (!run.finished(connection, kindRows, "location_kind_map"))
        return false;
    kindRows.close();

    FormatTable formats;
    if (!readFormats(connection, formats, run))
        return false;
    // The item rows are joined with the locations as they come.
    const LocationTables* joined = locationTablesOf();
    // Null stops the load; nothing is noted in run here.
    if (!joined)
        return false;
    // genres, kinds and formats are locals, so no record may refer to them after this returns.
    return readItems(connection, ItemJoins{genres, kinds, formats, *joined}, pieces, newTracks, ids,
                     run);
}

namespace {

// Finds the record of each item_stats row. The table, like item, is kept in pid order, so the
// record of a row is most often one of the next few after the previous row's: look there
// before searching the whole map.
class StatsJoin {
public:
    explicit StatsJoin(TrackMap& trackMap)
        : tracks(trackMap)
        , records(trackMap.records())
    {
    }

    void apply(std::string_view pid, int32_t stars, int32_t playCount)
    {
        // With next at 0 and records 10, 11, 12, 13, 14, pid 13 is found at index 3 and the next
        // search begins at 14.
        TrackRecord* record = nullptr;
        for (size_t i = next; i < records.size() && i < next + 4; ++i) {
            if (records[i]->pid() == pid) {
                record = records[i].get();
                next = i + 1;
                break;
            }
        }
        Q_ASSERT(next <= records.size());
        // The order of the rows thus affects only speed, not which record is found.
        if (!record)
            record = tracks.recordFor(pid);
        // Statistics of a pid without a track are passed over.
        if (!record)
            return;
        record->setInt32(TrackKey::stars, stars);
        record->setInt32(TrackKey::playCount, playCount);
    }

private:
    TrackMap& tracks;
    const std::vector<TrackRecordPtr>& records;
    size_t next = 0;
};

// Steps through item_stats, handing each row to visit.
template <typename Visit> void readStats(db::Connection& connection, LoadRun& run, Visit visit)
{
    static constexpr std::array<std::string_view, 3> read{"item_pid", "user_rating",
                                                          "play_count_user"};
    db::Rows rows = connection.queryColumns("item_stats", read);
    const int pidColumn = rows.column("item_pid");
    const int ratingColumn = rows.column("user_rating");
    const int playCountColumn = rows.column("play_count_user");
    db::Rows::Digits digits;
    while (rows.next()) {
        // The pid is a view that the next row may overwrite, so visit has to use or copy it before
        // returning.
        visit(rows.integerTextView(pidColumn, digits).value_or(std::string_view()),
              rows.int32(ratingColumn), rows.int32(playCountColumn));
    }
    // Rows before a failure have been visited by now; the caller learns of it through the run's
    // report.
    run.finished(connection, rows, "item_stats");
}

} // namespace

// Needs tracks to be filled already, since rows without a record are dropped.
void readDynamic(db::Connection& connection, TrackMap& tracks, LoadRun& run)
{
    StatsJoin join(tracks);
    readStats(connection, run, [&join](std::string_view pid, int32_t stars, int32_t playCount) {
        join.apply(pid, stars, playCount);
    });
}

// The offset is taken before the text is appended: pids "12" and "345" get offsets 0 and 2.
// Offsets stay right when the string moves as it grows, where views would not.
void DynamicRows::add(std::string_view pid, int32_t stars, int32_t playCount)
{
    rows.push_back(Row{static_cast<uint32_t>(pids.size()), static_cast<uint32_t>(pid.size()), stars,
                       playCount});
    pids.append(pid);
}

void DynamicRows::clear()
{
    pids.clear();
    rows.clear();
}

// Replays the rows in the order they were read, through the same join as the direct read, and
// needs no connection.
void DynamicRows::applyTo(TrackMap& tracks) const
{
    StatsJoin join(tracks);
    const std::string_view all(pids);
    for (const Row& row : rows)
        join.apply(all.substr(row.offset, row.length), row.stars, row.playCount);
}

// Keeps the rows apart from any track map, so item_stats can be read before the tracks exist;
// applyTo() files them later.
void readDynamic(db::Connection& connection, DynamicRows& rows, LoadRun& run)
{
    rows.clear();
    readStats(connection, run, [&rows](std::string_view pid, int32_t stars, int32_t playCount) {
        rows.add(pid, stars, playCount);
    });
}

} // namespace sorrel

// The queries of a load, one whole table each, and the building of a record from an item row.
#include "library/TableReaders.h"

#include "library/Database.h"
#include "library/FormatTable.h"
#include "library/LibraryPaths.h"
#include "library/LoadRun.h"

#include <QtGlobal>

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <utility>

namespace sorrel {

namespace {

// The item columns behind the keys from "pid" to "category_id".
struct ItemColumn {
    // The record's key and the database's column name can differ: duration is read from
    // "total_time_ms".
    TrackKey key;
    std::string_view name;
};
// The order matters: readLibrary takes entry 0 as the pid, and the entries before itemTextColumns
// as texts, the rest as integers.
constexpr std::array<ItemColumn, 33> itemColumns{{
    {TrackKey::pid, "pid"},
    {TrackKey::title, "title"},
    {TrackKey::artist, "artist"},
    {TrackKey::album, "album"},
    {TrackKey::album_artist, "album_artist"},
    {TrackKey::composer, "composer"},
    {TrackKey::comment, "comment"},
    {TrackKey::grouping, "grouping"},
    {TrackKey::description, "description"},
    {TrackKey::description_long, "description_long"},
    {TrackKey::duration, "total_time_ms"},
    {TrackKey::totalTracks, "track_count"},
    {TrackKey::trackNumber, "track_number"},
    {TrackKey::year, "year"},
    {TrackKey::added, "date_modified"},
    {TrackKey::is_song, "is_song"},
    {TrackKey::is_audio_book, "is_audio_book"},
    {TrackKey::is_music_video, "is_music_video"},
    {TrackKey::is_movie, "is_movie"},
    {TrackKey::is_tv_show, "is_tv_show"},
    {TrackKey::is_ringtone, "is_ringtone"},
    {TrackKey::is_rental, "is_rental"},
    {TrackKey::is_itunes_u, "is_itunes_u"},
    {TrackKey::is_podcast, "is_podcast"},
    {TrackKey::is_voice_memo, "is_voice_memo"},
    {TrackKey::content_rating, "content_rating"},
    {TrackKey::content_rating_level, "content_rating_level"},
    {TrackKey::is_compilation, "is_compilation"},
    {TrackKey::artwork_status, "artwork_status"},
    {TrackKey::artwork_cache_id, "artwork_cache_id"},
    {TrackKey::disc_number, "disc_number"},
    {TrackKey::disc_count, "disc_count"},
    {TrackKey::category_id, "category_id"},
}};
// With 33 columns this leaves 23 read as integers. A text column added to the table must go before
// this border, and the number must grow with it.
constexpr size_t itemTextColumns = 10; // "pid" to "description_long" come first

// An item column with its place in the current result, looked up by name once before the rows are
// read rather than for every row.
struct ResolvedColumn {
    TrackKey key;
    int index;
};

// Reads avformat_info into formats; a library without the table gives no rows.
bool readFormats(db::Connection& connection, FormatTable& formats, LoadRun& run)
{
    // The query names no columns, so it does not depend on their order; the places are looked up
    // by name.
    db::Rows rows = connection.query("SELECT * FROM avformat_info");
    const int pidColumn = rows.column("item_pid");
    const int subIdColumn = rows.column("sub_id");
    const int formatColumn = rows.column("audio_format");
    const int bitRateColumn = rows.column("bit_rate");
    const int sampleRateColumn = rows.column("sample_rate");
    while (rows.next()) {
        // sample_rate is REAL; its integer read keeps the whole hertz.
        formats.put(rows.textView(pidColumn).value_or(std::string_view()), rows.int64(subIdColumn),
                    rows.int32(formatColumn), rows.int32(bitRateColumn),
                    rows.int32(sampleRateColumn));
    }
    if (!run.finished(connection, rows, "avformat_info"))
        return false;
    // Called after the last put() and before readLibrary starts its look-ups.
    formats.finish();
    return true;
}

} // namespace

// Fills the tables that readLibrary joins with the items, so it must succeed first. The base paths
// are kept apart from the location rows and joined only when a record is built.
bool readLocations(db::Connection& connection, LocationTables& tables, LoadRun& run)
{
    // Starts empty, since LoadRun::read() may call this again on a copy after a first pass that
    // was cut off.
    tables = {};
    db::Rows bases = connection.query("SELECT * FROM base_location");
    const int baseIdColumn = bases.column("id");
    const int basePathColumn = bases.column("path");
    while (bases.next()) {
        const int32_t id = bases.int32(baseIdColumn);
        // The last row of an id decides: one without a path removes an earlier path, and tracks
        // with that base id then get no location.
        if (auto basePath = bases.text(basePathColumn))
            tables.basePaths.insert_or_assign(id, std::move(*basePath));
        else
            tables.basePaths.erase(id);
    }
    if (!run.finished(connection, bases, "base_location"))
        return false;
    bases.close();

    db::Rows rows = connection.query("SELECT * FROM location;");
    const int pidColumn = rows.column("item_pid");
    const int locationColumn = rows.column("location");
    const int sizeColumn = rows.column("file_size");
    const int baseColumn = rows.column("base_location_id");
    while (rows.next()) {
        // The views are into the current row and end with the next step; put() copies their texts.
        tables.locations.put(rows.textView(pidColumn).value_or(std::string_view()),
                             rows.textView(locationColumn).value_or(std::string_view()),
                             rows.textView(sizeColumn).value_or(std::string_view()),
                             rows.int32(baseColumn));
    }
    if (!run.finished(connection, rows, "location"))
        return false;
    // Sorts the rows, which find() needs for its cursor and its binary search.
    tables.locations.finish();
    return true;
}

// Loads the small tables first, then builds one record per item row by looking up its genre,
// format and location. locationTables must be finished. On false, newTracks and ids may hold the
// part read before the error.
bool readLibrary(db::Connection& connection, const LocationTables& locationTables,
                 TrackMap& newTracks, std::vector<std::string>& ids, LoadRun& run)
{
    newTracks = TrackMap();
    ids.clear();
    // Keyed by the id's text, so that an item's genre_id can be looked up as a view without making
    // a string.
    TextMap<std::string> genres;
    db::Rows genreRows = connection.query("SELECT * FROM genre_map");
    const int genreIdColumn = genreRows.column("id");
    const int genreColumn = genreRows.column("genre");
    while (genreRows.next())
        genres.insert_or_assign(genreRows.textOrEmpty(genreIdColumn),
                                genreRows.textOrEmpty(genreColumn));
    if (!run.finished(connection, genreRows, "genre_map"))
        return false;
    genreRows.close();

    std::unordered_map<int32_t, std::string> kinds;
    db::Rows kindRows = connection.query("SELECT * FROM location_kind_map");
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

    db::Rows rows = connection.query("SELECT * FROM item;");
    std::array<ResolvedColumn, itemColumns.size()> columns{};
    for (size_t i = 0; i < itemColumns.size(); ++i) {
        columns[i] = {itemColumns[i].key, rows.column(itemColumns[i].name)};
    }
    const int genreIdOfItem = rows.column("genre_id");
    // An estimate: the number of location rows stands in for the number of items, which is not
    // known yet.
    newTracks.reserve(locationTables.locations.size());

    // Reused from row to row so that building a record allocates only the record.
    std::string joinedPath;
    std::string extension;
    // These views are into the current row, so the record must be given its texts before the next
    // rows.next().
    std::array<std::string_view, itemTextColumns> texts;
    // Where the last look-up ended. With location pids 5, 9 and 12, item 9 leaves the cursor at 1
    // and item 12 steps on from there. A smaller pid is still found, by a binary search before the
    // cursor.
    size_t locationCursor = 0;
    size_t formatCursor = 0;
    int64_t itemRows = 0;
    while (rows.next()) {
        ++itemRows;
        // Filing the record goes to a random place in a large table: ask for it first and read
        // the row's columns while it arrives.
        texts[0] = rows.textView(columns[0].index).value_or(std::string_view());
        newTracks.prefetch(texts[0]);

        for (size_t i = 1; i < itemTextColumns; ++i)
            texts[i] = rows.textView(columns[i].index).value_or(std::string_view());
        // Stays null when the item has no genre id or genre_map does not know it; the record then
        // gets no genre entry.
        const std::string* genre = nullptr;
        if (const auto genreId = rows.textView(genreIdOfItem)) {
            const auto found = genres.find(*genreId);
            if (found != genres.end())
                genre = &found->second;
        }

        auto record = std::make_shared<TrackRecord>();
        // Room for the 23 integer columns and the three format values; another value added below
        // needs a larger array.
        std::array<std::pair<TrackKey, int64_t>, itemColumns.size() - itemTextColumns + 3> numbers;
        size_t numberCount = 0;
        for (size_t i = itemTextColumns; i < columns.size(); ++i)
            numbers[numberCount++] = {columns[i].key, rows.int64(columns[i].index)};
        if (const FormatTable::Row* format = formats.find(texts[0], formatCursor)) {
            numbers[numberCount++] = {TrackKey::audioFormat, format->format};
            numbers[numberCount++] = {TrackKey::bitRate, format->bitRate};
            numbers[numberCount++] = {TrackKey::sampleRate, format->sampleRate};
        }
        record->setNumbers(std::span(numbers.data(), numberCount));

        // A row whose base id names no base path leaves the track without a location: its
        // file's place is unknown, and guessing it could point the deletion at another file.
        const LocationTable::Row* location = nullptr;
        std::string_view locationPath;
        const std::string* fileType = nullptr;
        if (const LocationTable::Row* row =
                locationTables.locations.find(texts[0], locationCursor)) {
            // Base id 0 means that the location text is the whole path; this is tested first, so a
            // base_location row with id 0 is not used.
            if (row->baseId == 0) {
                location = row;
                locationPath = row->location();
            } else if (const auto base = locationTables.basePaths.find(row->baseId);
                       base != locationTables.basePaths.end()) {
                // Base "Music" and location "F00/A.MP3" give "Music/F00/A.MP3", from which
                // lowerExtension takes "mp3". locationPath views joinedPath, which must stay
                // unchanged until setTexts.
                joinPath(joinedPath, base->second, row->location());
                location = row;
                locationPath = joinedPath;
            }
            if (location) {
                if (const auto kind = kinds.find(row->baseId); kind != kinds.end())
                    fileType = &kind->second;
                lowerExtension(extension, locationPath);
            }
        }

        // Room for the ten texts and the five optional entries: location, genre, fileType, size
        // and ext.
        std::array<std::pair<TrackKey, std::string_view>, itemTextColumns + 5> entries;
        size_t count = 0;
        for (size_t i = 0; i < itemTextColumns; ++i)
            entries[count++] = {columns[i].key, texts[i]};
        if (location)
            entries[count++] = {TrackKey::location, locationPath};
        if (genre)
            entries[count++] = {TrackKey::genre, *genre};
        if (fileType)
            entries[count++] = {TrackKey::fileType, *fileType};
        // Without a location, extension still holds the text of an earlier row, so it must not be
        // filed. An extension that is merely empty is filed as "".
        if (location) {
            entries[count++] = {TrackKey::size, location->size()};
            entries[count++] = {TrackKey::ext, extension};
        }
        record->setTexts(std::span(entries.data(), count));
        // Taken now, while the pid is at hand; a pid seen before keeps its earlier place.
        const size_t filed = newTracks.size();
        newTracks.insert(std::move(record));
        // The map grows only for a new pid, so a repeated one adds no second id and ids stays in
        // step with the records.
        if (newTracks.size() > filed)
            ids.emplace_back(texts[0]);
    }
    // Debug builds walk the map once: each record under its own pid, one id per record.
    Q_ASSERT(newTracks.isConsistent() && newTracks.size() == ids.size());
    // Counts rows, not records, so a repeated pid is counted each time. Set before finished(), so
    // after an error it holds the rows reached.
    run.report.itemRows = itemRows;
    return run.finished(connection, rows, "item");
}

// Adds to records that exist already, so the tracks must be loaded first. It returns nothing: a
// failure shows only in the run. Reading again after recovery just sets the values anew.
void readDynamic(db::Connection& connection, TrackMap& tracks, LoadRun& run)
{
    db::Rows rows = connection.query("SELECT * FROM item_stats");
    const int pidColumn = rows.column("item_pid");
    const int ratingColumn = rows.column("user_rating");
    const int playCountColumn = rows.column("play_count_user");
    // item_stats, like item, is kept in pid order, so the record of a row is most often one of
    // the next few after the previous row's: look there before searching the whole map.
    const std::vector<TrackRecordPtr>& records = tracks.records();
    size_t next = 0;
    while (rows.next()) {
        const std::string_view pid = rows.textView(pidColumn).value_or(std::string_view());
        TrackRecord* record = nullptr;
        // With next at 5, records 5 to 8 are compared; a match at 7 moves next to 8. Without a
        // match next stays, so a row of an unknown pid does not lose the place.
        for (size_t i = next; i < records.size() && i < next + 4; ++i) {
            if (records[i]->pid() == pid) {
                record = records[i].get();
                next = i + 1;
                break;
            }
        }
        Q_ASSERT(next <= records.size());
        // Reached when the record lies outside those four or does not exist; the search of the
        // whole map makes the result independent of row order.
        if (!record)
            record = tracks.recordFor(pid);
        // Statistics of a pid that has no record are skipped; no record is made for them.
        if (!record)
            continue;
        record->setInt32(TrackKey::stars, rows.int32(ratingColumn));
        record->setInt32(TrackKey::playCount, rows.int32(playCountColumn));
    }
    run.finished(connection, rows, "item_stats");
}

} // namespace sorrel

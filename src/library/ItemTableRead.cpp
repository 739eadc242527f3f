// Building records from item rows, and the item table read in rowid ranges.
#include "library/ItemTableRead.h"

#include "library/Database.h"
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

// The item columns behind the keys from "pid" to "category_id".
struct ItemColumn {
    TrackKey key;
    std::string_view name;
};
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
constexpr size_t itemTextColumns = 10; // "pid" to "description_long" come first

// The item columns a load reads: those above and the genre's id.
constexpr std::array<std::string_view, itemColumns.size() + 1> itemColumnNames = [] {
    std::array<std::string_view, itemColumns.size() + 1> names{};
    for (size_t i = 0; i < itemColumns.size(); ++i)
        names[i] = itemColumns[i].name;
    names.back() = "genre_id";
    return names;
}();

// Builds the record of each row of one item query; one per query, as its cursors into the
// sorted tables follow that query's rows.
class RecordBuilder {
public:
    RecordBuilder(const ItemJoins& itemJoins, const db::Rows& rows)
        : joins(itemJoins)
    {
        for (size_t i = 0; i < itemColumns.size(); ++i)
            columns[i] = {itemColumns[i].key, rows.column(itemColumns[i].name)};
        genreIdColumn = rows.column("genre_id");
    }

    // Valid until the next call.
    std::string_view pid(const db::Rows& rows)
    {
        return rows.integerTextView(columns[0].index, pidDigits).value_or(std::string_view());
    }

    // The record of the row at hand, whose pid() is given.
    TrackRecordPtr build(const db::Rows& rows, std::string_view pid);

private:
    struct ResolvedColumn {
        TrackKey key;
        int index;
    };

    const ItemJoins& joins;
    std::array<ResolvedColumn, itemColumns.size()> columns{};
    int genreIdColumn = -1;
    db::Rows::Digits pidDigits{};
    db::Rows::Digits genreDigits{};
    // Reused from row to row so that building a record allocates only the record.
    std::string joinedPath;
    std::string extension;
    size_t locationCursor = 0;
    size_t formatCursor = 0;
};

TrackRecordPtr RecordBuilder::build(const db::Rows& rows, std::string_view pid)
{
    std::array<std::string_view, itemTextColumns> texts;
    texts[0] = pid;
    for (size_t i = 1; i < itemTextColumns; ++i)
        texts[i] = rows.textView(columns[i].index).value_or(std::string_view());
    const std::string* genre = nullptr;
    if (const auto genreId = rows.integerTextView(genreIdColumn, genreDigits)) {
        const auto found = joins.genres.find(*genreId);
        if (found != joins.genres.end())
            genre = &found->second;
    }

    auto record = std::make_shared<TrackRecord>();
    std::array<std::pair<TrackKey, int64_t>, itemColumns.size() - itemTextColumns + 3> numbers;
    size_t numberCount = 0;
    for (size_t i = itemTextColumns; i < columns.size(); ++i)
        numbers[numberCount++] = {columns[i].key, rows.int64(columns[i].index)};
    if (const FormatTable::Row* format = joins.formats.find(pid, formatCursor)) {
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
    if (const LocationTable::Row* row = joins.locations.locations.find(pid, locationCursor)) {
        if (row->baseId == 0) {
            location = row;
            locationPath = row->location();
        } else if (const auto base = joins.locations.basePaths.find(row->baseId);
                   base != joins.locations.basePaths.end()) {
            joinPath(joinedPath, base->second, row->location());
            location = row;
            locationPath = joinedPath;
        }
        if (location) {
            if (const auto kind = joins.kinds.find(row->baseId); kind != joins.kinds.end())
                fileType = &kind->second;
            lowerExtension(extension, locationPath);
        }
    }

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
    if (location) {
        entries[count++] = {TrackKey::size, location->size()};
        entries[count++] = {TrackKey::ext, extension};
    }
    record->setTexts(std::span(entries.data(), count));
    return record;
}

// One range read on a connection of its own; records in rowid order.
struct PieceRead {
    std::vector<TrackRecordPtr> records;
    std::vector<std::string> pids; // of the records, made here rather than while filing them
    int64_t rows = 0;
    bool read = false;
};

PieceRead readPiece(const db::Connection& main, const ItemJoins& joins, const RowidRange& range)
{
    PieceRead piece;
    db::Connection connection;
    if (!openBeside(main, connection))
        return piece;
    db::Rows rows = connection.queryColumns("item", itemColumnNames, range.condition());
    if (!rows.valid())
        return piece;
    RecordBuilder builder(joins, rows);
    while (rows.next()) {
        ++piece.rows;
        const std::string_view pid = builder.pid(rows);
        piece.records.push_back(builder.build(rows, pid));
        piece.pids.emplace_back(pid);
    }
    piece.read = !rows.failure();
    return piece;
}

// Files the record under pid, its own; a pid seen before keeps its earlier place.
template <typename Pid>
void file(TrackMap& tracks, std::vector<std::string>& ids, TrackRecordPtr record, Pid&& pid)
{
    const size_t filed = tracks.size();
    tracks.insert(std::move(record));
    if (tracks.size() > filed)
        ids.emplace_back(std::forward<Pid>(pid));
}

// Reads the rows of the condition (all when empty) on the load's connection into the map.
bool readOnConnection(db::Connection& connection, const ItemJoins& joins,
                      const std::string& condition, TrackMap& newTracks,
                      std::vector<std::string>& ids, LoadRun& run, int64_t& itemRows)
{
    db::Rows rows = connection.queryColumns("item", itemColumnNames, condition);
    RecordBuilder builder(joins, rows);
    while (rows.next()) {
        ++itemRows;
        // Filing the record goes to a random place in a large table: ask for it first and
        // read the row's columns while it arrives.
        const std::string_view pid = builder.pid(rows);
        newTracks.prefetch(pid);
        file(newTracks, ids, builder.build(rows, pid), pid);
    }
    run.report.itemRows = itemRows;
    return run.finished(connection, rows, "item");
}

} // namespace

bool readItems(db::Connection& connection, const ItemJoins& joins, size_t pieces,
               TrackMap& newTracks, std::vector<std::string>& ids, LoadRun& run)
{
    newTracks.reserve(joins.locations.locations.size());
    ids.reserve(joins.locations.locations.size());
    int64_t itemRows = 0;
    const std::vector<RowidRange> ranges = splitRowids(connection, "item", pieces);
    if (ranges.empty()) {
        const bool read = readOnConnection(connection, joins, {}, newTracks, ids, run, itemRows);
        Q_ASSERT(newTracks.isConsistent() && newTracks.size() == ids.size());
        return read;
    }

    std::vector<std::future<PieceRead>> others;
    for (size_t i = 1; i < ranges.size(); ++i) {
        others.push_back(std::async(std::launch::async, readPiece, std::cref(connection),
                                    std::cref(joins), ranges[i]));
    }
    if (!readOnConnection(connection, joins, ranges[0].condition(), newTracks, ids, run, itemRows))
        return false;
    for (size_t i = 0; i < others.size(); ++i) {
        PieceRead piece = others[i].get();
        if (!piece.read) {
            if (!readOnConnection(connection, joins, ranges[i + 1].condition(), newTracks, ids, run,
                                  itemRows))
                return false;
            continue;
        }
        itemRows += piece.rows;
        constexpr size_t ahead = 8;
        for (size_t j = 0; j < piece.records.size(); ++j) {
            if (j + ahead < piece.records.size())
                newTracks.prefetch(piece.records[j + ahead]->pid());
            file(newTracks, ids, std::move(piece.records[j]), std::move(piece.pids[j]));
        }
    }
    run.report.itemRows = itemRows;
    // Debug builds walk the map once: each record under its own pid, one id per record.
    Q_ASSERT(newTracks.isConsistent() && newTracks.size() == ids.size());
    return true;
}

} // namespace sorrel

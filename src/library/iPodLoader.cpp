// Loading a player's library: six whole-table queries, joined in memory into one record per item.
#include "library/iPodLoader.h"

#include "device/iMobileDevice.h"
#include "library/Database.h"
#include "library/LibraryFile.h"
#include "library/ProgressWait.h"
#include "platform/NotificationCenter.h"
#include "progress/TaskProtocol.h"

#include <QString>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>

namespace sorrel {

namespace {

constexpr std::string_view libraryFile = "iTunes/iTunes Library.itlp/Library.itdb";
constexpr std::string_view dynamicFile = "iTunes/iTunes Library.itlp/Dynamic.itdb";
constexpr std::string_view locationsFile = "iTunes/iTunes Library.itlp/Locations.itdb";

// Writes base and component into out with one slash between them; an empty side gives the other.
void joinPath(std::string& out, std::string_view base, std::string_view component)
{
    out.clear();
    if (base.empty()) {
        out.append(component);
        return;
    }
    out.append(base);
    if (component.empty())
        return;
    while (!component.empty() && component.front() == '/')
        component.remove_prefix(1);
    if (out.back() != '/')
        out.push_back('/');
    out.append(component);
}

// The extension of the last path component, lower-cased; "" when the component has none.
void lowerExtension(std::string& out, std::string_view path)
{
    out.clear();
    const size_t slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = last.rfind('.');
    if (dot == std::string_view::npos)
        return;
    const std::string_view extension = last.substr(dot + 1);
    bool ascii = true;
    for (const char c : extension) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
        out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c);
    }
    if (!ascii) {
        const QString wide =
            QString::fromUtf8(extension.data(), static_cast<qsizetype>(extension.size()));
        const QByteArray lowered = wide.toLower().toUtf8();
        out.assign(lowered.constData(), static_cast<size_t>(lowered.size()));
    }
}

// Hashing that lets the small working maps be searched with string_views into the current row.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept
    {
        return std::hash<std::string_view>{}(text);
    }
};
template <typename Value>
using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

// The value of a pid text that is the canonical decimal form of a 64-bit integer, as SQLite
// writes an integer: an optional '-', then digits without leading zeros ("-0" is not one).
// Two such texts are equal exactly when their values are.
std::optional<int64_t> canonicalInteger(std::string_view text)
{
    if (text.empty() || text.size() > 20)
        return std::nullopt;
    const bool negative = text.front() == '-';
    const size_t first = negative ? 1 : 0;
    if (first == text.size() || (text[first] == '0' && (negative || text.size() > 1)))
        return std::nullopt;
    uint64_t value = 0;
    for (size_t i = first; i < text.size(); ++i) {
        const auto digit = static_cast<unsigned>(static_cast<unsigned char>(text[i]) - '0');
        if (digit > 9 || value > (UINT64_MAX - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    constexpr auto largest = static_cast<uint64_t>(INT64_MAX);
    if (value > largest + (negative ? 1 : 0))
        return std::nullopt;
    return negative ? static_cast<int64_t>(0 - value) : static_cast<int64_t>(value);
}

// The location rows, one per item pid text (a later row of a pid replaces the earlier one).
//
// The item table comes in ascending pid order (its pid is the row id), the location table in
// no useful order. Rather than look each item up at a random place, the rows are sorted by
// pid once and the item loop walks them with a cursor: a merge, which reads memory in order.
// A pid text that is not the canonical decimal of an integer cannot equal one that is, so such
// rows are kept apart and found by a hash index. The path is put together when the record is
// built, from the finished base paths, which gives the same path as joining while the rows
// are read.
class LocationTable {
public:
    struct Row {
        const char* bytes; // the pid, the location text and the size text in a row
        uint32_t pidLength;
        uint32_t locationLength;
        uint32_t sizeLength;
        int32_t baseId;
        int64_t value; // of a canonical pid

        std::string_view pid() const { return {bytes, pidLength}; }
        std::string_view location() const { return {bytes + pidLength, locationLength}; }
        std::string_view size() const { return {bytes + pidLength + locationLength, sizeLength}; }
    };

    void put(std::string_view pid, std::string_view location, std::string_view size, int32_t baseId)
    {
        const Row row{keep({pid, location, size}),
                      static_cast<uint32_t>(pid.size()),
                      static_cast<uint32_t>(location.size()),
                      static_cast<uint32_t>(size.size()),
                      baseId,
                      0};
        if (const auto value = canonicalInteger(pid)) {
            rows.push_back(row);
            rows.back().value = *value;
            return;
        }
        others.insert_or_assign(std::string(pid), row);
    }

    // Sorts the rows by pid; of rows with the same pid the last one read stays.
    void finish()
    {
        // Sorted as small (value, place) pairs, then gathered: cheaper than moving rows. Places
        // break ties, so of equal pids the last one read ends its run.
        std::vector<std::pair<int64_t, uint32_t>> order(rows.size());
        for (uint32_t i = 0; i < rows.size(); ++i)
            order[i] = {rows[i].value, i};
        std::sort(order.begin(), order.end());
        std::vector<Row> sorted;
        sorted.reserve(order.size());
        for (size_t i = 0; i < order.size(); ++i) {
            if (i + 1 == order.size() || order[i].first != order[i + 1].first)
                sorted.push_back(rows[order[i].second]);
        }
        rows.swap(sorted);
        // find() relies on this: each value once, in ascending order.
        Q_ASSERT(std::adjacent_find(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
                     return a.value >= b.value;
                 }) == rows.end());
    }

    size_t size() const { return rows.size() + others.size(); }

    // The row of the pid. cursor is where the previous look-up ended; pids that come in
    // ascending order are found by stepping it forward.
    const Row* find(std::string_view pid, size_t& cursor) const
    {
        const auto value = canonicalInteger(pid);
        if (!value) {
            const auto found = others.find(pid);
            return found != others.end() ? &found->second : nullptr;
        }
        const auto before = [](const Row& row, int64_t v) { return row.value < v; };
        size_t at = std::min(cursor, rows.size());
        if (at > 0 && rows[at - 1].value >= *value) {
            at = static_cast<size_t>(std::lower_bound(rows.begin(),
                                                      rows.begin() + static_cast<ptrdiff_t>(at),
                                                      *value, before) -
                                     rows.begin());
        } else {
            for (int step = 0; at < rows.size() && rows[at].value < *value; ++step, ++at) {
                if (step == 8) {
                    at = static_cast<size_t>(
                        std::lower_bound(rows.begin() + static_cast<ptrdiff_t>(at), rows.end(),
                                         *value, before) -
                        rows.begin());
                    break;
                }
            }
        }
        // Every row before the cursor has a smaller pid, and the row at it none smaller.
        Q_ASSERT(at == 0 || rows[at - 1].value < *value);
        Q_ASSERT(at == rows.size() || rows[at].value >= *value);
        cursor = at;
        // The texts lie in table order, not in pid order: fetch those of a row soon needed.
        if (at + prefetchDistance < rows.size())
            __builtin_prefetch(rows[at + prefetchDistance].bytes);
        return at < rows.size() && rows[at].value == *value ? &rows[at] : nullptr;
    }

private:
    // A copy of the pieces, one after the other, in the table's own memory: a row costs no
    // allocation of its own. Valid (and never null) as long as the table.
    const char* keep(std::initializer_list<std::string_view> pieces)
    {
        size_t length = 0;
        for (const std::string_view piece : pieces)
            length += piece.size();
        char* start = static_cast<char*>(texts->allocate(std::max<size_t>(length, 1), 1));
        char* next = start;
        for (const std::string_view piece : pieces) {
            if (!piece.empty())
                std::memcpy(next, piece.data(), piece.size());
            next += piece.size();
        }
        return start;
    }

    static constexpr size_t prefetchDistance = 4;

    // Held by pointer so that the table can be returned.
    std::unique_ptr<std::pmr::monotonic_buffer_resource> texts =
        std::make_unique<std::pmr::monotonic_buffer_resource>(256 * 1024);
    std::vector<Row> rows; // canonical pids; sorted by finish()
    TextMap<Row> others;   // any other pid text, rare
};

struct LocationTables {
    std::unordered_map<int32_t, std::string> basePaths;
    LocationTable locations;
};

// One load as it goes: the reads share its wait for other programs, and the first failure
// goes to its report.
class LoadRun {
public:
    LoadRun(const iMobileDevice* playerDevice, ProgressSink& progress, LoadReport& loadReport)
        : report(loadReport)
        , device(playerDevice)
        , policy(progressWaitPolicy(progress, iPodLoader::loadingMessage, true))
    {
    }

    // Reads the database at path with read(connection) inside one read transaction, so that
    // its tables are seen as of one moment. False when the load must stop. A file that is not
    // there or cannot be opened is passed over, unless it is required.
    template <typename Read> bool read(const std::string& path, bool required, Read&& read)
    {
        for (bool forceCopy : {false, true}) {
            const LibraryFile file(device, path, policy, forceCopy);
            switch (file.state()) {
            case LibraryFile::State::Ready:
                break;
            case LibraryFile::State::Missing:
            case LibraryFile::State::Unreadable:
                if (required)
                    fail("cannot read the player's library: " + path, {});
                return !required;
            case LibraryFile::State::Refused:
            case LibraryFile::State::CopyFailed:
                fail("cannot read the player's library: " + file.problem(), {});
                return false;
            case LibraryFile::State::InUse:
                fail(inUse, {});
                return false;
            case LibraryFile::State::Canceled:
                report.cancelled = true;
                return false;
            }
            db::Connection connection;
            connection.setWaitPolicy(policy);
            inPlace = !file.copied();
            recover = false;
            currentPath = path;
            if (!connection.open(file.readPath(), file.openMode())) {
                if (required)
                    fail("cannot read the player's library: " + path, {});
                return !required;
            }
            connection.update("BEGIN");
            const bool done = read(connection);
            connection.close();
            if (recover && !forceCopy)
                continue; // a write was cut off since the file was looked at
            report.interruptedWrite = report.interruptedWrite || file.interruptedWrite();
            report.readFromCopy = report.readFromCopy || file.copied();
            return done;
        }
        return false;
    }

    // Whether the query of table ran to its end; else the failure is noted. A table that the
    // file does not have reads as no rows, except the item table, without which there is no
    // library.
    bool finished(const db::Connection& connection, const db::Rows& rows, std::string_view table)
    {
        const db::Failure& failure = rows.valid() ? rows.failure() : connection.failure();
        if (!failure)
            return true;
        // Only a missing table: an unsupported file format fails the same way.
        if (!rows.valid() && failure.code == SQLITE_ERROR &&
            failure.message.rfind("no such table", 0) == 0) {
            if (table != "item")
                return true;
            fail("the player's library is damaged or is not a library database: " + currentPath +
                     " has no item table",
                 table);
            return false;
        }
        if (inPlace && LibraryFile::needsRecovery(failure.code)) {
            recover = true;
            return false;
        }
        if (failure.code == SQLITE_INTERRUPT) {
            report.cancelled = true;
        } else if (db::isBusyCode(failure.code)) {
            fail(inUse, table);
        } else if ((failure.code & 0xff) == SQLITE_NOTADB) {
            fail("the player's library is damaged or is not a library database: " + currentPath,
                 table);
        } else {
            fail("the player's library is damaged: cannot read " + contentsOf(table) + " (table " +
                     std::string(table) + " in " + currentPath + "): " + failure.message,
                 table);
        }
        return false;
    }

    LoadReport& report;

private:
    static constexpr const char* inUse = "the player's library is in use by another program";

    static std::string contentsOf(std::string_view table)
    {
        static constexpr std::pair<std::string_view, std::string_view> contents[] = {
            {"base_location", "the music folders"},
            {"location", "the file locations"},
            {"genre_map", "the genres"},
            {"location_kind_map", "the file kinds"},
            {"item", "the tracks"},
            {"item_stats", "the play counts"},
        };
        for (const auto& [name, what] : contents) {
            if (name == table)
                return std::string(what);
        }
        return "table " + std::string(table);
    }

    void fail(std::string error, std::string_view table)
    {
        if (!report.error.empty())
            return;
        report.error = std::move(error);
        report.errorTable = std::string(table);
    }

    const iMobileDevice* device;
    db::WaitPolicy policy;
    std::string currentPath;
    bool inPlace = true;
    bool recover = false;
};

bool readLocations(db::Connection& connection, LocationTables& tables, LoadRun& run)
{
    tables = {};
    db::Rows bases = connection.query("SELECT * FROM base_location");
    const int baseIdColumn = bases.column("id");
    const int basePathColumn = bases.column("path");
    while (bases.next()) {
        const int32_t id = bases.int32(baseIdColumn);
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
        tables.locations.put(rows.textView(pidColumn).value_or(std::string_view()),
                             rows.textView(locationColumn).value_or(std::string_view()),
                             rows.textView(sizeColumn).value_or(std::string_view()),
                             rows.int32(baseColumn));
    }
    if (!run.finished(connection, rows, "location"))
        return false;
    tables.locations.finish();
    return true;
}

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

struct ResolvedColumn {
    TrackKey key;
    int index;
};

// Fills newTracks, and ids with the pid of each record in the map's order.
bool readLibrary(db::Connection& connection, const LocationTables& locationTables,
                 TrackMap& newTracks, std::vector<std::string>& ids, LoadRun& run)
{
    newTracks = TrackMap();
    ids.clear();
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

    db::Rows rows = connection.query("SELECT * FROM item;");
    std::array<ResolvedColumn, itemColumns.size()> columns{};
    for (size_t i = 0; i < itemColumns.size(); ++i) {
        columns[i] = {itemColumns[i].key, rows.column(itemColumns[i].name)};
    }
    const int genreIdOfItem = rows.column("genre_id");
    newTracks.reserve(locationTables.locations.size());

    // Reused from row to row so that building a record allocates only the record.
    std::string joinedPath;
    std::string extension;
    std::array<std::string_view, itemTextColumns> texts;
    size_t locationCursor = 0;
    int64_t itemRows = 0;
    while (rows.next()) {
        ++itemRows;
        // Filing the record goes to a random place in a large table: ask for it first and read
        // the row's columns while it arrives.
        texts[0] = rows.textView(columns[0].index).value_or(std::string_view());
        newTracks.prefetch(texts[0]);

        for (size_t i = 1; i < itemTextColumns; ++i)
            texts[i] = rows.textView(columns[i].index).value_or(std::string_view());
        const std::string* genre = nullptr;
        if (const auto genreId = rows.textView(genreIdOfItem)) {
            const auto found = genres.find(*genreId);
            if (found != genres.end())
                genre = &found->second;
        }

        auto record = std::make_shared<TrackRecord>();
        std::array<std::pair<TrackKey, int64_t>, itemColumns.size() - itemTextColumns> numbers;
        for (size_t i = itemTextColumns; i < columns.size(); ++i)
            numbers[i - itemTextColumns] = {columns[i].key, rows.int64(columns[i].index)};
        record->setNumbers(numbers);

        // A row whose base id names no base path leaves the track without a location: its
        // file's place is unknown, and guessing it could point the deletion at another file.
        const LocationTable::Row* location = nullptr;
        std::string_view locationPath;
        const std::string* fileType = nullptr;
        if (const LocationTable::Row* row =
                locationTables.locations.find(texts[0], locationCursor)) {
            if (row->baseId == 0) {
                location = row;
                locationPath = row->location();
            } else if (const auto base = locationTables.basePaths.find(row->baseId);
                       base != locationTables.basePaths.end()) {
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
        // Taken now, while the pid is at hand; a pid seen before keeps its earlier place.
        const size_t filed = newTracks.size();
        newTracks.insert(std::move(record));
        if (newTracks.size() > filed)
            ids.emplace_back(texts[0]);
    }
    // Debug builds walk the map once: each record under its own pid, one id per record.
    Q_ASSERT(newTracks.isConsistent() && newTracks.size() == ids.size());
    run.report.itemRows = itemRows;
    return run.finished(connection, rows, "item");
}

void readDynamic(db::Connection& connection, TrackMap& tracks, LoadRun* run);

} // namespace

iPodLoader::iPodLoader(std::shared_ptr<iMobileDevice> myDevice)
    : device(std::move(myDevice))
{
    if (!device)
        return;
    const std::string control = device->iTunesControlPath();
    std::string joined;
    joinPath(joined, control, libraryFile);
    libraryPath = device->fullPath(joined);
    joinPath(joined, control, dynamicFile);
    dynamicPath = device->fullPath(joined);
    joinPath(joined, control, locationsFile);
    locationsPath = device->fullPath(joined);
}

LoadReport iPodLoader::loadTracks()
{
    SilentProgress progress;
    return loadTracks(progress);
}

LoadReport iPodLoader::loadTracks(ProgressSink& progress)
{
    loadReport = {};
    LoadRun run(device.get(), progress, loadReport);
    auto newTracks = std::make_shared<TrackMap>();
    std::vector<std::string> ids;
    bool read = false;
    {
        LocationTables locationTables;
        read = run.read(locationsPath, false,
                        [&](db::Connection& c) { return readLocations(c, locationTables, run); });
        ids.reserve(locationTables.locations.size());
        read = read && run.read(libraryPath, true, [&](db::Connection& c) {
            return readLibrary(c, locationTables, *newTracks, ids, run);
        });
    }
    read = read && run.read(dynamicPath, false, [&](db::Connection& c) {
        readDynamic(c, *newTracks, &run);
        return loadReport.ok();
    });
    if (!read || !loadReport.ok()) {
        // Nothing of a library that could not be read whole is shown or acted on.
        newTracks = std::make_shared<TrackMap>();
        ids.clear();
    }
    loadReport.recordsLoaded = static_cast<int64_t>(newTracks->size());
    // Published whole: work still holding the previous map keeps it alive.
    tracks = std::move(newTracks);
    trackIDs = std::move(ids);
    return loadReport;
}

void iPodLoader::updateDynamicInfoByPath(const std::string& path, TrackMap& tracks)
{
    SilentProgress progress;
    LoadReport ignored;
    LoadRun run(nullptr, progress, ignored);
    run.read(path, false, [&](db::Connection& c) {
        readDynamic(c, tracks, &run);
        return ignored.ok();
    });
}

namespace {

void readDynamic(db::Connection& connection, TrackMap& tracks, LoadRun* run)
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
        for (size_t i = next; i < records.size() && i < next + 4; ++i) {
            if (records[i]->pid() == pid) {
                record = records[i].get();
                next = i + 1;
                break;
            }
        }
        Q_ASSERT(next <= records.size());
        if (!record)
            record = tracks.recordFor(pid);
        if (!record)
            continue;
        record->setInt32(TrackKey::stars, rows.int32(ratingColumn));
        record->setInt32(TrackKey::playCount, rows.int32(playCountColumn));
    }
    run->finished(connection, rows, "item_stats");
}

} // namespace

void iPodLoader::load()
{
    tracks = std::make_shared<TrackMap>();
    trackIDs.clear();
    TaskProtocol& protocol = TaskProtocol::current();
    try {
        std::thread([this] { loadProc(); }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: do the work here, without the sheet.
        if (loadTracks().ok())
            NotificationCenter::defaultCenter().post(msgFinishLoadingTracks);
        return;
    }
    protocol.show();
    if (protocol.isCanceled() || !loadReport.ok())
        return;
    NotificationCenter::defaultCenter().post(msgFinishLoadingTracks);
}

void iPodLoader::loadProc()
{
    TaskProtocol& protocol = TaskProtocol::current();
    protocol.waitForRunning();
    protocol.startTask(loadingMessage, true);
    loadTracks(protocol);
    protocol.close();
}

} // namespace sorrel

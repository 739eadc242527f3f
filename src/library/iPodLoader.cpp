// Loading a player's library: six whole-table queries, joined in memory into one record per item.
#include "library/iPodLoader.h"

#include "device/iMobileDevice.h"
#include "library/Database.h"
#include "platform/NotificationCenter.h"
#include "progress/TaskProtocol.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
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

// Hashing that lets the working maps be searched with string_views into the current row.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept
    {
        return std::hash<std::string_view>{}(text);
    }
};
template <typename Value>
using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

// A track's location row. The full path is put together when the record is built, from the
// finished base-path map, which gives the same path as joining while the rows are read.
struct LocationEntry {
    std::string location;
    std::string size;
    int32_t baseId = 0;
};

struct LocationTables {
    std::unordered_map<int32_t, std::string> basePaths;
    TextMap<LocationEntry> locations;
};

LocationTables readLocations(const std::string& path)
{
    LocationTables tables;
    db::Connection connection;
    if (!connection.open(path, db::OpenMode::ReadOnly))
        return tables;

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
    bases.close();

    db::Rows rows = connection.query("SELECT * FROM location;");
    const int pidColumn = rows.column("item_pid");
    const int locationColumn = rows.column("location");
    const int sizeColumn = rows.column("file_size");
    const int baseColumn = rows.column("base_location_id");
    while (rows.next()) {
        LocationEntry& entry =
            tables.locations[std::string(rows.textView(pidColumn).value_or(std::string_view()))];
        entry.location.assign(rows.textView(locationColumn).value_or(std::string_view()));
        entry.size.assign(rows.textView(sizeColumn).value_or(std::string_view()));
        entry.baseId = rows.int32(baseColumn);
    }
    rows.close();
    connection.close();
    return tables;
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
    TrackValueKind kind;
    int index;
};

void readLibrary(const std::string& path, const LocationTables& locationTables, TrackMap& newTracks)
{
    db::Connection connection;
    if (!connection.open(path, db::OpenMode::ReadOnly))
        return;

    TextMap<std::string> genres;
    db::Rows genreRows = connection.query("SELECT * FROM genre_map");
    const int genreIdColumn = genreRows.column("id");
    const int genreColumn = genreRows.column("genre");
    while (genreRows.next())
        genres.insert_or_assign(genreRows.textOrEmpty(genreIdColumn),
                                genreRows.textOrEmpty(genreColumn));
    genreRows.close();

    std::unordered_map<int32_t, std::string> kinds;
    db::Rows kindRows = connection.query("SELECT * FROM location_kind_map");
    const int kindIdColumn = kindRows.column("id");
    const int kindColumn = kindRows.column("kind");
    while (kindRows.next())
        kinds.insert_or_assign(kindRows.int32(kindIdColumn), kindRows.textOrEmpty(kindColumn));
    kindRows.close();

    db::Rows rows = connection.query("SELECT * FROM item;");
    std::array<ResolvedColumn, itemColumns.size()> columns{};
    for (size_t i = 0; i < itemColumns.size(); ++i) {
        columns[i] = {itemColumns[i].key, TrackRecord::kindOf(itemColumns[i].key),
                      rows.column(itemColumns[i].name)};
    }
    const int genreIdOfItem = rows.column("genre_id");
    newTracks.reserve(locationTables.locations.size());

    // Reused from row to row so that building a record allocates only the record.
    std::string joinedPath;
    std::string extension;
    std::array<std::string_view, itemTextColumns> texts;
    while (rows.next()) {
        size_t textBytes = 0;
        for (size_t i = 0; i < itemTextColumns; ++i) {
            texts[i] = rows.textView(columns[i].index).value_or(std::string_view());
            textBytes += texts[i].size();
        }

        const std::string* genre = nullptr;
        if (const auto genreId = rows.textView(genreIdOfItem)) {
            const auto found = genres.find(*genreId);
            if (found != genres.end())
                genre = &found->second;
        }

        // A row whose base id names no base path leaves the track without a location: its
        // file's place is unknown, and guessing it could point the deletion at another file.
        const LocationEntry* location = nullptr;
        std::string_view locationPath;
        const std::string* fileType = nullptr;
        const auto entry = locationTables.locations.find(texts[0]);
        if (entry != locationTables.locations.end()) {
            const LocationEntry& row = entry->second;
            if (row.baseId == 0) {
                location = &row;
                locationPath = row.location;
            } else if (const auto base = locationTables.basePaths.find(row.baseId);
                       base != locationTables.basePaths.end()) {
                joinPath(joinedPath, base->second, row.location);
                location = &row;
                locationPath = joinedPath;
            }
            if (location) {
                if (const auto kind = kinds.find(row.baseId); kind != kinds.end())
                    fileType = &kind->second;
                lowerExtension(extension, locationPath);
                textBytes += locationPath.size() + row.size.size() + extension.size() +
                             (fileType ? fileType->size() : 0);
            }
        }
        if (genre)
            textBytes += genre->size();

        auto record = std::make_shared<TrackRecord>();
        record->reserveTexts(textBytes);
        for (size_t i = 0; i < itemTextColumns; ++i)
            record->setText(columns[i].key, texts[i]);
        for (size_t i = itemTextColumns; i < columns.size(); ++i) {
            const ResolvedColumn& column = columns[i];
            switch (column.kind) {
            case TrackValueKind::Int32:
                record->setInt32(column.key, rows.int32(column.index));
                break;
            case TrackValueKind::Int64:
                record->setInt64(column.key, rows.int64(column.index));
                break;
            case TrackValueKind::Boolean:
                record->setBoolean(column.key, rows.boolean(column.index));
                break;
            case TrackValueKind::Date:
                record->setDate(column.key, TrackDate{rows.int64(column.index)});
                break;
            case TrackValueKind::Text:
                record->setText(column.key,
                                rows.textView(column.index).value_or(std::string_view()));
                break;
            }
        }
        if (location)
            record->setText(TrackKey::location, locationPath);
        if (genre)
            record->setText(TrackKey::genre, *genre);
        if (fileType)
            record->setText(TrackKey::fileType, *fileType);
        if (location) {
            record->setText(TrackKey::size, location->size);
            record->setText(TrackKey::ext, extension);
        }
        newTracks.insert(std::move(record));
    }
    rows.close();
    connection.close();
}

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

void iPodLoader::loadTracks()
{
    auto newTracks = std::make_shared<TrackMap>();
    {
        const LocationTables locationTables = readLocations(locationsPath);
        readLibrary(libraryPath, locationTables, *newTracks);
    }
    updateDynamicInfoByPath(dynamicPath, *newTracks);

    std::vector<std::string> ids;
    ids.reserve(newTracks->size());
    for (const TrackRecordPtr& record : *newTracks)
        ids.emplace_back(record->pid());
    // Published whole: work still holding the previous map keeps it alive.
    tracks = std::move(newTracks);
    trackIDs = std::move(ids);
}

void iPodLoader::updateDynamicInfoByPath(const std::string& path, TrackMap& tracks)
{
    db::Connection connection;
    if (!connection.open(path, db::OpenMode::ReadOnly))
        return;
    db::Rows rows = connection.query("SELECT * FROM item_stats");
    const int pidColumn = rows.column("item_pid");
    const int ratingColumn = rows.column("user_rating");
    const int playCountColumn = rows.column("play_count_user");
    while (rows.next()) {
        const TrackRecordPtr record =
            tracks.find(rows.textView(pidColumn).value_or(std::string_view()));
        if (!record)
            continue;
        record->setInt32(TrackKey::stars, rows.int32(ratingColumn));
        record->setInt32(TrackKey::playCount, rows.int32(playCountColumn));
    }
    rows.close();
    connection.close();
}

void iPodLoader::load()
{
    tracks = std::make_shared<TrackMap>();
    trackIDs.clear();
    TaskProtocol& protocol = TaskProtocol::current();
    try {
        std::thread([this] { loadProc(); }).detach();
    } catch (const std::system_error&) {
        // No thread to be had: do the work here, without the sheet.
        loadTracks();
        NotificationCenter::defaultCenter().post(msgFinishLoadingTracks);
        return;
    }
    protocol.show();
    if (protocol.isCanceled())
        return;
    NotificationCenter::defaultCenter().post(msgFinishLoadingTracks);
}

void iPodLoader::loadProc()
{
    TaskProtocol& protocol = TaskProtocol::current();
    protocol.waitForRunning();
    protocol.startTask("Loading iPod tracks...", true);
    loadTracks();
    protocol.close();
}

} // namespace sorrel

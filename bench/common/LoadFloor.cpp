// The bare SQLite cost of the loader's reads, shared by the benchmarks that compare against it.
#include "common/LoadFloor.h"

#include <dirent.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <strings.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace sorrel::bench {

namespace {

// One read of one table. LoadFloor::run picks the entries whose file matches the database it has
// open. texts are fetched with sqlite3_column_text and numbers with sqlite3_column_int64, so
// moving a name between the lists changes the cost that is measured.
struct FloorQuery {
    int file; // 0 Locations, 1 Library, 2 Dynamic: the loader's order
    const char* table;
    std::vector<const char*> texts;
    std::vector<const char*> numbers;
};

// The loader's queries: the columns it reads of each table, by the read it uses, in the
// table's own order (NOT INDEXED), as the loader names them.
const std::vector<FloorQuery> floorQueries = {
    {0, "base_location", {"path"}, {"id"}},
    {0, "location", {"item_pid", "location", "file_size"}, {"base_location_id"}},
    {1, "genre_map", {"id", "genre"}, {}},
    {1, "location_kind_map", {"kind"}, {"id"}},
    {1,
     "item",
     {"pid", "title", "artist", "album", "album_artist", "composer", "comment", "grouping",
      "description", "description_long", "genre_id"},
     {"total_time_ms",  "track_count",          "track_number",
      "year",           "date_modified",        "is_song",
      "is_audio_book",  "is_music_video",       "is_movie",
      "is_tv_show",     "is_ringtone",          "is_rental",
      "is_itunes_u",    "is_podcast",           "is_voice_memo",
      "content_rating", "content_rating_level", "is_compilation",
      "artwork_status", "artwork_cache_id",     "disc_number",
      "disc_count",     "category_id"}},
    {1, "avformat_info", {"item_pid"}, {"sub_id", "audio_format", "bit_rate", "sample_rate"}},
    {2, "item_stats", {"item_pid"}, {"user_rating", "play_count_user"}},
};

// Compares without regard to case, from the last column back, so the last of several equal names
// wins. Gives -1 when none matches.
int columnNamed(sqlite3_stmt* statement, const char* name)
{
    for (int i = sqlite3_column_count(statement) - 1; i >= 0; --i) {
        if (strcasecmp(sqlite3_column_name(statement, i), name) == 0)
            return i;
    }
    return -1;
}

// Both functions add their sums here. A volatile write must take place, so the compiler cannot
// drop the reads that feed it.
volatile uint64_t floorSink = 0;

} // namespace

// A database that does not open or a query that does not prepare is skipped, so the result is 0
// when the item table cannot be read.
size_t LoadFloor::run(const std::vector<std::string>& paths)
{
    uint64_t sink = 0;
    size_t items = 0;
    for (size_t file = 0; file < 3 && file < paths.size(); ++file) {
        sqlite3* db = nullptr;
        // NOMUTEX leaves out the connection's own locking, which is enough here because one thread
        // uses it.
        if (sqlite3_open_v2(paths[file].c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            // A failed open can still hand back a handle that has to be released; closing a null
            // one does nothing.
            sqlite3_close_v2(db);
            continue;
        }
        for (const FloorQuery& query : floorQueries) {
            if (query.file != static_cast<int>(file))
                continue;
            std::string sql;
            // The empty string marks the first name: base_location becomes "SELECT path, id FROM
            // base_location NOT INDEXED".
            for (const auto* names : {&query.texts, &query.numbers}) {
                for (const char* name : *names)
                    sql += (sql.empty() ? "SELECT " : ", ") + std::string(name);
            }
            sql += std::string(" FROM ") + query.table + " NOT INDEXED";
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
                continue;
            // Positions are looked up once per query, which keeps name comparisons out of the row
            // loop.
            std::vector<int> texts;
            std::vector<int> numbers;
            for (const char* name : query.texts)
                texts.push_back(columnNamed(statement, name));
            for (const char* name : query.numbers)
                numbers.push_back(columnNamed(statement, name));
            const bool isItem = std::strcmp(query.table, "item") == 0;
            while (sqlite3_step(statement) == SQLITE_ROW) {
                for (const int column : texts) {
                    // The text is asked for before its length, since this call may convert the
                    // value and the byte count then fits the converted form. "Abba" adds 4 + 65; a
                    // NULL adds nothing.
                    const unsigned char* text = sqlite3_column_text(statement, column);
                    sink += static_cast<uint64_t>(sqlite3_column_bytes(statement, column));
                    sink += text ? text[0] : 0;
                }
                for (const int column : numbers)
                    sink += static_cast<uint64_t>(sqlite3_column_int64(statement, column));
                if (isItem)
                    ++items;
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close_v2(db);
    }
    floorSink = floorSink + sink;
    return items;
}

// Entries are counted as readdir gives them, including "." and ".." where the file system reports
// them. A missing music folder gives 0.
size_t LoadFloor::listMusicFolders(const std::string& mountPath)
{
    size_t entries = 0;
    uint64_t sink = 0;
    const int music =
        ::open((mountPath + "/iPod_Control/Music").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* folders = music >= 0 ? ::fdopendir(music) : nullptr;
    if (!folders)
        return 0;
    while (const dirent* folder = ::readdir(folders)) {
        // Only the first letter is tested, which also keeps the walk out of "." and "..".
        if (folder->d_name[0] != 'F' && folder->d_name[0] != 'f')
            continue;
        // Opened relative to the parent's descriptor, so the mount path is not resolved again;
        // O_DIRECTORY turns away a plain file whose name starts with F.
        const int descriptor =
            ::openat(::dirfd(folders), folder->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        DIR* files = descriptor >= 0 ? ::fdopendir(descriptor) : nullptr;
        if (!files) {
            // fdopendir takes over the descriptor only on success, after which closedir closes it;
            // on failure it is still ours to close.
            if (descriptor >= 0)
                ::close(descriptor);
            continue;
        }
        while (const dirent* file = ::readdir(files)) {
            // The kind comes with the entry, without a stat call: a regular file (8) named "a.mp3"
            // adds 8 + 5 = 13.
            sink += static_cast<uint64_t>(file->d_type) + std::strlen(file->d_name);
            ++entries;
        }
        ::closedir(files);
    }
    ::closedir(folders);
    floorSink = floorSink + sink;
    return entries;
}

} // namespace sorrel::bench

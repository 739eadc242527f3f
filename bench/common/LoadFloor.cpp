// The bare SQLite cost of the loader's reads, shared by the benchmarks that compare against it.
#include "common/LoadFloor.h"

#include <sqlite3.h>
#include <strings.h>

#include <cstdint>
#include <cstring>

namespace sorrel::bench {

namespace {

// Measures what SQLite alone takes to deliver the loader's columns. A table lists each query with
// its database file and the columns to read as text or as numbers. The run opens the files one
// after another, steps their queries through every row and folds the values into a running sum,
// which ends in a volatile variable. A file or query that cannot be opened or prepared is skipped,
// so the returned item count is the sign that the main table was read.
struct FloorQuery {
    int file; // 0 Locations, 1 Library, 2 Dynamic: the loader's order
    const char* sql;
    std::vector<const char*> texts;
    std::vector<const char*> numbers;
};

// The loader's queries and the columns it reads of each, by the read it uses.
const std::vector<FloorQuery> floorQueries = {
    {0, "SELECT * FROM base_location", {"path"}, {"id"}},
    {0, "SELECT * FROM location;", {"item_pid", "location", "file_size"}, {"base_location_id"}},
    {1, "SELECT * FROM genre_map", {"id", "genre"}, {}},
    {1, "SELECT * FROM location_kind_map", {"kind"}, {"id"}},
    {1,
     "SELECT * FROM item;",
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
    {1,
     "SELECT * FROM avformat_info",
     {"item_pid"},
     {"sub_id", "audio_format", "bit_rate", "sample_rate"}},
    {2, "SELECT * FROM item_stats", {"item_pid"}, {"user_rating", "play_count_user"}},
};

// Compares without regard to case and searches from the last column back, so of two columns with
// the same name the later one wins. Gives -1 when there is none.
int columnNamed(sqlite3_stmt* statement, const char* name)
{
    for (int i = sqlite3_column_count(statement) - 1; i >= 0; --i) {
        if (strcasecmp(sqlite3_column_name(statement, i), name) == 0)
            return i;
    }
    return -1;
}

// Being volatile, it forces the sum to be stored, so the compiler cannot drop the reads as unused
// work.
volatile uint64_t floorSink = 0;

} // namespace

size_t LoadFloor::run(const std::vector<std::string>& paths)
{
    uint64_t sink = 0;
    size_t items = 0;
    for (size_t file = 0; file < 3 && file < paths.size(); ++file) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(paths[file].c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            // SQLite usually hands out a handle even when opening fails, and it has to be closed;
            // closing a null one does nothing.
            sqlite3_close_v2(db);
            continue;
        }
        for (const FloorQuery& query : floorQueries) {
            if (query.file != static_cast<int>(file))
                continue;
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, query.sql, -1, &statement, nullptr) != SQLITE_OK)
                continue;
            // Names are resolved once per statement, which keeps string comparisons out of the row
            // loop.
            std::vector<int> texts;
            std::vector<int> numbers;
            for (const char* name : query.texts)
                texts.push_back(columnNamed(statement, name));
            for (const char* name : query.numbers)
                numbers.push_back(columnNamed(statement, name));
            // The semicolon is part of the match: it tells the item query from the one on
            // item_stats. Changing that query's text would stop the count.
            const bool isItem = std::strstr(query.sql, "FROM item;") != nullptr;
            while (sqlite3_step(statement) == SQLITE_ROW) {
                for (const int column : texts) {
                    const unsigned char* text = sqlite3_column_text(statement, column);
                    // The length is asked after the text, since reading the text may convert the
                    // value and change its byte count.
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

} // namespace sorrel::bench

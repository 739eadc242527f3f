// Tests that the loader's joins give what plain text-keyed joins give, whatever form the pids take.
#include "DeviceBuilder.h"

#include "device/iPodDevice.h"
#include "library/iPodLoader.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace sorrel {
namespace {

using fixtures::DatabaseFile;
using fixtures::DeviceBuilder;
namespace fs = std::filesystem;

// One SQL literal for a pid, in one of the forms a damaged or foreign database may hold.
std::string pidLiteral(std::mt19937_64& random)
{
    // Nine values shared by 30 or 40 rows per table make repeated pids, and matches between the
    // tables, common. Both ends of the int64 range are among them.
    static const int64_t values[] = {0, 1, 5, 7, -3, 12, 1000, INT64_MAX, INT64_MIN};
    const int64_t value = values[random() % std::size(values)];
    const std::string digits = std::to_string(value);
    // Four of the twelve outcomes write a plain integer; the other eight, counting the default,
    // write the remaining forms.
    switch (random() % 12) {
    case 0:
    case 1:
    case 2:
    case 3:
        // The smallest int64 is written as a subtraction because its digits without the sign are
        // one past INT64_MAX; here each step stays within the integer range.
        return digits == "-9223372036854775808" ? "(-9223372036854775807 - 1)" : digits;
    case 4:
        return "'" + digits + "'"; // the canonical text, stored as TEXT
    case 5:
        // Text keys compare character by character, so 7 written as '007' must not join with a
        // plain 7. A negative value such as -3 becomes '00-3', which is not a number at all.
        return "'00" + digits + "'";
    case 6:
        return "'+" + digits + "'";
    case 7:
        return "' " + digits + "'";
    case 8:
        // 7 becomes 7.0, which SQLite gives back as the text "7.0", a different key from the
        // integer 7.
        return digits + ".0"; // REAL
    case 9:
        // The test reads a NULL pid as the empty key, so rows with NULL and rows with '' count as
        // the same track.
        return "NULL";
    case 10:
        return value == 0 ? "'-0'" : "'" + digits + " '";
    default:
        return "''";
    }
}

// Reads one table whole through the C API: each row's columns as SQLite's text (none for NULL).
using PlainRow = std::vector<std::optional<std::string>>;
// Reading integers and reals as text removes the storage type from the comparison: the integer 7
// and the text '7' both come back as "7". A failed open or prepare gives an empty vector.
std::vector<PlainRow> plainRows(const std::string& path, const std::string& sql)
{
    std::vector<PlainRow> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
        while (statement && sqlite3_step(statement) == SQLITE_ROW) {
            PlainRow row;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                // The pointer belongs to the statement and is good only until the next step or
                // finalize, so the text is copied into the row at once.
                const auto* text = sqlite3_column_text(statement, i);
                row.push_back(text ? std::optional<std::string>(reinterpret_cast<const char*>(text))
                                   : std::nullopt);
            }
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(statement);
    }
    // SQLite normally hands out a connection even when opening fails, so the close stands outside
    // the branch.
    sqlite3_close_v2(db);
    return rows;
}

// For each seed, a fresh device gets random rows, the expected tracks are worked out from the raw
// tables and fixed maps, and the loader's records are then compared with them. The expectation
// uses none of the loader's code.
TEST(LoaderJoins, AgreeWithPlainTextJoinsForAnyPidForm)
{
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937_64 random(seed);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        DeviceBuilder builder(folder.path().toStdString());
        ASSERT_TRUE(builder.ok());

        // Tables without column types keep every value in the type it was written with.
        std::string library = "DROP TABLE item; CREATE TABLE item (pid, title, genre_id);"
                              "DELETE FROM genre_map; DELETE FROM location_kind_map;"
                              "INSERT INTO genre_map (id, genre) VALUES (3, 'Jazz'), (4, 'Pop');"
                              "INSERT INTO location_kind_map (id, kind) VALUES (1, 'MPEG'), "
                              "(2, 'AAC');";
        // Only 3 and '3' find a genre, Jazz. 4.0 stays a REAL and reads as "4.0", which misses the
        // key "4"; '03' misses "3", and 9 has no row.
        const char* genreIds[] = {"3", "'3'", "4.0", "NULL", "'03'", "9"};
        for (int i = 0; i < 30; ++i)
            library += "INSERT INTO item VALUES (" + pidLiteral(random) + ", 'Track " +
                       std::to_string(i) + "', " + genreIds[random() % std::size(genreIds)] + ");";
        std::string locations = "DROP TABLE location;"
                                "CREATE TABLE location (item_pid, base_location_id, location, "
                                "file_size);"
                                "INSERT INTO base_location (id, path) VALUES (2, 'Other');";
        // 0 means a location without a base folder, 1 and 2 have a base path, and 9 has none, so
        // its track must end up without a location.
        const char* baseIds[] = {"0", "1", "2", "9"};
        for (int i = 0; i < 40; ++i)
            locations += "INSERT INTO location VALUES (" + pidLiteral(random) + ", " +
                         baseIds[random() % std::size(baseIds)] + ", 'F0" + std::to_string(i % 10) +
                         "/T" + std::to_string(i) + (i % 3 ? ".MP3" : ".m4a") + "', " +
                         std::to_string(1000 + i) + ");";
        std::string dynamic = "DROP TABLE item_stats;"
                              "CREATE TABLE item_stats (item_pid, user_rating, play_count_user);";
        // Ratings and play counts differ from row to row (row 12 holds 12 and 112), so a join that
        // keeps the wrong one of two duplicates shows up.
        for (int i = 0; i < 40; ++i)
            dynamic += "INSERT INTO item_stats VALUES (" + pidLiteral(random) + ", " +
                       std::to_string(i) + ", " + std::to_string(100 + i) + ");";
        ASSERT_TRUE(builder.exec(DatabaseFile::Library, library));
        ASSERT_TRUE(builder.exec(DatabaseFile::Locations, locations));
        ASSERT_TRUE(builder.exec(DatabaseFile::Dynamic, dynamic));

        // The joins as plain maps keyed by text, a later row replacing an earlier one.
        std::map<std::string, PlainRow> locationOf;
        // Which duplicate wins depends on the scan order: without ORDER BY, SQLite reads this
        // newly made, unindexed table by rowid, which is the order of the inserts.
        for (PlainRow& row : plainRows(builder.databasePath(DatabaseFile::Locations),
                                       "SELECT item_pid, base_location_id, location, file_size "
                                       "FROM location"))
            locationOf[row[0].value_or("")] = row;
        std::map<std::string, PlainRow> statsOf;
        for (PlainRow& row :
             plainRows(builder.databasePath(DatabaseFile::Dynamic),
                       "SELECT item_pid, user_rating, play_count_user FROM item_stats"))
            statsOf[row[0].value_or("")] = row;
        // Path 2 is inserted above, while path 1 has to come from the builder: base_location is
        // not emptied as the genre and kind tables are.
        const std::map<std::string, std::string> basePaths = {{"1", "iPod_Control/Music"},
                                                              {"2", "Other"}};
        const std::map<std::string, std::string> genres = {{"3", "Jazz"}, {"4", "Pop"}};
        const std::map<std::string, std::string> kinds = {{"1", "MPEG"}, {"2", "AAC"}};
        std::map<std::string, std::string> titleOf;
        std::map<std::string, std::optional<std::string>> genreIdOf;
        std::vector<std::string> order;
        for (PlainRow& row : plainRows(builder.databasePath(DatabaseFile::Library),
                                       "SELECT pid, title, genre_id FROM item")) {
            const std::string pid = row[0].value_or("");
            // The first row of a pid fixes its place in the order, the last one its title and
            // genre. Pids 5, 7, 5 give the order 5, 7, with track 5 taking its values from the
            // third row.
            if (!titleOf.count(pid))
                order.push_back(pid);
            titleOf[pid] = *row[1];
            genreIdOf[pid] = row[2];
        }

        iPodLoader loader(std::make_shared<iPodDevice>(builder.mountPath()));
        loader.loadTracks();
        const TrackMap& loaded = *loader.allTracks();
        ASSERT_EQ(loader.allTrackIDs(), order);
        // Equal sizes, together with finding each expected pid below, rule out extra records.
        ASSERT_EQ(loaded.size(), order.size());
        for (const std::string& pid : order) {
            SCOPED_TRACE("pid '" + pid + "'");
            const TrackRecordPtr record = loaded.find(pid);
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->text(TrackKey::title), titleOf[pid]);

            const auto genreId = genreIdOf[pid];
            const auto genre = genreId ? genres.find(*genreId) : genres.end();
            EXPECT_EQ(record->text(TrackKey::genre),
                      genre == genres.end() ? std::nullopt : std::optional(genre->second));

            const auto location = locationOf.find(pid);
            std::optional<std::string> path;
            std::optional<std::string> size;
            std::optional<std::string> kind;
            if (location != locationOf.end()) {
                const PlainRow& row = location->second;
                const std::string baseId = row[1].value_or("0");
                const auto base = basePaths.find(baseId);
                // Location row 7 holds F07/T7.MP3: base 0 leaves that as it is, base 1 makes it
                // iPod_Control/Music/F07/T7.MP3, and base 9 gives no path.
                if (baseId == "0")
                    path = row[2];
                else if (base != basePaths.end())
                    path = base->second + "/" + *row[2];
                // Size and kind are expected only along with a path. The kind follows the base id
                // and not the file extension, so an .m4a file under base 1 is still MPEG, and base
                // 0 has a size but no kind.
                if (path) {
                    size = row[3];
                    if (const auto found = kinds.find(baseId); found != kinds.end())
                        kind = found->second;
                }
            }
            EXPECT_EQ(record->text(TrackKey::location), path);
            EXPECT_EQ(record->text(TrackKey::size), size);
            EXPECT_EQ(record->text(TrackKey::fileType), kind);

            const auto stats = statsOf.find(pid);
            const bool rated = stats != statsOf.end();
            // A rating of 0 still counts as present: what decides is whether a stats row exists,
            // not its value.
            EXPECT_EQ(record->has(TrackKey::stars), rated);
            if (rated) {
                EXPECT_EQ(record->int32(TrackKey::stars), std::stoi(*stats->second[1]));
                EXPECT_EQ(record->int32(TrackKey::playCount), std::stoi(*stats->second[2]));
            }
        }
    }
}

} // namespace
} // namespace sorrel

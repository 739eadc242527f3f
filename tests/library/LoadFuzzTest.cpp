// Loads of a few hundred damaged libraries, made by seeded mutations of fixture databases: each
// load reads every row of item or fails with a report, and never writes on the player.
#include "DatabasePages.h"
#include "DatabaseSnapshot.h"
#include "DesktopCopyWriter.h"
#include "DeviceBuilder.h"
#include "FixtureRandom.h"

#include "device/iPodDevice.h"
#include "library/DesktopLibraryCopy.h"
#include "library/iPodLoader.h"

#include <QTemporaryDir>
#include <QtGlobal>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <zlib.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace sorrel {
namespace {

using fixtures::DatabaseFile;
using fixtures::FixtureRandom;
using fixtures::FixtureTrack;
namespace fs = std::filesystem;

constexpr const char* libraryFolder = "iPod_Control/iTunes/iTunes Library.itlp";
constexpr std::array<const char*, 3> databaseNames = {"Library.itdb", "Dynamic.itdb",
                                                      "Locations.itdb"};
constexpr int caseCount = 300;
constexpr int64_t pageSize = 4096;

// The three databases of a small but complete player, built once.
const std::array<std::string, 3>& fixtureDatabases()
{
    static const std::array<std::string, 3> bytes = [] {
        std::array<std::string, 3> files;
        QTemporaryDir folder;
        fixtures::DeviceBuilder builder(folder.path().toStdString());
        std::vector<FixtureTrack> tracks(80);
        for (size_t i = 0; i < tracks.size(); ++i) {
            tracks[i].title = "Song " + std::to_string(i % 30);
            tracks[i].genre = i % 3 ? "Jazz" : "Folk";
            tracks[i].extension = i % 4 ? "mp3" : "m4a";
            tracks[i].playCount = static_cast<int32_t>(i % 7);
            tracks[i].withFile = false;
        }
        builder.addTracks(tracks);
        const DatabaseFile order[] = {DatabaseFile::Library, DatabaseFile::Dynamic,
                                      DatabaseFile::Locations};
        for (size_t i = 0; i < files.size(); ++i)
            files[i] = test::fileBytes(builder.databasePath(order[i]));
        return files;
    }();
    return bytes;
}

// One seeded change of a database's bytes, described for the failure message.
std::string mutate(std::string& bytes, FixtureRandom& random)
{
    if (bytes.empty())
        return "nothing left to change";
    const auto pages = static_cast<int64_t>(bytes.size()) / pageSize;
    const auto page = [&] { return random.below(pages); };
    // What is left of a truncated file may be too short for a page or for the header.
    int kind = random.below(6);
    if ((pages == 0 && kind != 1) || (kind == 4 && bytes.size() < 100))
        kind = 0;
    switch (kind) {
    case 0: {
        const int flips = random.between(1, 8);
        for (int i = 0; i < flips; ++i)
            bytes[random.below(bytes.size())] ^= static_cast<char>(random.between(1, 255));
        return std::to_string(flips) + " bytes flipped";
    }
    case 1: {
        const size_t length = pages > 0 && random.chance(0.5)
                                  ? static_cast<size_t>(page() * pageSize)
                                  : random.below(bytes.size());
        bytes.resize(length);
        return "truncated to " + std::to_string(length);
    }
    case 2: {
        const int64_t zeroed = page();
        std::fill_n(bytes.begin() + zeroed * pageSize, pageSize, '\0');
        return "page " + std::to_string(zeroed + 1) + " zeroed";
    }
    case 3: {
        const int64_t first = page();
        const int64_t second = page();
        std::swap_ranges(bytes.begin() + first * pageSize, bytes.begin() + (first + 1) * pageSize,
                         bytes.begin() + second * pageSize);
        return "pages " + std::to_string(first + 1) + " and " + std::to_string(second + 1) +
               " swapped";
    }
    case 4: {
        // Fields of the file header: page size, versions (2 is WAL mode), reserved space,
        // payload fractions, counters, size in pages, free list, schema cookie and format,
        // auto-vacuum root, text encoding, incremental vacuum, valid-for number.
        static constexpr std::array<int, 16> fields = {16, 18, 19, 20, 21, 24, 28, 32,
                                                       36, 40, 44, 52, 56, 60, 64, 92};
        const int offset = random.pick(fields);
        static constexpr std::array<uint32_t, 8> values = {0, 1, 2, 3, 4, 255, 65536, 0xffffffff};
        const uint32_t value =
            random.chance(0.5) ? random.pick(values) : static_cast<uint32_t>(random.next());
        const int width = offset == 16 ? 2 : offset >= 18 && offset <= 23 ? 1 : 4;
        for (int i = 0; i < width; ++i)
            bytes[static_cast<size_t>(offset + i)] =
                static_cast<char>(value >> (8 * (width - 1 - i)));
        return "header field at " + std::to_string(offset) + " set to " + std::to_string(value);
    }
    default: {
        const int64_t filled = page();
        for (int64_t i = 0; i < pageSize; ++i)
            bytes[static_cast<size_t>(filled * pageSize + i)] = static_cast<char>(random.next());
        return "page " + std::to_string(filled + 1) + " filled with noise";
    }
    }
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The tables that the load reads from each database.
const std::array<std::vector<std::string>, 3> tablesRead = {{
    {"genre_map", "location_kind_map", "item"},
    {"item_stats"},
    {"base_location", "location"},
}};

// The rows of each table as SQLite itself counts them in a scratch copy, apart from the loader;
// -1 for a table that the file does not have, none when a table cannot be counted.
std::optional<std::vector<int64_t>>
rowsOf(const std::string& bytes, const std::vector<std::string>& tables, const std::string& scratch)
{
    std::error_code error;
    fs::remove_all(scratch, error);
    fs::create_directories(scratch, error);
    const std::string path = scratch + "/copy.itdb";
    writeFile(path, bytes);
    sqlite3* db = nullptr;
    std::optional<std::vector<int64_t>> counts;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        counts.emplace();
        for (const std::string& table : tables) {
            const std::string sql = "SELECT count(*) FROM " + table + " NOT INDEXED";
            sqlite3_stmt* statement = nullptr;
            const int prepared = sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
            if (prepared == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
                counts->push_back(sqlite3_column_int64(statement, 0));
            } else if (prepared == SQLITE_ERROR &&
                       std::string(sqlite3_errmsg(db)).rfind("no such table", 0) == 0) {
                counts->push_back(-1);
            } else {
                counts.reset();
            }
            sqlite3_finalize(statement);
            if (!counts)
                break;
        }
    }
    sqlite3_close_v2(db);
    return counts;
}

uint64_t firstSeed()
{
    // Another seed explores other cases; a failure names the seed of its case.
    if (const char* given = std::getenv("SORREL_LOAD_FUZZ_SEED"))
        return std::strtoull(given, nullptr, 0);
    return 0x10ad'f022ULL;
}

TEST(LoadFuzzTest, EveryDamagedLibraryLoadsWholeOrFailsWithAReport)
{
    const auto& originals = fixtureDatabases();
    for (const std::string& bytes : originals)
        ASSERT_GT(bytes.size(), static_cast<size_t>(2 * pageSize));
    QTemporaryDir folder;
    const std::string mount = folder.path().toStdString() + "/player";
    const std::string databases = mount + "/" + libraryFolder;
    const std::string scratch = folder.path().toStdString() + "/scratch";
    fs::create_directories(databases);
    const auto device = std::make_shared<iPodDevice>(mount);

    int whole = 0;
    int failed = 0;
    const uint64_t seed = firstSeed();
    for (int i = 0; i < caseCount; ++i) {
        FixtureRandom random(seed + static_cast<uint64_t>(i));
        std::array<std::string, 3> files = originals;
        // Library.itdb most often: it holds four of the six tables.
        const size_t target = random.chance(0.5) ? 0 : random.between<size_t>(1, 2);
        std::string what = databaseNames[target];
        const int mutations = random.between(1, 3);
        for (int m = 0; m < mutations; ++m)
            what += ", " + mutate(files[target], random);
        SCOPED_TRACE(testing::Message()
                     << "seed " << seed + static_cast<uint64_t>(i) << ": " << what);

        std::error_code error;
        for (const auto& entry : fs::directory_iterator(databases, error))
            fs::remove_all(entry.path(), error);
        for (size_t f = 0; f < files.size(); ++f)
            writeFile(databases + "/" + databaseNames[f], files[f]);
        const auto before = test::folderContents(mount);

        iPodLoader loader(device);
        const LoadReport report = loader.loadTracks();

        EXPECT_EQ(test::folderContents(mount), before) << "the load wrote on the player";
        EXPECT_FALSE(report.cancelled);
        EXPECT_EQ(report.recordsLoaded, static_cast<int64_t>(loader.allTracks()->size()));
        if (report.ok()) {
            ++whole;
            // Every table the load read, SQLite can read too: nothing was passed over.
            const auto rows = rowsOf(files[target], tablesRead[target], scratch);
            ASSERT_TRUE(rows) << "a database SQLite cannot read loaded without an error";
            const auto items = rowsOf(files[0], {"item"}, scratch);
            ASSERT_TRUE(items);
            EXPECT_EQ(report.itemRows, items->front());
            EXPECT_LE(report.recordsLoaded, report.itemRows);
        } else {
            ++failed;
            EXPECT_FALSE(report.error.empty());
            EXPECT_TRUE(loader.allTracks()->empty());
            EXPECT_TRUE(loader.allTrackIDs().empty());
        }
        if (HasFailure())
            break;
    }
    // Both outcomes must occur, or the mutations miss what they are for.
    EXPECT_GT(whole, caseCount / 20);
    EXPECT_GT(failed, caseCount / 20);
}

// The desktop application's copy, plain: the database header, then its records.
constexpr size_t copyHeader = 0xbc;

// One seeded change of a copy's records: bytes flipped, a length or count field set to a
// boundary or a random value, or the records cut short.
std::string mutateCopy(std::string& bytes, FixtureRandom& random)
{
    switch (random.below(3)) {
    case 0: {
        const int flips = random.between(1, 8);
        for (int i = 0; i < flips; ++i)
            bytes[random.below(bytes.size())] ^= static_cast<char>(random.between(1, 255));
        return std::to_string(flips) + " bytes flipped";
    }
    case 1: {
        // The length and count fields sit 4 and 8 bytes into a record, which starts on a
        // multiple of 4 in the fixture's copies.
        const size_t at = random.below(bytes.size() / 4 - 2) * 4 + random.between(1, 2) * 4;
        static constexpr std::array<uint32_t, 7> values = {0,          1,          12,        0x78,
                                                           0x7fffffff, 0xfffffff0, 0xffffffff};
        const uint32_t value =
            random.chance(0.7) ? random.pick(values) : static_cast<uint32_t>(random.next());
        for (size_t i = 0; i < 4 && at + i < bytes.size(); ++i)
            bytes[at + i] = static_cast<char>(value >> (8 * i));
        return "field at " + std::to_string(at) + " set to " + std::to_string(value);
    }
    default: {
        const size_t length = random.below(bytes.size());
        bytes.resize(length);
        return "cut to " + std::to_string(length);
    }
    }
}

// The copy compressed as iTunesCDB is: the database header plain, the records after it zlib.
std::string compressedCopy(const std::string& plain)
{
    const size_t header = std::min(plain.size(), copyHeader);
    const std::string records = plain.substr(header);
    uLongf size = compressBound(static_cast<uLong>(records.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
              reinterpret_cast<const Bytef*>(records.data()), static_cast<uLong>(records.size()),
              6);
    packed.resize(size);
    std::string copy = plain.substr(0, header) + packed;
    if (copy.size() > 0xac)
        copy[0xa8] = 2;
    return copy;
}

TEST(LoadFuzzTest, EveryDamagedDesktopCopyListsItsTracksOrCannotBeRead)
{
    std::vector<int64_t> pids(60);
    for (size_t i = 0; i < pids.size(); ++i)
        pids[i] = static_cast<int64_t>(0x5022e10000000000ULL + i * 7919);
    const std::string original = fixtures::desktopCopyBytes({pids, false});
    ASSERT_EQ(original.compare(copyHeader, 4, "mhsd"), 0);

    QTemporaryDir folder;
    const std::string mount = folder.path().toStdString();
    const std::string path = mount + "/iPod_Control/iTunes/iTunesCDB";
    fs::create_directories(mount + "/iPod_Control/iTunes");
    const iPodDevice device(mount);
    int readable = 0;
    int unreadable = 0;
    const uint64_t seed = firstSeed() ^ 0xc0b1ULL;
    for (int i = 0; i < caseCount; ++i) {
        FixtureRandom random(seed + static_cast<uint64_t>(i));
        std::string bytes = original;
        const bool compressed = random.chance(0.5);
        std::string what = compressed ? "compressed" : "plain";
        const int mutations = random.between(1, 3);
        for (int m = 0; m < mutations && !bytes.empty(); ++m)
            what += ", " + mutateCopy(bytes, random);
        if (compressed) {
            bytes = compressedCopy(bytes);
            // Now and then the compressed stream itself is damaged.
            if (random.chance(0.2) && bytes.size() > copyHeader) {
                bytes[random.between(copyHeader, bytes.size() - 1)] ^= 0x5a;
                what += ", stream damaged";
            }
        }
        SCOPED_TRACE(testing::Message()
                     << "seed " << seed + static_cast<uint64_t>(i) << ": " << what);
        writeFile(path, bytes);

        const DesktopLibraryCopy copy = DesktopLibraryCopy::read(device);
        EXPECT_EQ(test::fileBytes(path), bytes) << "the copy was written";
        EXPECT_TRUE(copy.found());
        if (copy.readable()) {
            ++readable;
            EXPECT_TRUE(copy.problem().empty());
            EXPECT_TRUE(std::is_sorted(copy.trackIDs().begin(), copy.trackIDs().end()));
            EXPECT_EQ(std::adjacent_find(copy.trackIDs().begin(), copy.trackIDs().end()),
                      copy.trackIDs().end());
            // No more tracks than the records' bytes can hold.
            EXPECT_LE(copy.trackCount(), original.size() / 0x78);
        } else {
            ++unreadable;
            EXPECT_FALSE(copy.problem().empty());
            EXPECT_TRUE(copy.trackIDs().empty());
        }
        if (HasFailure())
            break;
    }
    EXPECT_GT(readable, caseCount / 20);
    EXPECT_GT(unreadable, caseCount / 20);
}

} // namespace
} // namespace sorrel

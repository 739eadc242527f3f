// Tests of loading a library that is damaged, in WAL mode, cut off in the middle of a write,
// locked by another program, or not made of regular files: the load says so and writes nothing.
#include "DatabasePages.h"
#include "DatabaseSnapshot.h"
#include "DeviceBuilder.h"
#include "TemporaryVolume.h"

#include "device/iPodDevice.h"
#include "library/Database.h"
#include "library/DeviceName.h"
#include "library/iPodLoader.h"
#include "progress/TaskProtocol.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace sorrel {
namespace {

using fixtures::DatabaseFile;
using fixtures::DeviceBuilder;
using fixtures::FixtureTrack;
namespace fs = std::filesystem;

constexpr size_t trackCount = 120;

// Records what a load reports and plays a user who presses Cancel once it waits.
class RecordingProgress final : public ProgressSink {
public:
    void startTask(const std::string& message, bool) override
    {
        std::lock_guard guard(lock);
        messages.push_back(message);
        if (cancelWhenWaiting && message == iPodLoader::waitingMessage)
            canceled = true;
    }
    void updateProgress(int32_t, int32_t) override {}
    bool isCanceled() const override { return canceled; }

    std::vector<std::string> seen() const
    {
        std::lock_guard guard(lock);
        return messages;
    }

    bool cancelWhenWaiting = false;

private:
    mutable std::mutex lock;
    std::vector<std::string> messages;
    std::atomic<bool> canceled{false};
};

// A raw connection of another program, which may hold a lock or a transaction open.
class OtherProgram {
public:
    explicit OtherProgram(const std::string& path)
    {
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~OtherProgram() { sqlite3_close_v2(db); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    bool exec(const std::string& sql)
    {
        return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

private:
    sqlite3* db = nullptr;
};

class LoadSafetyTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(volume.ok());
        std::vector<FixtureTrack> tracks(trackCount);
        for (size_t i = 0; i < tracks.size(); ++i) {
            tracks[i].title = "Title " + std::to_string(i);
            tracks[i].genre = i % 2 ? "Jazz" : "Rock";
            tracks[i].playCount = static_cast<int32_t>(i);
        }
        pids = builder->addTracks(tracks);
        ASSERT_EQ(pids.size(), trackCount);
    }

    std::string path(DatabaseFile file) const { return builder->databasePath(file); }

    LoadReport load(ProgressSink& progress)
    {
        loader = std::make_unique<iPodLoader>(std::make_shared<iPodDevice>(mount));
        return loader->loadTracks(progress);
    }
    LoadReport load()
    {
        SilentProgress silent;
        return load(silent);
    }

    // A copy of the volume as it stands, as a cable pulled at this moment would leave it.
    std::string snapshotVolume()
    {
        const std::string copy = volume.outside() + "/cut-off";
        std::error_code error;
        fs::copy(mount, copy, fs::copy_options::recursive, error);
        EXPECT_FALSE(error) << error.message();
        return copy;
    }

    std::string titleOf(int64_t pid) const
    {
        const TrackRecordPtr record = loader->allTracks()->find(std::to_string(pid));
        if (!record)
            return "(none)";
        return std::string(record->text(TrackKey::title).value_or("(no title)"));
    }

    fixtures::TemporaryVolume volume;
    const std::string mount = volume.mount();
    DeviceBuilder* const builder = &volume.builder();
    std::vector<int64_t> pids;
    std::unique_ptr<iPodLoader> loader;
};

TEST_F(LoadSafetyTest, AWholeLibraryReportsEveryRowAndReadsInPlace)
{
    const auto before = test::folderContents(mount);
    const LoadReport report = load();
    EXPECT_TRUE(report.ok()) << report.error;
    EXPECT_EQ(report.itemRows, static_cast<int64_t>(trackCount));
    EXPECT_EQ(report.recordsLoaded, static_cast<int64_t>(trackCount));
    EXPECT_FALSE(report.interruptedWrite);
    EXPECT_FALSE(report.readFromCopy);
    EXPECT_EQ(loader->lastLoadReport().recordsLoaded, report.recordsLoaded);
    EXPECT_EQ(loader->allTracks()->size(), trackCount);
    EXPECT_EQ(test::folderContents(mount), before);
}

// A step error used to end a query quietly: damaged play counts read as never played and kept
// the wrong copies, damaged locations left files behind. Now any of the six tables fails the
// load, which names what it could not read and leaves nothing to act on.
struct DamagedTable {
    DatabaseFile file;
    const char* table;
    const char* fileName;
};

class DamagedTableTest : public LoadSafetyTest, public testing::WithParamInterface<DamagedTable> {};

TEST_P(DamagedTableTest, FailsTheLoadAndNamesWhatIsDamaged)
{
    const std::string database = path(GetParam().file);
    const int64_t root = test::rootPageOf(database, GetParam().table);
    ASSERT_GT(root, 1);
    ASSERT_TRUE(test::fillPage(database, root, 0, '\xA5'));
    const auto before = test::folderContents(mount);

    const LoadReport report = load();
    EXPECT_FALSE(report.ok());
    EXPECT_FALSE(report.cancelled);
    EXPECT_EQ(report.errorTable, GetParam().table);
    EXPECT_NE(report.error.find("damaged"), std::string::npos) << report.error;
    EXPECT_NE(report.error.find(GetParam().fileName), std::string::npos) << report.error;
    EXPECT_TRUE(loader->allTracks()->empty());
    EXPECT_TRUE(loader->allTrackIDs().empty());
    EXPECT_EQ(test::folderContents(mount), before);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, DamagedTableTest,
    testing::Values(DamagedTable{DatabaseFile::Locations, "base_location", "Locations.itdb"},
                    DamagedTable{DatabaseFile::Locations, "location", "Locations.itdb"},
                    DamagedTable{DatabaseFile::Library, "genre_map", "Library.itdb"},
                    DamagedTable{DatabaseFile::Library, "location_kind_map", "Library.itdb"},
                    DamagedTable{DatabaseFile::Library, "item", "Library.itdb"},
                    DamagedTable{DatabaseFile::Dynamic, "item_stats", "Dynamic.itdb"}),
    [](const testing::TestParamInfo<DamagedTable>& table) { return table.param.table; });

TEST_F(LoadSafetyTest, AMissingItemTableIsAFailedLoadButOtherMissingTablesAreNot)
{
    ASSERT_TRUE(builder->exec(DatabaseFile::Library, "DROP TABLE genre_map"));
    LoadReport report = load();
    EXPECT_TRUE(report.ok()) << report.error;
    EXPECT_EQ(report.recordsLoaded, static_cast<int64_t>(trackCount));

    ASSERT_TRUE(builder->exec(DatabaseFile::Library, "DROP TABLE item"));
    report = load();
    EXPECT_FALSE(report.ok());
    EXPECT_EQ(report.errorTable, "item");
    EXPECT_NE(report.error.find("not a library database"), std::string::npos) << report.error;
}

// A header that SQLite cannot read fails a query like a missing table does, but the play counts
// or locations behind it are not missing: they cannot be read.
TEST_F(LoadSafetyTest, AnUnsupportedFileFormatIsAFailedLoad)
{
    for (const auto& [file, name] : {std::pair{DatabaseFile::Dynamic, "Dynamic.itdb"},
                                     std::pair{DatabaseFile::Locations, "Locations.itdb"},
                                     std::pair{DatabaseFile::Library, "Library.itdb"}}) {
        SCOPED_TRACE(name);
        const std::string database = path(file);
        const std::string original = test::fileBytes(database);
        std::string changed = original;
        changed[47] = 9; // the schema format number, 1 to 4
        test::writeBytes(database, changed);
        const LoadReport report = load();
        EXPECT_FALSE(report.ok());
        EXPECT_NE(report.error.find(name), std::string::npos) << report.error;
        EXPECT_TRUE(loader->allTracks()->empty());
        test::writeBytes(database, original);
    }
}

// A read-only connection to a database in WAL mode used to create its -wal and -shm files.
TEST_F(LoadSafetyTest, ALibraryInWalModeIsReadWithoutAByteWritten)
{
    for (DatabaseFile file :
         {DatabaseFile::Library, DatabaseFile::Dynamic, DatabaseFile::Locations})
        ASSERT_TRUE(builder->exec(file, "PRAGMA journal_mode=WAL"));
    const auto before = test::folderContents(mount);
    ASSERT_FALSE(fs::exists(path(DatabaseFile::Library) + "-wal"));

    const LoadReport report = load();
    EXPECT_TRUE(report.ok()) << report.error;
    EXPECT_EQ(report.recordsLoaded, static_cast<int64_t>(trackCount));
    EXPECT_FALSE(report.interruptedWrite);
    EXPECT_TRUE(report.readFromCopy);
    EXPECT_EQ(titleOf(pids[7]), "Title 7");
    EXPECT_EQ(test::folderContents(mount), before);

    // The name is read the same way.
    EXPECT_EQ(iPodDevice(mount, &DeviceName::read).name(), "Sorrel Test iPod");
    EXPECT_EQ(test::folderContents(mount), before);
}

// A write cut off in WAL mode leaves its WAL file: the committed part counts, nothing is written.
TEST_F(LoadSafetyTest, AWalFileLeftBehindIsReplayedInAPrivateCopy)
{
    OtherProgram writer(path(DatabaseFile::Library));
    ASSERT_TRUE(writer.exec("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"));
    ASSERT_TRUE(
        writer.exec("UPDATE item SET title='Committed' WHERE pid=" + std::to_string(pids[3])));
    const std::string cutOff = snapshotVolume();
    const std::string library = cutOff + "/iPod_Control/iTunes/iTunes Library.itlp/Library.itdb";
    ASSERT_TRUE(fs::exists(library + "-wal"));
    fs::remove(library + "-shm");
    const auto before = test::folderContents(cutOff);

    loader = std::make_unique<iPodLoader>(std::make_shared<iPodDevice>(cutOff));
    const LoadReport report = loader->loadTracks();
    EXPECT_TRUE(report.ok()) << report.error;
    EXPECT_TRUE(report.interruptedWrite);
    EXPECT_EQ(report.recordsLoaded, static_cast<int64_t>(trackCount));
    EXPECT_EQ(titleOf(pids[3]), "Committed");
    EXPECT_EQ(test::folderContents(cutOff), before);
}

// A write cut off in rollback mode leaves a hot journal, which a read-only connection cannot
// roll back; it used to read as a damaged library. The library is shown as before the write.
TEST_F(LoadSafetyTest, AHotJournalIsRolledBackInAPrivateCopy)
{
    const std::string database = path(DatabaseFile::Library);
    const std::string original = test::fileBytes(database);
    OtherProgram writer(database);
    // A small cache makes the write spill changed pages into the file before it commits.
    ASSERT_TRUE(writer.exec("PRAGMA cache_size=2; BEGIN; UPDATE item SET title='Changed ' || "
                            "hex(randomblob(400));"));
    const std::string cutOff = snapshotVolume();
    ASSERT_TRUE(writer.exec("ROLLBACK"));
    const std::string library = cutOff + "/iPod_Control/iTunes/iTunes Library.itlp/Library.itdb";
    ASSERT_TRUE(fs::exists(library + "-journal"));
    ASSERT_NE(test::fileBytes(library), original) << "the write did not reach the file";
    const auto before = test::folderContents(cutOff);

    loader = std::make_unique<iPodLoader>(std::make_shared<iPodDevice>(cutOff));
    const LoadReport report = loader->loadTracks();
    EXPECT_TRUE(report.ok()) << report.error;
    EXPECT_TRUE(report.interruptedWrite);
    EXPECT_TRUE(report.readFromCopy);
    EXPECT_EQ(report.recordsLoaded, static_cast<int64_t>(trackCount));
    for (size_t i = 0; i < pids.size(); i += 17)
        EXPECT_EQ(titleOf(pids[i]), "Title " + std::to_string(i));
    EXPECT_EQ(test::folderContents(cutOff), before);
}

// A journal whose writer is still at work is no interrupted write: the load waits for the
// commit and reads what was committed.
TEST_F(LoadSafetyTest, AJournalOfAWriteInProgressIsWaitedFor)
{
    const std::string database = path(DatabaseFile::Library);
    std::atomic<bool> started = false;
    std::thread other([&] {
        OtherProgram writer(database);
        // Big enough to spill into the file, so that its journal is written out in full.
        EXPECT_TRUE(writer.exec("PRAGMA cache_size=2; BEGIN; UPDATE item SET title='Later ' || "
                                "hex(randomblob(400));"));
        started = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_TRUE(writer.exec("COMMIT"));
    });
    while (!started)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(fs::exists(database + "-journal"));

    RecordingProgress progress;
    const LoadReport report = load(progress);
    other.join();
    EXPECT_TRUE(report.ok()) << report.error;
    EXPECT_FALSE(report.interruptedWrite);
    EXPECT_EQ(titleOf(pids[5]).rfind("Later ", 0), 0u) << titleOf(pids[5]);
    const auto seen = progress.seen();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], iPodLoader::waitingMessage);
    EXPECT_EQ(seen.back(), iPodLoader::loadingMessage);
}

// The wait for another program's lock used to spin without end and ignore Cancel.
TEST_F(LoadSafetyTest, CancelStopsTheWaitForALockedDatabaseAtOnce)
{
    for (DatabaseFile file :
         {DatabaseFile::Locations, DatabaseFile::Library, DatabaseFile::Dynamic}) {
        SCOPED_TRACE(path(file));
        OtherProgram holder(path(file));
        ASSERT_TRUE(holder.exec("BEGIN EXCLUSIVE"));
        RecordingProgress progress;
        progress.cancelWhenWaiting = true;
        const auto start = std::chrono::steady_clock::now();
        const LoadReport report = load(progress);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        EXPECT_TRUE(report.cancelled);
        EXPECT_FALSE(report.ok());
        EXPECT_TRUE(loader->allTracks()->empty());
        const auto seen = progress.seen();
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front(), iPodLoader::waitingMessage);
        ASSERT_TRUE(holder.exec("COMMIT"));
    }
}

// The three databases are read at the same time: their waits say so once, and end together.
TEST_F(LoadSafetyTest, WaitsForEveryLockedDatabaseUnderOneMessage)
{
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel ? "cancelled" : "released");
        std::atomic<bool> held = false;
        std::thread other([&] {
            OtherProgram locations(path(DatabaseFile::Locations));
            OtherProgram library(path(DatabaseFile::Library));
            OtherProgram dynamic(path(DatabaseFile::Dynamic));
            EXPECT_TRUE(locations.exec("BEGIN EXCLUSIVE"));
            EXPECT_TRUE(library.exec("BEGIN EXCLUSIVE"));
            EXPECT_TRUE(dynamic.exec("BEGIN EXCLUSIVE"));
            held = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            EXPECT_TRUE(locations.exec("COMMIT"));
            EXPECT_TRUE(library.exec("COMMIT"));
            EXPECT_TRUE(dynamic.exec("COMMIT"));
        });
        while (!held)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        RecordingProgress progress;
        progress.cancelWhenWaiting = cancel;
        const LoadReport report = load(progress);
        other.join();
        const auto seen = progress.seen();
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front(), iPodLoader::waitingMessage);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), iPodLoader::waitingMessage), 1);
        EXPECT_EQ(report.cancelled, cancel);
        if (cancel) {
            EXPECT_TRUE(loader->allTracks()->empty());
        } else {
            EXPECT_TRUE(report.ok()) << report.error;
            EXPECT_EQ(loader->allTracks()->size(), trackCount);
            EXPECT_EQ(seen.back(), iPodLoader::loadingMessage);
        }
    }
}

// A deletion used to stall without a word while another program held a database.
TEST_F(LoadSafetyTest, ADeletionSaysThatItWaitsForAnotherProgram)
{
    ASSERT_TRUE(load().ok());
    std::atomic<bool> locked = false;
    std::thread other([&] {
        OtherProgram holder(path(DatabaseFile::Dynamic));
        EXPECT_TRUE(holder.exec("BEGIN EXCLUSIVE"));
        locked = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_TRUE(holder.exec("COMMIT"));
    });
    while (!locked)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    RecordingProgress progress;
    loader->deleteTracksByID({std::to_string(pids[0])}, progress);
    other.join();

    // The wait, the deletion's own message again, then its files after the commit.
    const auto seen = progress.seen();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], iPodLoader::waitingMessage);
    EXPECT_EQ(seen[1], "Deleting checked tracks...");
    EXPECT_EQ(seen[2], "Removing files...");
    ASSERT_TRUE(load().ok());
    EXPECT_EQ(loader->allTracks()->size(), trackCount - 1);
}

// A FIFO in place of a database used to be opened anyway, and the load blocked for ever.
struct OddEntry {
    const char* name;
    DatabaseFile file;
    const char* suffix; // "" for the database itself, or a journal beside it
    // Puts the odd entry at the path; the volume's folder is given for links.
    void (*make)(const std::string& path, const std::string& outside);
    const char* message;
};

void makeFifo(const std::string& path, const std::string&)
{
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
}
void makeFolder(const std::string& path, const std::string&)
{
    fs::create_directory(path);
}
void linkOutside(const std::string& path, const std::string& outside)
{
    fs::copy_file(path + ".moved", outside + "/elsewhere.itdb");
    fs::create_symlink(outside + "/elsewhere.itdb", path);
}
void linkToDevice(const std::string& path, const std::string&)
{
    fs::create_symlink("/dev/zero", path);
}

const OddEntry oddEntries[] = {
    {"dynamicFifo", DatabaseFile::Dynamic, "", makeFifo, "Dynamic.itdb is not a regular file"},
    {"locationsFifo", DatabaseFile::Locations, "", makeFifo,
     "Locations.itdb is not a regular file"},
    {"libraryFolder", DatabaseFile::Library, "", makeFolder, "Library.itdb is not a regular file"},
    {"dynamicLinkOutside", DatabaseFile::Dynamic, "", linkOutside,
     "Dynamic.itdb leads outside the player"},
    {"locationsDevice", DatabaseFile::Locations, "", linkToDevice,
     "Locations.itdb leads outside the player"},
    {"journalFifo", DatabaseFile::Library, "-journal", makeFifo,
     "Library.itdb-journal is not a regular file"},
    {"walFifo", DatabaseFile::Dynamic, "-wal", makeFifo, "Dynamic.itdb-wal is not a regular file"},
};

class OddEntryTest : public LoadSafetyTest, public testing::WithParamInterface<OddEntry> {};

TEST_P(OddEntryTest, IsRefusedBeforeAnythingOpensIt)
{
    const std::string database = path(GetParam().file);
    const std::string entry = database + GetParam().suffix;
    if (!*GetParam().suffix)
        fs::rename(database, database + ".moved");
    GetParam().make(entry, volume.outside());
    if (HasFatalFailure())
        return;
    const auto before = test::folderContents(mount);

    const LoadReport report = load();
    EXPECT_FALSE(report.ok());
    EXPECT_NE(report.error.find(GetParam().message), std::string::npos) << report.error;
    EXPECT_TRUE(loader->allTracks()->empty());
    EXPECT_EQ(test::folderContents(mount), before);
}

INSTANTIATE_TEST_SUITE_P(Entries, OddEntryTest, testing::ValuesIn(oddEntries),
                         [](const testing::TestParamInfo<OddEntry>& entry) {
                             return entry.param.name;
                         });

TEST_F(LoadSafetyTest, ALinkThatStaysInsideTheVolumeIsRead)
{
    const std::string database = path(DatabaseFile::Dynamic);
    fs::rename(database, mount + "/Dynamic.real");
    fs::create_symlink(mount + "/Dynamic.real", database);
    const LoadReport report = load();
    EXPECT_TRUE(report.ok()) << report.error;
    const TrackRecordPtr record = loader->allTracks()->find(std::to_string(pids[9]));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->int32(TrackKey::playCount), 9);
}

} // namespace
} // namespace sorrel

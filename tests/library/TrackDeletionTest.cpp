// Tests of deleting tracks: the rows of the eight tables, the files, unsafe locations, progress.
#include "DatabaseSnapshot.h"
#include "DeviceBuilder.h"
#include "ScriptedProtocol.h"
#include "TemporaryVolume.h"

#include "device/iPodDevice.h"
#include "library/DeletionBackup.h"
#include "library/LibraryDeletion.h"
#include "library/iPodLoader.h"

#include <QTemporaryDir>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace sorrel {
namespace {

using fixtures::DatabaseFile;
using fixtures::DeviceBuilder;
using fixtures::FixtureTrack;
using test::DatabaseSnapshot;
namespace fs = std::filesystem;

// Runs track deletions against small players built on temporary volumes and checks what is left in
// the databases and on disk. A test adds tracks through the builder, loads them with iPodLoader,
// deletes some by id, and compares the result with a snapshot or the raw bytes taken beforehand.
// DeletionTest holds the volume and the helpers for these steps; loading has to follow the adding,
// because a track added later has no record in the loader. RecordingSink and ScriptedProtocol
// stand in for the user, recording progress and pressing Cancel, while WarningLog counts what the
// library logs. The tests that compare whole snapshots use one table of places, deletedRows, to
// compute the expected state.
struct TableColumn {
    // Library or Dynamic: the tests that walk deletedRows pick the snapshot with a two-way choice,
    // so an entry with another value would be looked up in the Dynamic snapshot.
    DatabaseFile file;
    const char* table;
    const char* column;
};
// Where a deleted track's rows must be gone; every other table must stay as it was.
const TableColumn deletedRows[] = {
    {DatabaseFile::Library, "item", "pid"},
    {DatabaseFile::Library, "item_to_container", "item_pid"},
    {DatabaseFile::Library, "avformat_info", "item_pid"},
    {DatabaseFile::Library, "container_seed", "item_pid"},
    {DatabaseFile::Library, "store_info", "item_pid"},
    {DatabaseFile::Library, "video_info", "item_pid"},
    {DatabaseFile::Dynamic, "item_stats", "item_pid"},
    {DatabaseFile::Dynamic, "rental_info", "item_pid"},
};

// Collects the warnings of the library's log category while it lives.
class WarningLog {
public:
    // Starts from an empty list although the lines are shared by the whole class, so one log must
    // end before the next begins: a second live instance would wipe the first one's lines and
    // count into the same list.
    WarningLog()
    {
        std::lock_guard<std::mutex> guard(lock);
        lines().clear();
        previous = qInstallMessageHandler(&WarningLog::handle);
    }
    // Puts back the handler found by the constructor. Without this, messages of later tests would
    // still go to handle(), which keeps the library's warnings and passes nothing on.
    ~WarningLog() { qInstallMessageHandler(previous); }
    size_t count() const
    {
        std::lock_guard<std::mutex> guard(lock);
        return lines().size();
    }

private:
    // The lines are static because Qt takes a plain function pointer as its handler, which cannot
    // carry an object. Callers must hold the lock while they use the returned reference.
    static std::vector<std::string>& lines()
    {
        static std::vector<std::string> collected;
        return collected;
    }
    // Keeps a message only if it is a warning of exactly the category "sorrel.library"; other
    // messages are dropped while the log lives. Qt may call a handler from whichever thread logs,
    // which is why the list is guarded.
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        // The null test has to stand before the comparison, since building a std::string from a
        // null pointer is undefined.
        if (type != QtWarningMsg || !context.category ||
            std::string(context.category) != "sorrel.library")
            return;
        std::lock_guard<std::mutex> guard(lock);
        lines().push_back(message.toStdString());
    }
    static inline std::mutex lock;
    QtMessageHandler previous = nullptr;
};

// A sink that stores the calls it receives and can press Cancel at a chosen report. It has no
// lock, so it suits deletions that report on the calling thread. Each deletion needs a new one,
// because neither the recorded calls nor the cancelled flag are ever reset.
class RecordingSink final : public ProgressSink {
public:
    // Optional. Runs inside the deletion, at the moment of the report, so a test can look at the
    // databases and files in the middle of the work.
    std::function<void(int32_t, int32_t)> onProgress;
    std::vector<std::pair<int32_t, int32_t>> reports;
    std::vector<std::string> tasks;
    std::vector<bool> cancellable; // every change, in order
    // Cancels when the report with this number (counted from 1 over all reports) comes.
    size_t cancelAtReport = 0;
    bool cancelled = false;
    void startTask(const std::string& message, bool) override { tasks.push_back(message); }
    void updateProgress(int32_t current, int32_t total) override
    {
        // Stored before the count is compared, so that size() is the number of the current report.
        // With cancelAtReport = 3, the third call finds size() == 3 and sets the flag; with 0 the
        // sink never cancels.
        reports.emplace_back(current, total);
        if (cancelAtReport != 0 && reports.size() == cancelAtReport)
            cancelled = true;
        // Calling an empty std::function throws, and a sink without a callback is the usual case
        // here.
        if (onProgress)
            onProgress(current, total);
    }
    bool isCanceled() const override { return cancelled; }
    void setCancellable(bool can) override { cancellable.push_back(can); }
};

// GoogleTest builds a new fixture for every test, so each test starts with its own volume and no
// test sees another one's tracks.
class DeletionTest : public testing::Test {
protected:
    // A fatal failure in SetUp() keeps the test body from running, so no test works on a volume
    // that could not be made.
    void SetUp() override { ASSERT_TRUE(volume.ok()); }

    // A track with rows in all eight tables and a file.
    int64_t addWholeTrack()
    {
        FixtureTrack track;
        track.mediaKind = 32 | 32768; // a rented music video: video_info and rental_info rows
        track.withStoreInfo = true;
        const int64_t pid = builder->addTrack(track);
        // Completes the set of places listed in deletedRows with a container_seed row. The result
        // of the statement is not checked here; the first test asserts that each place has a row
        // for its tracks before it deletes them.
        builder->exec(
            DatabaseFile::Library,
            "INSERT INTO container_seed (container_pid, item_pid, seed_order) VALUES (77, " +
                std::to_string(pid) + ", 1)");
        return pid;
    }

    std::unique_ptr<iPodLoader> loadedLoader()
    {
        // Reads mount at the time of the call, so a test that has pointed the fixture at another
        // volume gets a loader for that one. The records show the databases as they are now; later
        // changes are not in them.
        auto loader = std::make_unique<iPodLoader>(std::make_shared<iPodDevice>(mount));
        loader->loadTracks();
        return loader;
    }

    DatabaseSnapshot snapshot(DatabaseFile file) const
    {
        // Reads the database afresh at every call. Comparing two snapshots therefore compares two
        // moments, and a snapshot taken before a deletion can be edited into the expected result.
        return DatabaseSnapshot::of(builder->databasePath(file));
    }

    // Calls the deletion directly with the given sink, without the task protocol that
    // deleteByTrackIDs() goes through. Ids are passed as decimal text in the given order, and a
    // repeated pid stays repeated, which the test of duplicates relies on.
    static DeletionReport deleteIds(iPodLoader& loader, const std::vector<int64_t>& pids,
                                    ProgressSink& progress)
    {
        std::vector<std::string> ids;
        for (const int64_t pid : pids)
            ids.push_back(std::to_string(pid));
        return loader.deleteTracksByID(ids, progress);
    }

    // Must stay the first member: the three below are initialized from it, and members are
    // initialized in the order of their declaration.
    fixtures::TemporaryVolume volume;
    const std::string outside = volume.outside(); // the folder around the volume
    // Like builder, not fixed, so that a test can point the helpers at a volume of its own in each
    // pass of a loop. Once that volume goes out of scope both refer to something that is gone, and
    // the helpers must not be used until they are set again.
    std::string mount = volume.mount();
    DeviceBuilder* builder = &volume.builder();
};

// Takes snapshots before the deletion, removes the expected rows from those copies, and compares
// them with the databases afterwards. One comparison thus shows both that the rows went and that
// no other row changed.
TEST_F(DeletionTest, RemovesTheRowsOfTheEightTablesAndTheFilesAndNothingElse)
{
    const std::vector<int64_t> doomed = {addWholeTrack(), addWholeTrack(), addWholeTrack()};
    const std::vector<int64_t> kept = {addWholeTrack(), addWholeTrack()};
    const std::set<std::string> doomedIds = {std::to_string(doomed[0]), std::to_string(doomed[1]),
                                             std::to_string(doomed[2])};

    const auto loader = loadedLoader();
    DatabaseSnapshot library = snapshot(DatabaseFile::Library);
    DatabaseSnapshot dynamic = snapshot(DatabaseFile::Dynamic);
    // Compared as bytes and not as rows: a deletion must not write to the locations at all, and a
    // rewrite that kept every row would pass a comparison of rows.
    const std::string locationsBytes =
        test::fileBytes(builder->databasePath(DatabaseFile::Locations));
    for (const TableColumn& place : deletedRows) {
        const DatabaseSnapshot& before = place.file == DatabaseFile::Library ? library : dynamic;
        // Without this check a table that never held a row for the track would pass the comparison
        // below without proving anything.
        for (const std::string& id : doomedIds)
            ASSERT_GT(before.rowsWith(place.table, place.column, id), 0u) << place.table;
    }

    SilentProgress progress;
    deleteIds(*loader, doomed, progress);

    // Turns the two snapshots of the old state into the expected new state, with the rows of the
    // three doomed tracks taken out of each listed table.
    for (const TableColumn& place : deletedRows)
        (place.file == DatabaseFile::Library ? library : dynamic)
            .removeRows(place.table, place.column, doomedIds);
    EXPECT_TRUE(snapshot(DatabaseFile::Library) == library);
    EXPECT_TRUE(snapshot(DatabaseFile::Dynamic) == dynamic);
    EXPECT_EQ(test::fileBytes(builder->databasePath(DatabaseFile::Locations)), locationsBytes);
    for (const int64_t pid : doomed)
        EXPECT_FALSE(fs::exists(builder->audioPathOf(pid)));
    for (const int64_t pid : kept)
        EXPECT_TRUE(fs::is_regular_file(builder->audioPathOf(pid)));
    // The records stay until the device is loaded again.
    EXPECT_EQ(loader->allTracks()->size(), 5u);
}

// Each case is a track whose location must not lead to a removal. The cases are deleted one at a
// time with the same loader, so that the warning count and the remaining files can be tied to one
// location.
TEST_F(DeletionTest, UnsafeLocationsRemoveNothingButTheRowsGoAllTheSame)
{
    const fs::path outsideFile = fs::path(outside) / "outside.mp3";
    const fs::path outsideFolder = fs::path(outside) / "elsewhere";
    const fs::path music = fs::path(mount) / "iPod_Control/Music";
    fs::create_directories(outsideFolder);
    for (const char* sub : {"F00", "F01", "F02"})
        fs::create_directories(music / sub);
    for (const fs::path& file :
         {outsideFile, outsideFolder / "X.mp3", music / "F01/KEEP.mp3", music / "F02/REAL.mp3"}) {
        fs::create_directories(file.parent_path());
        std::FILE* handle = std::fopen(file.c_str(), "w");
        ASSERT_NE(handle, nullptr);
        std::fputs("ID3", handle);
        std::fclose(handle);
    }
    // Three kinds of link: to a file outside the volume, to a folder outside it, and to a file
    // within the music folder. The last one shows that a link is refused even where its target
    // would be acceptable.
    fs::create_symlink(outsideFile, music / "F00/LINK.mp3");
    fs::create_directory_symlink(outsideFolder, music / "Linked");
    fs::create_symlink(music / "F02/REAL.mp3", music / "F00/INSIDE.mp3");

    // For a link to a file, mustRemain names the link itself; its target is checked separately in
    // every pass.
    struct Case {
        const char* what;
        int64_t baseLocationId;
        std::string location;
        fs::path mustRemain;
        bool logged = true; // a path that names nothing is not a skipped removal
    };
    // Base 1 is iPod_Control/Music and base 0 the volume's root. So "../../../outside.mp3" climbs
    // from Music to iPod_Control, to the root, and to the folder around the volume, where
    // outside.mp3 lies. From base 0 a single ".." reaches the same file.
    const std::vector<Case> cases = {
        {"dot-dots out of the volume", 1, "../../../outside.mp3", outsideFile},
        {"dot-dots from the root", 0, "../outside.mp3", outsideFile},
        // Read below the volume's root, where it names nothing; kept and reported like any
        // location outside the music folder.
        {"an absolute path outside", 0, outsideFile.string(), outsideFile},
        {"a link to a file outside", 1, "F00/LINK.mp3", music / "F00/LINK.mp3"},
        {"a folder link leading outside", 1, "Linked/X.mp3", outsideFolder / "X.mp3"},
        {"a folder", 1, "F01", music / "F01/KEEP.mp3"},
        {"the base folder itself", 1, "", music / "F01/KEEP.mp3"},
        {"a link to a file inside", 1, "F00/INSIDE.mp3", music / "F00/INSIDE.mp3"},
    };
    std::vector<int64_t> pids;
    for (const Case& c : cases) {
        FixtureTrack track;
        track.baseLocationId = c.baseLocationId;
        track.location = c.location;
        track.withFile = false;
        pids.push_back(builder->addTrack(track));
    }
    const auto loader = loadedLoader();

    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        // Shows that the loader handed the location on, even the empty one. Otherwise the file
        // could remain simply because the deletion knew of no location, and the case would prove
        // nothing.
        ASSERT_TRUE(loader->allTracks()->find(std::to_string(pids[i]))->has(TrackKey::location));
        // Made anew for each case and before the deletion, so that the count below belongs to this
        // one removal.
        WarningLog log;
        SilentProgress progress;
        deleteIds(*loader, {pids[i]}, progress);
        std::error_code error;
        // symlink_status() does not follow links, so a link that was removed is noticed although
        // its target still exists. With the error code, a failed lookup becomes a failed
        // expectation and not an exception.
        EXPECT_TRUE(fs::exists(fs::symlink_status(cases[i].mustRemain, error)));
        // Both link targets are checked in every pass, because a removal that followed a link
        // would take the target and leave the link in place.
        EXPECT_TRUE(fs::is_regular_file(outsideFile));
        EXPECT_TRUE(fs::is_regular_file(music / "F02/REAL.mp3"));
        EXPECT_EQ(log.count(), cases[i].logged ? 1u : 0u); // a skipped removal is logged
        EXPECT_EQ(snapshot(DatabaseFile::Library).rowsWith("item", "pid", std::to_string(pids[i])),
                  0u);
    }
}

// Takes away each of the three databases in turn, after loading, and expects the deletion to stop
// before its first progress report. The other databases, the audio files and the gap itself must
// stay as they are.
TEST_F(DeletionTest, OneMissingDatabaseMeansNothingIsDeleted)
{
    for (DatabaseFile missing :
         {DatabaseFile::Library, DatabaseFile::Dynamic, DatabaseFile::Locations}) {
        SCOPED_TRACE(static_cast<int>(missing));
        // A folder for each case, since taking a database away spoils the player for the next one.
        QTemporaryDir caseFolder;
        const std::string caseMount = caseFolder.path().toStdString();
        DeviceBuilder caseBuilder(caseMount);
        ASSERT_TRUE(caseBuilder.ok());
        const auto pids = caseBuilder.addTracks({{}, {}});
        iPodLoader loader(std::make_shared<iPodDevice>(caseMount));
        // Loading comes first, while all three databases exist. The loader therefore holds
        // complete records, and it is the deletion that has to notice the missing file.
        loader.loadTracks();
        ASSERT_TRUE(fs::remove(caseBuilder.databasePath(missing)));
        std::vector<std::string> before;
        for (DatabaseFile file :
             {DatabaseFile::Library, DatabaseFile::Dynamic, DatabaseFile::Locations})
            before.push_back(test::fileBytes(caseBuilder.databasePath(file)));

        RecordingSink progress;
        loader.deleteTracksByID({std::to_string(pids[0]), std::to_string(pids[1])}, progress);

        EXPECT_TRUE(progress.reports.empty());
        // Counts along with the loop, so both loops must name the databases in the same order;
        // otherwise one file's bytes would be compared with another's.
        size_t index = 0;
        for (DatabaseFile file :
             {DatabaseFile::Library, DatabaseFile::Dynamic, DatabaseFile::Locations})
            EXPECT_EQ(test::fileBytes(caseBuilder.databasePath(file)), before[index++]);
        EXPECT_FALSE(fs::exists(caseBuilder.databasePath(missing))); // not created either
        for (const int64_t pid : pids)
            EXPECT_TRUE(fs::is_regular_file(caseBuilder.audioPathOf(pid)));
    }
}

// Passes a list that exists but is empty. That counts as success, so the call returns true, yet it
// reports no progress and writes nothing.
TEST_F(DeletionTest, AnEmptyListChangesNothingAndReportsNothing)
{
    const int64_t pid = addWholeTrack();
    const auto loader = loadedLoader();
    const DatabaseSnapshot library = snapshot(DatabaseFile::Library);
    const DatabaseSnapshot dynamic = snapshot(DatabaseFile::Dynamic);

    // Installs itself as the current protocol, so it has to exist before deleteByTrackIDs() is
    // called. Its destructor restores the default at the end of the test.
    test::ScriptedProtocol protocol;
    EXPECT_TRUE(loader->deleteByTrackIDs(std::make_shared<const std::vector<std::string>>()));

    EXPECT_TRUE(protocol.progress().empty());
    EXPECT_TRUE(snapshot(DatabaseFile::Library) == library);
    EXPECT_TRUE(snapshot(DatabaseFile::Dynamic) == dynamic);
    EXPECT_TRUE(fs::is_regular_file(builder->audioPathOf(pid)));
}

// The expected state is the old one less the rows of a single track, so the repeated id must
// neither fail nor touch the other track. The file is planned once although the id is listed
// twice.
TEST_F(DeletionTest, TheSameIdTwiceDeletesOnce)
{
    const int64_t twice = addWholeTrack();
    const int64_t other = addWholeTrack();
    const auto loader = loadedLoader();
    DatabaseSnapshot library = snapshot(DatabaseFile::Library);
    DatabaseSnapshot dynamic = snapshot(DatabaseFile::Dynamic);

    RecordingSink progress;
    deleteIds(*loader, {twice, twice}, progress);

    for (const TableColumn& place : deletedRows)
        (place.file == DatabaseFile::Library ? library : dynamic)
            .removeRows(place.table, place.column, {std::to_string(twice)});
    EXPECT_TRUE(snapshot(DatabaseFile::Library) == library);
    EXPECT_TRUE(snapshot(DatabaseFile::Dynamic) == dynamic);
    EXPECT_FALSE(fs::exists(builder->audioPathOf(twice)));
    EXPECT_TRUE(fs::is_regular_file(builder->audioPathOf(other)));
    // The two listed ids, then the one file.
    EXPECT_EQ(progress.reports, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {2, 2}, {1, 1}}));
}

// Looks at the player from within each progress report. This pins down the order of the work: all
// rows go in one commit, and only then are the files removed, one after the other.
TEST_F(DeletionTest, ProgressCountsTheTracksThenTheFilesThatGoAfterTheCommit)
{
    const std::vector<int64_t> pids = {addWholeTrack(), addWholeTrack(), addWholeTrack()};
    const auto loader = loadedLoader();

    RecordingSink progress;
    std::vector<std::string> problems;
    // Runs in the middle of the deletion and only collects texts, each naming the track and the
    // report at which something was out of order. The test judges them after the deletion has
    // returned.
    progress.onProgress = [&](int32_t current, int32_t) {
        // No task is started while the tracks are counted, so the sink's task list is empty until
        // the files' turn comes. This tells the two runs of reports apart, which both count from 1
        // to 3.
        const bool removing =
            progress.tasks.size() == 1 && progress.tasks[0] == "Removing files...";
        const DatabaseSnapshot library = snapshot(DatabaseFile::Library);
        for (size_t i = 0; i < pids.size(); ++i) {
            const std::string id = std::to_string(pids[i]);
            // Until the commit no other reader sees a change; after it every row is gone.
            if ((library.rowsWith("item", "pid", id) == 0) != removing)
                problems.push_back("rows of track " + std::to_string(i + 1) + " at report " +
                                   std::to_string(current) + (removing ? " of the files" : ""));
            // A file's report comes before its removal. At report 2 of the files, current - 1 is
            // 1, so only the track with index 0 has lost its file; at report 3 the first two have,
            // and the third file is still there.
            const bool fileGone = removing && static_cast<int32_t>(i) < current - 1;
            // The comparison is true when the file exists but should be gone, and also when it is
            // gone but should exist.
            if (fs::exists(builder->audioPathOf(pids[i])) == fileGone)
                problems.push_back("file of track " + std::to_string(i + 1) + " at report " +
                                   std::to_string(current) + (removing ? " of the files" : ""));
        }
    };
    const DeletionReport report = deleteIds(*loader, pids, progress);

    EXPECT_EQ(progress.reports, (std::vector<std::pair<int32_t, int32_t>>{
                                    {1, 3}, {2, 3}, {3, 3}, {1, 3}, {2, 3}, {3, 3}}));
    EXPECT_EQ(progress.tasks, std::vector<std::string>{"Removing files..."});
    // A single change, to false: once the rows are committed, Cancel can no longer undo the
    // deletion.
    EXPECT_EQ(progress.cancellable, std::vector<bool>{false});
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty vector.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(report.tracksDeleted(), 3);
    EXPECT_EQ(report.removedFiles.size(), 3u);
}

// Cancels at two different reports with the same loader. This works because a cancelled deletion
// leaves rows, files and records for the second pass. With three tracks, report 3 is the last that
// can still cancel; a fourth would already belong to the files, after the commit.
TEST_F(DeletionTest, CancelBeforeTheCommitLeavesThePlayerAsItWas)
{
    const std::vector<int64_t> pids = {addWholeTrack(), addWholeTrack(), addWholeTrack()};
    const auto loader = loadedLoader();
    const DatabaseSnapshot library = snapshot(DatabaseFile::Library);
    const DatabaseSnapshot dynamic = snapshot(DatabaseFile::Dynamic);

    // At the first track, at the last one (the moment before the commit).
    for (const size_t cancelAt : {size_t{1}, size_t{3}}) {
        SCOPED_TRACE(cancelAt);
        RecordingSink progress;
        progress.cancelAtReport = cancelAt;
        const DeletionReport report = deleteIds(*loader, pids, progress);

        // A cancelled deletion is not ok() but has a flag of its own, so a caller can tell it from
        // an error.
        EXPECT_TRUE(report.cancelled);
        EXPECT_FALSE(report.ok());
        EXPECT_EQ(report.tracksDeleted(), 0);
        EXPECT_TRUE(report.removedFiles.empty());
        EXPECT_TRUE(progress.tasks.empty()); // never "Removing files..."
        EXPECT_TRUE(snapshot(DatabaseFile::Library) == library);
        EXPECT_TRUE(snapshot(DatabaseFile::Dynamic) == dynamic);
        for (const int64_t pid : pids)
            EXPECT_TRUE(fs::is_regular_file(builder->audioPathOf(pid)));
    }
}

// Goes through deleteByTrackIDs() and the current protocol, once undisturbed and once with Cancel
// pressed as the task starts. Each pass adds its own two tracks and loads again, so the second
// does not depend on what the first deleted.
TEST_F(DeletionTest, BehindTheProtocolCancelStopsTheDeletionAndCancelAfterTheCommitCannot)
{
    for (const bool cancel : {false, true}) {
        SCOPED_TRACE(cancel);
        const std::vector<int64_t> pids = {addWholeTrack(), addWholeTrack()};
        const auto loader = loadedLoader();
        test::ScriptedProtocol protocol;
        // Has to be set before the deletion starts, because the protocol acts on it when the
        // worker reports its task.
        protocol.cancelOnStart = cancel;
        auto ids = std::make_shared<std::vector<std::string>>();
        for (const int64_t pid : pids)
            ids->push_back(std::to_string(pid));

        EXPECT_EQ(loader->deleteByTrackIDs(ids), !cancel);

        // Fatal, because the lines below index the first task and would read past the end of an
        // empty list.
        ASSERT_GE(protocol.tasks().size(), 1u);
        EXPECT_EQ(protocol.tasks()[0].message, "Deleting checked tracks...");
        EXPECT_FALSE(protocol.tasks()[0].indeterminate);
        // deleteByTrackIDs() returns only true or false; the loader keeps the full report for the
        // caller to fetch afterwards.
        EXPECT_EQ(loader->lastDeletionReport().cancelled, cancel);
        const DatabaseSnapshot library = snapshot(DatabaseFile::Library);
        for (const int64_t pid : pids) {
            EXPECT_EQ(library.rowsWith("item", "pid", std::to_string(pid)), cancel ? 1u : 0u);
            EXPECT_EQ(fs::exists(builder->audioPathOf(pid)), cancel);
        }
        if (!cancel) {
            ASSERT_EQ(protocol.tasks().size(), 2u);
            EXPECT_EQ(protocol.tasks()[1].message, "Removing files...");
            EXPECT_EQ(protocol.cancellableChanges(), std::vector<bool>{false});
            // One report for each track and one for each file: four for the two tracks.
            EXPECT_EQ(protocol.progress().size(), 2 * pids.size());
        } else {
            // With Cancel pressed at the start, the work never reaches the second task, and Cancel
            // is never switched off.
            EXPECT_EQ(protocol.tasks().size(), 1u);
            EXPECT_TRUE(protocol.cancellableChanges().empty());
        }
    }
}

TEST_F(DeletionTest, ADeletionRunsOnWhatItHoldsAfterItsLoaderIsGone)
{
    // What a worker behind the sheet is given: it must not reach back into the loader.
    const int64_t doomed = addWholeTrack();
    const int64_t kept = addWholeTrack();
    auto loader = loadedLoader();
    // Whatever the deletion needs is fetched from the loader here, while it still lives: the
    // device, the paths, the records and the load report. LibraryDeletion must hold these itself
    // and keep no reference to the loader.
    const LibraryDeletion deletion(loader->myDevice(), LibraryPaths::of(*loader->myDevice()),
                                   loader->allTracks(), loader->lastLoadReport());
    loader.reset();

    // Planning removes nothing: the run below plans the same id again and still finds the file to
    // remove.
    EXPECT_EQ(deletion.plan({std::to_string(doomed)}).plan.removals.size(), 1u);
    DeletionRequest request;
    request.ids = {std::to_string(doomed)};
    SilentProgress progress;
    const DeletionReport report = deletion.run(request, progress);

    EXPECT_TRUE(report.ok()) << report.error;
    EXPECT_EQ(report.deletedIDs, std::vector<std::string>{std::to_string(doomed)});
    EXPECT_EQ(report.removedFiles.size(), 1u);
    EXPECT_EQ(snapshot(DatabaseFile::Library).rowsWith("item", "pid", std::to_string(doomed)), 0u);
    EXPECT_FALSE(fs::exists(builder->audioPathOf(doomed)));
    EXPECT_TRUE(fs::is_regular_file(builder->audioPathOf(kept)));
}

// Covers two ways of having no location: a track stored without one, and a track the loader has
// never seen. Both lose their rows, since the rows are found by id and need no record.
TEST_F(DeletionTest, AnIdWithoutARecordOrLocationLosesItsRowsOnly)
{
    FixtureTrack unlocated;
    unlocated.withLocation = false;
    unlocated.withFile = false;
    const int64_t withoutLocation = builder->addTrack(unlocated);
    const auto loader = loadedLoader();
    const int64_t unloaded = addWholeTrack(); // added after loading: no record

    WarningLog log;
    SilentProgress progress;
    deleteIds(*loader, {withoutLocation, unloaded}, progress);

    const DatabaseSnapshot library = snapshot(DatabaseFile::Library);
    EXPECT_EQ(library.rowsWith("item", "pid", std::to_string(withoutLocation)), 0u);
    EXPECT_EQ(library.rowsWith("item", "pid", std::to_string(unloaded)), 0u);
    // The file stays because only a loaded record could have told the deletion where it lies.
    EXPECT_TRUE(fs::is_regular_file(builder->audioPathOf(unloaded)));
    // A track without a known location is no skipped removal, so nothing is logged, unlike a
    // location that is refused.
    EXPECT_EQ(log.count(), 0u);
}

// Adds a doomed and a kept track for each case, applies the case's change to the databases, and
// then deletes only the doomed one. The file may go only if its track was really deleted and no
// staying track leads to it.
TEST_F(DeletionTest, AFileGoesOnlyWithItsTrackAndOnlyWhenNoOtherTrackNamesIt)
{
    struct Case {
        const char* what;
        // Changes the device after loading; gets the doomed track's pid and the kept one's.
        std::function<void(int64_t, int64_t)> damage;
        bool fileRemains;
        bool itemRowRemains;
    };
    const std::vector<Case> cases = {
        {"a plain track", [](int64_t, int64_t) {}, false, false},
        // The deletion of its item row changes no row, so nothing is deleted at all.
        {"a track whose rows went after loading",
         [&](int64_t doomed, int64_t) {
             const std::string pid = std::to_string(doomed);
             // In a lambda, ASSERT_TRUE returns from the lambda and not from the test, so the case
             // runs on after a failure. It also requires the lambda to return nothing.
             ASSERT_TRUE(builder->exec(
                 DatabaseFile::Library,
                 "DELETE FROM item WHERE pid = " + pid +
                     "; DELETE FROM item_to_container WHERE item_pid = " + pid + ";"));
         },
         true, false},
        {"a kept track that names the same file",
         [&](int64_t doomed, int64_t kept) {
             // Gives the kept track the same text and the same base as the doomed one, the
             // plainest way for two tracks to share a file.
             ASSERT_TRUE(builder->exec(
                 DatabaseFile::Locations,
                 "UPDATE location SET location = (SELECT location FROM location WHERE item_pid = " +
                     std::to_string(doomed) +
                     "), base_location_id = 1 WHERE item_pid = " + std::to_string(kept) + ";"));
         },
         true, false},
        {"a kept track that names the same file from the volume's root",
         [&](int64_t doomed, int64_t kept) {
             // The same file under a different text: base 0 with "iPod_Control/Music/" in front
             // equals base 1 without it. Comparing the stored texts would miss this, so the full
             // paths have to be compared.
             ASSERT_TRUE(builder->exec(
                 DatabaseFile::Locations,
                 "UPDATE location SET location = 'iPod_Control/Music/' || (SELECT location FROM "
                 "location WHERE item_pid = " +
                     std::to_string(doomed) +
                     "), base_location_id = 0 WHERE item_pid = " + std::to_string(kept) + ";"));
         },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int64_t doomed = addWholeTrack();
        const int64_t kept = addWholeTrack();
        // Has to run before loadedLoader(), so that the loaded records show the changed locations
        // and rows.
        c.damage(doomed, kept);
        const std::string doomedFile = builder->audioPathOf(doomed);
        const auto loader = loadedLoader();

        SilentProgress progress;
        deleteIds(*loader, {doomed}, progress);

        const DatabaseSnapshot library = snapshot(DatabaseFile::Library);
        EXPECT_EQ(fs::exists(doomedFile), c.fileRemains);
        EXPECT_EQ(library.rowsWith("item", "pid", std::to_string(doomed)) > 0, c.itemRowRemains);
        EXPECT_EQ(library.rowsWith("item_to_container", "item_pid", std::to_string(doomed)), 0u);
        EXPECT_EQ(library.rowsWith("item", "pid", std::to_string(kept)), 1u);
    }
}

// Locations that lead to the player's own databases, to its description, to files of tracks
// that stay, or that are bytes rather than a path: the tracks go, those files stay, and the
// report says why.
TEST_F(DeletionTest, OnlyAudioFilesOfTheMusicFolderGoAndEveryKeptFileIsReported)
{
    // Prepares three staying tracks, whose files are reached by a plain path, by a path in another
    // case and through a linked folder. Then it deletes tracks whose locations lead to those files
    // or outside the music folder.
    const fs::path music = fs::path(mount) / "iPod_Control/Music";
    const fs::path device = fs::path(mount) / "iPod_Control/Device/SysInfoExtended";
    fs::create_directories(device.parent_path());
    // The temporary stream is closed at the end of the statement, so the content is in the file
    // before anything reads it. The same holds for the streams below.
    std::ofstream(device) << "<plist/>";
    fs::create_directories(music / "F40");
    std::ofstream(music / "F40/KEPT.mp3") << "the kept copy's audio";
    fs::create_symlink(music / "F40/KEPT.mp3", music / "F40/ALIAS.mp3");
    // A hard link is a regular file like the first name, so neither its path nor its type gives it
    // away; only comparing the identity of the files shows that they are one.
    fs::create_hard_link(music / "F40/KEPT.mp3", music / "F40/HARD.mp3");

    FixtureTrack stays;
    stays.location = "F40/KEPT.mp3";
    stays.withFile = false;
    const int64_t kept = builder->addTrack(stays);
    // A track that stays and names its file in another case, as a FAT volume allows.
    fs::create_directories(music / "F42");
    // On a case-sensitive file system "f42/song.MP3" names no file at all. The expected
    // SharedWithKeptTrack must then come from comparing the names without regard to case, not from
    // looking at the disk.
    std::ofstream(music / "F42/SONG.mp3") << "another kept copy's audio";
    FixtureTrack staysInLowerCase = stays;
    staysInLowerCase.location = "f42/song.MP3";
    builder->addTrack(staysInLowerCase);
    // And one that reaches its file through a linked folder.
    fs::create_directories(music / "G44");
    std::ofstream(music / "G44/LINKED.mp3") << "a third kept copy's audio";
    // G45 leads to G44, so the staying track's G45/LINKED.mp3 and the deleted track's
    // G44/LINKED.mp3 are one file under two paths. The link must be resolved on the staying
    // track's side.
    fs::create_directory_symlink(music / "G44", music / "G45");
    FixtureTrack staysThroughALink = stays;
    staysThroughALink.location = "G45/LINKED.mp3";
    builder->addTrack(staysThroughALink);

    struct Case {
        const char* what;
        int64_t baseLocationId;
        std::string location;
        FileKeptReason reason;
        fs::path mustRemain;
    };
    const std::string library = builder->databasePath(DatabaseFile::Library);
    const std::string dynamic = builder->databasePath(DatabaseFile::Dynamic);
    const std::string locations = builder->databasePath(DatabaseFile::Locations);
    // The order matters, since the case with the NUL byte is reached as index 4 below. Its length
    // is given as 14, that is 12 characters of path, the NUL and the x; without a length the
    // string would end at the NUL. The symbolic link is expected as NotRegularFile and the hard
    // link as SharedWithKeptTrack, although both lead to the same audio.
    const std::vector<Case> cases = {
        {"the library", 1, "../iTunes/iTunes Library.itlp/Library.itdb",
         FileKeptReason::OutsideMusicFolder, library},
        {"the play counts", 1, "../iTunes/iTunes Library.itlp/Dynamic.itdb",
         FileKeptReason::OutsideMusicFolder, dynamic},
        {"the locations", 1, "../iTunes/iTunes Library.itlp/Locations.itdb",
         FileKeptReason::OutsideMusicFolder, locations},
        {"the device's description", 0, "iPod_Control/Device/SysInfoExtended",
         FileKeptReason::OutsideMusicFolder, device},
        {"a NUL byte after the kept copy's file", 1, std::string("F40/KEPT.mp3\0x", 14),
         FileKeptReason::NotRegularFile, music / "F40/KEPT.mp3"},
        {"a link to the kept copy's file", 1, "F40/ALIAS.mp3", FileKeptReason::NotRegularFile,
         music / "F40/KEPT.mp3"},
        {"a second name of the kept copy's file", 1, "F40/HARD.mp3",
         FileKeptReason::SharedWithKeptTrack, music / "F40/KEPT.mp3"},
        {"the kept copy's file by dot-dots", 1, "F41/../F40/KEPT.mp3",
         FileKeptReason::SharedWithKeptTrack, music / "F40/KEPT.mp3"},
        {"the kept copy's file by its full path", 0, (music / "F40/KEPT.mp3").string(),
         FileKeptReason::SharedWithKeptTrack, music / "F40/KEPT.mp3"},
        {"a file that a kept copy names in another case", 1, "F42/SONG.mp3",
         FileKeptReason::SharedWithKeptTrack, music / "F42/SONG.mp3"},
        {"a file that a kept copy reaches through a linked folder", 1, "G44/LINKED.mp3",
         FileKeptReason::SharedWithKeptTrack, music / "G44/LINKED.mp3"},
    };
    std::vector<int64_t> pids;
    for (const Case& c : cases) {
        FixtureTrack track;
        track.baseLocationId = c.baseLocationId;
        track.location = c.location;
        track.withFile = false;
        pids.push_back(builder->addTrack(track));
    }
    // The NUL byte goes into the stored text itself.
    ASSERT_TRUE(builder->exec(DatabaseFile::Locations,
                              "UPDATE location SET location = 'F40/KEPT.mp3' || char(0) || 'x' "
                              "WHERE item_pid = " +
                                  std::to_string(pids[4])));
    const auto loader = loadedLoader();
    // Shows that the loader keeps the bytes after the NUL: the path has 31 characters, so the text
    // must have 33. A text cut at the NUL would name the kept copy's file itself, and the case
    // would test something else.
    ASSERT_EQ(loader->allTracks()->find(std::to_string(pids[4]))->text(TrackKey::location)->size(),
              std::string("iPod_Control/Music/F40/KEPT.mp3").size() + 2);

    // One loader serves all passes, because each pass leaves its file in place and the next case
    // finds the disk unchanged.
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        SilentProgress progress;
        const DeletionReport report = deleteIds(*loader, {pids[i]}, progress);
        ASSERT_TRUE(report.ok()) << report.error;
        // A track counts as deleted although its file was kept; the kept file alone does not make
        // the report fail.
        EXPECT_EQ(report.deletedIDs, std::vector<std::string>{std::to_string(pids[i])});
        EXPECT_TRUE(report.removedFiles.empty());
        ASSERT_EQ(report.keptFiles.size(), 1u);
        EXPECT_EQ(report.keptFiles[0].reason, cases[i].reason)
            << describeKeptReason(report.keptFiles[0].reason);
        EXPECT_EQ(report.freedBytes(), 0u);
        EXPECT_TRUE(fs::is_regular_file(cases[i].mustRemain));
        EXPECT_EQ(snapshot(DatabaseFile::Library).rowsWith("item", "pid", std::to_string(pids[i])),
                  0u);
    }
    EXPECT_EQ(snapshot(DatabaseFile::Library).rowsWith("item", "pid", std::to_string(kept)), 1u);
}

// A deleted track whose file is a second name (a hard link) of a staying track's file keeps
// it, though no staying track names it and no link is on the way: the file's own count of
// names is what sends the planner to compare the staying tracks' files.
TEST_F(DeletionTest, ASecondNameOfAStayingTracksFileStays)
{
    // Deletes the second name together with an unrelated track, so that one run must both keep a
    // shared file and remove an unshared one.
    const fs::path music = fs::path(mount) / "iPod_Control/Music";
    fs::create_directories(music / "F30");
    std::ofstream(music / "F30/KEPT.mp3") << "the kept copy's audio";
    fs::create_hard_link(music / "F30/KEPT.mp3", music / "F30/SECOND.mp3");
    std::ofstream(music / "F30/OTHER.mp3") << "another deleted copy's audio";
    // Adds a track at a given path without letting the builder make a file, since the test has
    // already made the files and the hard link.
    const auto addAt = [&](const char* location) {
        FixtureTrack track;
        track.location = location;
        track.withFile = false;
        return builder->addTrack(track);
    };
    const int64_t kept = addAt("F30/KEPT.mp3");
    const int64_t second = addAt("F30/SECOND.mp3");
    const int64_t other = addAt("F30/OTHER.mp3");
    const auto loader = loadedLoader();

    SilentProgress progress;
    const DeletionReport report = deleteIds(*loader, {second, other}, progress);

    ASSERT_TRUE(report.ok()) << report.error;
    ASSERT_EQ(report.keptFiles.size(), 1u);
    EXPECT_EQ(report.keptFiles[0].pid, std::to_string(second));
    EXPECT_EQ(report.keptFiles[0].reason, FileKeptReason::SharedWithKeptTrack)
        << describeKeptReason(report.keptFiles[0].reason);
    ASSERT_EQ(report.removedFiles.size(), 1u);
    // Keeping one file must not stop the removal of the next.
    EXPECT_EQ(report.removedFiles[0].pid, std::to_string(other));
    EXPECT_TRUE(fs::is_regular_file(music / "F30/KEPT.mp3"));
    EXPECT_TRUE(fs::is_regular_file(music / "F30/SECOND.mp3"));
    EXPECT_FALSE(fs::exists(music / "F30/OTHER.mp3"));
    EXPECT_EQ(snapshot(DatabaseFile::Library).rowsWith("item", "pid", std::to_string(kept)), 1u);
}

// Code stored in the player's databases does not run during a deletion: neither a trigger
// that refuses the deletion of one track, nor one that would take every track or every play
// count with the first. Only the checked tracks go; every other row and file stays.
TEST_F(DeletionTest, TriggersStoredInTheLibraryDoNotRun)
{
    // A trigger and the database it is stored in. The text is a template that is filled in once
    // the pids are known.
    struct Stored {
        DatabaseFile file;
        std::string sql; // "DOOMED" stands for the pid of the first checked track
    };
    // If this trigger ran, RAISE(ABORT) would fail the DELETE, and the check of report.ok() would
    // catch it.
    const Stored refuse{DatabaseFile::Library,
                        "CREATE TRIGGER refuse BEFORE DELETE ON item WHEN old.pid = DOOMED "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END;"};
    // If this one ran, the first deleted item would take the kept tracks' rows in item and
    // item_to_container too, so both tables are checked for the kept tracks.
    const Stored everything{DatabaseFile::Library,
                            "CREATE TRIGGER everything AFTER DELETE ON item BEGIN "
                            "DELETE FROM item; DELETE FROM item_to_container; END;"};
    // The same for the play counts in the other database, found by the check of the kept tracks'
    // item_stats rows.
    const Stored stats{DatabaseFile::Dynamic, "CREATE TRIGGER stats AFTER DELETE ON item_stats "
                                              "BEGIN DELETE FROM item_stats; END;"};
    const std::vector<std::pair<const char*, std::vector<Stored>>> cases = {
        {"one that refuses the deletion of a track", {refuse}},
        {"one that deletes every track", {everything}},
        {"one in each database", {everything, stats}},
    };
    for (const auto& [what, triggers] : cases) {
        SCOPED_TRACE(what);
        // Triggers stay in the database, so each case needs a player of its own. The fixture's
        // mount and builder are pointed at it because the helpers work through them.
        fixtures::TemporaryVolume caseVolume;
        ASSERT_TRUE(caseVolume.ok());
        mount = caseVolume.mount();
        builder = &caseVolume.builder();
        // The tracks have to exist before the triggers are stored, because the first trigger
        // contains the pid of doomed[0].
        const std::vector<int64_t> doomed = {addWholeTrack(), addWholeTrack()};
        const std::vector<int64_t> kept = {addWholeTrack(), addWholeTrack()};
        for (const Stored& trigger : triggers) {
            std::string sql = trigger.sql;
            // Works on a copy, since the stored text is const. The 6 is the length of "DOOMED",
            // and only the first occurrence is replaced; triggers without the word are stored as
            // they are.
            if (const size_t at = sql.find("DOOMED"); at != std::string::npos)
                sql.replace(at, 6, std::to_string(doomed[0]));
            ASSERT_TRUE(builder->exec(trigger.file, sql));
        }
        const auto loader = loadedLoader();

        SilentProgress progress;
        const DeletionReport report = deleteIds(*loader, doomed, progress);

        ASSERT_TRUE(report.ok()) << report.error;
        EXPECT_EQ(report.tracksDeleted(), 2);
        const DatabaseSnapshot library = snapshot(DatabaseFile::Library);
        const DatabaseSnapshot dynamic = snapshot(DatabaseFile::Dynamic);
        for (const int64_t pid : kept) {
            EXPECT_EQ(library.rowsWith("item", "pid", std::to_string(pid)), 1u);
            EXPECT_EQ(library.rowsWith("item_to_container", "item_pid", std::to_string(pid)), 1u);
            EXPECT_EQ(dynamic.rowsWith("item_stats", "item_pid", std::to_string(pid)), 1u);
            EXPECT_TRUE(fs::is_regular_file(builder->audioPathOf(pid)));
        }
        for (const int64_t pid : doomed) {
            EXPECT_EQ(library.rowsWith("item", "pid", std::to_string(pid)), 0u);
            EXPECT_FALSE(fs::exists(builder->audioPathOf(pid)));
        }
    }
}

// A damaged library, found by the databases' own check or by the load, writes nothing.
TEST_F(DeletionTest, ADamagedLibraryRefusesTheDeletionAndSaysWhy)
{
    // Damage done before loading is for the load to discover, damage done after it for the check
    // that the deletion makes. The text in says must name the database or table at fault.
    struct Case {
        const char* what;
        std::function<void()> damageBeforeLoading;
        std::function<void()> damageAfterLoading;
        const char* says;
    };
    // Overwrites the bytes from 12288 to 16383 and leaves the rest of the file alone. Opening for
    // reading and writing matters here: with out alone the file would be emptied first.
    const auto overwritePage = [this](DatabaseFile file) {
        std::fstream bytes(builder->databasePath(file),
                           std::ios::in | std::ios::out | std::ios::binary);
        bytes.seekp(4096 * 3);
        const std::string garbage(4096, '\xA5');
        bytes.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    };
    const std::vector<Case> cases = {
        {"a damaged page of Dynamic.itdb", [] {}, [&] { overwritePage(DatabaseFile::Dynamic); },
         "Dynamic.itdb failed its check"},
        {"a damaged page of Library.itdb", [] {}, [&] { overwritePage(DatabaseFile::Library); },
         "Library.itdb failed its check"},
        {"a damaged page of Locations.itdb", [] {}, [&] { overwritePage(DatabaseFile::Locations); },
         "Locations.itdb failed its check"},
        // The file is sound, but a row of the play counts cannot be read.
        {"a play count that cannot be read",
         [&] {
             // Puts a view in place of item_stats that fails on reading a play count of 7: abs()
             // of the smallest 64-bit integer has no 64-bit result, which SQLite reports as an
             // overflow. The file itself stays well formed, so a check of its structure finds
             // nothing.
             ASSERT_TRUE(builder->exec(
                 DatabaseFile::Dynamic,
                 "ALTER TABLE item_stats RENAME TO stored_stats; CREATE VIEW item_stats AS "
                 "SELECT item_pid, user_rating, CASE WHEN play_count_user = 7 THEN "
                 "abs(-9223372036854775807 - 1) ELSE play_count_user END AS play_count_user "
                 "FROM stored_stats;"));
         },
         [] {}, "item_stats"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::TemporaryVolume caseVolume;
        ASSERT_TRUE(caseVolume.ok());
        mount = caseVolume.mount();
        builder = &caseVolume.builder();
        // Many tracks with long titles make the databases larger, since the damage is written
        // 12288 bytes into the file. Play counts run from 0 to 9, so 40 of the 400 tracks have the
        // count 7 that the view cannot deliver.
        std::vector<FixtureTrack> tracks(400);
        for (size_t i = 0; i < tracks.size(); ++i) {
            tracks[i].playCount = static_cast<int32_t>(i % 10);
            tracks[i].title = "A title long enough to fill pages " + std::to_string(i);
        }
        const std::vector<int64_t> pids = builder->addTracks(tracks);
        c.damageBeforeLoading();
        const auto loader = loadedLoader();
        c.damageAfterLoading();
        std::vector<std::string> before;
        // Taken after both kinds of damage, so the comparison below asks whether the deletion
        // wrote anything, not whether the library is intact.
        for (DatabaseFile file :
             {DatabaseFile::Library, DatabaseFile::Dynamic, DatabaseFile::Locations})
            before.push_back(test::fileBytes(builder->databasePath(file)));

        SilentProgress progress;
        // These two tracks have play counts 1 and 2, so in the last case the unreadable rows
        // belong to others. The deletion is refused all the same.
        const DeletionReport report = deleteIds(*loader, {pids[1], pids[2]}, progress);

        // rfind() with position 0 can match only at the start, so 0 means that the message begins
        // with this text.
        EXPECT_EQ(report.error.rfind("the player's library is damaged: ", 0), 0u) << report.error;
        EXPECT_NE(report.error.find(c.says), std::string::npos) << report.error;
        EXPECT_NE(report.error.find("; nothing was deleted"), std::string::npos) << report.error;
        EXPECT_EQ(report.tracksDeleted(), 0);
        size_t index = 0;
        for (DatabaseFile file :
             {DatabaseFile::Library, DatabaseFile::Dynamic, DatabaseFile::Locations})
            EXPECT_EQ(test::fileBytes(builder->databasePath(file)), before[index++]);
        EXPECT_TRUE(fs::is_regular_file(builder->audioPathOf(pids[1])));
    }
}

// Sizes come from the file system just before each removal, whatever the database says.
TEST_F(DeletionTest, TheReportGivesTheRemovedFilesSizesOnTheVolume)
{
    FixtureTrack huge;
    huge.fileSize = 8'000'000'000'000; // a crafted 8 TB
    const int64_t crafted = builder->addTrack(huge);
    const int64_t plain = addWholeTrack();
    // Replaces the audio file with exactly 12345 bytes, so its size on the volume is known
    // whatever the database holds for the track.
    std::ofstream(builder->audioPathOf(plain), std::ios::binary) << std::string(12345, 'x');
    const auto loader = loadedLoader();
    // Has to be measured now, since the file is gone after the deletion.
    const uint64_t craftedSize = fs::file_size(builder->audioPathOf(crafted));

    const PreparedDeletion planned =
        loader->planDeletion({std::to_string(crafted), std::to_string(plain)});
    // The preview shown before a deletion must give the same total as the report after it. Had the
    // stored size been used, the sum would be above 8,000,000,000,000.
    EXPECT_EQ(planned.bytes(), craftedSize + 12345);

    SilentProgress progress;
    const DeletionReport report = deleteIds(*loader, {crafted, plain}, progress);

    ASSERT_TRUE(report.ok()) << report.error;
    ASSERT_EQ(report.removedFiles.size(), 2u);
    EXPECT_EQ(report.removedFiles[0].pid, std::to_string(crafted));
    EXPECT_EQ(report.removedFiles[0].size, craftedSize);
    EXPECT_EQ(report.removedFiles[1].size, 12345u);
    EXPECT_EQ(report.freedBytes(), craftedSize + 12345);
    EXPECT_TRUE(report.keptFiles.empty());
    EXPECT_TRUE(report.error.empty());
}

// The backup hook: asked before the first write with the checked and sized removals, told
// what happened after the removals, and asked to throw its copy away when nothing was written.
TEST_F(DeletionTest, TheBackupKeepsWhatGoesBeforeAnythingIsWritten)
{
    // Notes the state of the player at the moment keep() is called and counts the later calls, so
    // each block below can tell which part of the hook was used.
    class RecordingBackup final : public DeletionBackup {
    public:
        // Takes the row count as a function because a class defined inside a function cannot use
        // that function's local variables or the fixture's this.
        explicit RecordingBackup(std::function<size_t(const std::string&)> itemRows)
            : rowsOf(std::move(itemRows))
        {
        }
        bool keep(const DeletionPlan& planned, ProgressSink&, std::string& error) override
        {
            // The plan is copied so that it can be examined after the deletion. The next line
            // reads its first id, so this backup needs a plan with at least one.
            plan = planned;
            itemRowsAtKeep = rowsOf(plan.ids[0]);
            for (const PlannedRemoval& removal : planned.removals)
                filesAtKeep += fs::exists(removal.fullPath) ? 1 : 0;
            // An empty refusal means consent: error stays empty and the result is true. Any other
            // text is handed back as the error, and the result is false.
            error = refusal;
            return refusal.empty();
        }
        void complete(const DeletionReport& report) override { completed.push_back(report); }
        void discard() override { ++discarded; }

        std::function<size_t(const std::string&)> rowsOf;
        std::string refusal;
        DeletionPlan plan;
        size_t itemRowsAtKeep = 0;
        size_t filesAtKeep = 0;
        std::vector<DeletionReport> completed;
        int discarded = 0;
    };
    const std::vector<int64_t> pids = {addWholeTrack(), addWholeTrack()};
    std::ofstream(builder->audioPathOf(pids[0]), std::ios::binary) << std::string(777, 'a');
    // Reads the database at the time of the call, so inside keep() it shows whether rows were
    // already gone when the backup was asked.
    const auto itemRows = [this](const std::string& id) {
        return snapshot(DatabaseFile::Library).rowsWith("item", "pid", id);
    };
    const auto loader = loadedLoader();
    // Shared by the three blocks. Each puts in the address of its own backup, which ends with the
    // block, so backup must be set again before the request is used once more.
    DeletionRequest request;
    for (const int64_t pid : pids)
        request.ids.push_back(std::to_string(pid));

    {
        // The blocks build on one another: the first two must leave both tracks whole, or the
        // third would have nothing to delete. The one that goes through must therefore stay last.
        SCOPED_TRACE("the backup refuses");
        RecordingBackup backup(itemRows);
        backup.refusal = "the backup folder is full; nothing was deleted";
        request.backup = &backup;
        SilentProgress progress;
        const DeletionReport report = loader->deleteTracksByID(request, progress);
        // The backup's own text reaches the caller unchanged, so it is up to the backup to say
        // that nothing was deleted.
        EXPECT_EQ(report.error, backup.refusal);
        EXPECT_EQ(report.tracksDeleted(), 0);
        EXPECT_TRUE(backup.completed.empty());
        EXPECT_EQ(snapshot(DatabaseFile::Library).rowsWith("item", "pid", request.ids[0]), 1u);
        EXPECT_TRUE(fs::exists(builder->audioPathOf(pids[0])));
    }
    {
        SCOPED_TRACE("cancelled after the backup");
        RecordingBackup backup(itemRows);
        request.backup = &backup;
        RecordingSink progress;
        // The first progress report comes after keep() has agreed but before the commit, so a copy
        // exists for a deletion that never happens and has to be discarded.
        progress.cancelAtReport = 1;
        const DeletionReport report = loader->deleteTracksByID(request, progress);
        EXPECT_TRUE(report.cancelled);
        EXPECT_EQ(backup.discarded, 1);
        EXPECT_TRUE(backup.completed.empty());
    }
    {
        SCOPED_TRACE("a deletion that goes through");
        RecordingBackup backup(itemRows);
        request.backup = &backup;
        SilentProgress progress;
        const DeletionReport report = loader->deleteTracksByID(request, progress);
        ASSERT_TRUE(report.ok()) << report.error;
        EXPECT_EQ(backup.itemRowsAtKeep, 1u); // nothing written yet
        EXPECT_EQ(backup.filesAtKeep, 2u);
        EXPECT_EQ(backup.plan.ids, request.ids);
        EXPECT_EQ(backup.plan.libraryPath, builder->databasePath(DatabaseFile::Library));
        // The removals carry sizes already measured on the volume and full paths, in the order of
        // the ids, so a backup can judge the space it needs before it copies.
        ASSERT_EQ(backup.plan.removals.size(), 2u);
        EXPECT_EQ(backup.plan.removals[0].size, 777u);
        EXPECT_EQ(fs::path(backup.plan.removals[0].fullPath),
                  fs::path(builder->audioPathOf(pids[0])));
        EXPECT_EQ(backup.discarded, 0);
        // complete() is called once, with the finished report, and discard() not at all: in these
        // runs a backup is either completed or discarded, never both.
        ASSERT_EQ(backup.completed.size(), 1u);
        EXPECT_EQ(backup.completed[0].removedFiles.size(), 2u);
        EXPECT_EQ(backup.completed[0].deletedIDs, request.ids);
    }
}

} // namespace
} // namespace sorrel

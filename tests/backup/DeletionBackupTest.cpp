// Tests of the backup a deletion keeps: what it holds, space, Cancel, retention.
#include "BackedUpDeletion.h"
#include "BackupFixture.h"
#include "FolderSnapshot.h"
#include "SmallFileSystem.h"

#include "backup/BackupManifest.h"
#include "platform/DurableFile.h"
#include "util/CellText.h"
#include "util/TextFormat.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sqlite3.h>

namespace sorrel::test {
namespace {

namespace fs = std::filesystem;

// Lists the names directly inside a folder, without descending. A folder that is missing or cannot
// be read gives an empty set instead of an exception, because both the constructor and increment()
// report through the error code.
std::set<std::string> entriesOf(const std::string& folder)
{
    std::set<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        names.insert(it->path().filename().string());
    return names;
}

// Reads in binary mode so that a database comes back byte for byte and can be written back later;
// a file that cannot be opened gives an empty string.
std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A failed hash becomes the word "unreadable", which no hex digest can equal, so comparing it with
// a real hash shows up as an ordinary mismatch in the test output.
std::string hashOf(const std::string& path)
{
    std::string error;
    return DurableFile::sha256(path, error).value_or("unreadable");
}

TEST_F(BackupTest, HoldsTheDatabasesAsTheyWereAndTheRemovedFilesAndRecordsTheResult)
{
    // These hashes must be taken before the deletion runs, since it rewrites the library in place
    // and leaves nothing on the player to compare the copies with.
    const std::string libraryBefore =
        hashOf(builder->databasePath(fixtures::DatabaseFile::Library));
    const std::string dynamicBefore =
        hashOf(builder->databasePath(fixtures::DatabaseFile::Dynamic));
    // The audio files are gone from the player afterwards, so their hashes are kept by pid here
    // and serve twice below: for the manifest's entry and for the copied file itself.
    std::map<int64_t, std::string> fileHashes;
    for (const int64_t pid : {pids[1], pids[3]})
        fileHashes[pid] = hashOf(builder->audioPathOf(pid));

    std::string folder;
    // Stops the test on failure, because everything below reads from the folder this call fills
    // in.
    ASSERT_TRUE(deleteWithBackup({pids[1], pids[3]}, true, true, &folder));

    const std::vector<BackupEntry> backups = BackupStore(storeRoot).list(player());
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0].path, folder);
    EXPECT_EQ(fs::path(folder).parent_path(),
              fs::path(storeRoot) / ("Anna's iPod [" + player().pid + "]"));
    // Guards the path check above: with an empty pid both sides could agree on a folder ending in
    // "[]" and the comparison would prove little.
    EXPECT_FALSE(player().pid.empty());
    // The manifest is dereferenced on the next line, so a missing one has to end the test here,
    // with the store's own description of the problem.
    ASSERT_TRUE(backups[0].manifest) << backups[0].problem;
    const BackupManifest& manifest = *backups[0].manifest;
    EXPECT_EQ(manifest.state, BackupManifest::State::Complete);
    EXPECT_EQ(manifest.playerName, "Anna's iPod");
    EXPECT_EQ(manifest.playerPath, mount);
    EXPECT_TRUE(manifest.filesKept);
    EXPECT_FALSE(manifest.time.empty());

    // The copies are the databases before the deletion; the hashes after are the player's now.
    EXPECT_EQ(hashOf(folder + "/Library.itdb"), libraryBefore);
    EXPECT_EQ(hashOf(folder + "/Dynamic.itdb"), dynamicBefore);
    EXPECT_EQ(manifest.database("Library.itdb")->before, libraryBefore);
    const std::pair<const char*, fixtures::DatabaseFile> databases[] = {
        {"Library.itdb", fixtures::DatabaseFile::Library},
        {"Dynamic.itdb", fixtures::DatabaseFile::Dynamic},
        {"Locations.itdb", fixtures::DatabaseFile::Locations}};
    // The "after" hashes are compared with the files now on the player, not with the copies in the
    // backup, which hold the earlier state.
    for (const auto& [name, file] : databases)
        EXPECT_EQ(manifest.database(name)->after, hashOf(builder->databasePath(file))) << name;
    // Shows that the deletion really changed the library; otherwise equal before and after hashes
    // would satisfy the checks above.
    EXPECT_NE(manifest.database("Library.itdb")->after, libraryBefore);

    // Entries follow the order in which the pids were requested. The count is asserted because the
    // loop indexes the vector without a bounds check.
    ASSERT_EQ(manifest.tracks.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const BackedUpTrack& track = manifest.tracks[i];
        const int64_t pid = i == 0 ? pids[1] : pids[3];
        EXPECT_EQ(track.pid, pidText(pid));
        EXPECT_EQ(track.title, i == 0 ? "Two" : "Four");
        EXPECT_EQ(track.artist, "Unknown Artist");
        EXPECT_EQ(track.album, "Unknown Album");
        EXPECT_EQ(track.location, "iPod_Control/Music/" + builder->locationOf(pid));
        // The sizes differ by track, 5003 bytes for "Two" and 5004 for "Four", so entries that
        // were swapped or filled from the same file would fail.
        EXPECT_EQ(track.size, 5000u + (i == 0 ? 3 : 4));
        EXPECT_EQ(track.sha256, fileHashes[pid]);
        // The manifest stores the copy's path relative to the backup folder, so it has to be
        // joined to that folder before the file can be read.
        EXPECT_EQ(hashOf(folder + "/" + track.file), fileHashes[pid]);
        EXPECT_FALSE(fs::exists(builder->audioPathOf(pid)));
    }
}

TEST_F(BackupTest, WithoutFilesKeepsOnlyTheDatabases)
{
    std::string folder;
    ASSERT_TRUE(deleteWithBackup({pids[0]}, false, true, &folder));
    // The set is compared exactly, so a stray audio copy or an empty folder for the files would
    // fail the test as surely as a missing database.
    EXPECT_EQ(entriesOf(folder), (std::set<std::string>{"Library.itdb", "Dynamic.itdb",
                                                        "Locations.itdb", "manifest.json"}));
    const auto backups = BackupStore(storeRoot).list(player());
    ASSERT_TRUE(backups.at(0).manifest);
    EXPECT_FALSE(backups[0].manifest->filesKept);
    // The removed track is still recorded with its size; only the path of its copy is empty, which
    // is how an entry shows that no file was kept.
    EXPECT_TRUE(backups[0].manifest->tracks.at(0).file.empty());
    EXPECT_EQ(backups[0].manifest->tracks.at(0).size, 5003u);
}

TEST_F(BackupTest, NotEnoughSpaceRefusesBeforeAnythingIsCopiedAndSaysHowMuchIsNeeded)
{
    const auto loader = load();
    const auto before = playerFiles();
    const DeletionPlan plan = planFor(*loader, {pids[0], pids[1]});
    // Adds up exactly what a backup with files copies: the three databases and the two audio
    // files. The margin the backup demands on top is not included here.
    uint64_t needed = 0;
    for (const std::string& path : {plan.libraryPath, plan.dynamicPath, plan.locationsPath})
        needed += fs::file_size(path);
    needed += plan.removals[0].size + plan.removals[1].size;

    // The first round must refuse and the second must succeed. Leaving out the audio files lowers
    // the demand, while the space on offer rises by 1 MiB.
    for (const bool keepFiles : {true, false}) {
        const auto backup = backupFor(*loader, keepFiles);
        std::string askedAbout;
        // Just short of the copies' bytes with the files, plenty without them.
        backup->setFreeSpace([&](const std::string& folder) -> std::optional<uint64_t> {
            askedAbout = folder;
            // With files, the space offered equals the bytes to copy, so only the extra 1 MiB
            // demanded causes the refusal. Without files, the offer is the databases plus the
            // audio sizes plus 1 MiB, which exceeds the databases plus the margin by the size of
            // the two audio files.
            return needed + (keepFiles ? 0 : (1 << 20));
        });
        SilentProgress progress;
        std::string error;
        const bool kept = backup->keep(plan, progress, error);
        // The question must be about this player's folder in the store, since that is the disk the
        // copies land on; on a refusal the same path is used to see that nothing was left there.
        EXPECT_EQ(askedAbout, BackupStore(storeRoot).playerFolder(player()));
        if (keepFiles) {
            EXPECT_FALSE(kept);
            EXPECT_NE(error.find("not enough space on this computer for the backup"),
                      std::string::npos)
                << error;
            // The message states the full demand, margin included: the bytes to copy plus
            // 1,048,576, formatted by the same helper as the expected text.
            EXPECT_NE(error.find(CellText::size(needed + (1 << 20)) + " needed"), std::string::npos)
                << error;
            EXPECT_NE(error.find("nothing is written to the player"), std::string::npos);
            EXPECT_TRUE(entriesOf(askedAbout).empty());
        } else {
            EXPECT_TRUE(kept) << error;
            backup->discard();
        }
    }
    // Holds for both rounds, so making a backup and discarding it leaves the player as untouched
    // as a refusal does.
    EXPECT_EQ(playerFiles(), before);
}

TEST_F(BackupTest, AFullDiskFoundByTheSystemRefusesTheBackup)
{
    // No free-space answer is injected in this test: the store sits on a real file system of 256
    // KiB, so the refusal has to come from the system's own figures or errors.
    const fixtures::SmallFileSystem small(storeRoot, 256 * 1024);
    if (!small.ok())
        GTEST_SKIP() << "cannot mount a small file system here";
    // The track is 1 MiB, four times the whole store, so it cannot fit whatever the databases
    // take. It is added before load() so that the loaded library knows it.
    pids.push_back(addTrack("Large", 1 << 20));
    const auto loader = load();
    const auto before = playerFiles();
    const auto backup = backupFor(*loader);
    SilentProgress progress;
    std::string error;
    EXPECT_FALSE(backup->keep(planFor(*loader, {pids.back()}), progress, error));
    EXPECT_NE(error.find("not enough space on this computer for the backup"), std::string::npos)
        << error;
    EXPECT_NE(error.find("nothing is written to the player"), std::string::npos);
    EXPECT_TRUE(entriesOf(storeRoot + "/Anna's iPod").empty());
    EXPECT_EQ(playerFiles(), before);
}

TEST_F(BackupTest, CancelWhileCopyingLeavesNoHalfMadeBackup)
{
    // The indexes 5 to 7 used below count on the fixture having already put five tracks in pids;
    // these three are appended behind them.
    for (int i = 0; i < 3; ++i)
        pids.push_back(addTrack("Big " + std::to_string(i), 3 << 20));
    const auto loader = load();
    const auto before = playerFiles();
    const DeletionPlan plan = planFor(*loader, {pids[5], pids[6], pids[7]});
    // Three databases, then three files: Cancel at each of them.
    for (int cancelAt = 1; cancelAt <= 6; ++cancelAt) {
        const auto backup = backupFor(*loader);
        CancellingSink progress(cancelAt);
        std::string error;
        EXPECT_FALSE(backup->keep(plan, progress, error)) << cancelAt;
        // Only the copying message may appear. The message for the deletion itself would mean that
        // keep() had gone on past the cancelled copy.
        EXPECT_EQ(progress.messages, std::vector<std::string>{DeletionBackupFolder::message});
        // The last report must be the one that was cancelled, for example (4, 6) when cancelling
        // at the first audio file: no further copy is started or counted.
        EXPECT_EQ(progress.reports.back(), std::make_pair(cancelAt, 6));
        EXPECT_TRUE(entriesOf(storeRoot + "/Anna's iPod").empty()) << cancelAt;
        // After a failed keep() the object names no folder, so a caller cannot take a removed
        // backup for a usable one.
        EXPECT_TRUE(backup->folder().empty());
    }
    EXPECT_EQ(playerFiles(), before);
}

TEST_F(BackupTest, RefusesALibraryWhoseChangesWaitInAWriteAheadLog)
{
    const auto loader = load();
    // Another connection leaves a change in the log, not yet in the file, while it stays open.
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(loader->libPath().c_str(), &writer), SQLITE_OK);
    // Switching off automatic checkpoints keeps the update in the -wal file. A copy of
    // Library.itdb alone would then lack a committed change, which is why the backup has to
    // refuse.
    ASSERT_EQ(sqlite3_exec(writer,
                           "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; "
                           "UPDATE item SET title = 'Changed'",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const auto backup = backupFor(*loader);
    SilentProgress progress;
    std::string error;
    EXPECT_FALSE(backup->keep(planFor(*loader, {pids[0]}), progress, error));
    EXPECT_NE(error.find("write-ahead log (Library.itdb-wal)"), std::string::npos) << error;
    EXPECT_NE(error.find("nothing is written to the player"), std::string::npos);
    EXPECT_TRUE(entriesOf(storeRoot + "/Anna's iPod").empty());
    // Closed only at the end: when the last connection closes, SQLite checkpoints the log into the
    // database and removes it, and the condition under test would vanish.
    sqlite3_close(writer);
}

// The databases' own checks run while the backup is made; when one fails, the deletion writes
// nothing and the backup made meanwhile goes, whichever database failed.
TEST_F(BackupTest, ADatabaseThatFailsItsCheckLeavesNoBackupAndNoChange)
{
    // Where the garbage goes: a page of Library.itdb, the schema page of the one-page
    // Locations.itdb (its own connection checks it).
    const std::pair<fixtures::DatabaseFile, size_t> damages[] = {
        {fixtures::DatabaseFile::Library, 4096}, {fixtures::DatabaseFile::Locations, 100}};
    for (const auto& [file, at] : damages) {
        const std::string name = fs::path(builder->databasePath(file)).filename().string();
        SCOPED_TRACE(name);
        // Loaded while the file is still intact, so the damage is met by the check during the
        // backup and not by the loader.
        const auto loader = load();
        const std::string sound = bytesOf(builder->databasePath(file));
        // Opening for both reading and writing keeps the existing contents; output mode alone
        // would truncate the file. The stream closes when the lambda returns, so the bytes are on
        // the file before anything else reads it.
        const auto overwrite = [&](size_t offset, const std::string& with) {
            std::fstream bytes(builder->databasePath(file),
                               std::ios::in | std::ios::out | std::ios::binary);
            bytes.seekp(static_cast<std::streamoff>(offset));
            bytes.write(with.data(), static_cast<std::streamsize>(with.size()));
        };
        // Fills from the offset to the end of its 4096-byte block: 4096 bytes for offset 4096, and
        // 3996 for offset 100, which spares the 100-byte SQLite header so that the file is still
        // recognised as a database.
        overwrite(at, std::string(4096 - at % 4096, '\xA5'));
        // Taken after the damage on purpose, so the comparison below shows only what the deletion
        // attempt changed.
        const auto before = playerFiles();
        const auto backup = backupFor(*loader);
        std::string error;
        EXPECT_FALSE(
            fixtures::BackedUpDeletion::run(*loader, *backup, {pids[0], pids[1]}, true, error));
        EXPECT_NE(error.find(name + " failed its check"), std::string::npos) << error;
        EXPECT_EQ(playerFiles(), before);
        EXPECT_TRUE(entriesOf(storeRoot + "/Anna's iPod").empty());
        overwrite(0, sound); // sound again for the next case
    }
}

TEST_F(BackupTest, ReportsEachCopyThenHandsTheSheetBackAndDiscardRemovesTheBackup)
{
    const auto loader = load();
    const auto backup = backupFor(*loader);
    CancellingSink progress;
    std::string error;
    // A sink built without a number does not cancel here, so this run records the complete
    // sequence of messages and reports.
    ASSERT_TRUE(backup->keep(planFor(*loader, {pids[0], pids[1]}), progress, error)) << error;
    EXPECT_EQ(progress.messages, (std::vector<std::string>{DeletionBackupFolder::message,
                                                           DeletionBackupFolder::deletionMessage}));
    // The total of 5 is three databases plus two audio files, and each copy advances the count by
    // one.
    EXPECT_EQ(progress.reports,
              (std::vector<std::pair<int32_t, int32_t>>{{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}}));
    ASSERT_TRUE(fs::is_directory(backup->folder()));
    backup->discard();
    EXPECT_TRUE(entriesOf(storeRoot + "/Anna's iPod").empty());
}

TEST_F(BackupTest, KeepsTheFiveNewestBackupsOfAPlayerAndDropsHalfMadeOnes)
{
    const BackupStore store(storeRoot);
    // Two leftovers are planted: a half-made folder for this player, which has to disappear, and
    // an old one for another player, which has to survive.
    fs::create_directories(store.playerFolder(player()) + "/2001-01-01T00-00-00.000Z" +
                           BackupStore::partialSuffix);
    fs::create_directories(store.playerFolder("Other iPod") + "/2001-01-01T00-00-00.000Z");
    std::vector<std::string> made;
    for (int i = 0; i < 7; ++i) {
        const auto loader = load();
        const auto backup = backupFor(*loader);
        SilentProgress progress;
        std::string error;
        // An empty selection suffices, since retention counts backups, not tracks, and the same
        // player can be backed up seven times over.
        ASSERT_TRUE(backup->keep(planFor(*loader, {}), progress, error)) << error;
        made.push_back(fs::path(backup->folder()).filename().string());
        backup->complete(DeletionReport{});
        // Counts 1, 2, 3, 4, 5, 5, 5 over the seven rounds: retention has taken effect by the time
        // complete() returns, and the planted half-made folder is not listed in the first round.
        EXPECT_EQ(store.list(player()).size(), std::min<size_t>(i + 1, 5));
    }
    std::set<std::string> expected(made.begin() + 2, made.end());
    // A set merges equal names, so five entries also prove that backups made in quick succession
    // got distinct folder names.
    EXPECT_EQ(expected.size(), 5u);
    // Compares the folder on disk rather than the store's listing, so it also catches the
    // half-made folder if it were merely hidden from the list.
    EXPECT_EQ(entriesOf(store.playerFolder(player())), expected);
    const auto listed = store.list(player());
    EXPECT_EQ(listed.front().id, made.back()); // newest first
    // Dated 2001, this one is older than the rest, yet it stays: the limit applies to each player
    // separately. It is listed although it holds no manifest.
    EXPECT_EQ(store.list("Other iPod").size(), 1u);
}

TEST(BackupStoreNames, PlayerNamesBecomeOneHarmlessComponent)
{
    // In "../../etc" the slashes become underscores and so do the leading dots, giving
    // "___.._etc"; the inner dots may stay because no separator is left around them. Outer spaces
    // are trimmed first, so a name of spaces alone falls back to the same default as an empty one,
    // and long names are cut to 120.
    const std::pair<std::string, std::string> cases[] = {
        {"Anna's iPod", "Anna's iPod"},
        {"../../etc", "___.._etc"},
        {"..", "__"},
        {".hidden", "_hidden"},
        {"a/b\\c", "a_b_c"},
        {"line\nbreak\ttab", "line_break_tab"},
        {"   ", "Unnamed player"},
        {"", "Unnamed player"},
        {"  padded  ", "padded"},
        {"Ünïcödé iPod", "Ünïcödé iPod"},
        {std::string(300, 'x'), std::string(120, 'x')},
    };
    for (const auto& [name, folder] : cases)
        EXPECT_EQ(BackupStore::folderNameFor(name), folder) << name;
}

TEST(BackupManifestFormat, RoundTripsAndRefusesWhatItCannotRead)
{
    BackupManifest manifest;
    manifest.state = BackupManifest::State::Complete;
    // The quotation marks make the round trip depend on correct JSON escaping.
    manifest.playerName = "Anna's \"iPod\"";
    manifest.playerPath = "/media/anna/IPOD";
    manifest.time = "2026-12-18T17:54:25.123Z";
    manifest.criteria.useAlbum = false;
    manifest.criteria.useExtension = true;
    manifest.criteria.useLength = true;
    manifest.filesKept = true;
    // Distinct letters mark each hash, so the run of 'a' can be found and cut out of the JSON
    // further down; 64 is the length of a SHA-256 digest in hex.
    for (const char* name : {"Library.itdb", "Dynamic.itdb", "Locations.itdb"})
        manifest.databases.push_back({name, std::string(64, 'b'), std::string(64, 'a'), 4096});
    // The pid is text because a number this large exceeds the 53 bits that many JSON readers keep
    // exactly. The missing artist has to come back as missing, not as an empty string.
    manifest.tracks.push_back({"-5032165530141318744", "Home", std::nullopt, "Embers",
                               "iPod_Control/Music/F31/UQXG.mp3", 11975234,
                               "files/iPod_Control/Music/F31/UQXG.mp3", std::string(64, 'c')});
    std::string error;
    const auto read = BackupManifest::fromJson(manifest.toJson(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->toJson(), manifest.toJson());
    // Comparing the two JSON texts cannot reveal a field that toJson() leaves out, so the fields
    // that are easy to lose are also checked one by one.
    EXPECT_EQ(read->tracks.at(0).artist, std::nullopt);
    EXPECT_EQ(read->tracks.at(0).pid, "-5032165530141318744");
    EXPECT_FALSE(read->criteria.useAlbum);
    EXPECT_TRUE(read->criteria.useExtension);
    EXPECT_TRUE(read->criteria.useLength);
    EXPECT_FALSE(read->criteria.looseMatch);

    std::string withoutAfter = manifest.toJson();
    // Blanks the first database's "after" hash while the state still says complete, a combination
    // the reader must reject. If the run of 'a' were not found, replace() would throw instead of
    // testing unchanged text.
    withoutAfter.replace(withoutAfter.find(std::string(64, 'a')), 64, "");
    for (const std::string& bad :
         {std::string("not json"), std::string("{\"format\": 2, \"state\": \"complete\"}"),
          withoutAfter}) {
        EXPECT_FALSE(BackupManifest::fromJson(bad, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
} // namespace sorrel::test

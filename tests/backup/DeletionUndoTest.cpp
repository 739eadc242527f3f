// Tests of Undo: the player given back byte for byte, and the refusals that protect it.
#include "BackupFixture.h"
#include "FolderSnapshot.h"

#include "backup/DeletionUndo.h"
#include "device/PlayerFileWriter.h"
#include "device/PlayerLocation.h"
#include "library/DeletionRequest.h"
#include "platform/DurableFile.h"

#include <QFile>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace sorrel::test {
namespace {

namespace fs = std::filesystem;
using Verdict = DeletionUndo::Verdict;

// Each test starts from the player and the backup store that BackupTest sets up. A deletion goes
// through deleteWithBackup, which leaves a backup in the store, and newestUndo then reads that
// backup from the disk.
class UndoTest : public BackupTest {
protected:
    // Lists the store again at each call, so the manifest it hands over is the one on the disk
    // now, with the mark that an earlier Undo left. The tests rely on the newest backup standing
    // first. An empty list fails the test but does not end it, so an empty entry stands in,
    // because front() of an empty vector is undefined.
    DeletionUndo newestUndo() const
    {
        const auto backups = BackupStore(storeRoot).list(player());
        EXPECT_FALSE(backups.empty());
        return DeletionUndo(mount, backups.empty() ? BackupEntry{} : backups.front());
    }
    // Returns void because ASSERT_TRUE needs that. A failed open ends this helper only, not the
    // test that called it. The bytes reach the disk when the QFile is destroyed on return.
    void writeFile(const std::string& path, const QByteArray& bytes)
    {
        fs::create_directories(fs::path(path).parent_path());
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

TEST_F(UndoTest, DeleteThenUndoGivesBackEveryFileOfThePlayerByteForByte)
{
    // Two tracks share an F-folder with nothing else, which the test then empties away.
    const auto before = playerFiles();
    ASSERT_TRUE(deleteWithBackup({pids[0], pids[2], pids[4]}));
    EXPECT_NE(playerFiles(), before);
    const fs::path emptied = fs::path(builder->audioPathOf(pids[2])).parent_path();
    std::error_code error;
    // With an error code, is_empty gives false for a folder that cannot be read, so only a folder
    // known to be empty is removed. Undo must then make that folder again before it can put its
    // tracks back.
    if (fs::is_empty(emptied, error))
        fs::remove(emptied);

    DeletionUndo undo = newestUndo();
    const DeletionUndo::Check check = undo.check();
    EXPECT_EQ(check.verdict, Verdict::Ready) << check.message;
    EXPECT_EQ(check.files.size(), 3u);
    EXPECT_EQ(check.databases, (std::vector<std::string>{"Library.itdb", "Dynamic.itdb"}));
    EXPECT_FALSE(check.withoutFiles);

    CancellingSink progress;
    const DeletionUndo::Result result = undo.run({}, progress);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.filesRestored, 3);
    EXPECT_EQ(result.databasesRestored, 2);
    // Every restored item counts as one step: 3 files and 2 databases make 5, so the last report
    // must read 5 of 5.
    EXPECT_EQ(progress.reports.back(), std::make_pair(5, 5));
    EXPECT_EQ(playerFiles(), before);

    // The backup now says it was used, and a second Undo has nothing to do.
    const DeletionUndo again = newestUndo();
    // Must be an ASSERT, since the lines below look into the manifest, which is optional.
    ASSERT_TRUE(again.backup().manifest);
    EXPECT_FALSE(again.backup().manifest->undone.empty());
    EXPECT_EQ(again.check().verdict, Verdict::NothingToUndo);
    EXPECT_EQ(again.check().message, "this deletion has been undone already");
}

TEST_F(UndoTest, RefusesAfterAnotherWriterChangedTheLibraryUnlessForced)
{
    const auto before = playerFiles();
    ASSERT_TRUE(deleteWithBackup({pids[1]}));
    // Written straight into the library, past the deletion code, as a sync by another program
    // would be. The library is then no longer what the deletion left.
    ASSERT_TRUE(builder->exec(fixtures::DatabaseFile::Library,
                              "UPDATE item SET title='Synced' WHERE pid=" + pidText(pids[0])));
    // The state a refusal must preserve: the deletion plus the foreign title. The forced run
    // further down goes back to the earlier snapshot instead, and so gives up the title 'Synced'.
    const auto changed = playerFiles();

    DeletionUndo undo = newestUndo();
    EXPECT_EQ(undo.check().verdict, Verdict::LibraryChanged);
    EXPECT_EQ(undo.check().message,
              "the player's library has changed since this deletion; undoing it would lose "
              "those changes");
    SilentProgress progress;
    const DeletionUndo::Result refused = undo.run({}, progress);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, DeletionUndo::changedMessage);
    EXPECT_EQ(playerFiles(), changed);

    // The first option forces Undo past a changed library; the second agrees to go on without
    // audio files. The same object is used again here, so a refused run must leave it fit for
    // another try.
    const DeletionUndo::Result forced = undo.run({true, false}, progress);
    ASSERT_TRUE(forced.ok) << forced.error;
    EXPECT_EQ(playerFiles(), before);
}

TEST_F(UndoTest, ALocationsChangeAlsoCountsAndLocationsIsNeverWritten)
{
    ASSERT_TRUE(deleteWithBackup({pids[1]}));
    ASSERT_TRUE(
        builder->exec(fixtures::DatabaseFile::Locations,
                      "UPDATE location SET file_size=1 WHERE item_pid=" + pidText(pids[0])));
    const std::string locations = builder->databasePath(fixtures::DatabaseFile::Locations);
    // Taken after the foreign update, so equality at the end means that Undo left even the changed
    // file_size=1 alone. The change counts for the verdict, yet the file is not among those
    // written back.
    const auto changedLocations = FolderSnapshot::take(locations);
    DeletionUndo undo = newestUndo();
    EXPECT_EQ(undo.check().verdict, Verdict::LibraryChanged);
    SilentProgress progress;
    ASSERT_TRUE(undo.run({true, false}, progress).ok);
    EXPECT_EQ(FolderSnapshot::take(locations), changedLocations);
}

TEST_F(UndoTest, ABackupWithoutFilesRestoresTheDatabasesOnlyWhenTheUserAgrees)
{
    const std::string library = builder->databasePath(fixtures::DatabaseFile::Library);
    const auto libraryBefore = FolderSnapshot::take(library);
    // The second argument, false, makes a backup of the databases without the audio files.
    ASSERT_TRUE(deleteWithBackup({pids[3]}, false));
    const auto afterDeletion = playerFiles();

    DeletionUndo undo = newestUndo();
    const DeletionUndo::Check check = undo.check();
    // Ready speaks of the databases and the library's state only. A caller must also look at
    // withoutFiles, because a run without the user's consent is refused all the same, as the next
    // steps show.
    EXPECT_EQ(check.verdict, Verdict::Ready);
    EXPECT_TRUE(check.withoutFiles);
    ASSERT_EQ(check.lostFiles.size(), 1u);
    EXPECT_EQ(check.lostFiles[0].pid, pidText(pids[3]));
    EXPECT_TRUE(check.files.empty());

    SilentProgress progress;
    const DeletionUndo::Result refused = undo.run({}, progress);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("no audio files"), std::string::npos);
    EXPECT_EQ(playerFiles(), afterDeletion);

    // Only the consent is given, not the force: the library is still as the deletion left it, so
    // there is nothing to override.
    ASSERT_TRUE(undo.run({false, true}, progress).ok);
    EXPECT_EQ(FolderSnapshot::take(library), libraryBefore);
    EXPECT_FALSE(fs::exists(builder->audioPathOf(pids[3])));
    // The track is listed again; its file is gone, so the player shows it as lost.
    EXPECT_TRUE(load()->allTracks()->find(pidText(pids[3])));
}

TEST_F(UndoTest, RefusesEvenWhenForcedWhatWouldWriteOverSomethingOrWriteDamageBack)
{
    // One way to spoil the ground for an Undo, with a part of the message that the refusal must
    // then contain. The message is matched in part because the full text may carry more, such as a
    // path.
    struct Case {
        const char* name;
        // Takes the removed file's path on the player and the backup's folder.
        std::function<void(const std::string& audio, const std::string& backup)> spoil;
        const char* message;
    };
    const Case cases[] = {
        {"anotherFileTookThePlace",
         [](const std::string& audio, const std::string&) {
             // The deletion has removed the audio file, so WriteOnly creates a new one at its
             // path. An ASSERT in here leaves only the lambda, not the test.
             QFile file(QString::fromStdString(audio));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("someone else's song");
         },
         "is a different file"},
        {"aLinkTookThePlace",
         [](const std::string& audio, const std::string&) {
             fs::create_symlink("/etc/hostname", audio);
         },
         "is a link"},
        {"theBackupsCopyOfTheLibraryChanged",
         [](const std::string&, const std::string& folder) {
             QFile copy(QString::fromStdString(folder + "/Library.itdb"));
             // ReadWrite keeps the contents, where WriteOnly alone would empty the file. One byte
             // written at offset 200 lies within even the smallest SQLite database of 512 bytes,
             // so the size stays the same and only a look at the contents can find the damage.
             ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
             copy.seek(200);
             copy.write("x");
         },
         "its copy of Library.itdb has changed"},
    };
    const std::string pristine = temporary.filePath(QStringLiteral("pristine")).toStdString();
    // Copied before the first deletion, so that each case can be given the same untouched player.
    fs::copy(mount, pristine, fs::copy_options::recursive);
    for (const Case& spoiled : cases) {
        std::string folder;
        // The last argument receives the folder of the new backup, which the third case damages
        // and the end of the loop removes.
        ASSERT_TRUE(deleteWithBackup({pids[2]}, true, true, &folder));
        spoiled.spoil(builder->audioPathOf(pids[2]), folder);
        const auto spoilt = playerFiles();
        DeletionUndo undo = newestUndo();
        EXPECT_EQ(undo.check().verdict, Verdict::Refused) << spoiled.name;
        EXPECT_NE(undo.check().message.find(spoiled.message), std::string::npos)
            << spoiled.name << ": " << undo.check().message;
        SilentProgress progress;
        // Both permissions are given, and still nothing may be written: a Refused verdict cannot
        // be overridden, unlike LibraryChanged or Unfinished.
        EXPECT_FALSE(undo.run({true, true}, progress).ok) << spoiled.name;
        EXPECT_EQ(playerFiles(), spoilt) << spoiled.name;
        // The next case starts from the player as it was, without backups.
        fs::remove_all(mount);
        fs::copy(pristine, mount, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
        fs::remove_all(folder);
    }
}

TEST_F(UndoTest, ADeletionStoppedBeforeItRecordedItsResultIsUndoneWhenForced)
{
    // Stopped between the commit and committed(): the backup has everything but the result's
    // hashes.
    const auto before = playerFiles();
    // The third argument, false, leaves out the recording of the result.
    ASSERT_TRUE(deleteWithBackup({pids[0], pids[1]}, true, false));
    DeletionUndo undo = newestUndo();
    EXPECT_EQ(undo.backup().manifest->state, BackupManifest::State::Kept);
    // Without the result's hashes there is nothing to compare the player's databases with, so Undo
    // cannot tell the deletion's own work from a later change. It therefore asks to be forced.
    EXPECT_EQ(undo.check().verdict, Verdict::Unfinished);
    SilentProgress progress;
    EXPECT_FALSE(undo.run({}, progress).ok);
    ASSERT_TRUE(undo.run({true, false}, progress).ok);
    EXPECT_EQ(playerFiles(), before);
}

TEST_F(UndoTest, ADeletionStoppedBeforeItWroteLeavesNothingToUndo)
{
    // Makes the backup and goes no further, so the player's databases and files are still the ones
    // that were backed up.
    ASSERT_TRUE(keepOnly({pids[0]}));
    SilentProgress progress;
    const auto before = playerFiles();
    DeletionUndo undo = newestUndo();
    EXPECT_EQ(undo.check().verdict, Verdict::NothingToUndo);
    // Having nothing to undo counts as success, not as a refusal, and needs no force.
    EXPECT_TRUE(undo.run({}, progress).ok);
    EXPECT_EQ(playerFiles(), before);
    // The last deletion to undo is then the one before it, if any.
    EXPECT_FALSE(DeletionUndo::last(BackupStore(storeRoot), "Anna's iPod", mount));
}

TEST_F(UndoTest, TheLastDeletionPassesOverUndoneBackupsAndDeletionsThatNeverWrote)
{
    const auto before = playerFiles();
    ASSERT_TRUE(deleteWithBackup({pids[0]}));
    const auto afterFirst = playerFiles();
    ASSERT_TRUE(deleteWithBackup({pids[1]}));
    ASSERT_TRUE(keepOnly({pids[2]})); // a third deletion, stopped before it wrote
    SilentProgress progress;
    // Undo walks back from the newest deletion: the first round takes away the deletion of pids[1]
    // and reaches afterFirst, the second takes away that of pids[0] and reaches before. The backup
    // for pids[2] is the newest of all, yet it is passed over.
    for (const auto& expected : {afterFirst, before}) {
        auto last = DeletionUndo::last(BackupStore(storeRoot), "Anna's iPod", mount);
        ASSERT_TRUE(last);
        EXPECT_EQ(last->check().verdict, Verdict::Ready);
        // No force is needed in the second round either, because the first round gave back exactly
        // the bytes that the earlier deletion had left, which is the state its backup expects.
        ASSERT_TRUE(last->run({}, progress).ok);
        EXPECT_EQ(playerFiles(), expected);
    }
    EXPECT_FALSE(DeletionUndo::last(BackupStore(storeRoot), "Anna's iPod", mount));
}

// Listings keep the manifests without their tracks; the undo reads whole what it uses and what
// it writes back.
TEST_F(UndoTest, MarkingLaterBackupsUndoneKeepsEveryTrackOfTheirManifests)
{
    const auto before = playerFiles();
    ASSERT_TRUE(deleteWithBackup({pids[0]}));
    ASSERT_TRUE(keepOnly({pids[1], pids[2]})); // a later deletion, stopped before it wrote
    const BackupStore store(storeRoot);
    // In this form an entry has its manifest but an empty track list. Writing such a manifest back
    // to mark it undone would lose the tracks for good, which is what this test guards against.
    const auto listed = store.list(player(), BackupStore::Keep::WithoutTracks);
    ASSERT_EQ(listed.size(), 2u);
    for (const BackupEntry& entry : listed) {
        ASSERT_TRUE(entry.manifest) << entry.problem;
        EXPECT_TRUE(entry.manifest->tracks.empty());
    }
    // A copy, because readWhole fills in the entry it is given and the listing is const. The front
    // entry is the later deletion, with pids[1] and pids[2], hence 2 tracks.
    BackupEntry later = listed.front();
    ASSERT_TRUE(BackupStore::readWhole(later));
    EXPECT_EQ(later.manifest->tracks.size(), 2u);

    auto last = DeletionUndo::last(store, "Anna's iPod", mount);
    ASSERT_TRUE(last);
    // One track identifies the earlier deletion, so last() has stepped over the later one, which
    // never wrote.
    EXPECT_EQ(last->backup().manifest->counts.tracks, 1u);
    SilentProgress progress;
    ASSERT_TRUE(last->run({}, progress).ok);
    EXPECT_EQ(playerFiles(), before);
    const auto after = store.list(player());
    ASSERT_EQ(after.size(), 2u);
    // A single run marks both backups: the one it undid, and the later one, which no longer has
    // anything to give back.
    for (const BackupEntry& entry : after) {
        SCOPED_TRACE(entry.id);
        ASSERT_TRUE(entry.manifest) << entry.problem;
        EXPECT_FALSE(entry.manifest->undone.empty());
    }
    // The track counts must be what they were before the marking: 2 for the later backup in front,
    // 1 for the earlier one behind it.
    EXPECT_EQ(after.front().manifest->tracks.size(), 2u);
    EXPECT_EQ(after.back().manifest->tracks.size(), 1u);
    const auto found = store.find(player(), after.front().id);
    ASSERT_TRUE(found && found->manifest);
    EXPECT_EQ(found->manifest->tracks.size(), 2u);
}

TEST_F(UndoTest, CancelBeforeTheDatabasesLeavesTheLibraryAsTheDeletionLeftIt)
{
    ASSERT_TRUE(deleteWithBackup({pids[0], pids[1], pids[2]}));
    const std::string library = builder->databasePath(fixtures::DatabaseFile::Library);
    const auto deleted = FolderSnapshot::take(library);
    DeletionUndo undo = newestUndo();
    // Three files are put back before the databases, so a cancel at 2 falls among the files and
    // the library must still be the deletion's.
    CancellingSink progress(2);
    EXPECT_FALSE(undo.run({}, progress).ok);
    EXPECT_EQ(FolderSnapshot::take(library), deleted);
    // What was put back is the deletion's own file; a second Undo finishes the work.
    SilentProgress quiet;
    // The files put back by the cancelled run are in their places already. They must be accepted
    // as the deletion's own, not refused as different files, and the untouched library needs no
    // force.
    EXPECT_TRUE(newestUndo().run({}, quiet).ok);
    EXPECT_TRUE(fs::exists(builder->audioPathOf(pids[2])));
}

TEST_F(UndoTest, PutsFilesBackOnlyThroughRealFoldersInsideTheMusicFolder)
{
    // Lies in the temporary folder beside the player, so a file that turns up here has escaped
    // from the mount.
    const fs::path outside = fs::path(temporary.path().toStdString()) / "outside";
    fs::create_directories(outside);
    const std::string source = (outside / "song.mp3").string();
    writeFile(source, "song");
    std::string sha;
    std::string error;
    // Checks that there is a hash before the next line takes the value out of the optional.
    ASSERT_TRUE(DurableFile::sha256(source, error));
    sha = *DurableFile::sha256(source, error);
    // By its text, a path through Linked lies inside the music folder, but its real place is
    // outside. Checking the text alone would let such a path through.
    fs::create_directory_symlink(outside, fs::path(mount) / "iPod_Control/Music/Linked");

    PlayerFileWriter writer(mount);
    ASSERT_TRUE(writer.ok());
    // In order: a way through a linked folder, a place beside the music folder, a step upwards, a
    // full path not beneath the mount point, and a folder with no file name.
    const char* refused[] = {"iPod_Control/Music/Linked/song2.mp3", "iPod_Control/song.mp3",
                             "iPod_Control/Music/../x.mp3", "/etc/x.mp3",
                             "iPod_Control/Music/F00/"};
    for (const char* location : refused) {
        EXPECT_FALSE(writer.restore(location, source, sha, error)) << location;
        EXPECT_FALSE(error.empty());
    }
    EXPECT_FALSE(fs::exists(outside / "song2.mp3"));
    // A new F-folder is made; a full path beneath the mount point counts as its location.
    EXPECT_TRUE(writer.restore(mount + "/iPod_Control/Music/F77/NEW.mp3", source, sha, error))
        << error;
    EXPECT_EQ(FolderSnapshot::take(mount + "/iPod_Control/Music/F77/NEW.mp3"),
              FolderSnapshot::take(source));
    // Restoring over a file that already has the right contents succeeds. A second Undo after a
    // cancelled one depends on this.
    EXPECT_TRUE(writer.restore("iPod_Control/Music/F77/NEW.mp3", source, sha, error));
    // The hash has the right length, 64 hex digits, but is not the source's, so neither the file
    // in place nor the source can satisfy it.
    EXPECT_FALSE(
        writer.restore("iPod_Control/Music/F77/NEW.mp3", source, std::string(64, '0'), error));
    // Here the place is free, so the refusal rests on the source alone: a copy that does not match
    // its hash must not appear under its final name.
    EXPECT_FALSE(
        writer.restore("iPod_Control/Music/F77/OTHER.mp3", source, std::string(64, '0'), error));
    EXPECT_FALSE(fs::exists(mount + "/iPod_Control/Music/F77/OTHER.mp3"));
    for (const auto& entry : fs::directory_iterator(mount + "/iPod_Control/Music/F77"))
        EXPECT_EQ(entry.path().filename(), "NEW.mp3"); // no temporary file left behind
}

// Ends the process at its n-th progress report, as a kill at that moment would: no cleanup,
// no destructors, only what was written so far.
class DyingSink final : public ProgressSink {
public:
    explicit DyingSink(int dieAtReport)
        : dieAt(dieAtReport)
    {
    }
    void startTask(const std::string&, bool) override {}
    void updateProgress(int32_t, int32_t) override
    {
        // Counts first and compares afterwards, so 1 ends the process in its very first report. A
        // number above the count of reports never matches, and the run then ends normally.
        if (++reports == dieAt)
            ::_exit(0);
    }
    // The deletion must not see a cancel, or it would stop in an orderly way instead of being cut
    // off.
    bool isCanceled() const override { return false; }

private:
    int dieAt;
    int reports = 0;
};

TEST_F(UndoTest, ADeletionKilledAtAnyMomentIsUndoneToThePlayerAsItWas)
{
    const auto before = playerFiles();
    const std::vector<int64_t> doomed{pids[0], pids[2], pids[3]};
    // Three databases and three files are copied, three tracks deleted and three files
    // removed: one report each, and the last run is not stopped.
    for (int dieAt = 1; dieAt <= 13; ++dieAt) {
        // Loaded anew in each round, since the round before deleted tracks and put them back on
        // the disk.
        const auto loader = load();
        const auto backup = backupFor(*loader);
        const DeletionPlan plan = planFor(*loader, doomed);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child does the deletion and must leave through _exit at the end too. If it returned
        // from here, it would carry on with the loop and the other tests as a second test process.
        if (child == 0) {
            DyingSink progress(dieAt);
            DeletionRequest request;
            request.ids = plan.ids;
            request.backup = backup.get();
            loader->deleteTracksByID(request, progress);
            ::_exit(0);
        }
        int status = 0;
        // Waiting comes before any look at the disk, so nothing is still being written when the
        // backups are listed.
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        const auto backups = BackupStore(storeRoot).list(player());
        if (backups.empty()) {
            // Killed while the backup was being made: nothing was written to the player.
            EXPECT_EQ(playerFiles(), before) << dieAt;
            continue;
        }
        DeletionUndo undo(mount, backups.front());
        const Verdict verdict = undo.check().verdict;
        // Stopped before the commit, there is nothing to undo; after it, the backup knows the
        // result and vouches for it.
        EXPECT_TRUE(verdict == Verdict::NothingToUndo || verdict == Verdict::Ready)
            << dieAt << ": " << undo.check().message;
        SilentProgress progress;
        // The force is passed on only for an Unfinished verdict, which the check above already
        // reports as a failure. The player is then still restored, so one bad round does not spoil
        // the rounds after it.
        const DeletionUndo::Result result =
            undo.run({verdict == Verdict::Unfinished, false}, progress);
        EXPECT_TRUE(result.ok) << dieAt << ": " << result.error;
        EXPECT_EQ(playerFiles(), before) << dieAt;
        // Without this, the next round would find this backup in the list and could not tell that
        // its own run died before making one.
        fs::remove_all(backups.front().path);
    }
}

TEST_F(UndoTest, AChangeStoppedHalfWayThroughItsCommitIsRolledBackBeforeTheCheck)
{
    // The extra rows make the change below too big for the cache: each title becomes 400 random
    // bytes in hex, or 800 characters, so 150 rows alone come to 120,000. With room for about one
    // page, SQLite has to write changed pages to the file before any commit.
    for (int i = 0; i < 150; ++i)
        addTrack("Filler " + std::to_string(i), 10);
    ASSERT_TRUE(keepOnly({pids[0]}));
    SilentProgress progress;
    const auto before = playerFiles();

    // A writer killed with its change half on the disk: pages spilled into the file, the
    // originals in a hot journal beside it.
    const std::string library = builder->databasePath(fixtures::DatabaseFile::Library);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Opened in the child because an SQLite connection must not be carried across a fork. The
        // child's results are not looked at there; the parent checks the outcome on the disk.
        sqlite3* connection = nullptr;
        sqlite3_open_v2(library.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(connection,
                     "PRAGMA cache_size=1; BEGIN; UPDATE item SET title = hex(randomblob(400));",
                     nullptr, nullptr, nullptr);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // This and the next check prove the setup: a journal with contents, and a library already
    // altered. Otherwise the test could pass without any rollback taking place.
    ASSERT_GT(fs::file_size(library + "-journal"), 0u);
    ASSERT_NE(playerFiles(), before);

    DeletionUndo undo = newestUndo();
    // Taken so that the check can be held to changing nothing, not even tidying up the journal on
    // the player. That is left to run.
    const auto halfWritten = playerFiles();
    EXPECT_EQ(undo.check().verdict, Verdict::NothingToUndo) << undo.check().message;
    EXPECT_EQ(playerFiles(), halfWritten); // the check rolls back a private copy only
    ASSERT_TRUE(undo.run({}, progress).ok);
    EXPECT_EQ(playerFiles(), before);
}

TEST_F(UndoTest, NeverPutsALibraryBackUnderALogThatAnotherProgramHoldsOpen)
{
    ASSERT_TRUE(deleteWithBackup({pids[1]}));
    sqlite3* other = nullptr;
    const std::string library = builder->databasePath(fixtures::DatabaseFile::Library);
    ASSERT_EQ(sqlite3_open(library.c_str(), &other), SQLITE_OK);
    // In WAL mode the change goes to a log beside the library, and with automatic checkpoints off
    // it stays there. Replacing the library under that log would pair the log with a database it
    // does not belong to.
    const std::string change = "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; "
                               "UPDATE item SET title = 'Open' WHERE pid = " +
                               pidText(pids[0]);
    ASSERT_EQ(sqlite3_exec(other, change.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    const auto held = FolderSnapshot::take(library);
    SilentProgress progress;
    // Forcing covers a changed library, not one that is open elsewhere, so this run must fail as
    // well.
    const DeletionUndo::Result result = newestUndo().run({true, false}, progress);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("in use by another program"), std::string::npos) << result.error;
    EXPECT_EQ(FolderSnapshot::take(library), held);
    // Stays open until the checks are done: closing the last connection normally folds the log
    // into the library and deletes it, which would alter the very file being compared.
    sqlite3_close(other);
}

TEST(PlayerLocationParts, OnlyPlacesStrictlyInsideTheMusicFolder)
{
    // Each location stands beside the path expected relative to the mount point /media/x. Folder
    // names match in either case but keep their spelling, and a full path loses the mount point.
    // Nothing comes back for the folder itself, for dots or empty parts within the path, for a
    // line break, or for another mount point.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"iPod_Control/Music/F01/AB.mp3", "iPod_Control/Music/F01/AB.mp3"},
        {"/media/x/iPod_Control/Music/F01/AB.mp3", "iPod_Control/Music/F01/AB.mp3"},
        {"IPOD_CONTROL/music/F01/AB.mp3", "IPOD_CONTROL/music/F01/AB.mp3"},
        {"iPod_Control/Music/AB.mp3", "iPod_Control/Music/AB.mp3"},
        {"iPod_Control/Music", std::nullopt},
        {"iPod_Control/Music/", std::nullopt},
        {"iPod_Control/iTunes/x.mp3", std::nullopt},
        {"iPod_Control/Music/../Music/F01/AB.mp3", std::nullopt},
        {"iPod_Control/Music/./AB.mp3", std::nullopt},
        {"iPod_Control//Music/AB.mp3", std::nullopt},
        {"iPod_Control/Music/F01/A\nB.mp3", std::nullopt},
        {"/media/other/iPod_Control/Music/F01/AB.mp3", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [location, expected] : cases)
        EXPECT_EQ(PlayerLocation::relativePath(location, "/media/x"), expected) << location;
}

// A file that cannot be opened gives a text of its own, so it is not mistaken for an empty file.
std::string bytesIn(const fs::path& path)
{
    QFile file(QString::fromStdString(path.string()));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString()
                                          : std::string("unreadable");
}

// A backup that an earlier version made and hashed, kept as it was written (tests/data): the
// hashes it recorded still match what this version computes, so Undo takes it, checks every
// copy and gives the player back the databases and files it held.
TEST(StoredBackupTest, ABackupHashedByAnEarlierVersionIsUndoneByteForByte)
{
    const fs::path fixture = fs::path(SORREL_SOURCE_DIR) / "tests/data/backup-hashed-by-qt";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const fs::path root(folder.path().toStdString());
    // Undo writes to the player and marks the backup as undone, so it works on a copy and leaves
    // the stored data as it is for the next run.
    fs::copy(fixture, root, fs::copy_options::recursive);
    const std::string mount = (root / "player").string();
    // Audio files go back only into the music folder, so it has to be there. The call does nothing
    // if the copy brought it along.
    fs::create_directories(root / "player/iPod_Control/Music");
    const BackupStore store((root / "backups").string());

    std::optional<DeletionUndo> undo = DeletionUndo::last(store, "Old Backup", mount);
    ASSERT_TRUE(undo);
    const DeletionUndo::Check check = undo->check();
    ASSERT_EQ(check.verdict, Verdict::Ready) << check.message;
    EXPECT_EQ(check.files.size(), 3u);
    EXPECT_EQ(check.databases, (std::vector<std::string>{"Library.itdb", "Dynamic.itdb"}));

    SilentProgress progress;
    const DeletionUndo::Result result = undo->run({}, progress);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.filesRestored, 3);
    EXPECT_EQ(result.databasesRestored, 2);
    const fs::path backup = undo->backup().path;
    // Two databases are restored but three are compared: Locations.itdb is not written back, so it
    // must match the backup's copy already.
    for (const char* database : {"Library.itdb", "Dynamic.itdb", "Locations.itdb"})
        EXPECT_EQ(bytesIn(root / "player/iPod_Control/iTunes/iTunes Library.itlp" / database),
                  bytesIn(backup / database))
            << database;
    for (const BackedUpTrack& track : undo->backup().manifest->tracks) {
        // An empty name would mean that the backup holds no copy of this track, and there would be
        // nothing to compare with.
        ASSERT_FALSE(track.file.empty());
        EXPECT_EQ(bytesIn(fs::path(mount) / *track.location), bytesIn(backup / track.file))
            << *track.location;
    }
    EXPECT_FALSE(DeletionUndo::last(store, "Old Backup", mount)); // marked as undone
}

} // namespace
} // namespace sorrel::test

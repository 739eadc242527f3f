// sorrel-cli backups and undo as a process: the dry run writes nothing, --yes gives back the
// player byte for byte, and a library changed since the deletion is refused unless forced.
#include "BackedUpDeletion.h"
#include "CliProcess.h"
#include "FolderSnapshot.h"
#include "LibraryRows.h"
#include "SampleDevice.h"

#include "backup/BackupStore.h"
#include "backup/DeletionBackupFolder.h"
#include "backup/DeletionUndo.h"
#include "device/iPodDevice.h"
#include "library/iPodLoader.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace sorrel::test {
namespace {

namespace fs = std::filesystem;

// Runs the companion's backups, undo and clean commands as separate processes on a sample player,
// and judges them by exit code, output and the state of the player's folder. The fixture takes a
// snapshot before anything is deleted, and tests compare later snapshots with it or with one taken
// after the deletion. Most deletions are made inside the test process by deleteWithBackup(), which
// writes to the backups folder the companion reads, so the two sides meet only through files on
// disk.
bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

class CliUndoTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(player.ok());
        before = FolderSnapshot::take(player.path());
        // The paths have to be gathered now, while the files still exist. A track whose file is
        // absent from the start is left out, so no undo is expected to bring that file back.
        for (const int64_t pid : SampleDevice::deletedByDefault()) {
            const std::string file = player.device().audioPathOf(pid);
            if (fs::is_regular_file(file))
                removedFiles.push_back(file);
        }
    }

    // The companion's part of an undo: every track is listed again and every removed file is
    // back. That the player comes back byte for byte is for the undo's own tests to show.
    void expectTheDeletedTracksBack()
    {
        // Going through a set drops the order of the rows, so the undo may list the tracks in
        // another order than before.
        const std::vector<int64_t> listed = fixtures::itemPids(player.path());
        EXPECT_EQ(std::set<int64_t>(listed.begin(), listed.end()), SampleDevice::allPids());
        for (const std::string& file : removedFiles)
            EXPECT_TRUE(fs::is_regular_file(file)) << file;
    }

    QString folder() const { return QString::fromStdString(player.path()); }

    // Deletes the tracks the way a deletion does it with its backup in the companion's store.
    void deleteWithBackup(const std::set<int64_t>& pids)
    {
        // The tracks must be loaded before the backup is built, because allTracks() is handed to
        // its constructor. The device name and path given there are also what
        // DeletionUndo::identityOf() receives when the tests look the backup up again.
        iPodLoader loader(std::make_shared<iPodDevice>(player.path()));
        loader.loadTracks();
        DeletionBackupFolder backup(BackupStore(cli.backupsFolder().toStdString()),
                                    {player.device().deviceName(), player.path()}, {},
                                    loader.allTracks(), true);
        std::string error;
        ASSERT_TRUE(fixtures::BackedUpDeletion::run(
            loader, backup, std::vector<int64_t>(pids.begin(), pids.end()), true, error))
            << error;
    }

    SampleDevice player;
    CliProcess cli;
    std::map<std::string, std::string> before;
    std::vector<std::string> removedFiles; // the files of the tracks deleted by default
};

TEST_F(CliUndoTest, ListsTheBackupAndUndoesTheDeletionOnlyWithYes)
{
    deleteWithBackup(SampleDevice::deletedByDefault());
    const auto deleted = FolderSnapshot::take(player.path());
    // A failed assertion inside deleteWithBackup() returns from that helper only, so this check is
    // what stops the test when the player was left unchanged.
    ASSERT_NE(deleted, before);

    const CliRun listed = cli.run({QStringLiteral("backups"), folder()});
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_TRUE(contains(listed.out, "can be undone")) << listed.out;
    EXPECT_TRUE(contains(listed.out, cli.backupsFolder().toStdString())) << listed.out;
    EXPECT_TRUE(
        contains(listed.out, std::to_string(SampleDevice::deletedByDefault().size()) + " tracks"))
        << listed.out;

    const CliRun dry = cli.run({QStringLiteral("undo"), folder()});
    EXPECT_EQ(dry.exitCode, 0) << dry.err;
    EXPECT_TRUE(contains(dry.out, "Would put back")) << dry.out;
    EXPECT_TRUE(contains(dry.out, "Nothing was changed; run again with --yes")) << dry.out;
    // Compared with the state after the deletion, not with the first snapshot: the dry run must
    // leave the tracks deleted.
    EXPECT_EQ(FolderSnapshot::take(player.path()), deleted);

    const CliRun undone = cli.run({QStringLiteral("undo"), folder(), QStringLiteral("--yes")});
    EXPECT_EQ(undone.exitCode, 0) << undone.err;
    EXPECT_TRUE(contains(undone.out, "Restored 2 of the player's databases")) << undone.out;
    expectTheDeletedTracksBack();

    EXPECT_TRUE(contains(cli.run({QStringLiteral("backups"), folder()}).out, "undone"));
    // The backup just used is not picked a second time, so with no other backup present the same
    // command now fails with exit code 1.
    const CliRun again = cli.run({QStringLiteral("undo"), folder(), QStringLiteral("--yes")});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(contains(again.err, "no deletion to undo")) << again.err;
}

TEST_F(CliUndoTest, ABackupOfUnlistedFilesIsListedAsFilesAndUndoneAsFiles)
{
    const fs::path stray = fs::path(player.path()) / "iPod_Control/Music/F00/STRAY.mp3";
    {
        // The inner block closes the stream, so the 2048 bytes are on disk before the companion
        // looks at the folder.
        std::ofstream file(stray, std::ios::binary);
        file << std::string(2048, 'x');
    }
    const CliRun removed = cli.run(
        {QStringLiteral("clean"), folder(), QStringLiteral("--unlisted"), QStringLiteral("--yes")});
    ASSERT_EQ(removed.exitCode, 0) << removed.out << removed.err;
    ASSERT_FALSE(fs::exists(stray));

    const CliRun listed = cli.run({QStringLiteral("backups"), folder()});
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_TRUE(contains(listed.out, "REMOVED")) << listed.out;
    EXPECT_TRUE(contains(listed.out, "1 file")) << listed.out;
    // The whole listing is searched, so neither a column title nor a count may mention tracks for
    // a backup that holds only a file.
    EXPECT_FALSE(contains(listed.out, "track")) << listed.out;

    const CliRun dry = cli.run({QStringLiteral("undo"), folder()});
    EXPECT_TRUE(contains(dry.out, "when 1 file was removed")) << dry.out;
}

TEST_F(CliUndoTest, CleanKeepsABackupThatUndoGivesBackByteForByte)
{
    const std::string library = player.device().databasePath(fixtures::DatabaseFile::Library);
    const auto libraryBefore = FolderSnapshot::take(library);
    // The order of the two rounds matters. With the files kept, the undo brings the whole player
    // back, so the second round starts from the same state as the first. Without them the audio
    // files stay gone after the undo, so that round has to come last.
    for (const bool keepFiles : {true, false}) {
        QStringList clean{QStringLiteral("clean"), folder(), QStringLiteral("--yes")};
        if (!keepFiles)
            clean << QStringLiteral("--no-keep-files");
        const CliRun deleted = cli.run(clean);
        ASSERT_EQ(deleted.exitCode, 0) << deleted.err;
        const auto backups =
            BackupStore(cli.backupsFolder().toStdString())
                .list(DeletionUndo::identityOf(player.device().deviceName(), player.path()));
        // On the second round entry 0 must be the backup just made: filesKept has to be false
        // there, while the first round's backup had it true.
        ASSERT_FALSE(backups.empty());
        ASSERT_TRUE(backups[0].manifest);
        EXPECT_EQ(backups[0].manifest->filesKept, keepFiles);
        EXPECT_EQ(backups[0].manifest->tracks.size(), SampleDevice::deletedByDefault().size());

        const CliRun undone = cli.run({QStringLiteral("undo"), folder(), QStringLiteral("--yes")});
        EXPECT_EQ(undone.exitCode, 0) << undone.err;
        // With the audio kept, the whole folder must match the first snapshot. Without it, the
        // undo still exits with 0 but says on the error stream that the backup holds no audio
        // files, and only the library database can be compared.
        if (keepFiles) {
            EXPECT_EQ(FolderSnapshot::take(player.path()), before);
        } else {
            EXPECT_TRUE(contains(undone.err, "holds no audio files")) << undone.err;
            EXPECT_EQ(FolderSnapshot::take(library), libraryBefore);
        }
    }
}

TEST_F(CliUndoTest, RefusesAChangedLibraryUnlessForced)
{
    deleteWithBackup(SampleDevice::deletedByDefault());
    // Changes one title among the tracks left after the deletion, standing in for a sync. Taking
    // the smallest pid makes the choice of row repeatable.
    ASSERT_TRUE(player.device().exec(
        fixtures::DatabaseFile::Library,
        "UPDATE item SET title = 'Synced' WHERE pid = (SELECT min(pid) FROM item)"));
    // Taken after the edit, so the refused undo is held to leaving the edited library exactly as
    // it is.
    const auto changed = FolderSnapshot::take(player.path());
    const std::string backupId =
        BackupStore(cli.backupsFolder().toStdString())
            .list(DeletionUndo::identityOf(player.device().deviceName(), player.path()))
            .at(0)
            .id;

    const CliRun refused = cli.run({QStringLiteral("undo"), folder(), QStringLiteral("--yes")});
    EXPECT_EQ(refused.exitCode, 1);
    // value(0) yields an empty string when there is no error output, so the comparison fails
    // cleanly instead of reading past the list.
    EXPECT_EQ(refused.errLines().value(0).toStdString(),
              "sorrel-cli: the player's library has changed since this deletion; undoing it "
              "would lose those changes (--force undoes it all the same)");
    EXPECT_EQ(FolderSnapshot::take(player.path()), changed);
    EXPECT_TRUE(
        contains(cli.run({QStringLiteral("backups"), folder()}).out, "library changed since"));

    // The backup is named by its id here, while the refused run left the choice to the companion.
    // --force lifts the refusal over the changed library, and --yes is still passed so that the
    // undo writes.
    const CliRun forced = cli.run({QStringLiteral("undo"), folder(), QStringLiteral("--backup"),
                                   QString::fromStdString(backupId), QStringLiteral("--force"),
                                   QStringLiteral("--yes")});
    EXPECT_EQ(forced.exitCode, 0) << forced.err;
    expectTheDeletedTracksBack();
}

TEST_F(CliUndoTest, SaysWhenThereIsNothingToUndoOrNoSuchBackup)
{
    // No deletion has been made on this fresh player. An undo with nothing to work on is an error
    // with exit code 1, while listing no backups is a normal result with exit code 0.
    const CliRun none = cli.run({QStringLiteral("undo"), folder()});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(contains(none.err, "no deletion to undo")) << none.err;
    const CliRun listed = cli.run({QStringLiteral("backups"), folder()});
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_TRUE(contains(listed.out, "No backups")) << listed.out;
    // The id is joined to the option by an equals sign here; the forced undo passes it as a
    // separate argument. Both spellings have to be accepted.
    const CliRun unknown = cli.run(
        {QStringLiteral("undo"), folder(), QStringLiteral("--backup=2001-01-01T00-00-00.000Z")});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(contains(unknown.err, "no backup 2001-01-01T00-00-00.000Z")) << unknown.err;
    EXPECT_EQ(FolderSnapshot::take(player.path()), before);
}

// A FIFO in place of the manifest, a database copy or an audio copy neither blocks the listing
// nor the undo: each says the backup cannot be used, and the player is left as it is.
TEST_F(CliUndoTest, AFifoInABackupNeitherBlocksTheListingNorTheUndo)
{
    deleteWithBackup(SampleDevice::deletedByDefault());
    const auto deleted = FolderSnapshot::take(player.path());
    const BackupEntry made =
        BackupStore(cli.backupsFolder().toStdString())
            .list(DeletionUndo::identityOf(player.device().deviceName(), player.path()))
            .at(0);
    ASSERT_TRUE(made.manifest);
    // The third path comes from the manifest and is relative to the backup's folder, like the two
    // fixed names. The entry was read before the first replacement, so its manifest stays usable
    // here even while the file on disk is swapped out.
    for (const std::string& relative : {std::string("manifest.json"), std::string("Library.itdb"),
                                        made.manifest->tracks[0].file}) {
        SCOPED_TRACE(relative);
        const std::string at = made.path + "/" + relative;
        fs::rename(at, at + ".aside");
        // Opening a FIFO for reading normally waits until a writer appears, and none ever does
        // here. A companion that simply opened the file would hang instead of answering.
        ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0);
        const CliRun listed = cli.run({QStringLiteral("backups"), folder()});
        EXPECT_EQ(listed.exitCode, 0) << listed.err;
        // Without a manifest the listing cannot describe the backup and calls it unreadable. With
        // the database or audio copy replaced the manifest can still be read, so the entry is
        // shown as one that cannot be undone.
        EXPECT_TRUE(
            contains(listed.out, relative == "manifest.json" ? "unreadable" : "cannot be undone"))
            << listed.out;
        // The id, --yes and --force are all given, so a missing confirmation or a changed library
        // cannot be the cause of the refusal; only the FIFO is left.
        const CliRun refused = cli.run({QStringLiteral("undo"), folder(), QStringLiteral("--yes"),
                                        QStringLiteral("--backup"), QString::fromStdString(made.id),
                                        QStringLiteral("--force")});
        EXPECT_EQ(refused.exitCode, 1) << refused.err;
        EXPECT_TRUE(contains(refused.err, "not a regular file")) << refused.err;
        EXPECT_EQ(FolderSnapshot::take(player.path()), deleted);
        // The real file goes back under its name, so the next round meets a backup with just one
        // file replaced.
        fs::remove(at);
        fs::rename(at + ".aside", at);
    }
}

// Killed, or stopped by SIGTERM, at set calls of the functions that write the player and the
// backup (counted by the shim preloaded into the companion), the undo is finished by running it
// again, and the player comes back byte for byte.
TEST_F(CliUndoTest, AnUndoKilledOrStoppedPartWayIsFinishedByRunningItAgain)
{
    // Applies to the processes started through cli from here on. deleteWithBackup() runs inside
    // the test process, so its calls are neither counted nor interrupted.
    cli.setVariable(QStringLiteral("LD_PRELOAD"), QStringLiteral(SORREL_KILL_AT_CALL_PATH));
    // AddressSanitizer stops a program at startup when another library is loaded ahead of its
    // runtime, as a preloaded one is. This option turns that check off, and options already in the
    // environment are kept in front of it.
    cli.setVariable(QStringLiteral("ASAN_OPTIONS"),
                    qEnvironmentVariable("ASAN_OPTIONS") +
                        QStringLiteral(":verify_asan_link_order=0"));
    const QStringList undo{QStringLiteral("undo"), folder(), QStringLiteral("--yes")};
    QTemporaryDir counting;
    const QString countsFile = counting.filePath(QStringLiteral("counts"));
    // One undo runs to its end just to count its calls. It also restores the first snapshot, which
    // is the state the rounds below start from.
    deleteWithBackup(SampleDevice::deletedByDefault());
    cli.setVariable(QStringLiteral("SORREL_COUNT_CALLS_TO"), countsFile);
    ASSERT_EQ(cli.run(undo).exitCode, 0);
    cli.setVariable(QStringLiteral("SORREL_COUNT_CALLS_TO"), {});
    ASSERT_EQ(FolderSnapshot::take(player.path()), before);
    std::map<std::string, long> counts;
    {
        std::ifstream in(countsFile.toStdString());
        std::string name;
        long count = 0;
        // The file holds pairs of a function name and its count. A function that is not listed
        // reads as 0 later and adds no rename points.
        while (in >> name >> count)
            counts[name] = count;
    }
    // Every rename (the backup's progress and the databases put back) and spread fsyncs.
    std::vector<std::pair<std::string, long>> points;
    for (const char* function : {"rename", "renameat"}) {
        for (long call = 1; call <= counts[function]; ++call)
            points.emplace_back(function, call);
    }
    ASSERT_GE(counts["renameat"], 2) << "both databases are put back by a rename";
    // Spreads six points from the first fsync to the last, with integer division rounding down.
    // For 8 calls, i * 7 / 5 gives 0, 1, 2, 4, 5 and 7, so the undo is stopped at calls 1, 2, 3,
    // 5, 6 and 8.
    for (long i = 0; i < 6; ++i)
        points.emplace_back("fsync", 1 + i * (counts["fsync"] - 1) / 5);

    int saidRunAgain = 0;
    for (const auto& [function, call] : points) {
        // 9 is SIGKILL, which a process cannot catch, so it ends on the spot. 15 is SIGTERM, which
        // it can handle and turn into an orderly cancel.
        for (const char* signal : {"9", "15"}) {
            SCOPED_TRACE(function + " call " + std::to_string(call) + ", signal " + signal);
            // Each round needs a deletion of its own, since the one before ended with its undo
            // finished and the player restored.
            deleteWithBackup(SampleDevice::deletedByDefault());
            cli.setVariable(QStringLiteral("SORREL_KILL_SIGNAL"), QString::fromLatin1(signal));
            // The value is the function and the number of the call, counted from 1: "renameat:2"
            // stops the undo at its second renameat.
            cli.setVariable(QStringLiteral("SORREL_KILL_AT"),
                            QString::fromStdString(function + ":" + std::to_string(call)));
            const CliRun stopped = cli.run(undo);
            // Cleared before the undo is run again; otherwise the next run would be given the same
            // stopping point.
            cli.setVariable(QStringLiteral("SORREL_KILL_AT"), {});
            if (std::string(signal) == "9") {
                EXPECT_TRUE(stopped.crashed) << "the kill did not land: " << stopped.err;
            } else if (stopped.exitCode != 0) {
                // Ctrl-C and SIGTERM are a cancel: once anything was written, exit 3 says how
                // to finish.
                EXPECT_TRUE(stopped.exitCode == 3 || stopped.exitCode == 1) << stopped.err;
                if (stopped.exitCode == 3) {
                    EXPECT_TRUE(contains(stopped.err, "run it again to finish it")) << stopped.err;
                    ++saidRunAgain;
                }
            }
            // A cancel that came too late to stop anything lets the undo finish.
            bool done = !stopped.crashed && stopped.exitCode == 0;
            // The first repeat is expected to finish the undo, and a repeat that does not is
            // recorded as a failure. The further tries, three at most, give the player a chance to
            // be whole again before the next round deletes from it.
            for (int runs = 0; !done && runs < 3; ++runs) {
                const CliRun again = cli.run(undo);
                // A kill after the last mark leaves the undo done: nothing is left to undo.
                done = again.exitCode == 0 || contains(again.err, "no deletion to undo");
                EXPECT_TRUE(done) << "run again: " << again.exitCode << " " << again.err;
            }
            EXPECT_EQ(FolderSnapshot::take(player.path()), before);
        }
    }
    // Makes sure that at least one SIGTERM landed after something had been written; otherwise the
    // check of the advice to run the undo again would never have been reached.
    EXPECT_GT(saidRunAgain, 0);
}

} // namespace
} // namespace sorrel::test

// sorrel-cli clean as a process: a dry run writes nothing, --yes deletes exactly the checked
// copies through the library's deletion, with its safety.
#include "CliProcess.h"
#include "FolderSnapshot.h"
#include "SampleDevice.h"

#include "library/Database.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace sorrel::test {
namespace {

namespace fs = std::filesystem;
using fixtures::DatabaseFile;
using PidSet = std::set<int64_t>;

// Runs the clean command on sample players and small built ones, then checks its output, the rows
// left in the databases and the files left on disk. The expected tracks come from the sample's own
// description, and small set helpers turn them into what must remain and how many bytes are freed.
// Sizes and snapshots are taken before a run, because a confirmed deletion removes what they
// measure. A shared fixture supplies the player and the process, and the suite for missing
// databases builds on it.
PidSet pidsIn(const std::string& database, const std::string& sql)
{
    PidSet pids;
    db::Connection connection;
    EXPECT_TRUE(connection.open(database, db::OpenMode::ReadOnly)) << database;
    db::Rows rows = connection.query(sql);
    // A failed query also yields no rows; without this check it would pass for an empty table.
    EXPECT_TRUE(rows.valid()) << sql;
    // The set folds repeats together, so a track listed in several playlists counts once.
    while (rows.next())
        pids.insert(rows.int64(0));
    return pids;
}

// Works on its own copy of the first set. Pids that are not in it are ignored: {1, 2, 3} minus {2,
// 5} gives {1, 3}, which lets deleted tracks without statistics be subtracted as well.
PidSet minus(PidSet from, const PidSet& taken)
{
    for (const int64_t pid : taken)
        from.erase(pid);
    return from;
}

// The bytes that deleting the tracks frees: the sizes on the volume of the files they have,
// whatever the database records.
int64_t volumeBytesOfFiles(fixtures::DeviceBuilder& device, const PidSet& pids)
{
    int64_t bytes = 0;
    for (const int64_t pid : pids) {
        const fixtures::FixtureTrack& track = SampleDevice::track(pid);
        // Both conditions are needed, since a track may lack a location or its file. file_size
        // throws when the file is missing, so call this before the deletion.
        if (track.withLocation && track.withFile)
            bytes += static_cast<int64_t>(fs::file_size(device.audioPathOf(pid)));
    }
    return bytes;
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

class CliCleanTest : public testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs on an incomplete
    // player.
    void SetUp() override { ASSERT_TRUE(player.ok()); }

    QString folder() const { return QString::fromStdString(player.path()); }

    SampleDevice player;
    CliProcess cli;
};

TEST_F(CliCleanTest, RunsWithoutYesChangeNoByteOfThePlayer)
{
    const std::vector<QStringList> runs{
        {QStringLiteral("scan"), folder()},
        {QStringLiteral("scan"), folder(), QStringLiteral("--json")},
        {QStringLiteral("clean"), folder()},
        {QStringLiteral("clean"), folder(), QStringLiteral("--no-album"), QStringLiteral("--ext")},
    };
    // One snapshot serves all the runs, so a change made by any of them fails its own comparison
    // and the later ones.
    const auto before = FolderSnapshot::take(player.path());
    for (const QStringList& arguments : runs) {
        const CliRun run = cli.run(arguments);
        EXPECT_EQ(run.exitCode, 0) << arguments.join(QLatin1Char(' ')).toStdString() << run.err;
        EXPECT_EQ(FolderSnapshot::take(player.path()), before)
            << arguments.join(QLatin1Char(' ')).toStdString();
    }
}

TEST_F(CliCleanTest, DryRunListsTheCheckedCopiesAndTheSpaceTheyTake)
{
    const CliRun run = cli.run({QStringLiteral("clean"), folder()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");

    const PidSet deleted = SampleDevice::deletedByDefault();
    EXPECT_TRUE(contains(run.out, std::to_string(deleted.size()) + " tracks")) << run.out;
    // The opening bracket pins down the whole number: a search for "(512 bytes)" does not match
    // "(1512 bytes)", as plain "512 bytes" would.
    EXPECT_TRUE(contains(
        run.out, "(" + std::to_string(volumeBytesOfFiles(player.device(), deleted)) + " bytes)"))
        << run.out;
    for (const int64_t pid : SampleDevice::allPids()) {
        const std::string location = player.device().locationOf(pid);
        // An empty string is found in any text, so a track without a location would seem to be
        // listed.
        if (location.empty())
            continue;
        // Checks both directions: a checked copy must appear in the report, and a track that stays
        // must not.
        EXPECT_EQ(contains(run.out, location), deleted.count(pid) == 1) << pid;
    }
}

TEST_F(CliCleanTest, YesLeavesExactlyTheUncheckedCopies)
{
    const std::string locations = player.device().databasePath(DatabaseFile::Locations);
    // Kept for comparison because the deletion is expected to leave the locations database as it
    // is, even for the tracks that go.
    const auto locationsBefore = FolderSnapshot::take(locations);
    const PidSet deleted = SampleDevice::deletedByDefault();
    // Some sample tracks have no statistics row, so the full list of pids would expect too much of
    // item_stats.
    PidSet withStats;
    for (const SampleTrack& sample : SampleDevice::tracks()) {
        if (sample.track.withStats)
            withStats.insert(*sample.track.pid);
    }

    // Has to be measured before the run, as the files are gone afterwards.
    const int64_t freed = volumeBytesOfFiles(player.device(), deleted);
    const CliRun run = cli.run({QStringLiteral("clean"), folder(), QStringLiteral("--yes")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(contains(run.out, "Deleted " + std::to_string(deleted.size()) + " tracks"))
        << run.out;
    EXPECT_TRUE(contains(run.out, "(" + std::to_string(freed) + " bytes)")) << run.out;

    const std::string library = player.device().databasePath(DatabaseFile::Library);
    const std::string dynamic = player.device().databasePath(DatabaseFile::Dynamic);
    EXPECT_EQ(pidsIn(library, "SELECT pid FROM item"), minus(SampleDevice::allPids(), deleted));
    // Expects each remaining track in at least one container, and no container row that still
    // points to a deleted track.
    EXPECT_EQ(pidsIn(library, "SELECT item_pid FROM item_to_container"),
              minus(SampleDevice::allPids(), deleted));
    EXPECT_EQ(pidsIn(dynamic, "SELECT item_pid FROM item_stats"), minus(withStats, deleted));
    EXPECT_EQ(FolderSnapshot::take(locations), locationsBefore);
    for (const int64_t pid : SampleDevice::allPids()) {
        const std::string file = player.device().audioPathOf(pid);
        const fixtures::FixtureTrack& track = SampleDevice::track(pid);
        if (file.empty() || !track.withFile)
            continue;
        // A file exists exactly when its track was kept. Tracks that had no file to begin with are
        // passed over above, since they would count as wrongly deleted.
        EXPECT_EQ(QFile::exists(QString::fromStdString(file)), deleted.count(pid) == 0) << pid;
    }

    // Scanning the result again shows that one deletion is enough: what remains forms no new
    // duplicates.
    const CliRun again = cli.run({QStringLiteral("scan"), folder()});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_TRUE(contains(again.out, "0 duplicates, 0 losts found.")) << again.out;
}

// Without play counts the marks could keep the wrong copy, and without all three databases the
// deletion would quietly do nothing: a scan says what it lacks, a deletion does not start.
struct MissingDatabase {
    const char* name;
    DatabaseFile file;
    // Part of the warning with which the scan names the data it has to do without.
    const char* lacking;
};

// Adds the parameter through WithParamInterface, because CliCleanTest already derives from
// testing::Test and TestWithParam would bring in that base a second time.
class CliMissingDatabaseTest : public CliCleanTest,
                               public testing::WithParamInterface<MissingDatabase> {};

TEST_P(CliMissingDatabaseTest, ScanWarnsAndDeletionRefuses)
{
    std::error_code error;
    fs::remove(player.device().databasePath(GetParam().file), error);
    ASSERT_FALSE(error);
    // Taken after the removal, so the absent file belongs to the expected state. A run that
    // creates an empty database in its place fails the comparison.
    const auto before = FolderSnapshot::take(player.path());

    const CliRun scan = cli.run({QStringLiteral("scan"), folder()});
    EXPECT_EQ(scan.exitCode, 0) << scan.err;
    ASSERT_EQ(scan.errLines().size(), 1) << scan.err;
    EXPECT_TRUE(scan.errLines().front().startsWith(QLatin1String("sorrel-cli: warning: ")));
    EXPECT_TRUE(contains(scan.err, GetParam().lacking)) << scan.err;

    const CliRun clean = cli.run({QStringLiteral("clean"), folder(), QStringLiteral("--yes")});
    // The same player passes a scan with status 0. Only the deletion treats the gap as an error,
    // and it does so before printing any report.
    EXPECT_EQ(clean.exitCode, 1);
    EXPECT_EQ(clean.out, "");
    ASSERT_EQ(clean.errLines().size(), 1) << clean.err;
    EXPECT_TRUE(contains(clean.err, "cannot delete")) << clean.err;
    EXPECT_EQ(FolderSnapshot::take(player.path()), before);
}

// The library has no row here, because without it the folder holds no supported player and a scan
// fails too.
INSTANTIATE_TEST_SUITE_P(
    Databases, CliMissingDatabaseTest,
    testing::Values(MissingDatabase{"dynamic", DatabaseFile::Dynamic, "play counts"},
                    MissingDatabase{"locations", DatabaseFile::Locations, "file locations"}),
    [](const testing::TestParamInfo<MissingDatabase>& testCase) { return testCase.param.name; });

// The two tracks differ in title and so are no copies of each other. Having nothing to delete
// counts as success, even with --yes.
TEST(CliClean, NothingCheckedDeletesNothing)
{
    QTemporaryDir folder;
    fixtures::DeviceBuilder builder(folder.path().toStdString());
    fixtures::FixtureTrack one;
    one.title = "One";
    fixtures::FixtureTrack other;
    other.title = "Other";
    builder.addTracks({one, other});
    const auto before = FolderSnapshot::take(builder.mountPath());

    CliProcess cli;
    const CliRun run = cli.run({QStringLiteral("clean"), folder.path(), QStringLiteral("--yes")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "No checked track to be deleted.")) << run.out;
    EXPECT_EQ(FolderSnapshot::take(builder.mountPath()), before);
}

// A copy whose location leads out of the player: its rows go, the file out there stays.
TEST(CliClean, NeverRemovesAFileOutsideThePlayer)
{
    QTemporaryDir folder;
    // The player sits one level below the temporary folder, so a path that leaves it still ends in
    // a place this test owns.
    const QString mount = QDir(folder.path()).filePath(QStringLiteral("player"));
    ASSERT_TRUE(QDir().mkpath(mount));
    const QString outside = QDir(folder.path()).filePath(QStringLiteral("keep-me.mp3"));
    {
        QFile file(outside);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not the player's");
    }
    fixtures::DeviceBuilder builder(mount.toStdString());
    fixtures::FixtureTrack keeper;
    keeper.pid = 1;
    keeper.title = "Song";
    keeper.playCount = 9;
    // Starts as a full copy of the keeper, so the two count as duplicates. With 9 plays against 1,
    // pid 1 stays and pid 2 is marked for deletion.
    fixtures::FixtureTrack escaping = keeper;
    escaping.pid = 2;
    escaping.playCount = 1;
    escaping.location = "../../../keep-me.mp3";
    // The file outside was written by hand above, so the builder is not asked to supply one.
    escaping.withFile = false;
    ASSERT_EQ(builder.addTracks({keeper, escaping}).size(), 2u);

    CliProcess cli;
    const CliRun run = cli.run({QStringLiteral("clean"), mount, QStringLiteral("--yes")});
    // A file left in place is reported on stderr by name but does not turn the run into a failure.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_EQ(pidsIn(builder.databasePath(DatabaseFile::Library), "SELECT pid FROM item"),
              PidSet{1});
    EXPECT_TRUE(contains(run.err, "keep-me.mp3")) << run.err;
}

// A playlist that held only the copy that goes lists the copy that stays in its place, and the
// run says so.
TEST(CliClean, SaysWhenTheKeptCopyTookThePlaceOfADeletedOneInAPlaylist)
{
    QTemporaryDir folder;
    fixtures::DeviceBuilder builder(folder.path().toStdString());
    fixtures::FixtureTrack keeper;
    keeper.pid = 1;
    keeper.title = "Song";
    keeper.playCount = 9;
    // Differs from the keeper in pid and play count alone, so pid 2 with its single play is the
    // copy that goes.
    fixtures::FixtureTrack copy = keeper;
    copy.pid = 2;
    copy.playCount = 1;
    ASSERT_EQ(builder.addTracks({keeper, copy}).size(), 2u);
    // Playlist 500 lists pid 2 and not pid 1. Removing the row without a replacement would leave
    // the playlist empty.
    ASSERT_TRUE(builder.exec(DatabaseFile::Library,
                             "INSERT INTO container (pid, distinguished_kind, name, is_hidden) "
                             "VALUES (500, 0, 'Road trip', 0); INSERT INTO item_to_container "
                             "(item_pid, container_pid, physical_order, shuffle_order) VALUES "
                             "(2, 500, 4, 6);"));

    CliProcess cli;
    const CliRun run = cli.run({QStringLiteral("clean"), folder.path(), QStringLiteral("--yes")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "The kept copy took the place of 1 deleted copy in 1 playlist."))
        << run.out;
    // Limited to playlist 500, since the tracks may also be listed in other containers. The result
    // {1} shows that the kept copy came in and the deleted one went out.
    EXPECT_EQ(pidsIn(builder.databasePath(DatabaseFile::Library),
                     "SELECT item_pid FROM item_to_container WHERE container_pid = 500"),
              PidSet{1});
}

} // namespace
} // namespace sorrel::test

// sorrel-cli and the player's clutter: lost tracks in the scan, unlisted files in the scan and
// removed by clean --unlisted, and hostile entries left alone.
#include "CliProcess.h"
#include "DeviceBuilder.h"
#include "FixtureFiles.h"
#include "FolderSnapshot.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <vector>

namespace sorrel::test {
namespace {

namespace fs = std::filesystem;
using fixtures::DatabaseFile;
using fixtures::FixtureTrack;

bool contains(const std::string& text, const std::string& part)
{
    // An empty part is found at position 0, so a check against an empty string passes whatever the
    // output is.
    return text.find(part) != std::string::npos;
}

// A player with a duplicate group whose most played copy is lost, a lost track in no group,
// files that no track names and entries that must be left alone.
class CliUnlistedTest : public testing::Test {
protected:
    // Runs for each test on a new fixture object, so every test gets its own player and may delete
    // from it. A failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(volume.isValid() && outside.isValid());
        fixtures::DeviceBuilder builder(volume.path().toStdString());
        ASSERT_TRUE(builder.ok());
        // The last argument is the play count: 9, 5 and 1 within the "Song" group decide which
        // copy stays. The paths put files into F00, F01 and F02, and the entries made further down
        // rely on these folder names.
        std::vector<FixtureTrack> tracks{fixtures::trackAt(1, "Song", "F00/BEST.mp3", 9),
                                         fixtures::trackAt(2, "Song", "F00/NEXT.mp3", 5),
                                         fixtures::trackAt(3, "Song", "F01/LEAST.mp3", 1),
                                         fixtures::trackAt(4, "Alone", "F01/GONE.mp3", 0),
                                         fixtures::trackAt(5, "Other", "F01/OTHER.mp3", 0),
                                         fixtures::trackAt(6, "Orphan", "F02/ORPH.mp3", 0)};
        // Indices are one less than the pids: tracks[0] is pid 1 and tracks[3] is pid 4. Both
        // flags must be set before addTracks(), which then enters these tracks in the databases
        // without writing a file for them. They are the two losts that the tests count.
        tracks[0].withFile = false;
        tracks[3].withFile = false;
        ASSERT_EQ(builder.addTracks(tracks).size(), tracks.size());
        // Turns the file of track 6 into one that no track names. This has to follow addTracks(),
        // which wrote both the row and ORPH.mp3; the row goes and the file stays.
        ASSERT_TRUE(builder.exec(DatabaseFile::Library, "DELETE FROM item WHERE pid = 6"));

        // The JSON test adds up the sizes 1000 and 2000, so a change here needs the same change
        // there.
        fixtures::writeFileOfSize(music() / "F00" / "EXTRA.mp3", 1000);
        fixtures::writeFileOfSize(music() / "F02" / "MORE.m4a", 2000);
        // A folder whose name ends like a music file. INNER.mp3 inside it stands in neither
        // expected list: the folder is reported as one entry and what it holds must not be offered
        // for removal.
        fs::create_directories(music() / "F01" / "SUB.mp3");
        fixtures::writeFileOfSize(music() / "F01" / "SUB.mp3" / "INNER.mp3", 10);
        // The target lies in a second temporary folder, so anything that follows one of the two
        // links would leave the player. F01/LINK.mp3 points at the file itself, F99 at the folder
        // that holds it, and F99/secret.mp3 must not turn up among the unlisted files.
        secret = fs::path(outside.path().toStdString()) / "secret.mp3";
        fixtures::writeFileOfSize(secret, 50);
        fs::create_symlink(secret, music() / "F01" / "LINK.mp3");
        fs::create_directory_symlink(outside.path().toStdString(), music() / "F99");
    }

    QString folder() const { return volume.path(); }
    fs::path music() const { return fs::path(volume.path().toStdString()) / "iPod_Control/Music"; }

    // Paths relative to the player's root, with forward slashes, in the form that FolderSnapshot
    // uses for its keys, so they can be erased from a snapshot directly. The JSON test compares
    // this list as a vector, so it also fixes the order: F00 before F02, MORE before ORPH.
    const std::vector<std::string> unlisted{"iPod_Control/Music/F00/EXTRA.mp3",
                                            "iPod_Control/Music/F02/MORE.m4a",
                                            "iPod_Control/Music/F02/ORPH.mp3"};
    // Each entry maps a path to the reason reported for it. As a map it leaves the order of the
    // report open, yet a comparison still fails on an additional entry.
    const std::map<std::string, std::string> leftAlone{
        {"iPod_Control/Music/F01/LINK.mp3", "a link"},
        {"iPod_Control/Music/F01/SUB.mp3", "a folder"},
        {"iPod_Control/Music/F99", "a link"},
    };

    // QTemporaryDir deletes its folder when the fixture is destroyed, which clears away whatever a
    // test left behind.
    QTemporaryDir volume;
    QTemporaryDir outside;
    fs::path secret;
    CliProcess cli;
};

TEST_F(CliUnlistedTest, JsonMarksLostTracksAndListsTheUnlistedFiles)
{
    const CliRun run = cli.run({QStringLiteral("scan"), folder(), QStringLiteral("--json")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const QJsonObject document =
        QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    EXPECT_EQ(document.value(QLatin1String("losts")).toInt(), 2);
    EXPECT_TRUE(document.value(QLatin1String("filesChecked")).toBool());

    // The group: its lost best copy is checked and not kept, the next most played stays.
    const QJsonArray groups = document.value(QLatin1String("groups")).toArray();
    // "Song" is the one title that several tracks share. "Alone" and "Other" have no copy, and the
    // row of "Orphan" was deleted in SetUp().
    ASSERT_EQ(groups.size(), 1);
    std::map<std::string, std::pair<bool, bool>> marks; // pid -> (checked, lost)
    for (const QJsonValue& copy : groups[0].toObject().value(QLatin1String("tracks")).toArray()) {
        const QJsonObject object = copy.toObject();
        // toBool() also gives false for a key that is absent, so without this check tracks 2 and 3
        // would pass even if the field were missing.
        ASSERT_TRUE(object.value(QLatin1String("lost")).isBool());
        marks[object.value(QLatin1String("pid")).toString().toStdString()] = {
            object.value(QLatin1String("checked")).toBool(),
            object.value(QLatin1String("lost")).toBool()};
    }
    // By plays alone track 1 would stay with 9, but its file is gone, so it is checked. Track 2
    // with 5 plays becomes the keeper and is unchecked; track 3 with 1 play is checked and not
    // lost.
    EXPECT_EQ(marks, (std::map<std::string, std::pair<bool, bool>>{
                         {"1", {true, true}}, {"2", {false, false}}, {"3", {true, false}}}));

    // The lost tracks follow the groups, in load order.
    std::vector<std::string> lost;
    for (const QJsonValue& value : document.value(QLatin1String("lostTracks")).toArray()) {
        const QJsonObject object = value.toObject();
        EXPECT_TRUE(object.value(QLatin1String("lost")).toBool());
        EXPECT_TRUE(object.value(QLatin1String("checked")).toBool());
        lost.push_back(object.value(QLatin1String("pid")).toString().toStdString());
    }
    // Track 1 is expected here as well as in its group, so a reader of the JSON meets it twice.
    EXPECT_EQ(lost, (std::vector<std::string>{"1", "4"}));

    std::vector<std::string> paths;
    int64_t bytes = 0;
    for (const QJsonValue& value : document.value(QLatin1String("unlisted")).toArray()) {
        paths.push_back(value[QLatin1String("path")].toString().toStdString());
        bytes += value[QLatin1String("size")].toInteger();
    }
    EXPECT_EQ(paths, unlisted);
    // The size of ORPH.mp3 is read from the disk because the fixture builder chose it; the other
    // two were set in SetUp().
    EXPECT_EQ(bytes, 1000 + 2000 + static_cast<int64_t>(fs::file_size(music() / "F02/ORPH.mp3")));

    std::map<std::string, std::string> left;
    for (const QJsonValue& value : document.value(QLatin1String("leftAlone")).toArray())
        left[value[QLatin1String("path")].toString().toStdString()] =
            value[QLatin1String("reason")].toString().toStdString();
    EXPECT_EQ(left, leftAlone);
}

TEST_F(CliUnlistedTest, TextScanMarksLostTracksAndHasAnUnlistedSection)
{
    const CliRun run = cli.run({QStringLiteral("scan"), folder()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "Lost tracks")) << run.out;
    EXPECT_TRUE(contains(run.out, "3 duplicates, 2 losts found.")) << run.out;
    size_t lostMarks = 0;
    // The leading newline ties the match to the start of a line, so the heading "Lost tracks" and
    // the summary "2 losts found" are not counted. Searching on from at + 1 steps past the newline
    // just matched and keeps the loop from finding it again.
    for (size_t at = run.out.find("\nlost "); at != std::string::npos;
         at = run.out.find("\nlost ", at + 1))
        ++lostMarks;
    // Track 1 in its group and among the lost tracks, track 4 among the lost tracks.
    EXPECT_EQ(lostMarks, 3u) << run.out;
    EXPECT_TRUE(contains(run.out, "Unlisted files")) << run.out;
    // The text stops at the bracket, which leaves what follows it in the output open.
    EXPECT_TRUE(contains(run.out, "3 files (")) << run.out;
    EXPECT_TRUE(contains(run.out, "on the player belong to no track")) << run.out;
    for (const std::string& path : unlisted)
        EXPECT_TRUE(contains(run.out, path)) << path;
    for (const auto& [path, why] : leftAlone)
        EXPECT_TRUE(contains(run.out, path)) << path;
}

TEST_F(CliUnlistedTest, DryRunListsTheFilesAndChangesNothing)
{
    const auto before = FolderSnapshot::take(volume.path().toStdString());
    const CliRun run = cli.run({QStringLiteral("clean"), folder(), QStringLiteral("--unlisted")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The snapshots compare names, kinds and contents, so a file created or rewritten by the dry
    // run fails this just as a removed one does.
    EXPECT_EQ(FolderSnapshot::take(volume.path().toStdString()), before);
    EXPECT_TRUE(contains(run.out, "Would remove 3 files")) << run.out;
    for (const std::string& path : unlisted)
        EXPECT_TRUE(contains(run.out, path)) << path;
    EXPECT_TRUE(contains(run.out, "run again with --yes")) << run.out;
}

TEST_F(CliUnlistedTest, YesRemovesExactlyTheUnlistedFiles)
{
    const std::string root = volume.path().toStdString();
    // The expected state is the state before the run less the unlisted paths. The erase must
    // return 1, which proves that each file was there to be removed. The entry for F02 stays in
    // the map, so that folder must remain although both of its files go.
    auto expected = FolderSnapshot::take(root);
    for (const std::string& path : unlisted)
        ASSERT_EQ(expected.erase(path), 1u) << path;
    // A snapshot does not follow links, so the one of the player would miss a change behind them.
    // The folder outside needs its own.
    const auto outsideBefore = FolderSnapshot::take(outside.path().toStdString());

    const CliRun run = cli.run(
        {QStringLiteral("clean"), folder(), QStringLiteral("--unlisted"), QStringLiteral("--yes")});
    EXPECT_EQ(run.exitCode, 0) << run.err << run.out;
    // Everything else stays as it was: the databases, the tracks' files, the hostile entries
    // and what they point at.
    EXPECT_EQ(FolderSnapshot::take(root), expected);
    EXPECT_EQ(FolderSnapshot::take(outside.path().toStdString()), outsideBefore);
    EXPECT_TRUE(contains(run.out, "Removed 3 files")) << run.out;
    for (const auto& [path, why] : leftAlone) {
        EXPECT_TRUE(contains(run.out, path)) << path;
        EXPECT_TRUE(contains(run.out, why)) << why;
    }

    // Run again, nothing is left to remove.
    const CliRun again = cli.run(
        {QStringLiteral("clean"), folder(), QStringLiteral("--unlisted"), QStringLiteral("--yes")});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_TRUE(contains(again.out, "No unlisted file to be removed.")) << again.out;
}

// The removed files went into a backup first, as a deletion's do: undo puts them back.
TEST_F(CliUnlistedTest, UndoPutsTheRemovedFilesBack)
{
    const std::string root = volume.path().toStdString();
    const auto before = FolderSnapshot::take(root);
    const CliRun removed = cli.run(
        {QStringLiteral("clean"), folder(), QStringLiteral("--unlisted"), QStringLiteral("--yes")});
    ASSERT_EQ(removed.exitCode, 0) << removed.err << removed.out;
    // Without this check a clean that removed nothing would let the comparison after undo pass.
    ASSERT_NE(FolderSnapshot::take(root), before);

    const CliRun undone = cli.run({QStringLiteral("undo"), folder(), QStringLiteral("--yes")});
    EXPECT_EQ(undone.exitCode, 0) << undone.err << undone.out;
    // Equality covers paths, link targets and file contents; times and permissions are not part of
    // a snapshot.
    EXPECT_EQ(FolderSnapshot::take(root), before) << undone.out << undone.err << removed.out;
}

TEST_F(CliUnlistedTest, NoFileIsRemovedWhenTheLocationsCannotBeRead)
{
    const std::string root = volume.path().toStdString();
    const std::string locations = root + "/iPod_Control/iTunes/iTunes Library.itlp/Locations.itdb";
    fs::remove(locations);
    // Taken after the database was deleted, so that this deletion does not show up as a
    // difference. With no locations to compare against, no file can be told to belong to a track,
    // and the run must fail with status 1 instead of treating the music as unlisted.
    const auto before = FolderSnapshot::take(root);
    const CliRun run = cli.run(
        {QStringLiteral("clean"), folder(), QStringLiteral("--unlisted"), QStringLiteral("--yes")});
    EXPECT_EQ(run.exitCode, 1) << run.out;
    EXPECT_EQ(FolderSnapshot::take(root), before);
}

} // namespace
} // namespace sorrel::test

// The use cases of one player, as both front ends call them: over a player folder written by
// the fixture kit, with a backup folder of each test's own.
#include "session/PlayerSession.h"

#include "DeviceBuilder.h"
#include "FixtureFiles.h"
#include "FolderSnapshot.h"

#include "backup/BackupStore.h"
#include "device/iPodDevice.h"
#include "library/iPodLoader.h"
#include "progress/TaskProtocol.h"
#include "progress/WindowlessTaskProtocol.h"
#include "session/StoredCriteria.h"
#include "settings/Settings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace sorrel {
namespace {

namespace fs = std::filesystem;
using fixtures::DeviceBuilder;
using fixtures::FixtureTrack;

// Runs a PlayerSession against a player folder on disk: load reads the tracks, search groups the
// copies and finds lost tracks and unlisted files, and the deletion, removal and undo calls build
// on that result. The fixture writes a small player with known play counts, and the tests compare
// pids, files on disk and a fresh reading of the library with it. The backup root and the Settings
// store are shared by the whole process, so tests set what they rely on. A last test repeats load
// and search on 9,000 tracks.
FixtureTrack song(const std::string& title, const std::string& album, int32_t plays,
                  bool withFile = true)
{
    FixtureTrack track;
    track.title = title;
    track.artist = "Band";
    track.album = album;
    track.playCount = plays;
    track.withFile = withFile;
    return track;
}

// Keeps the order of the records, so comparing two results checks the sequence as well as the
// members.
std::vector<std::string> pidsOf(const std::vector<TrackRecordPtr>& records)
{
    std::vector<std::string> pids;
    for (const TrackRecordPtr& record : records)
        pids.emplace_back(record->pid());
    return pids;
}

class PlayerSessionTest : public testing::Test {
protected:
    // "Song" three times (the most played kept, one copy without its file), "Other" on two
    // albums, a lost track of its own and one file that no track names.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        mount = folder.path().toStdString() + "/volume";
        fs::create_directories(mount);
        // The backups lie beside the volume, not inside it, so a snapshot of the mount does not
        // take them in.
        BackupStore::setDefaultRoot(folder.path().toStdString() + "/backups");
        DeviceBuilder builder(mount, "Session Test iPod");
        ASSERT_TRUE(builder.ok());
        kept = std::to_string(builder.addTrack(song("Song", "LP", 9)));
        copy = std::to_string(builder.addTrack(song("Song", "LP", 1)));
        lostCopy = std::to_string(builder.addTrack(song("Song", "LP", 0, false)));
        otherOnLp = std::to_string(builder.addTrack(song("Other", "LP", 4)));
        otherOnEp = std::to_string(builder.addTrack(song("Other", "EP", 2)));
        lostAlone = std::to_string(builder.addTrack(song("Gone", "LP", 0, false)));
        ASSERT_TRUE(builder.allWritten());
        copyFile = builder.audioPathOf(std::stoll(copy));
        unlisted = fs::path(mount) / "iPod_Control/Music/F00/STRAY.mp3";
        ASSERT_TRUE(fixtures::writeFileOfSize(unlisted, 1000));
    }
    // The root is static state that outlives the fixture, and its folder is deleted with the test.
    void TearDown() override { BackupStore::setDefaultRoot({}); }

    // Each call makes a new device and loader, so a session starts from what is on disk and shares
    // no records with an earlier one.
    std::shared_ptr<iPodLoader> freshLoader() const
    {
        return std::make_shared<iPodLoader>(std::make_shared<iPodDevice>(mount));
    }
    // Loaded and searched under the default criteria.
    void loadAndSearch(PlayerSession& session, const MatchCriteria& criteria = {})
    {
        // The search works on the tracks that load has read, so the order matters.
        ASSERT_TRUE(session.load(quiet).ok());
        ASSERT_TRUE(session.search(criteria, quiet));
    }

    QTemporaryDir folder;
    std::string mount;
    std::string kept, copy, lostCopy, otherOnLp, otherOnEp, lostAlone;
    std::string copyFile;
    fs::path unlisted;
    SilentProgress quiet;
};

TEST_F(PlayerSessionTest, LoadsAndSearchesWithTheCriteriaItIsGiven)
{
    // The store says otherwise: the search follows the value it is handed.
    Settings::settings().setUseAlbum(true);
    MatchCriteria withoutAlbum;
    withoutAlbum.useAlbum = false;
    PlayerSession session(freshLoader());
    const LoadReport report = session.load(quiet);
    ASSERT_TRUE(report.ok());
    // One record for each addTrack in SetUp, those without a file included; the stray file is not
    // a track.
    EXPECT_EQ(report.recordsLoaded, 6u);

    const struct {
        MatchCriteria criteria;
        size_t groups;
    } cases[] = {{MatchCriteria{}, 1}, {withoutAlbum, 2}};
    for (const auto& c : cases) {
        ASSERT_TRUE(session.search(c.criteria, quiet));
        EXPECT_EQ(session.criteria(), c.criteria);
        EXPECT_EQ(session.groups().size(), c.groups);
        // Lost tracks and unlisted files do not depend on the criteria, so both cases expect the
        // same ones.
        EXPECT_EQ(pidsOf(session.lostTracks()), (std::vector<std::string>{lostCopy, lostAlone}));
        ASSERT_EQ(session.playerFiles().unlisted.size(), 1u);
        EXPECT_EQ(session.playerFiles().unlisted.front().path, "iPod_Control/Music/F00/STRAY.mp3");
    }
    EXPECT_TRUE(session.isLost(*session.loader()->allTracks()->find(lostAlone)));
    EXPECT_FALSE(session.isLost(*session.loader()->allTracks()->find(kept)));
}

TEST_F(PlayerSessionTest, StoredCriteriaAreTheStoresValues)
{
    Settings& settings = Settings::settings();
    settings.setUseArtist(false);
    settings.setUseAlbum(true);
    settings.setUseExtension(true);
    settings.setLooseMatch(true);
    settings.setUseLength(false);
    settings.setKeepBy("rating");
    // Album on and length off are the defaults already, so only the four values that differ are
    // set here.
    MatchCriteria expected;
    expected.useArtist = false;
    expected.useExtension = true;
    expected.looseMatch = true;
    expected.keepBy = KeeperRule::HighestRated;
    EXPECT_EQ(storedCriteria(), expected);
    // With these three put back, the keeper word is the one setting left that could differ from
    // the defaults.
    settings.setUseArtist(true);
    settings.setUseExtension(false);
    settings.setLooseMatch(false);
    // A word this build does not know counts as the default.
    settings.setKeepBy("loudest");
    EXPECT_EQ(storedCriteria(), MatchCriteria{});
}

TEST_F(PlayerSessionTest, CheckedTracksAreTheListedRowsEachOnceInTableOrder)
{
    PlayerSession session(freshLoader());
    loadAndSearch(session);
    const std::vector<std::string>& rows = session.results().tracks;
    // The lost copy of "Song" is listed among its group and among the lost tracks.
    EXPECT_EQ(std::count(rows.begin(), rows.end(), lostCopy), 2);

    // Built from the rows by hand: insert().second is true only the first time a pid is met, so
    // the lost copy, listed twice, is added at its first row and skipped at the second.
    std::vector<std::string> expected;
    std::unordered_set<std::string> seen;
    for (const std::string& pid : rows) {
        if (session.loader()->allTracks()->find(pid)->isChecked() && seen.insert(pid).second)
            expected.push_back(pid);
    }
    const std::vector<std::string> checked = pidsOf(session.checkedTracks());
    EXPECT_EQ(checked, expected);
    // Fixed expectations beside the computed list, which would also match if both were empty.
    EXPECT_EQ(std::count(checked.begin(), checked.end(), lostCopy), 1);
    EXPECT_EQ(std::count(checked.begin(), checked.end(), kept), 0);
    EXPECT_EQ(std::count(checked.begin(), checked.end(), copy), 1);

    // While a search is under way the table shows nothing, so nothing is checked.
    session.finder().setIsloading(true);
    EXPECT_TRUE(session.checkedTracks().empty());
}

TEST_F(PlayerSessionTest, TheDeletionRequestNamesTheCheckedTracksWithTheirKeptCopies)
{
    PlayerSession session(freshLoader());
    loadAndSearch(session);
    const DeletionRequest request = session.deletionRequest();
    EXPECT_EQ(request.ids, pidsOf(session.checkedTracks()));
    // The request names no backup. The deletion test below passes such a request on unchanged and
    // still finds a deletion to undo.
    EXPECT_EQ(request.backup, nullptr);
    ASSERT_TRUE(request.keptCopies.count(copy));
    // The copy with 1 play points to the one with 9. The kept track is not checked, so it has no
    // entry of its own.
    EXPECT_EQ(request.keptCopies.at(copy), kept);
    EXPECT_FALSE(request.keptCopies.count(kept));
}

TEST_F(PlayerSessionTest, DeletesAfterABackupWithOrWithoutTheFiles)
{
    for (const bool keepFiles : {true, false}) {
        SCOPED_TRACE(keepFiles);
        // A player of its own for each case.
        TearDown();
        // This removes the temporary folder itself, earlier backups included, and SetUp creates
        // the path again. The second case can therefore only find its own backup.
        fs::remove_all(folder.path().toStdString());
        SetUp();
        PlayerSession session(freshLoader());
        loadAndSearch(session);
        const DeletionRequest request = session.deletionRequest();
        const DeletionReport report = session.deleteTracks(request, keepFiles, quiet);
        ASSERT_TRUE(report.error.empty()) << report.error;
        EXPECT_EQ(report.deletedIDs, request.ids);
        // The audio file leaves the player in both cases; keepFiles decides only whether the
        // backup holds it.
        EXPECT_FALSE(fs::exists(copyFile));

        // A second loader reads the library from disk, so the check does not rest on what the
        // session holds in memory.
        iPodLoader reread(std::make_shared<iPodDevice>(mount));
        ASSERT_TRUE(reread.loadTracks().ok());
        for (const std::string& pid : request.ids)
            EXPECT_FALSE(reread.allTracks()->contains(pid)) << pid;
        EXPECT_TRUE(reread.allTracks()->contains(kept));

        const std::optional<DeletionUndo> last = PlayerSession::lastDeletion(*session.device());
        ASSERT_TRUE(last.has_value());
        EXPECT_EQ(last->check().withoutFiles, !keepFiles);
    }
}

TEST_F(PlayerSessionTest, RemovesTheUnlistedFilesAfterABackup)
{
    PlayerSession session(freshLoader());
    loadAndSearch(session);
    const DeletionReport report =
        session.removeUnlisted(session.playerFiles().unlisted, true, quiet);
    ASSERT_TRUE(report.error.empty()) << report.error;
    ASSERT_EQ(report.removedFiles.size(), 1u);
    EXPECT_EQ(report.removedFiles.front().location, "iPod_Control/Music/F00/STRAY.mp3");
    EXPECT_FALSE(fs::exists(unlisted));
    // A removal that deletes no track is recorded as a deletion that can be undone as well.
    EXPECT_TRUE(PlayerSession::lastDeletion(*session.device()).has_value());
}

TEST_F(PlayerSessionTest, UndoPutsThePlayerBackAsItWasBeforeTheDeletion)
{
    const auto before = test::FolderSnapshot::take(mount);
    {
        // The session ends with this scope; the undo below needs only a device for the same mount
        // and the backup.
        PlayerSession session(freshLoader());
        loadAndSearch(session);
        ASSERT_TRUE(session.deleteTracks(session.deletionRequest(), true, quiet).error.empty());
    }
    // Without a change here, the final comparison would pass even if the undo did nothing.
    ASSERT_NE(test::FolderSnapshot::take(mount), before);
    const auto device = std::make_shared<iPodDevice>(mount);
    std::optional<DeletionUndo> last = PlayerSession::lastDeletion(*device);
    ASSERT_TRUE(last.has_value());
    ASSERT_EQ(last->check().verdict, DeletionUndo::Verdict::Ready);
    const DeletionUndo::Result result = PlayerSession::undo(*last, {}, quiet);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_GT(result.filesRestored, 0);
    EXPECT_EQ(test::FolderSnapshot::take(mount), before);
}

TEST_F(PlayerSessionTest, TheSheetsRunsRemoveAndUndoOnAWorker)
{
    WindowlessTaskProtocol protocol;
    PlayerSession session(freshLoader());
    loadAndSearch(session);
    const DeletionReport removal =
        session.removeUnlistedBehindSheet(session.playerFiles().unlisted, false, protocol);
    ASSERT_EQ(removal.removedFiles.size(), 1u);
    EXPECT_FALSE(fs::exists(unlisted));

    std::optional<DeletionUndo> last = PlayerSession::lastDeletion(*session.device());
    ASSERT_TRUE(last.has_value());
    DeletionUndo::Options options;
    // Read before the move below, after which last no longer holds a usable undo.
    options.withoutFiles = last->check().withoutFiles;
    const DeletionUndo::Result undone = PlayerSession::undoBehindSheet(
        std::make_shared<DeletionUndo>(std::move(*last)), options, protocol);
    EXPECT_TRUE(undone.ok) << undone.error;
    EXPECT_FALSE(protocol.isRunning());
}

// A library large enough that the keys and the groups' reasons are made in several slices on
// threads: each title three times, its copies a third of the library apart, so that every
// group spans the slices. The groups come in title order with their copies in load order, and
// each names its own most played copy. The item rows, and so the copies, come in pid order.
TEST(PlayerSessionScale, GroupsOfALargeLibraryComeWholeAndInOrder)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string mount = folder.path().toStdString() + "/volume";
    fs::create_directories(mount);
    constexpr int titles = 3000;
    std::vector<FixtureTrack> tracks;
    // Whole rounds are added one after another, so title t has its copies at t, 3000 + t and 6000
    // + t; title 7 is at 7, 3007 and 6007.
    for (int round = 0; round < 3; ++round) {
        for (int t = 0; t < titles; ++t) {
            char title[16];
            // The zero padding makes text order equal number order, so group t can be expected at
            // index t.
            std::snprintf(title, sizeof title, "Title %04d", t);
            // The last copy is the most played, by a count that tells the groups apart.
            tracks.push_back(song(title, "LP", round == 2 ? 2 + t : round));
        }
    }
    DeviceBuilder builder(mount, "Large iPod");
    const std::vector<int64_t> pids = builder.addTracks(tracks);
    ASSERT_TRUE(builder.allWritten());
    PlayerSession session(std::make_shared<iPodLoader>(std::make_shared<iPodDevice>(mount)));
    SilentProgress quiet;
    ASSERT_TRUE(session.load(quiet).ok());
    ASSERT_TRUE(session.search(MatchCriteria{}, quiet));

    const std::vector<PlayerSession::ListedGroup> groups = session.groups();
    ASSERT_EQ(groups.size(), static_cast<size_t>(titles));
    for (int t = 0; t < titles; ++t) {
        SCOPED_TRACE(t);
        const PlayerSession::ListedGroup& group = groups[static_cast<size_t>(t)];
        std::vector<int64_t> copies;
        for (size_t round = 0; round < 3; ++round)
            copies.push_back(pids[round * titles + static_cast<size_t>(t)]);
        // Taken before the sort, while the last element is still the copy from the last round; pid
        // order may put another one there.
        const std::string mostPlayed = std::to_string(copies.back());
        std::sort(copies.begin(), copies.end());
        ASSERT_EQ(group.tracks.size(), 3u);
        for (size_t copy = 0; copy < 3; ++copy) {
            EXPECT_EQ(group.tracks[copy]->pid(), std::to_string(copies[copy]));
            EXPECT_EQ(group.tracks[copy]->isChecked(), group.tracks[copy]->pid() != mostPlayed);
        }
        // The count differs for each title, so a reason that landed on the wrong group shows:
        // title 5 must read "kept: most plays (7)".
        EXPECT_EQ(group.keepReason, "kept: most plays (" + std::to_string(2 + t) + ")");
    }
}

} // namespace
} // namespace sorrel

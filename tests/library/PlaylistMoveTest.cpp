// Tests of the playlists of a deletion: the kept copy takes the place of its deleted copies, a
// playlist never holds a song twice, and nothing else of any playlist moves.
#include "DatabaseSnapshot.h"
#include "DeviceBuilder.h"
#include "DeviceSchema.h"
#include "TemporaryVolume.h"

#include "device/iPodDevice.h"
#include "finder/DuplicateSearch.h"
#include "finder/KeptCopies.h"
#include "library/Database.h"
#include "library/iPodLoader.h"
#include "progress/TaskProtocol.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace sorrel {
namespace {

using fixtures::DatabaseFile;
using fixtures::DeviceBuilder;
using fixtures::FixtureTrack;
namespace fs = std::filesystem;

// One playlist entry: the track and its two orders.
using Entry = std::tuple<int64_t, int64_t, int64_t>;
// Every container's entries, ordered by physical order.
using Playlists = std::map<int64_t, std::vector<Entry>>;

Playlists playlistsOf(const std::string& library)
{
    Playlists playlists;
    db::Connection connection;
    EXPECT_TRUE(connection.open(library, db::OpenMode::ReadOnly));
    db::Rows rows = connection.query("SELECT container_pid, item_pid, physical_order, "
                                     "shuffle_order FROM item_to_container ORDER BY "
                                     "container_pid, physical_order, item_pid");
    while (rows.next())
        playlists[rows.int64(0)].emplace_back(rows.int64(1), rows.int64(2), rows.int64(3));
    return playlists;
}

// The playlists with the entries of the tracks left out.
Playlists without(Playlists playlists, const std::vector<int64_t>& tracks)
{
    for (auto& [container, entries] : playlists) {
        std::erase_if(entries, [&](const Entry& entry) {
            return std::find(tracks.begin(), tracks.end(), std::get<0>(entry)) != tracks.end();
        });
    }
    return playlists;
}

class PlaylistMoveTest : public testing::Test {
protected:
    // Pids of the tracks: a song with its kept copy and two deleted ones, a song whose two
    // copies are both checked, and two other songs.
    static constexpr int64_t kept = 11, deleted = 12, deletedToo = 13;
    static constexpr int64_t allChecked = 21, allCheckedToo = 22;
    static constexpr int64_t other = 31, another = 32;
    static constexpr int64_t onlyDeleted = 101, both = 102, wholeGroupChecked = 103,
                             twoDeleted = 104;

    void SetUp() override
    {
        ASSERT_TRUE(volume.ok());
        std::vector<FixtureTrack> tracks;
        for (const auto& [pid, title, plays] :
             std::vector<std::tuple<int64_t, const char*, int>>{{kept, "Song", 9},
                                                                {deleted, "Song", 1},
                                                                {deletedToo, "Song", 0},
                                                                {allChecked, "Twin", 3},
                                                                {allCheckedToo, "Twin", 2},
                                                                {other, "Other", 0},
                                                                {another, "Another", 0}}) {
            FixtureTrack track;
            track.pid = pid;
            track.title = title;
            track.playCount = plays;
            tracks.push_back(track);
        }
        ASSERT_EQ(builder->addTracks(tracks).size(), tracks.size());
        std::string sql;
        for (const int64_t container : {onlyDeleted, both, wholeGroupChecked, twoDeleted})
            sql += "INSERT INTO container (pid, distinguished_kind, name, is_hidden) VALUES (" +
                   std::to_string(container) + ", 0, 'Playlist " + std::to_string(container) +
                   "', 0);";
        // (container, item, physical order, shuffle order)
        const std::vector<std::tuple<int64_t, int64_t, int, int>> entries = {
            {onlyDeleted, other, 1, 5},
            {onlyDeleted, deleted, 2, 3},
            {onlyDeleted, another, 3, 1},
            {both, deleted, 1, 2},
            {both, other, 2, 1},
            {both, kept, 3, 3},
            {wholeGroupChecked, another, 1, 1},
            {wholeGroupChecked, allChecked, 2, 2},
            {wholeGroupChecked, other, 3, 3},
            {twoDeleted, deletedToo, 1, 7},
            {twoDeleted, deleted, 2, 8},
            {twoDeleted, other, 3, 9},
        };
        for (const auto& [container, item, physical, shuffle] : entries)
            sql += "INSERT INTO item_to_container (item_pid, container_pid, physical_order, "
                   "shuffle_order) VALUES (" +
                   std::to_string(item) + ", " + std::to_string(container) + ", " +
                   std::to_string(physical) + ", " + std::to_string(shuffle) + ");";
        ASSERT_TRUE(builder->exec(DatabaseFile::Library, sql));
        loader = std::make_unique<iPodLoader>(std::make_shared<iPodDevice>(mount));
        loader->loadTracks();
    }

    std::string libraryPath() const { return builder->databasePath(DatabaseFile::Library); }

    DeletionRequest request() const
    {
        DeletionRequest asked;
        for (const int64_t pid : {deleted, deletedToo, allChecked, allCheckedToo})
            asked.ids.push_back(std::to_string(pid));
        asked.keptCopies = {{std::to_string(deleted), std::to_string(kept)},
                            {std::to_string(deletedToo), std::to_string(kept)}};
        return asked;
    }

    fixtures::TemporaryVolume volume;
    const std::string mount = volume.mount();
    DeviceBuilder* const builder = &volume.builder();
    std::unique_ptr<iPodLoader> loader;
};

TEST_F(PlaylistMoveTest, TheKeptCopyTakesThePlaceOfItsDeletedCopies)
{
    const Playlists before = playlistsOf(libraryPath());
    SilentProgress progress;
    const DeletionReport report = loader->deleteTracksByID(request(), progress);
    ASSERT_TRUE(report.ok()) << report.error;

    Playlists expected = without(before, {deleted, deletedToo, allChecked, allCheckedToo});
    // Only a deleted copy: the kept copy at its place, both orders.
    expected[onlyDeleted] = {{other, 1, 5}, {kept, 2, 3}, {another, 3, 1}};
    // Both copies: the kept copy once, where it was.
    expected[both] = {{other, 2, 1}, {kept, 3, 3}};
    // Every copy of the song checked: the song is gone.
    expected[wholeGroupChecked] = {{another, 1, 1}, {other, 3, 3}};
    // Two deleted copies: the first in playlist order gives its place, the other just goes.
    expected[twoDeleted] = {{kept, 1, 7}, {other, 3, 9}};
    const Playlists after = playlistsOf(libraryPath());
    EXPECT_EQ(after, expected);
    // The master playlist listed the kept copy already: it only lost the deleted ones.
    ASSERT_EQ(before.size(), 5u);

    EXPECT_EQ(report.playlistEntriesMoved, 2);
    EXPECT_EQ(report.playlistsChanged, 2);
    EXPECT_EQ(describePlaylistMoves(report),
              "the kept copy took the place of 2 deleted copies in 2 playlists");

    // Play statistics are not merged: the kept copy keeps its own.
    const test::DatabaseSnapshot dynamic =
        test::DatabaseSnapshot::of(builder->databasePath(DatabaseFile::Dynamic));
    EXPECT_EQ(dynamic.rowsWith("item_stats", "item_pid", std::to_string(kept)), 1u);
    iPodLoader reread(std::make_shared<iPodDevice>(mount));
    reread.loadTracks();
    EXPECT_EQ(reread.allTracks()->find(std::to_string(kept))->int32(TrackKey::playCount), 9);
}

TEST_F(PlaylistMoveTest, ACancelledDeletionMovesNothing)
{
    const test::DatabaseSnapshot before = test::DatabaseSnapshot::of(libraryPath());
    class CancelAtTheEnd final : public ProgressSink {
    public:
        void startTask(const std::string&, bool) override {}
        void updateProgress(int32_t current, int32_t total) override
        {
            cancelled = current == total;
        }
        bool isCanceled() const override { return cancelled; }
        bool cancelled = false;
    } progress;
    const DeletionReport report = loader->deleteTracksByID(request(), progress);
    EXPECT_TRUE(report.cancelled);
    EXPECT_EQ(report.playlistEntriesMoved, 0);
    EXPECT_TRUE(test::DatabaseSnapshot::of(libraryPath()) == before);
}

// The caller's side: the kept copy of each group from the search's marks as they stand.
TEST_F(PlaylistMoveTest, TheKeptCopyIsTheUncheckedKeeperElseTheFirstUncheckedCopy)
{
    SilentProgress progress;
    MatchCriteria criteria;
    const FinderResults results = findAndMark(*loader->allTracks(), criteria, progress);
    const TrackMap& records = *loader->allTracks();
    const auto id = [](int64_t pid) { return std::to_string(pid); };
    // The user checks the second copy of the twins too.
    records.find(id(allChecked))->setBoolean(TrackKey::checked, true);
    EXPECT_EQ(keptCopiesOf(results), (std::unordered_map<std::string, std::string>{
                                         {id(deleted), id(kept)}, {id(deletedToo), id(kept)}}));

    // The keeper checked by hand: the first copy left unchecked stays instead.
    records.find(id(kept))->setBoolean(TrackKey::checked, true);
    records.find(id(deletedToo))->setBoolean(TrackKey::checked, false);
    EXPECT_EQ(keptCopiesOf(results),
              (std::unordered_map<std::string, std::string>{{id(deleted), id(deletedToo)},
                                                            {id(kept), id(deletedToo)}}));
}

// The real library of a nano 7G lists every track in its user playlist: the tracks that remain
// keep their order there and in the master playlist.
TEST(PlaylistMoveRealLibrary, TheTracksThatRemainKeepTheirPlaylistOrder)
{
    QTemporaryDir folder;
    const std::string mount = folder.path().toStdString();
    const fs::path itlp = fs::path(mount) / "iPod_Control/iTunes/iTunes Library.itlp";
    fs::create_directories(itlp);
    fs::create_directories(fs::path(mount) / "iPod_Control/Music");
    for (const char* file : {"Library.itdb", "Locations.itdb"}) {
        fs::copy_file(fs::path(SORREL_REAL_FIXTURES_DIR) / file, itlp / file);
        fs::permissions(itlp / file, fs::perms::owner_write, fs::perm_options::add);
    }
    {
        // The sample has no play counts; the player's schema without rows stands in.
        db::Connection dynamic;
        ASSERT_TRUE(dynamic.open((itlp / "Dynamic.itdb").string(), db::OpenMode::ReadWriteCreate));
        ASSERT_TRUE(
            sqlite3_exec(dynamic.raw(), fixtures::schema::dynamic, nullptr, nullptr, nullptr) == 0);
    }
    const std::string library = (itlp / "Library.itdb").string();
    const Playlists before = playlistsOf(library);
    ASSERT_GE(before.size(), 2u);

    iPodLoader loader(std::make_shared<iPodDevice>(mount));
    loader.loadTracks();
    ASSERT_TRUE(loader.lastLoadReport().ok()) << loader.lastLoadReport().error;
    MatchCriteria titleOnly;
    titleOnly.useArtist = false;
    titleOnly.useAlbum = false;
    SilentProgress progress;
    const FinderResults results = findAndMark(*loader.allTracks(), titleOnly, progress);
    DeletionRequest request;
    for (const std::string& pid : results.tracks) {
        if (loader.allTracks()->find(pid)->isChecked())
            request.ids.push_back(pid);
    }
    ASSERT_FALSE(request.ids.empty());
    request.keptCopies = keptCopiesOf(results);

    const DeletionReport report = loader.deleteTracksByID(request, progress);
    ASSERT_TRUE(report.ok()) << report.error;
    EXPECT_EQ(report.tracksDeleted(), static_cast<int64_t>(request.ids.size()));

    std::vector<int64_t> gone;
    for (const std::string& pid : request.ids)
        gone.push_back(std::stoll(pid));
    // Every playlist already listed every kept copy: nothing moves, and what remains keeps its
    // order.
    EXPECT_EQ(playlistsOf(library), without(before, gone));
    EXPECT_EQ(report.playlistEntriesMoved, 0);
}

} // namespace
} // namespace sorrel

// Lost tracks and unlisted files of a player whose music folders miss some files and hold
// others that no track names.
#include "DeviceBuilder.h"
#include "FinderTestKit.h"
#include "FixtureFiles.h"
#include "TemporaryVolume.h"

#include "device/iPodDevice.h"
#include "finder/DuplicateSearch.h"
#include "library/iPodLoader.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace sorrel {
namespace {

namespace fs = std::filesystem;
using fixtures::DatabaseFile;
using fixtures::DeviceBuilder;
using fixtures::FixtureTrack;

std::vector<std::string> pathsOf(const std::vector<UnlistedFile>& files)
{
    std::vector<std::string> paths;
    for (const UnlistedFile& file : files)
        paths.push_back(file.path);
    return paths;
}

std::set<std::pair<std::string, std::string>> leftAloneOf(const PlayerFileCheck& check)
{
    std::set<std::pair<std::string, std::string>> entries;
    for (const LeftAloneEntry& entry : check.leftAlone)
        entries.emplace(entry.path, entry.detail);
    return entries;
}

class PlayerFileCheckTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(volume.ok() && outside.isValid()); }

    std::string root() const { return volume.mount(); }
    fs::path music() const { return fs::path(root()) / "iPod_Control" / "Music"; }

    PlayerFileCheck scan(FinderResults* found = nullptr)
    {
        const auto device = std::make_shared<iPodDevice>(root());
        iPodLoader loader(device);
        loader.loadTracks();
        records = loader.allTracks();
        SilentProgress progress;
        FinderResults results = findAndMark(*records, MatchCriteria{}, progress, device.get());
        EXPECT_EQ(results.lostSongs, results.files.lostSongs);
        if (found)
            *found = results;
        return results.files;
    }

    fixtures::TemporaryVolume volume;
    // A folder of its own, not the one around the volume: links to it must not loop.
    QTemporaryDir outside;
    DeviceBuilder* const builder = &volume.builder();
    std::shared_ptr<TrackMap> records;
};

TEST_F(PlayerFileCheckTest, MissingAndExtraFilesGiveTheLostAndUnlistedLists)
{
    std::vector<FixtureTrack> tracks;
    tracks.push_back(fixtures::trackAt(1, "Kept", "F00/KEEP.mp3"));
    tracks.push_back(fixtures::trackAt(2, "Gone", "F00/GONE.mp3"));
    tracks.back().withFile = false;
    auto nowhere = fixtures::trackAt(3, "Nowhere", "");
    nowhere.location.reset();
    nowhere.withLocation = false;
    nowhere.withFile = false;
    tracks.push_back(nowhere);
    // The volume ignores case: a file spelt otherwise is the track's file all the same.
    tracks.push_back(fixtures::trackAt(4, "Case", "F00/CASE.MP3"));
    tracks.back().withFile = false;
    tracks.push_back(fixtures::trackAt(5, "Folder", "F01/DIR.mp3"));
    tracks.back().withFile = false;
    tracks.push_back(fixtures::trackAt(6, "Orphan", "F01/ORPH.mp3"));
    tracks.push_back(fixtures::trackAt(7, "No folder", "F77/NONE.mp3"));
    tracks.back().withFile = false;
    tracks.push_back(fixtures::trackAt(8, "Loose", "LOOSE.mp3"));
    tracks.push_back(fixtures::trackAt(9, "Loose and gone", "LOST.mp3"));
    tracks.back().withFile = false;
    tracks.push_back(fixtures::trackAt(10, "Link", "F01/LINK.mp3"));
    tracks.back().withFile = false;
    ASSERT_EQ(builder->addTracks(tracks).size(), tracks.size());

    fixtures::writeFileOfSize(music() / "F00" / "case.mp3", 10);
    fs::create_directories(music() / "F01" / "DIR.mp3");
    // Only a location row names this file now: its item is gone.
    ASSERT_TRUE(builder->exec(DatabaseFile::Library, "DELETE FROM item WHERE pid = 6"));
    fixtures::writeFileOfSize(music() / "F00" / "EXTRA.mp3", 1234);
    fixtures::writeFileOfSize(music() / "F02" / "._KEEP.mp3", 7);
    // Hostile entries: links out of the volume and a folder.
    const fs::path secret = fs::path(outside.path().toStdString()) / "secret.mp3";
    fixtures::writeFileOfSize(secret, 99);
    fs::create_symlink(secret, music() / "F01" / "LINK.mp3");
    fs::create_symlink(secret, music() / "F02" / "OUT.mp3");
    fs::create_directories(music() / "F02" / "SUB");
    fixtures::writeFileOfSize(music() / "F02" / "SUB" / "INNER.mp3", 5);
    fs::create_directory_symlink(outside.path().toStdString(), music() / "F99");
    // Outside the music folders: not a music folder's file, so never unlisted.
    fixtures::writeFileOfSize(music() / "STRAY.mp3", 3);
    fixtures::writeFileOfSize(music() / "Other" / "X.mp3", 3);

    FinderResults results;
    const PlayerFileCheck check = scan(&results);
    ASSERT_TRUE(check.listed) << check.error;
    // In load order; a track with no location is not lost, nor one whose file's case differs.
    EXPECT_EQ(check.lostSongs, (std::vector<std::string>{"2", "5", "7", "9", "10"}));
    EXPECT_EQ(pathsOf(check.unlisted),
              (std::vector<std::string>{"iPod_Control/Music/F00/EXTRA.mp3",
                                        "iPod_Control/Music/F01/ORPH.mp3",
                                        "iPod_Control/Music/F02/._KEEP.mp3"}));
    EXPECT_EQ(check.unlisted[0].size, 1234u);
    EXPECT_EQ(check.unlistedBytes(), 1234u + fs::file_size(music() / "F01" / "ORPH.mp3") + 7u);
    EXPECT_EQ(leftAloneOf(check), (std::set<std::pair<std::string, std::string>>{
                                      {"iPod_Control/Music/F01/DIR.mp3", "a folder"},
                                      {"iPod_Control/Music/F01/LINK.mp3", "a link"},
                                      {"iPod_Control/Music/F02/OUT.mp3", "a link"},
                                      {"iPod_Control/Music/F02/SUB", "a folder"},
                                      {"iPod_Control/Music/F99", "a link"},
                                  }));
    // Lost tracks that are in no group are listed after the (absent) groups, and checked.
    EXPECT_EQ(results.tracks, results.lostSongs);
    for (const std::string& pid : results.lostSongs)
        EXPECT_TRUE(records->find(pid)->isChecked()) << pid;
    EXPECT_EQ(results.files.leftAlone.size(), 5u);
}

TEST_F(PlayerFileCheckTest, OfTwoSpellingsOnACaseSensitiveCopyTheExactOneIsTheTracks)
{
    ASSERT_EQ(builder->addTracks({fixtures::trackAt(1, "Song", "F00/ABCD.mp3")}).size(), 1u);
    fixtures::writeFileOfSize(music() / "F00" / "abcd.MP3", 4);
    fixtures::writeFileOfSize(music() / "f00" / "ABCD.mp3", 4);
    const PlayerFileCheck check = scan();
    EXPECT_TRUE(check.lostSongs.empty());
    EXPECT_EQ(pathsOf(check.unlisted),
              (std::vector<std::string>{"iPod_Control/Music/F00/abcd.MP3",
                                        "iPod_Control/Music/f00/ABCD.mp3"}));
}

TEST_F(PlayerFileCheckTest, WithoutAReadableMusicFolderNothingIsLostOrUnlisted)
{
    auto gone = fixtures::trackAt(1, "Song", "F00/ABCD.mp3");
    gone.withFile = false;
    ASSERT_EQ(builder->addTracks({gone, fixtures::trackAt(2, "Other", "F01/EFGH.mp3")}).size(), 2u);

    // A copy of the databases alone, without the music, tells nothing about files.
    fs::remove_all(music());
    PlayerFileCheck check = scan();
    EXPECT_FALSE(check.listed);
    EXPECT_TRUE(check.lostSongs.empty());
    EXPECT_TRUE(check.unlisted.empty());

    // Nor does a music folder that is a link.
    fs::create_directory_symlink(outside.path().toStdString(), music());
    check = scan();
    EXPECT_FALSE(check.listed);
    EXPECT_TRUE(check.lostSongs.empty());
}

// Takes away the process's power to pass over permissions, as an ordinary user has none;
// false when the kernel refuses.
bool dropPermissionOverrides()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    for (__user_cap_data_struct& word : data)
        word.effective = 0;
    return ::syscall(SYS_capset, &header, data) == 0;
}

TEST_F(PlayerFileCheckTest, AFolderThatCannotBeReadLosesNoTrack)
{
    auto gone = fixtures::trackAt(1, "Song", "F00/ABCD.mp3");
    gone.withFile = false;
    ASSERT_EQ(builder->addTracks({gone, fixtures::trackAt(2, "Other", "F01/EFGH.mp3")}).size(), 2u);
    fs::permissions(music() / "F00", fs::perms::none);
    // Root reads any folder: the check runs in a child that has given up that power, and the
    // exit code carries the first failure.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && !dropPermissionOverrides())
            ::_exit(100);
        const PlayerFileCheck check = scan();
        if (!check.lostSongs.empty())
            ::_exit(1);
        if (check.leftAlone.size() != 1 || check.leftAlone[0].path != "iPod_Control/Music/F00")
            ::_exit(2);
        ::_exit(testing::Test::HasFailure() ? 3 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    fs::permissions(music() / "F00", fs::perms::owner_all);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 100) << "cannot give up the power to pass over permissions";
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1 a track was lost, 2 the folder was not left alone, 3 the scan failed";
}

} // namespace
} // namespace sorrel

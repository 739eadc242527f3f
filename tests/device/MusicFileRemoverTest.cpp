// Tests of the one place that removes a player's files: what it may reach, what it refuses, and
// a folder swapped for a link while it works.
#include "device/MusicFileRemover.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace sorrel {
namespace {

namespace fs = std::filesystem;

// Creates the missing parent folders first, and replaces the content of a file that is already
// there. The stream is a temporary, so it is closed and the bytes are written out before the
// function returns.
void writeFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Each test gets its own temporary folder with the volume one level down. What lies beside the
// volume is therefore outside the player but still inside the temporary folder, where a wrong
// removal can be seen and harms nothing else.
class MusicFileRemoverTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp keeps the test body from running, so no test works on paths
        // built from an empty folder name.
        ASSERT_TRUE(folder.isValid());
        outside = fs::path(folder.path().toStdString());
        mount = outside / "volume";
        music = mount / "iPod_Control/Music";
        fs::create_directories(music);
        fs::create_directories(mount / "iPod_Control/iTunes/iTunes Library.itlp");
        fs::create_directories(mount / "iPod_Control/Device");
    }

    QTemporaryDir folder;
    fs::path outside;
    fs::path mount;
    fs::path music;
};

// The cases share one tree and run in order. Those that remove a file stand last, because the case
// of the music folder itself expects F00/SONG.mp3 to be there still.
TEST_F(MusicFileRemoverTest, RemovesOnlyRegularFilesStrictlyInsideTheMusicFolder)
{
    const fs::path library = mount / "iPod_Control/iTunes/iTunes Library.itlp";
    for (const char* name : {"Library.itdb", "Dynamic.itdb", "Locations.itdb"})
        writeFile(library / name, "SQLite format 3");
    writeFile(mount / "iPod_Control/Device/SysInfoExtended", "<plist/>");
    writeFile(outside / "outside.mp3", "outside");
    writeFile(music / "F00/SONG.mp3", "12345");
    writeFile(music / "F01/CASE.mp3", "abc");
    writeFile(music / "F02/KEPT.mp3", "kept");
    writeFile(music / "F02/A\x01.mp3", "control");
    // The folder carries a music file's name and holds a file, so neither its name nor its being
    // empty could decide the case.
    fs::create_directories(music / "F03/Folder.mp3");
    writeFile(music / "F03/Folder.mp3/inner.mp3", "inner");
    fs::create_directories(music / "F04");
    // Opening a FIFO for reading normally waits for a writer, so a remover that opened it that way
    // would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((music / "F04/PIPE.mp3").c_str(), 0600), 0);
    fs::create_symlink(outside / "outside.mp3", music / "F02/LINK.mp3");
    // Through this link Music/Out/outside.mp3 reaches the real outside.mp3, although no part of
    // the spelling looks unusual.
    fs::create_directory_symlink(outside, music / "Out");

    struct Case {
        const char* what;
        std::string location;
        bool removed;
        // Compared only when the file is kept. The cases that remove a file fill in CouldNotRemove
        // just to have a value.
        FileKeptReason reason;
        fs::path mustRemain; // empty when the case removes its file
        // Compared only when the file is removed, so the other cases leave it at 0.
        uint64_t size = 0;
    };
    // The prefix starts inside the music folder and leaves it again: Music/../iTunes is
    // iPod_Control/iTunes. A check that only compared the beginning of the text would let the
    // library through.
    const std::string itlp = "iPod_Control/Music/../iTunes/iTunes Library.itlp/";
    // The NUL case gives its length because the text would otherwise end at the NUL: 31 characters
    // of path, the NUL and an x make 33. Without the length it would name KEPT.mp3, a file that
    // may be removed.
    const std::vector<Case> cases = {
        {"the library", itlp + "Library.itdb", false, FileKeptReason::OutsideMusicFolder,
         library / "Library.itdb"},
        {"the play counts", itlp + "Dynamic.itdb", false, FileKeptReason::OutsideMusicFolder,
         library / "Dynamic.itdb"},
        {"the locations", itlp + "Locations.itdb", false, FileKeptReason::OutsideMusicFolder,
         library / "Locations.itdb"},
        {"the device's description", "iPod_Control/Device/SysInfoExtended", false,
         FileKeptReason::OutsideMusicFolder, mount / "iPod_Control/Device/SysInfoExtended"},
        {"the music folder itself", "iPod_Control/Music", false, FileKeptReason::OutsideMusicFolder,
         music / "F00/SONG.mp3"},
        {"dot-dots out of the volume", "iPod_Control/Music/../../../outside.mp3", false,
         FileKeptReason::OutsideMusicFolder, outside / "outside.mp3"},
        {"a NUL byte", std::string("iPod_Control/Music/F02/KEPT.mp3\0x", 33), false,
         FileKeptReason::NotRegularFile, music / "F02/KEPT.mp3"},
        {"a control byte", "iPod_Control/Music/F02/A\x01.mp3", false,
         FileKeptReason::NotRegularFile, music / "F02/A\x01.mp3"},
        {"a folder", "iPod_Control/Music/F03/Folder.mp3", false, FileKeptReason::NotRegularFile,
         music / "F03/Folder.mp3/inner.mp3"},
        {"a FIFO", "iPod_Control/Music/F04/PIPE.mp3", false, FileKeptReason::NotRegularFile,
         music / "F04/PIPE.mp3"},
        {"a link to a file outside", "iPod_Control/Music/F02/LINK.mp3", false,
         FileKeptReason::NotRegularFile, music / "F02/LINK.mp3"},
        {"a folder link on the way", "iPod_Control/Music/Out/outside.mp3", false,
         FileKeptReason::NotRegularFile, outside / "outside.mp3"},
        {"a file that is not there",
         "iPod_Control/Music/F05/GONE.mp3",
         false,
         FileKeptReason::Missing,
         {}},
        {"a full path under the mount point",
         (music / "F00/SONG.mp3").string(),
         true,
         FileKeptReason::CouldNotRemove,
         {},
         5},
        {"the folders spelled in another case",
         "IPOD_CONTROL/music/F01/CASE.mp3",
         true,
         FileKeptReason::CouldNotRemove,
         {},
         3},
    };
    MusicFileRemover remover(mount.string());
    ASSERT_TRUE(remover.ok()) << remover.error();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Inspecting comes first because removing takes the file away. Its removed flag tells what
        // a removal would do; the file must still be there afterwards, or the removal on the next
        // line would not succeed.
        const MusicFileOutcome inspected = remover.inspect(c.location);
        // The empty set means that no file is marked to be kept, so the location alone decides.
        const MusicFileOutcome outcome = remover.remove(c.location, {});
        EXPECT_EQ(inspected.removed, c.removed);
        EXPECT_EQ(outcome.removed, c.removed);
        if (!c.removed) {
            EXPECT_EQ(outcome.reason, c.reason) << describeKeptReason(outcome.reason);
            EXPECT_EQ(inspected.reason, c.reason) << describeKeptReason(inspected.reason);
        } else {
            // The size is that of the content written above: 5 for "12345" and 3 for "abc".
            EXPECT_EQ(outcome.size, c.size);
            EXPECT_EQ(inspected.size, c.size);
        }
        std::error_code error;
        if (!c.mustRemain.empty()) {
            // The status is taken without following links, so for LINK.mp3 it is the link itself
            // that must remain, not just its target.
            EXPECT_TRUE(fs::exists(fs::symlink_status(c.mustRemain, error)));
        }
        // Checked after every case, whatever it was about, so a removal that hits the wrong file
        // is reported under the case that caused it.
        EXPECT_TRUE(fs::is_regular_file(outside / "outside.mp3"));
        EXPECT_TRUE(fs::is_regular_file(library / "Library.itdb"));
    }
}

// A file is kept by its identity and not by its path. Each spelling leads to the same song, and
// the identity found through it must stop the removal asked for under the plain path.
TEST_F(MusicFileRemoverTest, AFileToKeepStaysWhateverItsPathIsCalled)
{
    writeFile(music / "F00/SONG.mp3", "song");
    fs::create_directories(music / "F01");
    // A link is refused when it is to be removed, but here it must lead to the song: a kept track
    // that names the alias still needs the file behind it.
    fs::create_symlink(music / "F00/SONG.mp3", music / "F01/ALIAS.mp3");
    // A hard link is a second name of the same inode. No comparison of paths could tell that the
    // two names share one file.
    fs::create_hard_link(music / "F00/SONG.mp3", music / "F01/HARD.mp3");
    MusicFileRemover remover(mount.string());
    ASSERT_TRUE(remover.ok());
    const std::string mountText = mount.string();

    // The last two rely on lenient lookup: letter case is ignored, and a leading slash is taken
    // from the mount point, not from the root of the system.
    const std::vector<std::string> spellings = {"iPod_Control/Music/F00/SONG.mp3",
                                                "iPod_Control/Music/F01/ALIAS.mp3",
                                                "iPod_Control/Music/F01/HARD.mp3",
                                                "iPod_Control/Music/F01/../F00/SONG.mp3",
                                                mountText + "/iPod_Control/Music/F00/SONG.mp3",
                                                "ipod_control/music/f00/song.MP3",
                                                "/iPod_Control/Music/F00/SONG.mp3"};
    for (const std::string& spelling : spellings) {
        SCOPED_TRACE(spelling);
        const auto identity = remover.identityOf(spelling);
        ASSERT_TRUE(identity);
        // The set holds only the identity found through this spelling, so no earlier spelling can
        // be the reason for the refusal.
        FileIdentitySet keep{*identity};
        const MusicFileOutcome outcome = remover.remove("iPod_Control/Music/F00/SONG.mp3", keep);
        EXPECT_FALSE(outcome.removed);
        EXPECT_EQ(outcome.reason, FileKeptReason::SharedWithKeptTrack);
        EXPECT_TRUE(fs::is_regular_file(music / "F00/SONG.mp3"));
    }
    // A file that does not exist has no identity, so the result is empty.
    EXPECT_FALSE(remover.identityOf("iPod_Control/Music/F00/OTHER.mp3"));
}

// Another process swaps the folder of the file for a link to a folder outside the volume, and
// a file for a folder, as fast as it can while files are removed. Nothing outside the music
// folder goes, and no folder goes with what it holds.
TEST_F(MusicFileRemoverTest, FoldersSwappedForLinksWhileRemovingLeaveEverythingOutsideAlone)
{
    const fs::path elsewhere = outside / "elsewhere";
    // The same name exists behind the link, so a removal that walks into the swapped folder would
    // find a file to delete and be caught.
    writeFile(elsewhere / "SONG.mp3", "not the player's");
    writeFile(elsewhere / "HELD.mp3/inner.mp3", "inside a folder outside");
    fs::create_directories(music / "F00");
    // The name F00-link is true only at the start. After an odd number of swaps F00 is the link
    // and F00-link is the real folder.
    fs::create_directory_symlink(elsewhere, music / "F00-link");
    // Its partner F01/HELD.mp3 does not exist yet. The exchange needs both names, so this swap
    // fails until the loop below has written the file.
    fs::create_directories(music / "F01/HELD.mp3.folder");
    writeFile(music / "F01/HELD.mp3.folder/inner.mp3", "inner");

    // The folder is followed by its descriptor, wherever the swaps move its name.
    const int heldFolder =
        ::open((music / "F01/HELD.mp3.folder").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(heldFolder, 0);
    // The main thread sets this and the swapping thread reads it, while the swap counter goes the
    // other way; both are atomic because the threads use them at the same time.
    std::atomic<bool> stop{false};
    std::atomic<long> swaps{0};
    const int musicFd = ::open(music.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(musicFd, 0);
    // The thread captures local variables by reference, so it has to be joined before they and the
    // descriptor go away.
    std::thread swapper([&] {
        while (!stop.load()) {
            // RENAME_EXCHANGE swaps the two names in one step, so neither name is ever missing in
            // between. Only these swaps of F00 are counted.
            if (::renameat2(musicFd, "F00", musicFd, "F00-link", RENAME_EXCHANGE) == 0)
                ++swaps;
            ::renameat2(musicFd, "F01/HELD.mp3", musicFd, "F01/HELD.mp3.folder", RENAME_EXCHANGE);
        }
    });

    MusicFileRemover remover(mount.string());
    ASSERT_TRUE(remover.ok());
    int removed = 0;
    int tries = 0;
    // The loop ends after two seconds or 20000 tries, whichever comes first, which bounds the test
    // on slow and fast machines alike.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline && tries < 20000) {
        ++tries;
        // Put the player's files back wherever the swaps left their folders.
        for (const char* name : {"F00", "F00-link"}) {
            const fs::path candidate = music / name;
            std::error_code error;
            // Only the name that is not a link at this moment gets a new song, and only if the
            // last removal took it.
            if (!fs::is_symlink(fs::symlink_status(candidate, error)) &&
                !fs::exists(candidate / "SONG.mp3", error))
                writeFile(candidate / "SONG.mp3", "player's");
        }
        for (const char* name : {"HELD.mp3", "HELD.mp3.folder"}) {
            const fs::path candidate = music / "F01" / name;
            std::error_code error;
            // A removal leaves one of the two names free while the folder holds the other. Filling
            // the gap gives the next try a file and lets the exchange work again.
            if (!fs::exists(fs::symlink_status(candidate, error)))
                writeFile(candidate, "player's");
        }
        // Either answer is right for a single try, since the name may stand for a link or a folder
        // just then. Successes are only counted here and judged at the end.
        removed += remover.remove("iPod_Control/Music/F00/SONG.mp3", {}).removed ? 1 : 0;
        removed += remover.remove("iPod_Control/Music/F01/HELD.mp3", {}).removed ? 1 : 0;
        ASSERT_TRUE(fs::is_regular_file(elsewhere / "SONG.mp3")) << "after try " << tries;
        ASSERT_TRUE(fs::is_regular_file(elsewhere / "HELD.mp3/inner.mp3"));
        struct stat inner {};
        // Looked up from the open descriptor, so it finds the inner file under whichever of the
        // two names the folder has now.
        ASSERT_EQ(::fstatat(heldFolder, "inner.mp3", &inner, AT_SYMLINK_NOFOLLOW), 0);
        struct stat held {};
        ASSERT_EQ(::fstat(heldFolder, &held), 0);
        // A removed folder that is still open reports zero links, so this notices a removal even
        // if the name was filled again.
        ASSERT_GT(held.st_nlink, 0u); // the folder itself was not removed
    }
    // Set before the join, which would otherwise wait for a loop that never ends.
    stop = true;
    swapper.join();
    ::close(heldFolder);
    ::close(musicFd);
    // On a file system that cannot exchange names no swap succeeds, and the checks above would
    // have shown nothing about the race.
    EXPECT_GT(swaps.load(), 0);
    EXPECT_GT(removed, 0); // the race did not simply stop every removal
}

} // namespace
} // namespace sorrel

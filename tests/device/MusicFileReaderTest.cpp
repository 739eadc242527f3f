// Reading a player's music file: only regular files inside iPod_Control/Music, never through a
// link.
#include "device/MusicFileReader.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace sorrel {
namespace {

namespace fs = std::filesystem;

// The whole table runs against one folder tree. The wrong locations planted in it lead to
// something that exists, so a refusal comes from the rule being tested and not from an absent
// file.
TEST(MusicFileReaderTest, OpensOnlyRegularFilesInsideTheMusicFolderWithoutLinks)
{
    QTemporaryDir folder;
    const std::string mount = folder.path().toStdString();
    fs::create_directories(mount + "/iPod_Control/Music/F00");
    fs::create_directories(mount + "/iPod_Control/iTunes");
    std::ofstream(mount + "/iPod_Control/Music/F00/SONG.mp3") << "audio";
    std::ofstream(mount + "/iPod_Control/iTunes/Other.mp3") << "audio";
    std::ofstream(mount + "/outside.mp3") << "audio";
    // The target is an ordinary readable file, so an open that followed links would succeed here
    // and fail the test.
    fs::create_symlink(mount + "/outside.mp3", mount + "/iPod_Control/Music/F00/LINK.mp3");
    fs::create_directories(mount + "/elsewhere");
    std::ofstream(mount + "/elsewhere/IN.mp3") << "audio";
    fs::create_directory_symlink(mount + "/elsewhere", mount + "/iPod_Control/Music/F01");

    const struct {
        // Either relative to the mount point or a full path that begins with it; the first two
        // cases name the same file both ways.
        std::string location;
        bool opens;
    } cases[] = {
        {"iPod_Control/Music/F00/SONG.mp3", true},
        {mount + "/iPod_Control/Music/F00/SONG.mp3", true},
        {"iPod_Control/Music/F00/LINK.mp3", false}, // a link to a file
        {"iPod_Control/Music/F01/IN.mp3", false},   // through a linked folder
        {"iPod_Control/Music/F00/../../iTunes/Other.mp3", false},
        {"iPod_Control/iTunes/Other.mp3", false}, // outside the music folder
        {"iPod_Control/Music/F00", false},        // a folder
        {"/etc/passwd", false},
    };
    for (const auto& c : cases) {
        const OpenedMusicFile file = MusicFileReader::open(mount, c.location);
        EXPECT_EQ(file.ok(), c.opens) << c.location << ": " << file.problem;
        if (file.ok()) {
            // The text "audio" is 5 bytes long.
            EXPECT_EQ(file.size, 5u);
            char byte = 0;
            // A descriptor opened for writing would return 1 here and would have changed the
            // player's file.
            EXPECT_EQ(::write(file.file->get(), &byte, 1), -1); // read-only
        } else {
            EXPECT_FALSE(file.problem.empty()) << c.location;
        }
    }
}

} // namespace
} // namespace sorrel

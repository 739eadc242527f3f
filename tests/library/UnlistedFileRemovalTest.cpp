// Removing unlisted files: only the very regular file that the listing found, strictly inside
// a music folder; everything else is kept with its reason.
#include "library/UnlistedFileRemoval.h"
#include "FixtureFiles.h"

#include "device/MusicFolders.h"
#include "device/iPodDevice.h"
#include "progress/TaskProtocol.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace sorrel {
namespace {

namespace fs = std::filesystem;

// Takes down what a listing knows of a file: size, device and inode. lstat describes a link itself
// and not its target, so the values belong to the very entry at this path.
UnlistedFile listed(const fs::path& root, const std::string& path)
{
    // Zeroed first, because a failed lstat is only noted by the check below and the function goes
    // on to read these fields.
    struct stat info {};
    EXPECT_EQ(::lstat((root / path).c_str(), &info), 0) << path;
    return UnlistedFile{path, static_cast<uint64_t>(info.st_size),
                        static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino)};
}

// One way in which a listed file can stop being removable, with the reason expected in the report.
// The change is left null where the path alone is ground enough to keep the file.
struct RemovalCase {
    const char* name;
    std::string path;
    // Changes the volume between the listing and the removal.
    std::function<void(const fs::path& root, const fs::path& outside)> meanwhile;
    FileKeptReason reason;
};

TEST(UnlistedFileRemoval, KeepsAnythingButTheFileThatWasListed)
{
    const std::vector<RemovalCase> cases{
        {"replaced by a link", "iPod_Control/Music/F00/A.mp3",
         [](const fs::path& root, const fs::path& outside) {
             // The link's target has the same size as the listed file, 5 bytes, so the size cannot
             // give the swap away. Following the link would put a file outside the volume at risk.
             fs::remove(root / "iPod_Control/Music/F00/A.mp3");
             fs::create_symlink(outside / "victim.mp3", root / "iPod_Control/Music/F00/A.mp3");
         },
         FileKeptReason::NotRegularFile},
        {"replaced by a folder", "iPod_Control/Music/F00/A.mp3",
         [](const fs::path& root, const fs::path&) {
             fs::remove(root / "iPod_Control/Music/F00/A.mp3");
             // Writing below A.mp3 turns that name into a folder with something in it.
             fixtures::writeFileOfSize(root / "iPod_Control/Music/F00/A.mp3/inner.mp3", 3);
         },
         FileKeptReason::NotRegularFile},
        {"replaced by another file", "iPod_Control/Music/F00/A.mp3",
         [](const fs::path& root, const fs::path&) {
             // The new file is made while the old one still exists and is then renamed over it.
             // Both exist at once, so they cannot share an inode number, as could happen if the
             // old file were deleted first.
             fixtures::writeFileOfSize(root / "iPod_Control/Music/F00/B.mp3", 8);
             fs::rename(root / "iPod_Control/Music/F00/B.mp3",
                        root / "iPod_Control/Music/F00/A.mp3");
         },
         FileKeptReason::CouldNotRemove},
        {"written to in place", "iPod_Control/Music/F00/A.mp3",
         [](const fs::path& root, const fs::path&) {
             // The path still names a regular file, but its size goes from 5 to 8 bytes, so it no
             // longer matches the listing.
             fixtures::writeFileOfSize(root / "iPod_Control/Music/F00/A.mp3", 8);
         },
         FileKeptReason::CouldNotRemove},
        {"gone", "iPod_Control/Music/F00/A.mp3",
         [](const fs::path& root, const fs::path&) {
             fs::remove(root / "iPod_Control/Music/F00/A.mp3");
         },
         FileKeptReason::Missing},
        {"its folder became a link out of the volume", "iPod_Control/Music/F00/A.mp3",
         [](const fs::path& root, const fs::path& outside) {
             // The path still leads to a regular file of 5 bytes, now outside the volume, because
             // a folder on the way is a link. Checking just the last component of the path would
             // miss this.
             fs::rename(root / "iPod_Control/Music/F00", root / "moved");
             fs::copy_file(root / "moved/A.mp3", outside / "A.mp3");
             fs::create_directory_symlink(outside, root / "iPod_Control/Music/F00");
         },
         FileKeptReason::NotRegularFile},
        {"a database, outside the music folder",
         "iPod_Control/iTunes/iTunes Library.itlp/Library.itdb", nullptr,
         FileKeptReason::OutsideMusicFolder},
        {"a path that climbs out", "iPod_Control/Music/F00/../../iTunes/x", nullptr,
         FileKeptReason::OutsideMusicFolder},
        {"directly in the music folder", "iPod_Control/Music/Loose.mp3", nullptr,
         FileKeptReason::OutsideMusicFolder},
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets folders of its own, since the changes made by one would spoil the next.
        QTemporaryDir volume;
        QTemporaryDir elsewhere;
        const fs::path root = volume.path().toStdString();
        const fs::path outside = elsewhere.path().toStdString();
        fixtures::writeFileOfSize(root / "iPod_Control/Music/F00/A.mp3", 5);
        fixtures::writeFileOfSize(root / "iPod_Control/Music/Loose.mp3", 5);
        fixtures::writeFileOfSize(root / "iPod_Control/iTunes/iTunes Library.itlp/Library.itdb", 5);
        fixtures::writeFileOfSize(root / "iPod_Control/iTunes/x", 5);
        fixtures::writeFileOfSize(outside / "victim.mp3", 5);
        // Asked without following a final link. The climbing path counts as existing too: it
        // resolves to iPod_Control/iTunes/x. A path that is not there would get a made-up entry
        // with zero ids.
        const bool exists = fs::exists(fs::symlink_status(root / c.path));
        UnlistedFile file = exists ? listed(root, c.path) : UnlistedFile{c.path, 5, 0, 0};
        // The change comes after the file was listed, and calling an empty function object would
        // throw.
        if (c.meanwhile)
            c.meanwhile(root, outside);
        // Collected after the change, so the copy that one case places outside is watched as well
        // as the victim file.
        std::vector<fs::path> outsideFiles;
        for (const auto& entry : fs::directory_iterator(outside))
            outsideFiles.push_back(entry.path());

        const iPodDevice device(root.string());
        SilentProgress progress;
        const DeletionReport report = removeUnlistedFiles(device, {file}, nullptr, progress);
        EXPECT_TRUE(report.removedFiles.empty());
        // Fatal, because the next lines read the first entry.
        ASSERT_EQ(report.keptFiles.size(), 1u);
        // The path is reported exactly as it was given, even the one with ".." in it.
        EXPECT_EQ(report.keptFiles[0].location, c.path);
        EXPECT_EQ(report.keptFiles[0].reason, c.reason) << report.keptFiles[0].detail;
        for (const fs::path& path : outsideFiles)
            EXPECT_TRUE(fs::exists(path)) << path;
        // Checked after every case: the database and its neighbour are never removed, whatever
        // path was asked for.
        EXPECT_TRUE(fs::exists(root / "iPod_Control/iTunes/iTunes Library.itlp/Library.itdb"));
        EXPECT_TRUE(fs::exists(root / "iPod_Control/iTunes/x"));
    }
}

TEST(UnlistedFileRemoval, RemovesTheListedFilesAndReportsTheirSizes)
{
    QTemporaryDir volume;
    const fs::path root = volume.path().toStdString();
    fixtures::writeFileOfSize(root / "iPod_Control/Music/F00/A.mp3", 5);
    fixtures::writeFileOfSize(root / "iPod_Control/Music/F07/B.m4a", 70);
    // Shares a folder with a listed file but is not listed itself, so it must survive the removal.
    fixtures::writeFileOfSize(root / "iPod_Control/Music/F07/C.m4a", 9);
    const MusicFolders folders = MusicFolders::list(root.string());
    ASSERT_TRUE(folders.listed());

    const std::vector<UnlistedFile> files{listed(root, "iPod_Control/Music/F00/A.mp3"),
                                          listed(root, "iPod_Control/Music/F07/B.m4a")};
    const iPodDevice device(root.string());
    SilentProgress progress;
    const DeletionReport report = removeUnlistedFiles(device, files, nullptr, progress);
    EXPECT_TRUE(report.ok());
    EXPECT_TRUE(report.keptFiles.empty());
    ASSERT_EQ(report.removedFiles.size(), 2u);
    // 5 + 70 bytes. The 9 bytes of the file that stays are not counted.
    EXPECT_EQ(report.freedBytes(), 75u);
    EXPECT_FALSE(fs::exists(root / "iPod_Control/Music/F00/A.mp3"));
    EXPECT_FALSE(fs::exists(root / "iPod_Control/Music/F07/B.m4a"));
    EXPECT_TRUE(fs::exists(root / "iPod_Control/Music/F07/C.m4a"));
}

} // namespace
} // namespace sorrel

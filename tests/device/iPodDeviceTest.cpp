// Tests of a player volume: paths, entry kinds, listings, file changes, reads, capacity,
// the name kept once found, the volume boundary and the copy with progress.
#include "device/iPodDevice.h"
#include "device/iMobileDeviceCopyDelegate.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace sorrel {
namespace {

namespace fs = std::filesystem;

// Missing parent folders are made and an existing file is replaced. The stream is a temporary, so
// the bytes are flushed and the file closed before the function returns.
void writeFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Keeps the listing's order, which the folders-before-files check relies on.
std::vector<std::string> namesOf(const std::vector<iMobileFileSystemNode>& nodes)
{
    std::vector<std::string> names;
    for (const auto& node : nodes)
        names.push_back(node.name());
    return names;
}

// Takes its argument by value, so the caller's list keeps its order. Directory order is not
// specified, hence the sorting before comparisons with fixed names.
std::vector<std::string> sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

// ---- full paths ----

struct FullPathCase {
    const char* mount;
    const char* path;
    const char* expected;
};

class FullPathTest : public testing::TestWithParam<FullPathCase> {};

// The result is passed through fullPath() a second time and must not change, since the device's
// methods accept relative and full paths alike and a path may be completed more than once.
TEST_P(FullPathTest, MakesFullOnceAndStaysFull)
{
    const FullPathCase& c = GetParam();
    // Nothing needs to exist at these mount paths: the answer is worked out from the text alone.
    const iPodDevice device(c.mount);
    const std::string full = device.fullPath(c.path);
    EXPECT_EQ(full, c.expected);
    EXPECT_EQ(device.fullPath(full), full);
}

// A path counts as full when its text begins with the mount path; otherwise its leading separators
// are dropped and it is joined on with one. So /iPod_Control, though it starts with a separator,
// is relative to the volume and becomes /Volumes/IPOD/iPod_Control.
INSTANTIATE_TEST_SUITE_P(
    Paths, FullPathTest,
    testing::Values(
        FullPathCase{"/Volumes/IPOD", "iPod_Control", "/Volumes/IPOD/iPod_Control"},
        FullPathCase{"/Volumes/IPOD", "/Volumes/IPOD/iPod_Control", "/Volumes/IPOD/iPod_Control"},
        FullPathCase{"/Volumes/IPOD", "/iPod_Control", "/Volumes/IPOD/iPod_Control"},
        FullPathCase{"/Volumes/IPOD", "//iPod_Control/Music", "/Volumes/IPOD/iPod_Control/Music"},
        FullPathCase{"/Volumes/IPOD/", "iPod_Control", "/Volumes/IPOD/iPod_Control"},
        // A mount path given with trailing separators is the same mount path.
        FullPathCase{"/Volumes/IPOD/", "", "/Volumes/IPOD"},
        FullPathCase{"/Volumes/IPOD//", "/Volumes/IPOD/Music", "/Volumes/IPOD/Music"},
        // Another volume whose mount path begins with this one's counts as full.
        FullPathCase{"/Volumes/IPOD", "/Volumes/IPOD2/Music", "/Volumes/IPOD2/Music"},
        // The mount path further on is not the start of a full path.
        FullPathCase{"/Volumes/IPOD", "Backup/Volumes/IPOD", "/Volumes/IPOD/Backup/Volumes/IPOD"},
        FullPathCase{"/Volumes/IPOD", "", "/Volumes/IPOD"},
        // A plain text test: letter case counts.
        FullPathCase{"/Volumes/IPOD", "/volumes/ipod/Music", "/Volumes/IPOD/volumes/ipod/Music"}));

TEST(DeviceFixedAnswersTest, IdentityTextsAreAbsentAndControlPathIsRelative)
{
    // No volume has to be there for these answers, and the identity texts are absent rather than
    // empty.
    const iPodDevice device("/Volumes/IPOD");
    EXPECT_FALSE(device.serialNumber());
    EXPECT_FALSE(device.phoneNumber());
    EXPECT_FALSE(device.modelNumber());
    EXPECT_FALSE(device.firmwareVersion());
    EXPECT_EQ(device.fullPath(device.iTunesControlPath()), "/Volumes/IPOD/iPod_Control");
}

// ---- a volume in a temporary folder ----

class DeviceVolumeTest : public testing::Test {
protected:
    // The volume is a subfolder of the temporary folder and not the folder itself, so tests can
    // put files, links and sibling volumes next to it and check that the device leaves them alone.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        base = fs::path(folder.path().toStdString());
        mount = base / "IPOD";
        fs::create_directories(mount / "iPod_Control" / "Music");
        device = std::make_shared<iPodDevice>(mount.string());
    }

    // A folder holding one entry of every kind the listing tells apart.
    void makeMixedFolder()
    {
        // The link targets are relative and so resolve against the folder holding the link:
        // "Folder A" means mixed/Folder A. The pipe stands for entries that are neither file,
        // folder nor link; opening it for reading would block until a writer came, so code under
        // test must not try.
        const fs::path mixed = mount / "mixed";
        fs::create_directories(mixed / "Folder A");
        fs::create_directories(mixed / "Folder B");
        writeFile(mixed / "song.mp3", "abc");
        writeFile(mixed / "notes.txt", "hello");
        fs::create_directory_symlink("Folder A", mixed / "link to folder");
        fs::create_symlink("song.mp3", mixed / "link to file");
        fs::create_symlink("nowhere", mixed / "dangling link");
        ASSERT_EQ(::mkfifo((mixed / "pipe").c_str(), 0600), 0);
    }

    QTemporaryDir folder;
    fs::path base;
    fs::path mount;
    std::shared_ptr<iPodDevice> device;
};

struct EntryKindCase {
    const char* path; // relative to the mount point
    bool exists;
    // Differs from isDirectory for a link to a folder: following the link gives true here, while
    // the entry itself is a link and gives false there.
    bool existsAsFolder; // links followed
    bool isLink;
    bool isDirectory; // the entry itself
    bool isRegularFile;
};

class EntryKindTest : public DeviceVolumeTest, public testing::WithParamInterface<EntryKindCase> {};

TEST_P(EntryKindTest, TellsTheEntryItselfFromWhatItLeadsTo)
{
    makeMixedFolder();
    const EntryKindCase& c = GetParam();
    // Starts as the opposite of the expected value, so a call that leaves the flag unwritten
    // fails. For a missing entry it starts true and must be set to false.
    bool folderFlag = !c.existsAsFolder;
    EXPECT_EQ(device->itemExistsAtPath(c.path, &folderFlag), c.exists);
    EXPECT_EQ(folderFlag, c.existsAsFolder);
    EXPECT_EQ(device->itemExistsAtPath(c.path), c.exists);
    EXPECT_EQ(device->isLinkAtPath(c.path), c.isLink);
    EXPECT_EQ(device->isDirectoryAtPath(c.path), c.isDirectory);
    EXPECT_EQ(device->isRegularFile(c.path), c.isRegularFile);
    // The same answers for the full path.
    const std::string full = device->fullPath(c.path);
    EXPECT_EQ(device->itemExistsAtPath(full), c.exists);
    EXPECT_EQ(device->isLinkAtPath(full), c.isLink);
    EXPECT_EQ(device->isRegularFile(full), c.isRegularFile);
}

// The dangling link is the row to remember: it does not exist, because its target is missing, and
// yet it is a link. The pipe exists while every other answer about it is false.
INSTANTIATE_TEST_SUITE_P(
    Kinds, EntryKindTest,
    testing::Values(EntryKindCase{"mixed/song.mp3", true, false, false, false, true},
                    EntryKindCase{"mixed/Folder A", true, true, false, true, false},
                    EntryKindCase{"mixed/link to folder", true, true, true, false, false},
                    EntryKindCase{"mixed/link to file", true, false, true, false, false},
                    EntryKindCase{"mixed/dangling link", false, false, true, false, false},
                    EntryKindCase{"mixed/pipe", true, false, false, false, false},
                    EntryKindCase{"mixed/missing", false, false, false, false, false}));

// ---- listings ----

TEST_F(DeviceVolumeTest, ListingsGiveFoldersAndRegularFilesOnlyByPathType)
{
    makeMixedFolder();
    // The mixed folder has eight entries and only these four may be listed; the three links and
    // the pipe are left out, even the link that leads to a folder.
    const std::vector<std::string> folders{"Folder A", "Folder B"};
    const std::vector<std::string> files{"notes.txt", "song.mp3"};

    const auto onlyFolders = device->contentsOfDirectory("mixed", pathTypeFolders);
    const auto onlyFiles = device->contentsOfDirectory("mixed", pathTypeFiles);
    const auto both = device->contentsOfDirectory("mixed", pathTypeFoldersThenFiles);
    EXPECT_EQ(sorted(namesOf(onlyFolders)), folders);
    EXPECT_EQ(sorted(namesOf(onlyFiles)), files);

    // Every folder before every file, each group in the listing's own order.
    std::vector<std::string> expected = namesOf(onlyFolders);
    for (const auto& name : namesOf(onlyFiles))
        expected.push_back(name);
    EXPECT_EQ(namesOf(both), expected);

    for (const auto& node : both) {
        // The listing was asked for by a relative path, but the nodes carry full ones.
        EXPECT_EQ(node.parentDirectory(), (mount / "mixed").string());
        EXPECT_EQ(node.fullpath(), (mount / "mixed" / node.name()).string());
        // symlink_status() looks at the entry itself, without following links.
        EXPECT_EQ(node.isDirectory(), fs::is_directory(fs::symlink_status(node.fullpath())));
    }
}

TEST_F(DeviceVolumeTest, ListingsOfOtherPathTypesAndOfMissingFoldersAreEmpty)
{
    makeMixedFolder();
    // The path type is a plain integer, so values without a meaning can arrive, negative ones
    // included. They must give an empty list and not fall back to some default listing.
    for (const int32_t pathType : {0, 255, 259, -256}) {
        SCOPED_TRACE(pathType);
        EXPECT_TRUE(device->contentsOfDirectory("mixed", pathType).empty());
    }
    // A missing folder and a path that is really a file give the same empty list as an empty
    // folder, without an exception.
    EXPECT_TRUE(device->contentsOfDirectory("missing", pathTypeFoldersThenFiles).empty());
    EXPECT_TRUE(device->contentsOfDirectory("mixed/song.mp3", pathTypeFoldersThenFiles).empty());
}

// ---- changes ----

TEST_F(DeviceVolumeTest, RenameKeepsTheEntryInItsFolder)
{
    // The second argument of the rename is a bare name, not a path; the folder is taken from the
    // first.
    const fs::path music = mount / "iPod_Control" / "Music";
    writeFile(music / "F00" / "ABCD.mp3", "track");
    EXPECT_TRUE(device->renameItemAtPath("iPod_Control/Music/F00/ABCD.mp3", "WXYZ.mp3"));
    EXPECT_FALSE(fs::exists(music / "F00" / "ABCD.mp3"));
    EXPECT_EQ(readFile(music / "F00" / "WXYZ.mp3"), "track");

    // A folder too, given with its full path and a trailing separator.
    EXPECT_TRUE(device->renameItemAtPath((music / "F00").string() + "/", "F01"));
    // With a trailing separator, the text after the last one is empty. The rename must still take
    // F00 as the entry, so F01 ends up beside the old place and not inside it.
    EXPECT_EQ(readFile(music / "F01" / "WXYZ.mp3"), "track");
}

TEST_F(DeviceVolumeTest, RenameRefusesNamesThatLeaveTheFolderOrReplaceAnEntry)
{
    const fs::path music = mount / "iPod_Control" / "Music";
    writeFile(music / "a.mp3", "first");
    writeFile(music / "b.mp3", "second");
    // The first name is taken by another file, the next two contain a separator, and the last
    // three do not name a new entry at all.
    for (const char* newName : {"b.mp3", "../a.mp3", "sub/a.mp3", "..", ".", ""}) {
        SCOPED_TRACE(newName);
        EXPECT_FALSE(device->renameItemAtPath("iPod_Control/Music/a.mp3", newName));
        EXPECT_EQ(readFile(music / "a.mp3"), "first");
        // Read again in each round because a plain POSIX rename silently replaces an existing
        // file, which would lose the second track.
        EXPECT_EQ(readFile(music / "b.mp3"), "second");
    }
    // This is where "../a.mp3" would have landed, one level above Music.
    EXPECT_FALSE(fs::exists(mount / "iPod_Control" / "a.mp3"));
    EXPECT_FALSE(device->renameItemAtPath("iPod_Control/Music/missing.mp3", "c.mp3"));
}

TEST_F(DeviceVolumeTest, CreateDirectoryMakesMissingFoldersAndLeavesExistingOnes)
{
    const fs::path music = mount / "iPod_Control" / "Music";
    writeFile(music / "F00" / "keep.mp3", "kept");
    // An existing folder is a success, and its contents stay, so callers need not check for it
    // first.
    EXPECT_TRUE(device->createDirectory("iPod_Control/Music/F00"));
    EXPECT_EQ(readFile(music / "F00" / "keep.mp3"), "kept");

    // Three levels are missing and one call makes them all.
    EXPECT_TRUE(device->createDirectory("iPod_Control/Music/F10/deeper/still"));
    EXPECT_TRUE(fs::is_directory(music / "F10" / "deeper" / "still"));

    // The path exists but is a file: the call fails and must not replace it with a folder.
    EXPECT_FALSE(device->createDirectory("iPod_Control/Music/F00/keep.mp3"));
    EXPECT_EQ(readFile(music / "F00" / "keep.mp3"), "kept");
}

TEST_F(DeviceVolumeTest, DeleteRemovesFilesAndWholeFolders)
{
    const fs::path music = mount / "iPod_Control" / "Music";
    writeFile(music / "F00" / "a.mp3", "a");
    writeFile(music / "F01" / "deep" / "b.mp3", "b");
    EXPECT_TRUE(device->deleteItemAtPath("iPod_Control/Music/F00/a.mp3"));
    EXPECT_FALSE(fs::exists(music / "F00" / "a.mp3"));
    // Deleting the only file in a folder leaves the empty folder standing.
    EXPECT_TRUE(fs::exists(music / "F00"));
    EXPECT_TRUE(device->deleteItemAtPath((music / "F01").string()));
    EXPECT_FALSE(fs::exists(music / "F01"));
    // A second delete of the same file finds nothing and must say so by returning false.
    EXPECT_FALSE(device->deleteItemAtPath("iPod_Control/Music/F00/a.mp3"));
}

TEST_F(DeviceVolumeTest, DeleteNeverLeavesTheVolume)
{
    writeFile(base / "outside" / "precious.txt", "keep me");
    fs::create_directory_symlink(base / "outside", mount / "escape");
    // Two paths climb out with "..", the second of them behind a correct mount path; one leaves
    // through a link. The last two mean the volume's root, as fullPath("") is the mount path, and
    // deleting that would wipe the whole player.
    for (const std::string& path :
         {std::string("../outside/precious.txt"), mount.string() + "/../outside",
          std::string("escape/precious.txt"), std::string(""), mount.string()}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(device->deleteItemAtPath(path));
    }
    EXPECT_EQ(readFile(base / "outside" / "precious.txt"), "keep me");
    EXPECT_TRUE(fs::exists(mount / "iPod_Control"));
}

// ---- reads and sizes ----

TEST_F(DeviceVolumeTest, ReadsWholeFilesAndRanges)
{
    writeFile(mount / "data.bin", "0123456789");
    EXPECT_EQ(device->contentsOfFileAtPath("data.bin"),
              DeviceBytes({'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}));
    // Offset 3 and length 4 take the bytes at positions 3 to 6.
    EXPECT_EQ(device->readFileAtPath("data.bin", 3, 4), DeviceBytes({'3', '4', '5', '6'}));
    // A range past the end gives what there is.
    EXPECT_EQ(device->readFileAtPath("data.bin", 8, 100), DeviceBytes({'8', '9'}));
    // An offset equal to the file's size is a valid read of nothing: an empty result, unlike the
    // absent one for a missing file below.
    EXPECT_EQ(device->readFileAtPath("data.bin", 10, 1), DeviceBytes());
    // Offset plus length would wrap round to UINT64_MAX - 1, so the range has to be cut to the
    // file's size without trusting that sum.
    EXPECT_EQ(device->readFileAtPath("data.bin", UINT64_MAX, UINT64_MAX), DeviceBytes());

    EXPECT_FALSE(device->contentsOfFileAtPath("missing.bin"));
    // A folder can be opened on some systems but has no contents to read, so the answer is absent
    // and not empty.
    EXPECT_FALSE(device->contentsOfFileAtPath("iPod_Control"));
    EXPECT_FALSE(device->readFileAtPath("missing.bin", 0, 1));
}

TEST_F(DeviceVolumeTest, SizesAreOfTheEntryItself)
{
    writeFile(mount / "song.mp3", std::string(1234, 'x'));
    fs::create_symlink("song.mp3", mount / "link");
    EXPECT_EQ(device->getSizeOfItemAtPath("song.mp3"), 1234u);
    // The size of a link is the length of its target text, here 8 for "song.mp3", not the 1234
    // bytes it leads to.
    EXPECT_EQ(device->getSizeOfItemAtPath("link"), std::string("song.mp3").size());
    // Zero is also the size of an empty file, so this answer alone does not tell whether the entry
    // exists.
    EXPECT_EQ(device->getSizeOfItemAtPath("missing"), 0u);
}

TEST_F(DeviceVolumeTest, CapacityIsZeroOnceTheMountFolderIsGone)
{
    // The volume is an ordinary folder here, so the expected figure is that of the file system
    // holding the temporary folder.
    const fs::space_info space = fs::space(mount);
    EXPECT_EQ(device->capacity(), space.capacity);
    EXPECT_GT(device->capacity(), 0u);
    // Only a bound is checked, as other programs may change the free space between two calls.
    EXPECT_LE(device->freeCapacity(), device->capacity());

    fs::remove_all(mount);
    EXPECT_EQ(device->capacity(), 0u);
    EXPECT_EQ(device->freeCapacity(), 0u);
    // File operations simply fail from now on; nothing brings the mount point back.
    EXPECT_FALSE(device->itemExistsAtPath("iPod_Control"));
    EXPECT_FALSE(device->createDirectory("iPod_Control/Music/F00"));
    // Making missing parents blindly would have recreated the mount folder itself, leaving a false
    // volume on the local disk.
    EXPECT_FALSE(fs::exists(mount));
}

// What a device made on a mounted tmpfs answers after the tmpfs is unmounted and its mount
// folder stays behind, as under /mnt. Runs in a child process with a mount namespace of its
// own, so nothing outside the test sees the mount; the exit code carries the first failure.
int checkUnmountedVolumeInChild(const fs::path& mount, const fs::path& local)
{
    // Code 100 means the set-up could not be done here; the parent then skips the test instead of
    // failing it.
    if (::unshare(CLONE_NEWNS) != 0)
        return 100;
    // Mounts may be shared between namespaces, and a new namespace inherits that. Marking the
    // whole tree private keeps the tmpfs from appearing in the parent's namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return 100;
    if (::mount("sorrel-test", mount.c_str(), "tmpfs", 0, "size=4m") != 0)
        return 100;
    fs::create_directories(mount / "iPod_Control" / "Music");
    // Made while the tmpfs is mounted, so the device has seen the real volume before the folder
    // beneath takes its place.
    iPodDevice volume(mount.string());
    // The tmpfs was given 4 MiB, so 4194304 bytes shows that the capacity is that of the mounted
    // volume and not of the disk around it.
    if (volume.capacity() != 4u * 1024 * 1024 || !volume.isVolumePresent())
        return 1;
    // A control for the later refusal: the same kind of call works while the volume is there.
    if (!volume.createDirectory("iPod_Control/Music/F00"))
        return 2;
    if (::umount(mount.c_str()) != 0)
        return 100;
    // The mount folder itself outlives the unmount, so a mere check that the path exists would
    // still find it.
    if (!fs::is_directory(mount))
        return 3;
    if (volume.isVolumePresent())
        return 4;
    if (volume.capacity() != 0 || volume.freeCapacity() != 0)
        return 5;
    // A false result is not enough: the parent iPod_Control must not have been created on the way
    // either.
    if (volume.createDirectory("iPod_Control/Music/F01") || fs::exists(mount / "iPod_Control"))
        return 6;
    // The local source lies outside the mount and is still readable, so only the missing volume
    // can be the reason for the refusal.
    if (volume.uploadFile("iPod_Control/song.mp3", local.string()) ||
        fs::exists(mount / "iPod_Control"))
        return 7;
    return 0;
}

TEST_F(DeviceVolumeTest, ActsGoneOnceTheVolumeIsUnmountedAndItsFolderStays)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "mounting needs root";
    // Removes the iPod_Control folder made by SetUp(). Otherwise it would reappear when the tmpfs
    // is unmounted, and the child's checks would take it for one created by the device.
    fs::remove_all(mount);
    fs::create_directories(mount);
    writeFile(base / "local.mp3", "local bytes");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit(), which runs no destructors or exit handlers. A normal
    // return would go on as a second test run and remove the temporary folder under the parent.
    if (child == 0)
        ::_exit(checkUnmountedVolumeInChild(mount, base / "local.mp3"));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal, for instance by an uncaught exception, has no exit code to read
    // and fails here.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 100)
        GTEST_SKIP() << "cannot mount a tmpfs in a private mount namespace here";
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1 capacity while mounted, 2 folder while mounted, 3 folder gone, 4 still present, "
           "5 capacity after unmount, 6 folder created after unmount, 7 upload after unmount";
    // Seen from the parent's namespace, where the tmpfs was not mounted: the folder has to be as
    // empty as it was before the fork.
    EXPECT_TRUE(fs::is_directory(mount));
    EXPECT_TRUE(fs::is_empty(mount));
}

// ---- the volume boundary ----

struct InsideCase {
    std::string path; // "@" stands for the mount path, "^" for the folder that holds it
    bool inside;
};

class InsideVolumeTest : public DeviceVolumeTest, public testing::WithParamInterface<InsideCase> {};

TEST_P(InsideVolumeTest, ResolvesDotsAndLinksBeforeAnswering)
{
    writeFile(mount / "iPod_Control" / "Music" / "F00" / "a.mp3", "a");
    writeFile(base / "outside" / "b.mp3", "b");
    writeFile(base / "IPOD2" / "c.mp3", "c");
    fs::create_directory_symlink(base / "outside", mount / "escape");
    fs::create_symlink(base / "outside" / "b.mp3", mount / "escaping file");
    fs::create_directory_symlink("iPod_Control/Music", mount / "music link");

    // The parameters are fixed before the temporary folder exists, so they carry placeholders.
    // With a volume at /tmp/x/IPOD, "@/../outside/b.mp3" becomes /tmp/x/IPOD/../outside/b.mp3.
    std::string path = GetParam().path;
    if (auto at = path.find('@'); at != std::string::npos)
        path.replace(at, 1, mount.string());
    if (auto up = path.find('^'); up != std::string::npos)
        path.replace(up, 1, base.string());
    EXPECT_EQ(device->isInsideVolume(path), GetParam().inside) << path;
}

// Dots are followed through missing folders too: in iPod_Control/missing/../../../outside the
// three steps up reach iPod_Control, the mount and the folder around it, so the path ends outside.
// A file that is not there yet counts as inside, as needed for a destination. IPOD2 begins with
// the mount path's text and so counts as full, which means that the boundary must be compared by
// whole path parts.
INSTANTIATE_TEST_SUITE_P(
    Paths, InsideVolumeTest,
    testing::Values(InsideCase{"iPod_Control/Music/F00/a.mp3", true},
                    InsideCase{"@/iPod_Control/Music/F00/a.mp3", true},
                    InsideCase{"iPod_Control/Music/F00/not yet there.mp3", true},
                    InsideCase{"iPod_Control/../iPod_Control/Music", true},
                    InsideCase{"music link/F00/a.mp3", true},
                    InsideCase{"@/../outside/b.mp3", false},
                    InsideCase{"iPod_Control/../../outside/b.mp3", false},
                    InsideCase{"iPod_Control/missing/../../../outside", false},
                    InsideCase{"escape/b.mp3", false}, InsideCase{"escaping file", false},
                    // A sibling volume whose name begins with this one's.
                    InsideCase{"^/IPOD2/c.mp3", false},
                    // The volume's root is not inside it.
                    InsideCase{"", false}, InsideCase{"@/", false}, InsideCase{"@/.", false},
                    InsideCase{"iPod_Control/..", false}));

TEST_F(DeviceVolumeTest, InsideVolumeFollowsAMountPathThatIsALink)
{
    writeFile(mount / "iPod_Control" / "a.mp3", "a");
    fs::create_directory_symlink(mount, base / "IPOD alias");
    // The mount path is itself a link here, so it has to be resolved just like the path being
    // asked about, or nothing would seem to lie inside.
    const iPodDevice alias((base / "IPOD alias").string());
    EXPECT_TRUE(alias.isInsideVolume("iPod_Control/a.mp3"));
    EXPECT_TRUE(alias.isInsideVolume((mount / "iPod_Control" / "a.mp3").string()));
    EXPECT_FALSE(alias.isInsideVolume("../IPOD alias/../outside"));

    // Removes the real folder and leaves the alias dangling; with the volume gone, nothing is
    // inside it.
    fs::remove_all(mount);
    EXPECT_FALSE(alias.isInsideVolume("iPod_Control/a.mp3"));
}

// ---- the name ----

// A name look-up that answers from a script and records what it was asked.
struct ScriptedNames {
    // Used up in order, one for each call; a call past the end gets no name.
    std::vector<std::optional<std::string>> answers;
    std::vector<std::string> asked;

    iPodDevice::NameLookup lookup()
    {
        // Captures this, so the script must outlive every device that holds the look-up. The tests
        // declare it before the device for that reason.
        return [this](const iMobileDevice&,
                      const std::string& libraryPath) -> std::optional<std::string> {
            asked.push_back(libraryPath);
            // The current call is already counted in asked. With two answers the first call reads
            // index 0, the second index 1, and the third finds 3 > 2 and gets nothing.
            if (asked.size() > answers.size())
                return std::nullopt;
            return answers[asked.size() - 1];
        };
    }
};

class DeviceNameTest : public DeviceVolumeTest {
protected:
    void SetUp() override
    {
        // Must come first, because it sets the mount path from which the library's path is built.
        DeviceVolumeTest::SetUp();
        library = mount / "iPod_Control/iTunes/iTunes Library.itlp/Library.itdb";
        // The contents do not matter, since the scripted look-up does not open the file; its
        // presence is what the tests vary.
        writeFile(library, "a library");
    }

    std::shared_ptr<iPodDevice> named(ScriptedNames& names)
    {
        return std::make_shared<iPodDevice>(mount.string(), names.lookup());
    }

    fs::path library;
};

TEST_F(DeviceNameTest, FoundOnceAndKept)
{
    ScriptedNames names{{"Anna's nano", "Renamed"}, {}};
    const auto pod = named(names);
    EXPECT_EQ(pod->name(), "Anna's nano");
    EXPECT_EQ(names.asked, std::vector<std::string>{library.string()});
    // Once found, the name is not asked again, nor lost when the volume goes; the look-up
    // itself asks afresh while the library database is there.
    EXPECT_EQ(pod->name(), "Anna's nano");
    // getDeviceName() goes past the kept name and takes the second answer, but does not replace
    // what name() keeps returning.
    EXPECT_EQ(pod->getDeviceName(), "Renamed");
    fs::remove_all(mount);
    EXPECT_EQ(pod->name(), "Anna's nano");
    EXPECT_FALSE(pod->getDeviceName());
    // One look-up came from the first name() and one from getDeviceName(). After the volume was
    // removed, the look-up was not called at all.
    EXPECT_EQ(names.asked.size(), 2u);
}

TEST_F(DeviceNameTest, AbsentIsLookedUpAgainUntilFound)
{
    ScriptedNames names{{std::nullopt, std::nullopt, "Anna's nano"}, {}};
    const auto pod = named(names);
    EXPECT_FALSE(pod->name());
    EXPECT_FALSE(pod->name());
    EXPECT_EQ(pod->name(), "Anna's nano");
    EXPECT_EQ(pod->name(), "Anna's nano");
    // Four calls of name() made three look-ups: an absent name is not kept, a found one is.
    EXPECT_EQ(names.asked.size(), 3u);
}

TEST_F(DeviceNameTest, NoLibraryDatabaseOrNoLookUpGivesNoName)
{
    ScriptedNames names{{"Anna's nano"}, {}};
    const auto pod = named(names);
    fs::remove(library);
    EXPECT_FALSE(pod->name());
    // Without the library file the look-up is not even called, so its first answer is still unused
    // for the last line of this test.
    EXPECT_TRUE(names.asked.empty());
    writeFile(library, "a library");
    EXPECT_FALSE(device->name()); // created without a look-up
    // The earlier failure left nothing behind: the same device finds its name once the library is
    // back.
    EXPECT_EQ(pod->name(), "Anna's nano");
}

// ---- copies ----

struct RecordingDelegate : iMobileDeviceCopyDelegate {
    void transferBytes(int64_t bytesDone, int64_t bytesTotal) override
    {
        // Stored before the callback runs, so the callback already finds the current report in the
        // list.
        reports.emplace_back(bytesDone, bytesTotal);
        if (onReport)
            onReport();
    }
    std::vector<std::pair<int64_t, int64_t>> reports;
    // Runs inside the copy, between its steps, which lets a test act while a copy is under way.
    std::function<void()> onReport;
};

class DeviceCopyTest : public DeviceVolumeTest {
protected:
    void SetUp() override
    {
        DeviceVolumeTest::SetUp();
        // A fixed seed, so each run copies the same bytes.
        std::mt19937 random(7);
        // An odd number of bytes, 3145745, so a copy working in blocks of an even size has to end
        // with a short one.
        content.resize(3 * 1024 * 1024 + 17);
        for (char& c : content)
            c = static_cast<char>(random());
        writeFile(mount / "iPod_Control" / "Music" / "F00" / "ABCD.mp3", content);
        device->setCopyDelegate(&delegate);
    }

    // Nothing of an unfinished copy is left beside the destination.
    static bool onlyEntry(const fs::path& folder, const std::string& name)
    {
        // Hidden files are counted too, so a temporary file left under any name makes this false.
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names == std::vector<std::string>{name};
    }

    // A finished copy ends with two equal reports: for 9 bytes the last two are (9, 9). Before
    // that, the total stays the same throughout and the bytes done do not go backwards.
    void expectFinishedReports(int64_t size)
    {
        ASSERT_GE(delegate.reports.size(), 2u);
        const auto n = delegate.reports.size();
        EXPECT_EQ(delegate.reports[n - 2], std::make_pair(size, size));
        EXPECT_EQ(delegate.reports[n - 1], std::make_pair(size, size));
        int64_t last = 0;
        for (const auto& [done, total] : delegate.reports) {
            EXPECT_EQ(total, size);
            EXPECT_GE(done, last);
            last = done;
        }
    }

    std::string content;
    RecordingDelegate delegate;
};

TEST_F(DeviceCopyTest, DownloadCopiesTheDeviceFileAndReportsTheEndTwice)
{
    const fs::path local = base / "local";
    // Starts empty, so that the copy must be its only entry afterwards.
    fs::create_directory(local);
    ASSERT_TRUE(
        device->downloadFile("iPod_Control/Music/F00/ABCD.mp3", (local / "copy.mp3").string()));
    EXPECT_EQ(readFile(local / "copy.mp3"), content);
    EXPECT_EQ(device->getCopiedFileSize(), content.size());
    EXPECT_FALSE(iPodDevice::isCopyRunning());
    expectFinishedReports(static_cast<int64_t>(content.size()));
    EXPECT_TRUE(onlyEntry(local, "copy.mp3"));
}

TEST_F(DeviceCopyTest, UploadReplacesTheDeviceFile)
{
    const fs::path local = base / "upload.mp3";
    writeFile(local, "new audio");
    ASSERT_TRUE(device->uploadFile("iPod_Control/Music/F00/ABCD.mp3", local.string()));
    // The old file had over 3 MB and the new one has 9 bytes, so writing over it without cutting
    // it short would leave the old tail.
    EXPECT_EQ(readFile(mount / "iPod_Control" / "Music" / "F00" / "ABCD.mp3"), "new audio");
    expectFinishedReports(9);
    EXPECT_TRUE(onlyEntry(mount / "iPod_Control" / "Music" / "F00", "ABCD.mp3"));

    // An empty file is a copy too.
    writeFile(local, "");
    // Needed because expectFinishedReports() checks the total of every report, and those of the
    // first upload say 9.
    delegate.reports.clear();
    ASSERT_TRUE(device->uploadFile("iPod_Control/Music/F00/ABCD.mp3", local.string()));
    EXPECT_EQ(readFile(mount / "iPod_Control" / "Music" / "F00" / "ABCD.mp3"), "");
    // Even with no bytes to move, the two closing reports must come, here as (0, 0).
    expectFinishedReports(0);
}

TEST_F(DeviceCopyTest, FailedCopiesAreFalseLeaveNoTraceAndNeverReportCompletion)
{
    const fs::path local = base / "local";
    // The folder "occupied" serves as a destination that cannot be replaced by a file, and as the
    // only entry allowed in local after each failure.
    fs::create_directories(local / "occupied");
    struct Case {
        const char* what;
        std::string devicePath;
        fs::path destination;
    };
    const std::vector<Case> cases{
        {"missing source", "iPod_Control/Music/F00/missing.mp3", local / "a.mp3"},
        {"source is a folder", "iPod_Control/Music", local / "b.mp3"},
        {"destination folder missing", "iPod_Control/Music/F00/ABCD.mp3", local / "no" / "c.mp3"},
        {"destination is a folder", "iPod_Control/Music/F00/ABCD.mp3", local / "occupied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        delegate.reports.clear();
        EXPECT_FALSE(device->downloadFile(c.devicePath, c.destination.string()));
        EXPECT_FALSE(iPodDevice::isCopyRunning());
        // The doubled total is the sign of a finished copy; a failed one never gives it.
        const int64_t size = static_cast<int64_t>(content.size());
        // One report of (size, size) is allowed, as a copy may have moved all its bytes before a
        // later step fails; only a second one would signal completion.
        EXPECT_LT(std::count(delegate.reports.begin(), delegate.reports.end(),
                             std::make_pair(size, size)),
                  2);
        // Covers partial files as well as the folder "no", which a failed copy must not create for
        // its destination.
        EXPECT_TRUE(onlyEntry(local, "occupied"));
        EXPECT_TRUE(fs::is_empty(local / "occupied"));
    }
}

TEST_F(DeviceCopyTest, ASecondCopyWhileOneRunsIsRefused)
{
    const fs::path local = base / "local";
    fs::create_directory(local);
    std::vector<bool> nestedResults;
    delegate.onReport = [&] {
        // The second copy is tried only at the first report; later reports of the same copy return
        // at once.
        if (!nestedResults.empty())
            return;
        EXPECT_TRUE(iPodDevice::isCopyRunning());
        // A different device object on the same volume, so the refusal has to come from state
        // shared by all devices, which is also why isCopyRunning() is static.
        iPodDevice other(mount.string());
        nestedResults.push_back(
            other.downloadFile("iPod_Control/Music/F00/ABCD.mp3", (local / "nested.mp3").string()));
    };
    ASSERT_TRUE(
        device->downloadFile("iPod_Control/Music/F00/ABCD.mp3", (local / "copy.mp3").string()));
    // Proves that the callback ran; without it the test could pass although no second copy was
    // tried.
    ASSERT_EQ(nestedResults.size(), 1u);
    EXPECT_FALSE(nestedResults[0]);
    EXPECT_FALSE(fs::exists(local / "nested.mp3"));
    // The refused attempt must not disturb the copy that was running, which completes with its
    // full contents.
    EXPECT_EQ(readFile(local / "copy.mp3"), content);
    expectFinishedReports(static_cast<int64_t>(content.size()));
}

} // namespace
} // namespace sorrel

// The desktop application's copy of the library, as the fixture writes it from the documented
// format: its pids read from compressed and plain copies, and every damaged, lying or hostile
// copy reported as unreadable without listing anything.
#include "DesktopCopyWriter.h"

#include "device/iPodDevice.h"
#include "library/DesktopLibraryCopy.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace sorrel {
namespace {

using fixtures::DesktopCopyLayout;
namespace fs = std::filesystem;

// Writes copies of the library with the fixture, plain and compressed, and checks what
// DesktopLibraryCopy makes of them. Some tests put the copy below a temporary mount and read it
// through an iPodDevice, so that finding and opening the file is covered too; the damage tests
// hand the bytes straight to parse. A copy that is present but refused is expected to be found,
// unreadable and without any track IDs. The pids here are unsorted, include a negative one and
// hold 42 twice, so that sorting, signs and duplicates all show in the result.
const std::vector<int64_t> somePids = {-7305146279617064215, 42, 9000000000000000001, 42, 17};

TEST(DesktopLibraryCopyTest, ReadsTheTrackIDsOfCompressedAndPlainCopies)
{
    for (const bool compressed : {true, false}) {
        SCOPED_TRACE(compressed ? "iTunesCDB" : "iTunesDB");
        QTemporaryDir folder;
        const std::string mount = folder.path().toStdString();
        fs::create_directories(mount + "/iPod_Control/iTunes");
        const iPodDevice device(mount);
        // The folder exists but holds no copy yet, which is reported as not found rather than as
        // unreadable.
        EXPECT_FALSE(DesktopLibraryCopy::read(device).found());

        DesktopCopyLayout layout;
        layout.pids = somePids;
        layout.compressed = compressed;
        const std::string path = fixtures::writeDesktopCopy(mount, layout);
        const DesktopLibraryCopy copy = DesktopLibraryCopy::read(device);
        EXPECT_TRUE(copy.found());
        EXPECT_TRUE(copy.readable()) << copy.problem();
        EXPECT_EQ(copy.path(), device.fullPath(compressed ? "iPod_Control/iTunes/iTunesCDB"
                                                          : "iPod_Control/iTunes/iTunesDB"));
        // Sorted as signed numbers, so the negative pid comes first, and with 42 listed once.
        EXPECT_EQ(copy.trackIDs(),
                  (std::vector<int64_t>{-7305146279617064215, 17, 42, 9000000000000000001}));
        EXPECT_TRUE(copy.lists("-7305146279617064215"));
        // The text must match a whole pid exactly: 18 is not in the list, and 17 with a trailing
        // space is not taken for 17.
        EXPECT_TRUE(copy.lists(std::string_view("17")));
        EXPECT_FALSE(copy.lists(std::string_view("18")));
        EXPECT_FALSE(copy.lists(std::string_view("17 ")));
    }
}

TEST(DesktopLibraryCopyTest, TheCompressedCopyIsPreferredToAnOlderPlainOne)
{
    QTemporaryDir folder;
    const std::string mount = folder.path().toStdString();
    DesktopCopyLayout plain;
    plain.pids = {1, 2};
    plain.compressed = false;
    // Written first, so it is the older of the two copies.
    fixtures::writeDesktopCopy(mount, plain);
    DesktopCopyLayout compressed;
    compressed.pids = {3};
    fixtures::writeDesktopCopy(mount, compressed);
    // Only the compressed copy's pid is expected; 1 and 2 would show that the copies were swapped
    // or merged.
    EXPECT_EQ(DesktopLibraryCopy::read(iPodDevice(mount)).trackIDs(), std::vector<int64_t>{3});
}

TEST(DesktopLibraryCopyTest, DamagedAndLyingCopiesCannotBeRead)
{
    struct Case {
        const char* name;
        DesktopCopyLayout layout;
    };
    std::vector<Case> cases;
    // Applies each change to a compressed and to a plain layout, since a damaged length or a cut
    // end meets different steps in reading the two. The eight changes give 16 cases, and the
    // plain-only one below makes 17.
    const auto add = [&](const char* name, auto change) {
        for (const bool compressed : {true, false}) {
            DesktopCopyLayout layout;
            layout.pids = {1, 2, 3};
            layout.compressed = compressed;
            change(layout);
            cases.push_back({name, layout});
        }
    };
    add("cut in the last track", [](DesktopCopyLayout& s) { s.cutFromEnd = 100; });
    add("cut by one byte", [](DesktopCopyLayout& s) { s.cutFromEnd = 1; });
    add("cut in the database header", [](DesktopCopyLayout& s) { s.truncateTo = 0x40; });
    add("cut after the tag", [](DesktopCopyLayout& s) { s.truncateTo = 6; });
    add("claims more tracks", [](DesktopCopyLayout& s) { s.extraTracksClaimed = 1; });
    add("claims a million tracks", [](DesktopCopyLayout& s) { s.extraTracksClaimed = 1000000; });
    add("tracks longer than their list", [](DesktopCopyLayout& s) { s.trackLengthOverrun = 1; });
    // The overrun is 4096 short of 2^32, so the claimed length is far beyond the few bytes there
    // are, and adding to it can wrap around in 32 bits.
    add("tracks of 4 GB", [](DesktopCopyLayout& s) { s.trackLengthOverrun = 0xfffff000; });
    {
        DesktopCopyLayout layout;
        layout.pids = {1, 2, 3};
        layout.compressed = false;
        layout.totalLengthOverrun = 1;
        cases.push_back({"plain, longer than the file", layout});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.layout.compressed ? ", compressed" : ", plain"));
        const DesktopLibraryCopy copy =
            DesktopLibraryCopy::parse(fixtures::desktopCopyBytes(c.layout));
        EXPECT_TRUE(copy.found());
        EXPECT_FALSE(copy.readable());
        // A reason must be given along with each refusal, and no pids may be left over from the
        // part read before the damage.
        EXPECT_FALSE(copy.problem().empty());
        EXPECT_TRUE(copy.trackIDs().empty());
    }
    // Input that is no such copy at all, empty or with another format's opening text, is refused
    // as well.
    EXPECT_FALSE(DesktopLibraryCopy::parse("").readable());
    EXPECT_FALSE(DesktopLibraryCopy::parse("SQLite format 3").readable());
}

TEST(DesktopLibraryCopyTest, ADecompressionBombStopsAtTheCap)
{
    DesktopCopyLayout layout;
    layout.pids = {1, 2, 3};
    // The filler alone is as large as the cap, so together with the rest of the copy it expands
    // past it.
    layout.bombBytes = DesktopLibraryCopy::maxBytes;
    const std::string bytes = fixtures::desktopCopyBytes(layout);
    ASSERT_LT(bytes.size(), size_t(1) << 20); // small on the player, huge expanded
    const DesktopLibraryCopy copy = DesktopLibraryCopy::parse(bytes);
    EXPECT_FALSE(copy.readable());
    // The message is checked so that the refusal is known to come from the cap and not from some
    // other fault in the bytes.
    EXPECT_NE(copy.problem().find("expands to more than"), std::string::npos) << copy.problem();
}

TEST(DesktopLibraryCopyTest, LinksFifosAndFoldersAreRefusedUnread)
{
    QTemporaryDir folder;
    const std::string mount = folder.path().toStdString() + "/player";
    const std::string outside = folder.path().toStdString() + "/outside";
    // The target is a sound copy with one pid. If the link were followed it would be readable, so
    // a refusal can only come from how the file was reached.
    fixtures::writeDesktopCopy(outside, {{5}, true});
    const std::string target = outside + "/iPod_Control/iTunes/iTunesCDB";
    fs::create_directories(mount + "/iPod_Control/iTunes");
    // A sound copy within the player, so that the link inside it has a readable target too.
    fs::copy_file(target, mount + "/iPod_Control/iTunes/inside copy");
    const iPodDevice device(mount);
    const std::string copyPath = mount + "/iPod_Control/iTunes/iTunesCDB";

    struct Case {
        const char* name;
        std::function<void()> make;
    };
    // Each entry is made just before it is read, because all four use the same path. No one writes
    // to the FIFO, so a plain blocking open of it would hang the test.
    const std::vector<Case> cases = {
        {"a link out of the player", [&] { fs::create_symlink(target, copyPath); }},
        {"a link inside the player", [&] { fs::create_symlink("inside copy", copyPath); }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(copyPath.c_str(), 0600), 0); }},
        {"a folder", [&] { fs::create_directory(copyPath); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        const DesktopLibraryCopy copy = DesktopLibraryCopy::read(device);
        EXPECT_TRUE(copy.found());
        EXPECT_FALSE(copy.readable());
        EXPECT_TRUE(copy.trackIDs().empty());
        // Removes the link itself and not its target, and clears the path for the next case.
        fs::remove(copyPath);
    }
    // The folder that holds the copy leading out of the player.
    fs::remove_all(mount + "/iPod_Control/iTunes");
    // Here the file at the end of the path is an ordinary one and only its parent is a link, so
    // looking at the last part of the path alone would not reveal it.
    fs::create_directory_symlink(outside + "/iPod_Control/iTunes", mount + "/iPod_Control/iTunes");
    const DesktopLibraryCopy led = DesktopLibraryCopy::read(device);
    EXPECT_FALSE(led.readable());
    EXPECT_EQ(led.problem(), "it leads outside the player");
}

} // namespace
} // namespace sorrel

// Folders opened as players: refused with a message that names them unless they hold a
// player, announced like a mounted volume when they do, and the demo folder only without one.
#include "AppHarness.h"
#include "DeviceBuilder.h"

#include "mainwindow/AppController.h"
#include "mainwindow/MainWindow.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace sorrel::test {
namespace {

namespace fs = std::filesystem;
using fixtures::FixtureTrack;

// Opens folders through the controller as if they were players, and checks which are listed and
// which are refused. The open call itself tells whether the folder was accepted; the listing, the
// dialogs and the alerts follow through the event loop, so the tests settle before they read them.
// Players come from makeDevice, each with two identical tracks, while folders that are no players
// are built by hand. The demo test runs a harness of its own for each case.
std::vector<FixtureTrack> twoCopies()
{
    FixtureTrack song;
    song.title = "Powderfinger";
    return {song, song};
}

class DeviceFolderTest : public testing::Test {
protected:
    std::string scratch(const std::string& name)
    {
        // Asking twice for one name gives the same folder, as creating an existing one is no
        // error; the link test relies on this.
        const std::string path = (fs::path(temporary.path().toStdString()) / name).string();
        std::error_code error;
        fs::create_directories(path, error);
        return path;
    }

    QTemporaryDir temporary;
    AppHarness harness;
};

TEST_F(DeviceFolderTest, FoldersWithoutAPlayerAreRefusedByName)
{
    harness.start();
    const std::string empty = scratch("empty");
    const std::string controlFile = scratch("control-file");
    // A plain file where a folder is expected: the name is right but there is no player in it.
    std::ofstream(controlFile + "/iPod_Control") << "not a folder";
    const std::string noDatabase = scratch("no-database");
    // The folders are all there and only the database is missing, which gives this refusal its own
    // wording.
    fs::create_directories(noDatabase + "/iPod_Control/iTunes");
    const std::string missing = empty + "/missing";

    // The order matters, since alerts are matched to folders by index; entry 3 is the one without
    // a database.
    const std::string folders[] = {missing, empty, controlFile, noDatabase};
    for (const std::string& folder : folders)
        EXPECT_FALSE(harness.controller().openDeviceFolder(folder)) << folder;
    ASSERT_TRUE(harness.settle());

    ASSERT_EQ(harness.responder().alerts.size(), std::size(folders));
    for (size_t i = 0; i < std::size(folders); ++i) {
        // The quotes are part of the search: the path of "empty" also begins that of
        // "empty/missing", and only the closing quote tells them apart.
        EXPECT_NE(harness.responder().alerts[i].find("\u201c" + folders[i] + "\u201d"),
                  std::string::npos)
            << harness.responder().alerts[i];
    }
    EXPECT_NE(harness.responder().alerts[3].find("Library.itdb"), std::string::npos);
    EXPECT_TRUE(harness.controller().connectedDevices().empty());
    // No criteria dialog came up either, so no refused folder got as far as being loaded.
    EXPECT_EQ(harness.responder().criteriaDialogs, 0);
}

TEST_F(DeviceFolderTest, APlayerFolderArrivesLikeAMountedVolume)
{
    harness.start();
    const std::string player = harness.makeDevice("Folder nano", twoCopies());

    // The player is never mounted, so this call alone must bring it in; the trailing slash must
    // not matter.
    EXPECT_TRUE(harness.controller().openDeviceFolder(player + "/"));
    ASSERT_TRUE(harness.settle());
    EXPECT_EQ(harness.window().cmbDevices()->currentText().toStdString(), "Folder nano");
    EXPECT_EQ(harness.responder().criteriaDialogs, 1);
    EXPECT_EQ(harness.controller().tracks().size(), 2u);

    // The same folder, spelt another way, is not listed twice.
    EXPECT_TRUE(harness.controller().openDeviceFolder(player + "/./iPod_Control/.."));
    ASSERT_TRUE(harness.settle());
    EXPECT_EQ(harness.controller().connectedDevices().size(), 1u);
    EXPECT_TRUE(harness.responder().alerts.empty());
}

TEST_F(DeviceFolderTest, APlayerReachedThroughALinkIsListedOnceUnderItsMountPath)
{
    // Mount points come resolved from the system; a link to one is another way in.
    const std::string player =
        fs::canonical(harness.makeDevice("Linked nano", twoCopies())).string();
    const std::string link = scratch("links") + "/linked mount";
    fs::create_directory_symlink(player, link);
    const std::string mountedLink = scratch("links") + "/mounted link";
    const std::string mounted =
        fs::canonical(harness.makeDevice("Mounted nano", twoCopies())).string();
    fs::create_directory_symlink(mounted, mountedLink);
    // This player is known by its mount before its link is opened; the other is opened through its
    // link first and mounted last. Both orders must end in one entry.
    harness.mount(mounted);
    harness.start();
    ASSERT_TRUE(harness.settle());

    EXPECT_TRUE(harness.controller().openDeviceFolder(link));
    EXPECT_TRUE(harness.controller().openDeviceFolder(player));
    EXPECT_TRUE(harness.controller().openDeviceFolder(mountedLink));
    // The mount arrives for a folder that is already open, and must not list it again.
    harness.mount(player);
    ASSERT_TRUE(harness.settle());

    std::vector<std::string> listed;
    for (const auto& entry : harness.controller().connectedDevices())
        listed.push_back(entry.name);
    // Sorted because the order of arrival is not what this test is about.
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (std::vector<std::string>{"Linked nano", "Mounted nano"}));
    EXPECT_TRUE(harness.responder().alerts.empty());
}

TEST_F(DeviceFolderTest, DemoFolderOnlyWhenNoPlayerIsMounted)
{
    const struct {
        bool playerMounted;
        std::vector<std::string> listed;
    } cases[] = {{false, {"Demo nano"}}, {true, {"Real nano"}}};
    for (const auto& c : cases) {
        // A fresh application for each case, so a player from the first cannot count as mounted in
        // the second.
        AppHarness run;
        if (c.playerMounted)
            run.mount(run.makeDevice("Real nano", twoCopies()));
        const std::string demo = run.makeDevice("Demo nano", twoCopies());
        // Called before start, so the choice waits until listening has begun and mounted players
        // are known. The empty list means that no folder was asked for by name.
        run.controller().openDeviceFoldersOnceListening({}, demo);
        run.start();

        std::vector<std::string> listed;
        for (const auto& entry : run.controller().connectedDevices())
            listed.push_back(entry.name);
        EXPECT_EQ(listed, c.listed) << c.playerMounted;
        // Two tracks in both cases: the one listed player was also loaded, whether it was the demo
        // or the real one.
        EXPECT_EQ(run.controller().tracks().size(), 2u) << c.playerMounted;
    }
}

} // namespace
} // namespace sorrel::test

// The desktop flow over a player with clutter: lost tracks in the table and the status line,
// unlisted files on the line under the table and removed by its button.
#include "AppHarness.h"
#include "DeviceBuilder.h"
#include "FixtureFiles.h"
#include "LibraryRows.h"

#include "mainwindow/AppController.h"
#include "mainwindow/DeletionBar.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/UnlistedFilesBar.h"

#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace sorrel::test {
namespace {

namespace fs = std::filesystem;
using fixtures::FixtureTrack;

const std::string paleBlue = "#afd8ff";
const std::string paleYellow = "#feffcf";

class PlayerClutterTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::vector<FixtureTrack> tracks{fixtures::trackAt(1, "Song", "F00/BEST.mp3", 9),
                                         fixtures::trackAt(2, "Song", "F00/NEXT.mp3", 5),
                                         fixtures::trackAt(3, "Alone", "F01/GONE.mp3", 0),
                                         fixtures::trackAt(4, "Other", "F01/OTHER.mp3", 0)};
        tracks[0].withFile = false;
        tracks[2].withFile = false;
        player = harness.makeDevice("Clutter nano", tracks);
        music = fs::path(player) / "iPod_Control/Music";
        fixtures::writeFileOfSize(music / "F00/EXTRA.mp3", 3 * 1024 * 1024);
        fixtures::writeFileOfSize(music / "F01/MORE.mp3", 1024 * 1024);
        fs::create_directories(music / "F01/SUB");
        harness.mount(player);
        harness.responder().alertAnswer = "Remove";
        harness.start();
    }

    UnlistedFilesBar& bar() { return *harness.window().unlistedFilesBar(); }

    AppHarness harness;
    std::string player;
    fs::path music;
};

TEST_F(PlayerClutterTest, LostTracksAreListedAfterTheGroupsCheckedAndYellow)
{
    // The group, then the lost tracks in load order: the group's lost best copy again, and the
    // lost track of its own.
    EXPECT_EQ(harness.controller().tracks(), (std::vector<std::string>{"1", "2", "1", "3"}));
    EXPECT_EQ(harness.checks(), (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(harness.titleColours(), (std::vector<std::optional<std::string>>{
                                          paleYellow, paleBlue, paleYellow, paleYellow}));
    EXPECT_EQ(harness.statusText(), "  2 duplicates, 2 losts found.");
}

TEST_F(PlayerClutterTest, DeleteTakesTheLostTracksOnceAndKeepsTheGroupsKeeper)
{
    harness.window().btnDelete()->click();
    ASSERT_TRUE(harness.settle());
    EXPECT_EQ(fixtures::itemPids(player), (std::vector<int64_t>{2, 4}));
    EXPECT_TRUE(fs::exists(music / "F00/NEXT.mp3"));
    // Searched again: nothing left to list; the unlisted files are still there.
    EXPECT_TRUE(harness.controller().tracks().empty());
    EXPECT_TRUE(bar().isVisible());
}

TEST_F(PlayerClutterTest, TheLineCountsTheUnlistedFilesAndItsButtonRemovesThem)
{
    ASSERT_TRUE(bar().isVisible());
    EXPECT_EQ(bar().txtUnlisted()->text().toStdString(),
              "2 files (4.0 MB) on the player belong to no track");
    EXPECT_EQ(bar().btnRemoveUnlisted()->text().remove(QLatin1Char('&')).toStdString(),
              "Remove Unlisted Files\u2026");

    bar().btnRemoveUnlisted()->click();
    ASSERT_TRUE(harness.settle());
    // The question showed the count and the size before anything went.
    ASSERT_EQ(harness.responder().alerts.size(), 1u);
    EXPECT_EQ(harness.responder().alerts[0],
              "Remove 2 files (4.0 MB) that belong to no track from the player?");
    EXPECT_FALSE(fs::exists(music / "F00/EXTRA.mp3"));
    EXPECT_FALSE(fs::exists(music / "F01/MORE.mp3"));
    EXPECT_TRUE(fs::exists(music / "F00/NEXT.mp3"));
    EXPECT_TRUE(fs::exists(music / "F01/OTHER.mp3"));
    EXPECT_TRUE(fs::is_directory(music / "F01/SUB"));
    EXPECT_FALSE(bar().isVisible());
    // The bar says what went; the removal's backup is what Undo Last Deletion puts back.
    EXPECT_EQ(harness.window().deletionBar()->message()->text().toStdString(),
              "Removed 2 files that belonged to no track and freed 4.0 MB.");
    EXPECT_TRUE(harness.window().undoLastDeletion()->isEnabled());
    // The search's results stay as they were: the table is not reloaded.
    EXPECT_EQ(harness.controller().tracks(), (std::vector<std::string>{"1", "2", "1", "3"}));
}

TEST_F(PlayerClutterTest, CancelOnTheQuestionRemovesNothing)
{
    harness.responder().alertAnswer = "Cancel";
    bar().btnRemoveUnlisted()->click();
    ASSERT_TRUE(harness.settle());
    ASSERT_EQ(harness.responder().alerts.size(), 1u);
    EXPECT_TRUE(fs::exists(music / "F00/EXTRA.mp3"));
    EXPECT_TRUE(fs::exists(music / "F01/MORE.mp3"));
    EXPECT_TRUE(bar().isVisible());
}

TEST_F(PlayerClutterTest, AFileChangedSinceTheSearchIsKeptAndStaysOnTheLine)
{
    fixtures::writeFileOfSize(music / "F01/NEW.mp3", 10); // another file under the same name
    fs::rename(music / "F01/NEW.mp3", music / "F01/MORE.mp3");
    bar().btnRemoveUnlisted()->click();
    ASSERT_TRUE(harness.settle());
    // The question only; the bar says what went and what stayed, and Details says why.
    ASSERT_EQ(harness.responder().alerts.size(), 1u);
    DeletionBar* report = harness.window().deletionBar();
    ASSERT_TRUE(report->isVisible());
    EXPECT_EQ(report->message()->text().toStdString(),
              "Removed 1 file that belonged to no track and freed 3.0 MB. 1 file stayed on the "
              "player.");
    EXPECT_NE(report->shownDetails().find("iPod_Control/Music/F01/MORE.mp3"), std::string::npos)
        << report->shownDetails();
    EXPECT_FALSE(fs::exists(music / "F00/EXTRA.mp3"));
    EXPECT_TRUE(fs::exists(music / "F01/MORE.mp3"));
    ASSERT_TRUE(bar().isVisible());
    EXPECT_EQ(bar().txtUnlisted()->text().toStdString(),
              "1 file (1.0 MB) on the player belongs to no track");
}

} // namespace
} // namespace sorrel::test

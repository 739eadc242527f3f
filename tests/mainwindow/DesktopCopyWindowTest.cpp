// The desktop application's copy of the library in the window: the summary line counts the
// checked tracks it lists, the deletion's bar the deleted ones with their list to export, and
// an older player that has only that copy is refused in one sentence.
#include "AppHarness.h"
#include "BandSongs.h"
#include "DesktopCopyWriter.h"
#include "LibraryRows.h"

#include "mainwindow/AppController.h"
#include "mainwindow/DeletionBar.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/TrackTableModel.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace sorrel::test {
namespace {

namespace fs = std::filesystem;

// Drives the whole application over one fixture player and a desktop copy written for it, and
// checks the sentences the window builds from that copy. The fixture's start comes first in each
// of its tests: it writes the player and the copy, then mounts and starts, so the first load
// already finds both. Tests then change checks or press Delete, and read the summary label, the
// deletion bar and the files on disk. Reading raw bytes serves two ends: showing that the copy was
// left alone and checking the exported lists.
std::string bytesOf(const std::string& path)
{
    // Binary mode keeps line ends as they were written, which the search for \r\n in the exported
    // CSV relies on.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class DesktopCopyWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Stored settings outlive a test, so these keys are removed before the application is
        // built in start; a value left behind could change which tracks come up checked.
        QSettings store;
        for (const char* key : {"useArtist", "useAlbum", "useExtension"})
            store.remove(QString::fromLatin1(key));
        store.sync();
    }
    // Alpha 11 and 13, Beta 12 and 14: 11 and 14 are checked.
    void start(const std::vector<int64_t>& listed, bool compressed = true)
    {
        player = harness.makeDevice("Alice's nano", fixtures::twoSongsTwice());
        // The copy has to exist before the mount, because the summary under test is made when the
        // player is loaded.
        copyPath = fixtures::writeDesktopCopy(player, {listed, compressed});
        ASSERT_FALSE(copyPath.empty());
        harness.mount(player);
        harness.start();
        // Rows run 11, 13, 12, 14, so this pattern is one track checked of each pair. The counts
        // in the tests below rest on it.
        ASSERT_EQ(harness.checks(), (std::vector<bool>{true, false, false, true}));
    }
    std::string summary()
    {
        // Pending events run first, so that a text change still waiting in the event loop is in
        // the label when it is read.
        QCoreApplication::processEvents();
        return harness.window().txtSummary()->text().toStdString();
    }
    void setCheck(int row, bool on)
    {
        // Sets the check through the model's check state role, the way a view does when its box is
        // clicked, so whatever follows from a user's click follows here too.
        QAbstractItemModel* model = harness.controller().trackModel();
        model->setData(model->index(row, TrackTableModel::columnOf("checked")),
                       on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }

    AppHarness harness;
    std::string player;
    std::string copyPath;
};

// One copy and what the summary should say of it. The player holds pids 11 to 14, so 98 and 99
// stand for tracks that only the copy has.
struct SummaryCase {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    std::vector<int64_t> listed;
    bool compressed;
    const char* said; // from "The computer's copy" to the end; "" for nothing
};

class DesktopCopySummaryTest : public DesktopCopyWindowTest,
                               public testing::WithParamInterface<SummaryCase> {};

// Compares from the phrase to the end of the line, so text before it is ignored but nothing
// unexpected may follow it.
TEST_P(DesktopCopySummaryTest, TheSummaryCountsTheCheckedTracksThatTheCopyLists)
{
    start(GetParam().listed, GetParam().compressed);
    const std::string line = summary();
    const size_t at = line.find("The computer's copy");
    if (std::string(GetParam().said).empty()) {
        EXPECT_EQ(at, std::string::npos) << line;
        return;
    }
    // Must be fatal: substr throws when given npos.
    ASSERT_NE(at, std::string::npos) << line;
    EXPECT_EQ(line.substr(at), GetParam().said);
}

// In the second case 11 is checked, giving "1 of the checked tracks", and 99 is not on the player,
// giving the second sentence. In "none", 12 and 13 are on the player but unchecked, so nothing is
// said. The last case counts only 98 and 99.
INSTANTIATE_TEST_SUITE_P(
    Copies, DesktopCopySummaryTest,
    testing::Values(
        SummaryCase{"all",
                    {11, 12, 13, 14},
                    true,
                    "The computer's copy of this library lists 2 of the checked tracks; syncing "
                    "will bring them back without their files."},
        SummaryCase{"someAndOneThePlayerLacks",
                    {11, 99},
                    false,
                    "The computer's copy of this library lists 1 of the checked tracks; syncing "
                    "will bring it back without its file. It lists 1 track that the player's "
                    "library does not have."},
        SummaryCase{"none", {12, 13}, true, ""},
        SummaryCase{"onlyTracksThePlayerLacks",
                    {12, 13, 98, 99},
                    true,
                    "The computer's copy of this library lists 2 tracks that the player's "
                    "library does not have."}),
    [](const testing::TestParamInfo<SummaryCase>& testCase) {
        return std::string(testCase.param.name);
    });

TEST_F(DesktopCopyWindowTest, TheSummaryFollowsTheChecks)
{
    start({11, 12, 13, 14});
    // Row 0 is 11, which leaves 14 as the one checked track that the copy lists.
    setCheck(0, false);
    EXPECT_NE(summary().find("lists 1 of the checked tracks"), std::string::npos) << summary();
    // Row 3 is 14. With nothing checked and no listed track missing from the player, the sentence
    // goes away.
    setCheck(3, false);
    EXPECT_EQ(summary().find("The computer's copy"), std::string::npos) << summary();
}

// Delete removes the checked 11 and 14. The copy lists both, and also 12, which stays on the
// player and so must not be counted or exported.
TEST_F(DesktopCopyWindowTest, AfterDeleteTheBarNamesTheDeletedTracksTheCopyListsAndExportsThem)
{
    start({11, 12, 14});
    const std::string copyBefore = bytesOf(copyPath);
    harness.window().btnDelete()->click();
    ASSERT_TRUE(harness.settle());
    ASSERT_EQ(fixtures::itemPids(player), (std::vector<int64_t>{12, 13}));
    // Deleting from the player must not write to the desktop copy.
    EXPECT_EQ(bytesOf(copyPath), copyBefore);

    DeletionBar* bar = harness.window().deletionBar();
    ASSERT_TRUE(bar->isVisible());
    const std::string said = bar->message()->text().toStdString();
    EXPECT_NE(said.find("The computer's copy of this library lists 2 of the deleted tracks; "
                        "syncing will bring them back without their files. Delete them in the "
                        "desktop music application too."),
              std::string::npos)
        << said;
    EXPECT_TRUE(bar->exportButton()->isVisible());
    EXPECT_TRUE(bar->detailsButton()->isVisible());

    QTemporaryDir scratch;
    const QString text = scratch.filePath(QStringLiteral("deleted.txt"));
    const QString csv = scratch.filePath(QStringLiteral("deleted.csv"));
    // An empty result means success. The same call writes plain lines for .txt and a table with a
    // header for .csv.
    EXPECT_EQ(bar->exportDeletedList(text.toStdString()), "");
    EXPECT_EQ(bar->exportDeletedList(csv.toStdString()), "");
    EXPECT_EQ(bytesOf(text.toStdString()), "Alpha \u2014 The Band \u2014 The Album\n"
                                           "Beta \u2014 The Band \u2014 The Album\n");
    const std::string table = bytesOf(csv.toStdString());
    // Searching backwards from position 0 can match only there, so this tests how the file begins.
    EXPECT_EQ(table.rfind("pid,title,artist,album,", 0), 0u) << table;
    // The leading line end ties the pid to the start of a row, so 11 cannot match inside another
    // field.
    EXPECT_NE(table.find("\r\n11,Alpha,The Band,The Album,"), std::string::npos) << table;
    EXPECT_NE(table.find("\r\n14,Beta,The Band,The Album,"), std::string::npos) << table;
    // The folder "none" does not exist, so the file cannot be created and an error text must come
    // back.
    EXPECT_NE(bar->exportDeletedList(scratch.filePath(QStringLiteral("none/x.txt")).toStdString()),
              "");

    // The reloaded summary counts the deleted tracks among those only the copy lists.
    EXPECT_NE(summary().find("lists 2 tracks that the player's library does not have."),
              std::string::npos)
        << summary();
}

TEST_F(DesktopCopyWindowTest, ACopyThatListsNoneOfTheDeletedTracksAddsNothingToTheBar)
{
    // The copy lists just the two tracks that stay, so the bar still appears for the deletion but
    // has no list to export.
    start({12, 13});
    harness.window().btnDelete()->click();
    ASSERT_TRUE(harness.settle());
    DeletionBar* bar = harness.window().deletionBar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->message()->text().toStdString().find("computer's copy"), std::string::npos);
    EXPECT_FALSE(bar->exportButton()->isVisible());
}

TEST(DesktopCopyWindow, AnOlderPlayerIsRefusedInOneSentence)
{
    AppHarness harness;
    harness.start();
    QTemporaryDir folder;
    const std::string older = folder.path().toStdString();
    // The folder gets an iTunesDB and no other database, which is what sets this refusal apart
    // from that of a folder without a player.
    fs::create_directories(older + "/iPod_Control/iTunes");
    std::ofstream(older + "/iPod_Control/iTunes/iTunesDB") << "mhbd";
    EXPECT_FALSE(harness.controller().openDeviceFolder(older));
    ASSERT_TRUE(harness.settle());
    EXPECT_EQ(harness.responder().alerts,
              std::vector<std::string>{
                  "This player keeps its library only in iTunesDB, which Sorrel does not edit."});
}

} // namespace
} // namespace sorrel::test

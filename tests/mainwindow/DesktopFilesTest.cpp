// Play and Show in Folder against a desktop of the test's own: a stand-in file manager on a
// private session bus, or none, and a file handler that takes the URL or no handler at all.
#include "AppHarness.h"
#include "BandSongs.h"
#include "DeviceBuilder.h"
#include "MockBusService.h"
#include "UrlCatcher.h"

#include "mainwindow/AppController.h"
#include "mainwindow/DesktopFiles.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/TrackTableModel.h"
#include "mainwindow/TrackTableView.h"

#include <QAction>
#include <QDesktopServices>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonObject>
#include <QMessageBox>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace sorrel::test {
namespace {

constexpr int callTimeoutMs = 5000;

class DesktopFilesTest : public testing::Test {
protected:
    // Listed 11, 13, 12, 14; 14 has no file on the player and is a lost row.
    void SetUp() override
    {
        // Index 3 is pid 14. Its file has to be dropped here, before makeDevice writes the player
        // to disk.
        std::vector<fixtures::FixtureTrack> tracks = fixtures::twoSongsTwice();
        tracks[3].withFile = false;
        player = harness.makeDevice("Alice's nano", tracks);
        harness.mount(player);
        harness.start();
    }
    // The handler is registered for the whole process and points at this fixture's catcher, so it
    // must go before the catcher is destroyed.
    void TearDown() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    int rowOf(const std::string& pid)
    {
        // The controller gives pids as text in table order, so a position in this list is the
        // table row; -1 means the pid is not listed.
        const std::vector<std::string> rows = harness.controller().tracks();
        const auto found = std::find(rows.begin(), rows.end(), pid);
        return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
    }
    void selectRow(int row)
    {
        QItemSelectionModel* selection = harness.window().tbTracks()->selectionModel();
        // Clearing first leaves exactly one row selected, and the Rows flag widens the single
        // index to its whole row.
        selection->clearSelection();
        selection->select(harness.controller().trackModel()->index(row, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    AppHarness harness;
    std::string player;
    // Takes file URLs through its open slot while it is registered; what it has taken piles up
    // until cleared.
    UrlCatcher desktop;
};

// One running application serves all the cases, so each round replaces the bus and the handler and
// empties what the last round recorded.
TEST_F(DesktopFilesTest, ShowInFolderSelectsTheFileThroughTheFileManagerOrElseOpensItsFolder)
{
    const std::string file = harness.builder(player).audioPathOf(12);
    // The URL form of the path, since the file manager is asked by URL and not by plain path.
    const QString uri = QUrl::fromLocalFile(QString::fromStdString(file)).toString();
    const std::string folder = std::filesystem::path(file).parent_path().string();
    const struct Case {
        const char* name;
        bool fileManager;                // the stand-in is on the bus
        QJsonObject parameters;          // the stand-in's
        bool fileHandler;                // the desktop takes file URLs
        std::vector<std::string> opened; // the URLs the desktop was given
        bool showItemsCalled;
        std::string alert;   // the warning's text; "" when none
        std::string details; // part of its details
    } cases[] = {
        {"the file manager selects the file", true, {}, true, {}, true, "", ""},
        {"the file manager refuses",
         true,
         QJsonObject{{QStringLiteral("showItemsError"),
                      QJsonArray{QStringLiteral("org.freedesktop.DBus.Error.Failed"),
                                 QStringLiteral("No window to show it in")}}},
         true,
         {},
         true,
         "The file manager could not show the track's file.",
         "No window to show it in"},
        {"no file manager: the folder opens", false, {}, true, {folder}, false, "", ""},
        {"no file manager and no folder handler",
         false,
         {},
         false,
         {},
         false,
         "The track's folder could not be opened: this desktop has no program set to open "
         "folders.",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one round. With fileManager false the bus is there but nobody answers to the
        // file manager's name.
        const MockBusService desktopBus(
            QStringLiteral("org.freedesktop.FileManager1"),
            QStringLiteral(SORREL_SOURCE_DIR "/tests/mainwindow/filemanager1_mock.py"),
            c.parameters, c.fileManager);
        if (!desktopBus.skipReason().isEmpty())
            GTEST_SKIP() << desktopBus.skipReason().toStdString();
        ASSERT_TRUE(desktopBus.ok()) << desktopBus.failure().toStdString();
        // The table has to be pointed at this round's bus, as the one from the round before has
        // gone.
        harness.controller().trackTable().setDesktop(
            DesktopFiles(desktopBus.connection(), callTimeoutMs));
        desktop.opened.clear();
        if (c.fileHandler)
            QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
        else
            QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        harness.responder().alerts.clear();
        harness.responder().alertIcons.clear();
        harness.responder().alertDetails.clear();

        selectRow(rowOf("12"));
        ASSERT_TRUE(harness.window().actionShowInFolder()->isEnabled());
        harness.window().actionShowInFolder()->trigger();
        ASSERT_TRUE(harness.settle());

        // When the file manager refuses, this list stays empty: a refusal is reported, and only a
        // missing file manager leads to opening the folder.
        EXPECT_EQ(desktop.opened, c.opened);
        const QStringList calls = desktopBus.callsWithArguments();
        // Exactly one call, so a request that was repeated would fail here too.
        EXPECT_EQ(calls.size(), c.showItemsCalled ? 1 : 0) << calls.join(u'\n').toStdString();
        if (c.showItemsCalled && !calls.isEmpty()) {
            EXPECT_TRUE(calls.front().startsWith(QStringLiteral("ShowItems ")));
            EXPECT_TRUE(calls.front().contains(uri)) << calls.front().toStdString();
        }
        if (c.alert.empty()) {
            EXPECT_TRUE(harness.responder().alerts.empty());
            continue;
        }
        // Fatal, because the front() calls below need an alert to be there.
        ASSERT_EQ(harness.responder().alerts, std::vector<std::string>{c.alert});
        EXPECT_EQ(harness.responder().alertIcons.front(), QMessageBox::Warning);
        // An empty expected text is found at position 0, so the last case puts no demand on the
        // details.
        EXPECT_NE(harness.responder().alertDetails.front().find(c.details), std::string::npos)
            << harness.responder().alertDetails.front();
    }
}

TEST_F(DesktopFilesTest, PlayAndShowInFolderAreOffOnALostRowAndAFailedPlaySaysSo)
{
    selectRow(rowOf("14"));
    // Makes sure the lost row really is selected; with no selection, actions that are off would
    // prove nothing.
    ASSERT_EQ(harness.controller().trackTable().singleSelectedRow(), rowOf("14"));
    EXPECT_FALSE(harness.window().actionPlay()->isEnabled());
    EXPECT_FALSE(harness.window().actionShowInFolder()->isEnabled());
    // Copying the location stays on for the lost row, so it is not the selection as a whole that
    // is refused.
    EXPECT_TRUE(harness.window().actionCopyLocation()->isEnabled());

    // No program takes the file: the window says so.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    selectRow(rowOf("12"));
    // Moving to a track that has its file must switch the action back on, or the trigger below
    // would do nothing.
    ASSERT_TRUE(harness.window().actionPlay()->isEnabled());
    harness.window().actionPlay()->trigger();
    ASSERT_TRUE(harness.settle());
    EXPECT_EQ(harness.responder().alerts,
              std::vector<std::string>{"The track could not be played: this desktop has no "
                                       "program set to open its file."});
    // The icons are a separate list from the alerts, so its size is checked before front() is
    // used.
    ASSERT_EQ(harness.responder().alertIcons.size(), 1u);
    EXPECT_EQ(harness.responder().alertIcons.front(), QMessageBox::Warning);
}

} // namespace
} // namespace sorrel::test

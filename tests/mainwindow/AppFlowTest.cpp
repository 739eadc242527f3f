// The desktop flow end to end, offscreen, through the real widgets: players come and go, the
// library is loaded, the criteria dialog answered, the results shown, tracks deleted.
#include "AppHarness.h"
#include "DeviceBuilder.h"
#include "LibraryRows.h"

#include "mainwindow/AppController.h"
#include "mainwindow/LibraryBanner.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/SorrelAppDelegate.h"
#include "mainwindow/TrackTableModel.h"
#include "mainwindow/TrackTableView.h"
#include "progresssheet/ActivityController.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace sorrel::test {
namespace {

using fixtures::FixtureTrack;

const std::string paleBlue = "#afd8ff";
const std::string noLosts = " duplicates, 0 losts found.";

FixtureTrack track(const std::string& title, int32_t playCount, int64_t added)
{
    FixtureTrack made;
    made.title = title;
    made.artist = "The Band";
    made.album = "The Album";
    made.playCount = playCount;
    made.dateAdded = added;
    return made;
}

// The loader lists a library in pid order; pids in the order given keep it readable.
std::vector<FixtureTrack> numbered(std::vector<FixtureTrack> tracks, int64_t firstPid)
{
    for (size_t i = 0; i < tracks.size(); ++i)
        tracks[i].pid = firstPid + static_cast<int64_t>(i);
    return tracks;
}

// Three copies of one song (the most played, then the earliest added of those, is kept), two
// of another (equal plays: the earlier added is kept) and a song of its own.
std::vector<FixtureTrack> library()
{
    std::vector<FixtureTrack> tracks = {
        track("Old Man", 0, 5000),       // 0: checked
        track("Harvest Moon", 2, 1000),  // 1: checked
        track("Harvest Moon", 7, 3000),  // 2: kept
        track("Heart of Gold", 4, 2000), // 3: alone, not listed
        track("Old Man", 0, 2000),       // 4: kept
        track("Harvest Moon", 7, 4000),  // 5: checked
    };
    tracks[2].durationMs = 185000;
    return numbered(std::move(tracks), 101);
}

// Another player's library: one song twice.
std::vector<FixtureTrack> otherLibrary()
{
    return numbered({track("Helpless", 1, 10), track("Helpless", 3, 20)}, 201);
}

// The table lists the groups by key ("Harvest Moon" before "Old Man", although the library
// meets "Old Man" first), each group in library order.
const std::vector<size_t> listedOrder = {1, 2, 5, 0, 4};
const std::vector<bool> listedChecks = {true, false, true, true, false};

class AppFlowTest : public testing::Test {
protected:
    std::string mountLibrary(const std::string& name = "Alice's nano")
    {
        const std::string path = harness.makeDevice(name, library(), &pids);
        harness.mount(path);
        return path;
    }
    std::vector<std::string> pidTexts(const std::vector<size_t>& positions) const
    {
        std::vector<std::string> texts;
        for (size_t position : positions)
            texts.push_back(std::to_string(pids[position]));
        return texts;
    }
    void pressSpaceOnRows(const std::vector<int>& rows)
    {
        TrackTableView* table = harness.window().tbTracks();
        QItemSelectionModel* selection = table->selectionModel();
        selection->clearSelection();
        selection->setCurrentIndex(table->model()->index(rows.front(), 1),
                                   QItemSelectionModel::NoUpdate);
        for (int row : rows) {
            selection->select(table->model()->index(row, 1),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(table, &press);
    }
    void pressDelete()
    {
        harness.window().btnDelete()->click();
        ASSERT_TRUE(harness.settle());
    }

    AppHarness harness;
    std::vector<int64_t> pids;
};

TEST_F(AppFlowTest, PlayerMountedAtStartIsSelectedLoadedAndSearched)
{
    mountLibrary();
    harness.start();

    QComboBox* chooser = harness.window().cmbDevices();
    ASSERT_EQ(chooser->count(), 1);
    EXPECT_EQ(chooser->currentIndex(), 0);
    EXPECT_EQ(chooser->currentText().toStdString(), "Alice's nano");
    EXPECT_EQ(harness.responder().criteriaDialogs, 1);

    EXPECT_EQ(harness.controller().tracks(), pidTexts(listedOrder));
    const std::vector<std::string> titles = harness.columnTexts("title");
    EXPECT_EQ(titles, (std::vector<std::string>{"Harvest Moon", "Harvest Moon", "Harvest Moon",
                                                "Old Man", "Old Man"}));
    EXPECT_EQ(harness.checks(), listedChecks);
    EXPECT_EQ(harness.titleColours(),
              std::vector<std::optional<std::string>>(listedOrder.size(), paleBlue));
    EXPECT_EQ(harness.columnTexts("duration"),
              (std::vector<std::string>{"3:35", "3:05", "3:35", "3:35", "3:35"}));
    EXPECT_EQ(harness.statusText(), "  5" + noLosts);
    EXPECT_FALSE(harness.controller().isloading());

    // Only the title cells are coloured, and only the check column takes edits.
    const QAbstractItemModel* model = harness.controller().trackModel();
    for (int column = 0; column < model->columnCount(); ++column) {
        if (column != TrackTableModel::columnOf("title")) {
            EXPECT_FALSE(model->index(0, column).data(Qt::BackgroundRole).isValid()) << column;
        }
        EXPECT_EQ(bool(model->flags(model->index(0, column)) & Qt::ItemIsUserCheckable),
                  column == TrackTableModel::checkedColumn)
            << column;
        EXPECT_FALSE(model->flags(model->index(0, column)) & Qt::ItemIsEditable) << column;
    }
}

TEST_F(AppFlowTest, DeleteRemovesExactlyTheCheckedTracksThenSearchesAgain)
{
    const std::string player = mountLibrary();
    harness.start();
    ASSERT_EQ(harness.checks(), listedChecks);

    // Keep the first copy too: only rows 2 ("Harvest Moon", added last) and 3 ("Old Man",
    // added last) stay checked.
    pressSpaceOnRows({0});
    ASSERT_EQ(harness.checks(), (std::vector<bool>{false, false, true, true, false}));
    pressDelete();

    std::vector<int64_t> expected = {pids[1], pids[2], pids[3], pids[4]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(fixtures::itemPids(player), expected);
    for (size_t position = 0; position < pids.size(); ++position) {
        const bool deleted = position == 5 || position == 0;
        EXPECT_EQ(harness.audioFileExists(player, pids[position]), !deleted) << position;
    }
    EXPECT_TRUE(harness.responder().alerts.empty());

    // Loaded and searched again: the two remaining copies of the first song are the only group.
    EXPECT_EQ(harness.responder().criteriaDialogs, 2);
    EXPECT_EQ(harness.controller().tracks(), pidTexts({1, 2}));
    EXPECT_EQ(harness.checks(), (std::vector<bool>{true, false}));
    EXPECT_EQ(harness.statusText(), "  2" + noLosts);
}

TEST_F(AppFlowTest, DeleteWithNothingCheckedAlertsAndChangesNothing)
{
    const std::string player = mountLibrary();
    harness.start();
    const std::vector<int64_t> before = fixtures::itemPids(player);

    // The current row is checked, so Space unchecks every selected row.
    pressSpaceOnRows({0, 1, 2, 3, 4});
    ASSERT_EQ(harness.checks(), std::vector<bool>(listedOrder.size(), false));
    pressDelete();

    EXPECT_EQ(harness.responder().alerts,
              (std::vector<std::string>{"No checked track to be deleted."}));
    EXPECT_EQ(fixtures::itemPids(player), before);
    for (int64_t pid : pids)
        EXPECT_TRUE(harness.audioFileExists(player, pid));
    EXPECT_EQ(harness.controller().tracks(), pidTexts(listedOrder));
    EXPECT_EQ(harness.responder().criteriaDialogs, 1);
    EXPECT_EQ(harness.statusText(), "  5" + noLosts);
}

// Cancel on the deletion's sheet before the commit: nothing is deleted, and the table shows
// the rows again, as the player still holds them, without loading it again.
TEST_F(AppFlowTest, CancelledDeletionDeletesNothingAndShowsTheRowsAgain)
{
    const std::string player = mountLibrary();
    harness.start();
    const std::vector<int64_t> before = fixtures::itemPids(player);

    // The deletion waits on the locked library until the user has pressed Cancel.
    DatabaseLock lock(harness.builder(player).databasePath(fixtures::DatabaseFile::Library));
    ASSERT_TRUE(lock.held());
    harness.responder().onSheet = [&lock] {
        ActivityController::controller().btnCancel()->click();
        lock.release();
        return true;
    };
    pressDelete();

    EXPECT_FALSE(lock.held());
    EXPECT_EQ(fixtures::itemPids(player), before);
    for (int64_t pid : pids)
        EXPECT_TRUE(harness.audioFileExists(player, pid));
    EXPECT_EQ(harness.controller().tracks(), pidTexts(listedOrder));
    EXPECT_EQ(harness.controller().trackModel()->rowCount(), static_cast<int>(listedOrder.size()));
    EXPECT_EQ(harness.checks(), listedChecks);
    EXPECT_EQ(harness.statusText(), "  5" + noLosts);
    EXPECT_EQ(harness.responder().criteriaDialogs, 1);
}

TEST_F(AppFlowTest, CancelledLoadShowsNoCriteriaDialog)
{
    const std::string player = harness.makeDevice("Alice's nano", library(), &pids);
    harness.start();
    harness.controller().txtStatus()->setText(QStringLiteral("earlier text"));

    // The load waits on the locked play counts until the user has pressed Cancel.
    DatabaseLock lock(harness.builder(player).databasePath(fixtures::DatabaseFile::Dynamic));
    ASSERT_TRUE(lock.held());
    harness.responder().onSheet = [&lock] {
        ActivityController::controller().btnCancel()->click();
        lock.release();
        return true;
    };
    harness.mount(player);
    ASSERT_TRUE(harness.settle());

    EXPECT_FALSE(lock.held());
    EXPECT_EQ(harness.responder().criteriaDialogs, 0);
    EXPECT_EQ(harness.controller().trackModel()->rowCount(), 0);
    EXPECT_TRUE(harness.controller().tracks().empty());
    EXPECT_EQ(harness.statusText(), "earlier text");
    EXPECT_EQ(harness.window().cmbDevices()->currentIndex(), 0);

    // Reload runs the whole flow again.
    harness.window().btnReload()->click();
    ASSERT_TRUE(harness.settle());
    EXPECT_EQ(harness.responder().criteriaDialogs, 1);
    EXPECT_EQ(harness.controller().tracks(), pidTexts(listedOrder));
}

TEST_F(AppFlowTest, SecondPlayerJoinsWithoutChangingTheSelection)
{
    mountLibrary();
    harness.start();
    const std::vector<std::string> rows = harness.controller().tracks();

    // A nameless player is listed as "n/a".
    const std::string second = harness.makeDevice("", library());
    harness.mount(second);
    ASSERT_TRUE(harness.settle());

    QComboBox* chooser = harness.window().cmbDevices();
    ASSERT_EQ(chooser->count(), 2);
    EXPECT_EQ(chooser->itemText(0).toStdString(), "Alice's nano");
    EXPECT_EQ(chooser->itemText(1).toStdString(), "n/a");
    EXPECT_EQ(chooser->currentIndex(), 0);
    EXPECT_EQ(harness.controller().tracks(), rows);
    EXPECT_EQ(harness.responder().criteriaDialogs, 1);
    EXPECT_EQ(harness.statusText(), "  5" + noLosts);
}

TEST_F(AppFlowTest, UnpluggingTheOnlyPlayerEmptiesTheWindow)
{
    const std::string player = mountLibrary();
    harness.start();
    ASSERT_FALSE(harness.controller().tracks().empty());

    harness.unmount(player);
    ASSERT_TRUE(harness.settle());

    QComboBox* chooser = harness.window().cmbDevices();
    EXPECT_EQ(chooser->count(), 0);
    EXPECT_EQ(chooser->currentIndex(), -1);
    EXPECT_EQ(chooser->placeholderText().toStdString(), "No Device");
    EXPECT_EQ(harness.controller().trackModel()->rowCount(), 0);
    EXPECT_TRUE(harness.controller().tracks().empty());
    EXPECT_EQ(harness.statusText(), "");

    // With no player chosen the window offers neither command. The commands themselves, run
    // anyway: Delete on the empty table only alerts; Reload with nothing selected does nothing.
    EXPECT_FALSE(harness.window().btnDelete()->isEnabled());
    EXPECT_FALSE(harness.window().btnReload()->isEnabled());
    EXPECT_FALSE(harness.window().actionDelete()->isEnabled());
    EXPECT_FALSE(harness.window().actionReload()->isEnabled());
    harness.controller().OnDelete(nullptr);
    ASSERT_TRUE(harness.settle());
    EXPECT_EQ(harness.responder().alerts,
              (std::vector<std::string>{"No checked track to be deleted."}));
    harness.controller().OnReload(nullptr);
    ASSERT_TRUE(harness.settle());
    EXPECT_EQ(harness.responder().criteriaDialogs, 1);

    // The same volume mounted again is a new player, selected and loaded at once.
    harness.mount(player);
    ASSERT_TRUE(harness.settle());
    EXPECT_EQ(chooser->currentIndex(), 0);
    EXPECT_EQ(harness.responder().criteriaDialogs, 2);
    EXPECT_EQ(harness.controller().tracks(), pidTexts(listedOrder));
}

TEST_F(AppFlowTest, UnplugOfAnotherPlayerKeepsTheResults)
{
    mountLibrary();
    harness.start();
    const std::string second = harness.makeDevice("Bob's nano", library());
    harness.mount(second);
    ASSERT_TRUE(harness.settle());
    ASSERT_EQ(harness.window().cmbDevices()->count(), 2);
    const std::vector<std::string> rows = harness.controller().tracks();

    harness.unmount(second);
    ASSERT_TRUE(harness.settle());
    EXPECT_EQ(harness.window().cmbDevices()->count(), 1);
    EXPECT_EQ(harness.window().cmbDevices()->currentText().toStdString(), "Alice's nano");
    EXPECT_EQ(harness.controller().tracks(), rows);
    EXPECT_EQ(harness.responder().criteriaDialogs, 1);

    // An unmount of a volume that was never a player changes nothing.
    harness.unmount(second + "-elsewhere");
    ASSERT_TRUE(harness.settle());
    EXPECT_EQ(harness.window().cmbDevices()->count(), 1);
    EXPECT_EQ(harness.controller().tracks(), rows);
}

TEST_F(AppFlowTest, UnpluggingTheSelectedPlayerLoadsTheNextOne)
{
    const std::string first = mountLibrary();
    const std::vector<FixtureTrack> other = otherLibrary();
    std::vector<int64_t> otherPids;
    harness.start();
    harness.mount(harness.makeDevice("Bob's nano", other, &otherPids));
    ASSERT_TRUE(harness.settle());
    ASSERT_EQ(harness.controller().tracks(), pidTexts(listedOrder));

    harness.unmount(first);
    ASSERT_TRUE(harness.settle());
    EXPECT_EQ(harness.window().cmbDevices()->currentText().toStdString(), "Bob's nano");
    EXPECT_EQ(harness.responder().criteriaDialogs, 2);
    EXPECT_EQ(
        harness.controller().tracks(),
        (std::vector<std::string>{std::to_string(otherPids[0]), std::to_string(otherPids[1])}));
    EXPECT_EQ(harness.statusText(), "  2" + noLosts);
}

TEST_F(AppFlowTest, SecondActivationAddsNothingTwice)
{
    mountLibrary();
    harness.start();
    ASSERT_TRUE(harness.delegate().alreadyRun());

    harness.delegate().applicationDidBecomeActive();
    ASSERT_TRUE(harness.settle());
    EXPECT_EQ(harness.window().cmbDevices()->count(), 1);

    // One detector and one set of observers: a new player is listed once.
    harness.mount(harness.makeDevice("Bob's nano", library()));
    ASSERT_TRUE(harness.settle());
    EXPECT_EQ(harness.window().cmbDevices()->count(), 2);
    EXPECT_EQ(harness.responder().criteriaDialogs, 1);
}

TEST(AppControllerTest, TheSharedControllerIsTheOneThereUntilItGoes)
{
    {
        AppHarness harness;
        EXPECT_EQ(AppController::app(), &harness.controller());
    }
    EXPECT_EQ(AppController::app(), nullptr);
}

TEST_F(AppFlowTest, PlayersThatComeAndGoDuringATaskWaitUntilItHasReturned)
{
    const std::string first = mountLibrary();
    const std::vector<FixtureTrack> other = otherLibrary();
    std::vector<int64_t> otherPids;
    const std::string second = harness.makeDevice("Bob's nano", other, &otherPids);

    // While the first player's criteria dialog is up it leaves and another one arrives.
    size_t listedDuringDialog = 0;
    size_t waitingDuringDialog = 0;
    harness.responder().onCriteriaDialog = [&] {
        harness.responder().onCriteriaDialog = nullptr;
        harness.unmount(first);
        harness.mount(second);
        listedDuringDialog = harness.controller().connectedDevices().size();
        waitingDuringDialog = harness.controller().pendingDeviceEventCount();
    };
    harness.start();

    EXPECT_EQ(listedDuringDialog, 1u);
    EXPECT_EQ(waitingDuringDialog, 2u);
    // Afterwards the first is gone and the second, now the only one, was selected and loaded.
    QComboBox* chooser = harness.window().cmbDevices();
    ASSERT_EQ(chooser->count(), 1);
    EXPECT_EQ(chooser->currentText().toStdString(), "Bob's nano");
    EXPECT_EQ(harness.responder().criteriaDialogs, 2);
    EXPECT_EQ(
        harness.controller().tracks(),
        (std::vector<std::string>{std::to_string(otherPids[0]), std::to_string(otherPids[1])}));
    EXPECT_EQ(harness.statusText(), "  2" + noLosts);
}

TEST_F(AppFlowTest, PlayerUnpluggedWhileLoadingIsHandledAfterTheSearch)
{
    const std::string player = harness.makeDevice("Alice's nano", library(), &pids);
    harness.start();
    DatabaseLock lock(harness.builder(player).databasePath(fixtures::DatabaseFile::Dynamic));
    ASSERT_TRUE(lock.held());
    size_t listedDuringLoad = 0;
    harness.responder().onSheet = [&] {
        harness.unmount(player);
        listedDuringLoad = harness.controller().connectedDevices().size();
        lock.release();
        return true;
    };
    harness.mount(player);
    ASSERT_TRUE(harness.settle());

    EXPECT_EQ(listedDuringLoad, 1u);
    // The load and the search ran to their end, then the removal emptied the window.
    EXPECT_EQ(harness.responder().criteriaDialogs, 1);
    EXPECT_EQ(harness.window().cmbDevices()->count(), 0);
    EXPECT_EQ(harness.window().cmbDevices()->placeholderText().toStdString(), "No Device");
    EXPECT_EQ(harness.controller().trackModel()->rowCount(), 0);
    EXPECT_EQ(harness.statusText(), "");
}

TEST_F(AppFlowTest, PlayerUnpluggedBeforeItsStartUpAnnouncementArrivesIsNotListed)
{
    // The start-up scan announces from a thread of its own, so the announcement reaches the
    // window after the unplug that the main thread has already taken.
    const std::string player = mountLibrary();
    harness.create();
    harness.delegate().applicationDidBecomeActive();
    harness.unmount(player);
    harness.window().show();
    ASSERT_TRUE(harness.settle());

    EXPECT_EQ(harness.window().cmbDevices()->count(), 0);
    EXPECT_EQ(harness.responder().criteriaDialogs, 0);
    EXPECT_EQ(harness.controller().deviceLoader(), nullptr);
}

// The player leaves while the Reload's criteria dialog is up; its removal waits for the flow.
// A command that comes in before the removal has been handled (the removal is queued behind
// it) must not act on the rows of that player.
struct WaitingRemovalCase {
    const char* name;
    QAction* (MainWindow::*command)() const;
};

class WaitingRemovalTest : public AppFlowTest,
                           public testing::WithParamInterface<WaitingRemovalCase> {};

TEST_P(WaitingRemovalTest, CommandsNeverActOnAPlayerWhoseRemovalIsStillWaiting)
{
    const std::string player = mountLibrary();
    harness.start();
    ASSERT_EQ(harness.checks(), listedChecks);
    const std::vector<int64_t> before = fixtures::itemPids(player);

    harness.responder().onCriteriaDialog = [&] {
        harness.responder().onCriteriaDialog = nullptr;
        harness.unmount(player);
    };
    harness.window().actionReload()->trigger();
    ASSERT_EQ(harness.controller().pendingDeviceEventCount(), 1u);
    const int dialogsBefore = harness.responder().criteriaDialogs;
    (harness.window().*GetParam().command)()->trigger();
    ASSERT_TRUE(harness.settle());

    EXPECT_EQ(fixtures::itemPids(player), before);
    for (int64_t pid : pids)
        EXPECT_TRUE(harness.audioFileExists(player, pid));
    EXPECT_EQ(harness.responder().criteriaDialogs, dialogsBefore);
    EXPECT_EQ(harness.window().cmbDevices()->count(), 0);
    EXPECT_EQ(harness.controller().trackModel()->rowCount(), 0);
    EXPECT_TRUE(harness.responder().alerts.empty());
}

INSTANTIATE_TEST_SUITE_P(Commands, WaitingRemovalTest,
                         testing::Values(WaitingRemovalCase{"Delete", &MainWindow::actionDelete},
                                         WaitingRemovalCase{"Reload", &MainWindow::actionReload}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(AppFlowTest, SpaceGivesAMixedSelectionTheOppositeOfTheCurrentRow)
{
    mountLibrary();
    harness.start();
    ASSERT_EQ(harness.checks(), listedChecks);

    // The current row (kept, unchecked) leads: every selected row becomes checked.
    pressSpaceOnRows({1, 2, 4});
    EXPECT_EQ(harness.checks(), (std::vector<bool>{true, true, true, true, true}));
    pressSpaceOnRows({2, 0});
    EXPECT_EQ(harness.checks(), (std::vector<bool>{false, true, false, true, true}));
}

TEST_F(AppFlowTest, ClosingTheMainWindowEndsTheApplication)
{
    harness.start();
    EXPECT_EQ(harness.window().windowTitle().toStdString(), "Sorrel");
    // The icon comes from resources compiled into a static library.
    EXPECT_FALSE(harness.window().windowIcon().availableSizes().isEmpty());
    EXPECT_TRUE(harness.terminations().empty());
    harness.window().close();
    EXPECT_EQ(harness.terminations().size(), 1u);
}

// A library that cannot be read whole shows nothing, and the alert names the player and what is
// damaged; a damaged play count used to read as never played and keep the wrong copies.
TEST_F(AppFlowTest, ADamagedLibraryIsAnAlertAndAnEmptyTable)
{
    const std::string player = harness.makeDevice("Alice's nano", library(), &pids);
    const std::string dynamic =
        harness.builder(player).databasePath(fixtures::DatabaseFile::Dynamic);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(dynamic.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM "
                           "sqlite_master WHERE name='item_stats'",
                           -1, &statement, nullptr);
        ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
        const int64_t root = sqlite3_column_int64(statement, 0);
        const int64_t pageSize = sqlite3_column_int64(statement, 1);
        sqlite3_finalize(statement);
        sqlite3_close_v2(db);
        std::fstream file(dynamic, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp((root - 1) * pageSize);
        const std::string garbage(static_cast<size_t>(pageSize), '\xA5');
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    harness.mount(player);
    harness.start();

    ASSERT_EQ(harness.responder().alerts.size(), 1u);
    // One plain sentence; what was damaged, in SQLite's words too, under Details.
    const std::string& alert = harness.responder().alerts.front();
    EXPECT_EQ(alert, "The player \u201cAlice's nano\u201d could not be loaded: the player's "
                     "library is damaged.");
    EXPECT_EQ(harness.responder().alertIcons.front(), QMessageBox::Critical);
    const std::string& details = harness.responder().alertDetails.front();
    EXPECT_NE(details.find("the play counts"), std::string::npos) << details;
    EXPECT_NE(details.find("Dynamic.itdb"), std::string::npos) << details;
    EXPECT_EQ(harness.responder().criteriaDialogs, 0);
    EXPECT_EQ(harness.controller().trackModel()->rowCount(), 0);
    EXPECT_TRUE(harness.controller().tracks().empty());
}

// A cable pulled during a write left a hot journal: the library is shown as before the write,
// and the status line says so.
TEST_F(AppFlowTest, AnInterruptedWriteIsShownAsBeforeItAndSaidSo)
{
    const std::string player = harness.makeDevice("Alice's nano", library(), &pids);
    const std::string database =
        harness.builder(player).databasePath(fixtures::DatabaseFile::Library);
    QTemporaryDir cutOff;
    const std::string saved = cutOff.path().toStdString() + "/Library.itdb";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(db,
                         "PRAGMA cache_size=1; BEGIN; DELETE FROM item; WITH RECURSIVE n(v) AS "
                         "(SELECT 1 UNION ALL SELECT v + 1 FROM n WHERE v < 40) INSERT INTO "
                         "genre_map (id, genre) SELECT v + 5000, hex(randomblob(2000)) FROM n;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK)
            << sqlite3_errmsg(db);
        std::filesystem::copy_file(database, saved);
        std::filesystem::copy_file(database + "-journal", saved + "-journal");
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(db);
    }
    std::filesystem::copy_file(saved, database, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(saved + "-journal", database + "-journal");
    harness.mount(player);
    harness.start();

    EXPECT_TRUE(harness.responder().alerts.empty());
    EXPECT_EQ(harness.controller().tracks(), pidTexts(listedOrder));
    // The status line keeps the search's text; the notice is the banner's, and stays.
    EXPECT_EQ(harness.statusText(), "  5" + noLosts);
    const LibraryBanner* banner = harness.window().libraryBanner();
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->message()->text().toStdString(),
              "The player's library has an unfinished change from an interrupted write; "
              "it is shown as it was before that change.");
    // A library with a change pending is not checked in place, and Delete stays for it.
    EXPECT_FALSE(banner->isChecking());
    EXPECT_TRUE(harness.window().actionDelete()->isEnabled());
    EXPECT_TRUE(std::filesystem::exists(database + "-journal"));
}

} // namespace
} // namespace sorrel::test

// Tracks > Undo Last Deletion in the running application: Ctrl+Z puts the player back from
// its last backup and loads it again; without a backup, or after another writer, it alerts.
#include "AppHarness.h"
#include "BackedUpDeletion.h"
#include "DeviceBuilder.h"
#include "FolderSnapshot.h"
#include "LibraryRows.h"
#include "SmallFileSystem.h"

#include "backup/BackupStore.h"
#include "backup/DeletionBackupFolder.h"
#include "backup/DeletionUndo.h"
#include "device/iPodDevice.h"
#include "library/DeviceName.h"
#include "library/iPodLoader.h"
#include "mainwindow/AppController.h"
#include "mainwindow/DeletionBar.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/UndoCommand.h"
#include "settings/Settings.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace sorrel::test {
namespace {

using fixtures::FixtureTrack;

// Sets only what the duplicate search needs here, a title to group by and a play count to rank by.
// Everything else keeps FixtureTrack's defaults.
FixtureTrack song(const std::string& title, int32_t playCount)
{
    FixtureTrack made;
    made.title = title;
    made.playCount = playCount;
    return made;
}

// Each test gets a player with five songs: two copies of Wave (played 3 and 1 times), two of Tide
// (2 and 0) and a single Alone. The more played copy of a pair is kept, so pids[1] and pids[3] are
// the ones checked for deletion, and pids[4] is the track no deletion here touches.
class UndoCommandTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A store of this test's own: players of other tests may have the same name and bytes.
        ASSERT_TRUE(store.isValid());
        // The default root is static state shared by the whole process, so it has to be switched
        // before the harness starts and put back in TearDown.
        BackupStore::setDefaultRoot(store.path().toStdString());
        player = harness.makeDevice(
            "Bea's nano",
            {song("Wave", 3), song("Wave", 1), song("Tide", 2), song("Tide", 0), song("Alone", 0)},
            &pids);
        harness.mount(player);
        harness.start();
        // Taken once the first load and search are over, so a later comparison shows only what a
        // deletion or an undo did to the player.
        before = FolderSnapshot::take(player);
    }
    // Deletes the two copies the marking checked, with a backup in the application's store,
    // as the companion would, then reloads the window as its user would.
    void deleteWithBackup(bool keepFiles = true)
    {
        // A loader of its own, apart from the one behind the window, makes this a change the
        // window knows nothing about until it reloads.
        iPodLoader loader(std::make_shared<iPodDevice>(player, &DeviceName::read));
        loader.loadTracks();
        const auto backup =
            DeletionBackupFolder::forPlayer(*loader.myDevice(), {}, loader.allTracks(), keepFiles);
        std::string error;
        ASSERT_TRUE(
            fixtures::BackedUpDeletion::run(loader, *backup, {pids[1], pids[3]}, true, error))
            << error;
        // Guards the tests that compare with the first snapshot: had the deletion changed nothing,
        // they would pass without any undo.
        ASSERT_NE(FolderSnapshot::take(player), before);
        harness.window().actionReload()->trigger();
        ASSERT_TRUE(harness.settle());
    }
    // Sends the real key press instead of triggering the action, so the shortcut and the enabled
    // state of the action are tested too. Returns once the work it started has settled.
    void pressControlZ()
    {
        harness.window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&harness.window()));
        // An active window need not have a focus widget; the key then goes to the window itself.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget()
                                                      : QApplication::activeWindow();
        QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_TRUE(harness.settle());
    }

    // Runs even when SetUp fails part-way, so the next test never inherits this test's folder.
    void TearDown() override { BackupStore::setDefaultRoot(sandboxStore); }

    // Initialised as the fixture is constructed, before SetUp changes the root, so it holds the
    // value to restore.
    const std::string sandboxStore = BackupStore::defaultRoot();
    QTemporaryDir store;
    AppHarness harness;
    std::string player;
    std::vector<int64_t> pids;
    std::map<std::string, std::string> before;
};

TEST_F(UndoCommandTest, ControlZPutsThePlayerBackAndLoadsItAgain)
{
    deleteWithBackup();
    // Counted after the helper's own reload, so the one extra search expected below can only come
    // from the undo.
    const int searches = harness.responder().criteriaDialogs;
    pressControlZ();
    EXPECT_TRUE(harness.responder().alerts.empty());
    // The window's part: the tracks and files are back and shown. That the player comes back
    // byte for byte is for the undo's own tests to show.
    std::vector<int64_t> every = pids;
    // pids follows the order in which the songs were made, while the expected list has to be in
    // ascending order.
    std::sort(every.begin(), every.end());
    EXPECT_EQ(fixtures::itemPids(player), every);
    EXPECT_TRUE(harness.audioFileExists(player, pids[1]));
    EXPECT_TRUE(harness.audioFileExists(player, pids[3]));
    EXPECT_EQ(harness.responder().criteriaDialogs, searches + 1);
    // Both copies of Wave and of Tide; Alone has no duplicate and is not listed.
    EXPECT_EQ(harness.controller().tracks().size(), 4u);
}

TEST_F(UndoCommandTest, DeleteThenControlZGivesBackThePlayerByteForByte)
{
    harness.window().btnDelete()->click();
    ASSERT_TRUE(harness.settle());
    EXPECT_TRUE(harness.responder().alerts.empty());
    ASSERT_FALSE(harness.audioFileExists(player, pids[1]));
    const auto backups =
        BackupStore::standard().list(DeletionUndo::identityOf("Bea's nano", player));
    ASSERT_EQ(backups.size(), 1u);
    ASSERT_TRUE(backups[0].manifest);
    EXPECT_EQ(backups[0].manifest->state, BackupManifest::State::Complete);
    // One copy for each removed file, those of pids[1] and pids[3].
    EXPECT_EQ(backups[0].manifest->counts.keptFiles, 2u);
    EXPECT_FALSE(harness.window().deletionBar()->isHidden());

    pressControlZ();
    EXPECT_TRUE(harness.responder().alerts.empty());
    EXPECT_EQ(FolderSnapshot::take(player), before);
    EXPECT_EQ(harness.controller().tracks().size(), 4u);
    // The bar spoke of the deletion that Undo has taken back.
    EXPECT_TRUE(harness.window().deletionBar()->isHidden());
}

TEST_F(UndoCommandTest, AnUndoStoppedPartWaySaysToRunItAgainAndTheNextOneFinishesIt)
{
    deleteWithBackup();
    // Stopped between Library.itdb and Dynamic.itdb, as a full volume would stop it.
    int databases = 0;
    // Returning false stops the undo at that step. Steps other than Database pass without being
    // counted; the first database makes the count 1 and goes on, the second makes it 2 and stops.
    DeletionUndo::setStepHook([&](DeletionUndo::Step step) {
        return step != DeletionUndo::Step::Database || ++databases < 2;
    });
    pressControlZ();
    // The hook is static and refers to a local variable, so it must be cleared before the test
    // ends, and before the second undo, which has to run through.
    DeletionUndo::setStepHook({});
    ASSERT_EQ(harness.responder().alerts.size(), 1u);
    EXPECT_EQ(harness.responder().alerts[0],
              "The undo stopped part-way: run it again to finish it.");
    EXPECT_EQ(harness.responder().alertIcons[0], QMessageBox::Critical);
    // Why it stopped, in the system's words, is under Details.
    EXPECT_NE(harness.responder().alertDetails[0].find("the undo stopped part-way"),
              std::string::npos)
        << harness.responder().alertDetails[0];
    // Shows that the stop left the player between two states, so the final comparison proves that
    // the second run finished the work.
    EXPECT_NE(FolderSnapshot::take(player), before);

    EXPECT_TRUE(harness.controller().actionUndoLastDeletion()->isEnabled());
    pressControlZ();
    // Alerts accumulate over the test: still one means that the second undo raised none.
    EXPECT_EQ(harness.responder().alerts.size(), 1u);
    EXPECT_EQ(FolderSnapshot::take(player), before);
}

TEST_F(UndoCommandTest, DeleteWithoutRoomForTheBackupSaysSoAndWritesNothing)
{
    const std::string full = store.filePath(QStringLiteral("full")).toStdString();
    // Holds 65,536 bytes, too few for this backup. Where it cannot be mounted the test is skipped,
    // not failed.
    const fixtures::SmallFileSystem small(full, 64 * 1024);
    if (!small.ok())
        GTEST_SKIP() << "cannot mount a small file system here";
    BackupStore::setDefaultRoot(full);
    harness.window().btnDelete()->click();
    ASSERT_TRUE(harness.settle());
    EXPECT_TRUE(harness.responder().alerts.empty());
    // The deletion bar says why nothing was deleted.
    const std::string said = harness.window().deletionBar()->message()->text().toStdString();
    // Searching backwards from position 0 can match only at the start, so this checks the prefix;
    // the amounts that follow may vary.
    EXPECT_EQ(
        said.rfind("Nothing was deleted: not enough space on this computer for the backup: ", 0),
        0u)
        << said;
    EXPECT_NE(said.find("needed in"), std::string::npos) << said;
    EXPECT_NE(said.find("nothing is written to the player"), std::string::npos) << said;
    EXPECT_EQ(FolderSnapshot::take(player), before);
    // Moves the store off the small file system before that goes out of scope.
    BackupStore::setDefaultRoot(store.path().toStdString());
}

TEST_F(UndoCommandTest, WaitsForABackupAndAlertsWhenTheLibraryChangedSince)
{
    QAction* undo = harness.controller().actionUndoLastDeletion();
    EXPECT_FALSE(undo->isEnabled());
    // With the action disabled the shortcut does nothing at all, not even alert.
    pressControlZ();
    EXPECT_TRUE(harness.responder().alerts.empty());
    deleteWithBackup();
    EXPECT_TRUE(undo->isEnabled());
    // Edits Alone, which the deletion left in place, straight in the database after the backup was
    // made, as another program would.
    harness.builder(player).exec(fixtures::DatabaseFile::Library,
                                 "UPDATE item SET title = 'Synced' WHERE pid = " +
                                     std::to_string(pids[4]));
    // The refused undo must leave this edited state, not the one from before the deletion.
    const auto changed = FolderSnapshot::take(player);
    const int searches = harness.responder().criteriaDialogs;
    pressControlZ();
    EXPECT_EQ(harness.responder().alerts,
              (std::vector<std::string>{
                  "The player's library has changed since this deletion; undoing it would lose "
                  "those changes."}));
    EXPECT_EQ(harness.responder().alertIcons, std::vector<QMessageBox::Icon>{QMessageBox::Warning});
    EXPECT_EQ(FolderSnapshot::take(player), changed);
    // A refused undo does not load the player again either.
    EXPECT_EQ(harness.responder().criteriaDialogs, searches);
}

TEST_F(UndoCommandTest, ABackupWithoutFilesPutsBackTheLibraryOnceTheUserAgrees)
{
    deleteWithBackup(false);
    // The responder presses the first button, Undo.
    pressControlZ();
    ASSERT_EQ(harness.responder().alerts.size(), 1u);
    EXPECT_EQ(harness.responder().alerts[0],
              "This backup holds no copies of the removed files: only the library can be put "
              "back.");
    EXPECT_FALSE(harness.audioFileExists(player, pids[1]));
    // The three tracks that stayed plus the two put back: their entries return although their
    // audio files do not.
    EXPECT_EQ(fixtures::itemPids(player).size(), 5u);
}

TEST_F(UndoCommandTest, TheTracksMenuHoldsUndoAndTheSettingForRemovedFiles)
{
    auto* menu = harness.window().findChild<QMenu*>(QStringLiteral("menuTracks"));
    ASSERT_NE(menu, nullptr);
    QAction* undo = harness.window().findChild<QAction*>(QLatin1String(UndoCommand::actionName));
    ASSERT_NE(undo, nullptr);
    EXPECT_TRUE(menu->actions().contains(undo));
    // text() returns a copy, so stripping the mnemonic marker leaves the action as it is.
    EXPECT_EQ(undo->text().remove(QLatin1Char('&')), QStringLiteral("Undo Last Deletion"));
    EXPECT_FALSE(undo->isEnabled()); // nothing to undo yet
    // One action for the menu, the shortcut and the deletion bar's button.
    EXPECT_EQ(
        harness.window().findChildren<QAction*>(QLatin1String(UndoCommand::actionName)).size(), 1);
    EXPECT_EQ(undo->shortcut(), QKeySequence(QKeySequence::Undo));

    QAction* keep = harness.controller().actionKeepRemovedFiles();
    EXPECT_TRUE(menu->actions().contains(keep));
    EXPECT_EQ(keep->text().remove(QLatin1Char('&')),
              QStringLiteral("Keep a copy of removed files on this computer"));
    EXPECT_TRUE(keep->isChecked());
    // Each trigger flips the check mark and the stored setting with it; the second one leaves the
    // setting as the test found it.
    keep->trigger();
    EXPECT_FALSE(Settings::settings().keepRemovedFiles());
    keep->trigger();
    EXPECT_TRUE(Settings::settings().keepRemovedFiles());
}

} // namespace
} // namespace sorrel::test

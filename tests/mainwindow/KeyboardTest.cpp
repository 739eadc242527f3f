// The main window's commands driven from the keyboard alone, as key presses reach the window
// that has the keyboard: shortcuts, the check column's Space, the sheet's Escape.
#include "AppHarness.h"
#include "BandSongs.h"
#include "DeviceBuilder.h"
#include "LibraryRows.h"

#include "mainwindow/AppController.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/TrackTableModel.h"
#include "mainwindow/TrackTableView.h"
#include "progresssheet/ActivityController.h"
#include "progresssheet/TransparentWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sorrel::test {
namespace {

using fixtures::FixtureTrack;

// Two songs, each twice; the more played copy of each is kept. Listed: 11, 13, 12, 14.
std::vector<FixtureTrack> library()
{
    return fixtures::twoSongsTwice();
}

const std::vector<bool> searchedChecks = {true, false, false, true};

class KeyboardTest : public testing::Test {
protected:
    void SetUp() override
    {
        player = harness.makeDevice("Alice's nano", library());
        harness.mount(player);
        harness.start();
        ASSERT_EQ(harness.checks(), searchedChecks);
    }

    // Where a key typed now goes: the focus widget of the window that has the keyboard.
    static QWidget* keyboardTarget()
    {
        if (QWidget* focus = QApplication::focusWidget())
            return focus;
        return QApplication::activeWindow();
    }
    // Types a key the way a user does; false when no window of the application has the
    // keyboard, so nothing could have been typed.
    static bool type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = keyboardTarget();
        if (!target)
            return false;
        QTest::keyClick(target, key, modifiers);
        return true;
    }
    // Hands the keyboard back to the main window, as the window manager does when a sheet or
    // dialog goes; the offscreen platform has no window manager to do it.
    bool mainWindowHasTheKeyboard()
    {
        harness.window().activateWindow();
        return QTest::qWaitForWindowActive(&harness.window());
    }

    AppHarness harness;
    std::string player;
};

TEST_F(KeyboardTest, TheMainWindowHasTheKeyboardOnceTheSheetsAndTheDialogHaveGone)
{
    // Nobody activates the window here: the sheets and the criteria dialog hand the keyboard
    // back themselves, so the shortcuts work right after a search without a click.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&harness.window()));
    ASSERT_TRUE(type(Qt::Key_R, Qt::ControlModifier));
    ASSERT_TRUE(harness.settle());
    EXPECT_EQ(harness.responder().criteriaDialogs, 2);
}

TEST_F(KeyboardTest, ControlRReloadsThePlayer)
{
    ASSERT_TRUE(mainWindowHasTheKeyboard());
    // Unchecked by hand: a reload reads the player again and marks afresh.
    harness.controller().trackModel()->setData(
        harness.controller().trackModel()->index(0, TrackTableModel::checkedColumn), Qt::Unchecked,
        Qt::CheckStateRole);
    ASSERT_TRUE(type(Qt::Key_R, Qt::ControlModifier));
    ASSERT_TRUE(harness.settle());
    EXPECT_EQ(harness.responder().criteriaDialogs, 2);
    EXPECT_EQ(harness.checks(), searchedChecks);
}

TEST_F(KeyboardTest, DeleteKeyDeletesTheCheckedTracks)
{
    ASSERT_TRUE(mainWindowHasTheKeyboard());
    harness.window().tbTracks()->setFocus();
    ASSERT_TRUE(type(Qt::Key_Delete));
    ASSERT_TRUE(harness.settle());
    EXPECT_EQ(fixtures::itemPids(player), (std::vector<int64_t>{12, 13}));
    // Deleted, loaded and searched again: nothing left to list.
    EXPECT_EQ(harness.responder().criteriaDialogs, 2);
    EXPECT_EQ(harness.controller().trackModel()->rowCount(), 0);
}

TEST_F(KeyboardTest, SpaceTogglesTheRowsSelectedWithTheArrowKeys)
{
    ASSERT_TRUE(mainWindowHasTheKeyboard());
    TrackTableView* table = harness.window().tbTracks();
    table->setFocus();
    table->setCurrentIndex(table->model()->index(0, 1));
    // Rows 1 and 2 (both unchecked): down once, then down with Shift.
    ASSERT_TRUE(type(Qt::Key_Down));
    ASSERT_TRUE(type(Qt::Key_Down, Qt::ShiftModifier));
    ASSERT_TRUE(type(Qt::Key_Space));
    EXPECT_EQ(harness.checks(), (std::vector<bool>{true, true, true, true}));
    ASSERT_TRUE(type(Qt::Key_Space));
    EXPECT_EQ(harness.checks(), searchedChecks);
}

TEST_F(KeyboardTest, ControlOAsksForAFolderAndOpensIt)
{
    const std::string second = harness.makeDevice("Bob's nano", library());
    ASSERT_TRUE(mainWindowHasTheKeyboard());
    bool asked = false;
    // The dialog runs its own loop; answer it from there.
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        asked = true;
        answer.stop();
        dialog->setDirectory(QString::fromStdString(second));
        static_cast<QDialog*>(dialog)->accept(); // as its Choose button does
    });
    answer.start();
    ASSERT_TRUE(type(Qt::Key_O, Qt::ControlModifier));
    ASSERT_TRUE(harness.settle());
    EXPECT_TRUE(asked);
    ASSERT_EQ(harness.window().cmbDevices()->count(), 2);
    EXPECT_EQ(harness.window().cmbDevices()->itemText(1).toStdString(), "Bob's nano");
}

TEST_F(KeyboardTest, EscapeOnTheProgressSheetCancelsTheTask)
{
    ASSERT_TRUE(mainWindowHasTheKeyboard());
    DatabaseLock lock(harness.builder(player).databasePath(fixtures::DatabaseFile::Dynamic));
    ASSERT_TRUE(lock.held());
    bool sheetHadTheKeyboard = false;
    harness.responder().onSheet = [&] {
        // The sheet asks for the keyboard as it shows; the platform hands it over a moment
        // later (the load waits meanwhile).
        QWidget* target = keyboardTarget();
        sheetHadTheKeyboard =
            target && target->window() == ActivityController::controller().window();
        if (!sheetHadTheKeyboard)
            return false;
        QTest::keyClick(target, Qt::Key_Escape);
        lock.release();
        return true;
    };
    ASSERT_TRUE(type(Qt::Key_R, Qt::ControlModifier));
    ASSERT_TRUE(harness.settle());
    EXPECT_TRUE(sheetHadTheKeyboard);
    EXPECT_TRUE(ActivityController::controller().canceled());
    // A cancelled load asks nothing and shows nothing.
    EXPECT_EQ(harness.responder().criteriaDialogs, 1);
    EXPECT_EQ(harness.controller().trackModel()->rowCount(), 0);
}

} // namespace
} // namespace sorrel::test

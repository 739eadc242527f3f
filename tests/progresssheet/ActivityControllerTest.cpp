// The progress sheet driven through the task protocol by real worker threads, offscreen.
#include "progresssheet/ActivityController.h"
#include "platform/MainThread.h"
#include "progress/SheetPlacement.h"
#include "progresssheet/TransparentWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <string>
#include <thread>

namespace sorrel {
namespace {

// Drives the shared progress sheet as the application's tasks do: the main thread sits in Show()
// while a worker waits for the sheet, reports progress and sees to the closing. Widgets are
// touched on the main thread only, so a worker reads or clicks them through
// performOnMainThreadAndWait(), and readSheet() takes a snapshot there for checking later. The
// sheet is one object for the tests, so what a task leaves behind is still there when the next one
// starts. The last test needs no sheet and checks the placement arithmetic alone.
ActivityController& sheet()
{
    return ActivityController::controller();
}

// What the sheet shows, read on the main thread.
struct Shown {
    std::string message;
    bool indeterminate = false;
    // Stays at -1 while the bar is busy, since there is no fraction to read then.
    double fraction = -1.0;
    bool visible = false;
};

Shown readSheet()
{
    Shown shown;
    QProgressBar* bar = sheet().pgTask();
    shown.message = sheet().labelTask()->text().toStdString();
    // A range of 0 to 0 is how QProgressBar is told to show a busy bar.
    shown.indeterminate = bar->minimum() == 0 && bar->maximum() == 0;
    // The busy bar has a maximum of 0, so dividing by it must be avoided.
    if (!shown.indeterminate)
        shown.fraction = static_cast<double>(bar->value()) / bar->maximum();
    shown.visible = sheet().window()->isVisible();
    return shown;
}

// Runs work on a worker thread while the main thread sits in Show().
void runTask(const std::function<void()>& work)
{
    // The worker starts before Show(), so the work has to begin with WaitForRunning(). It must
    // also bring about a Close(), or Show() would not return and the join would not be reached.
    std::thread worker(work);
    ActivityController::Show();
    worker.join();
}

class ActivityControllerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fixed frame, well away from the screen's corner, for the placement test to measure
        // against.
        mainWindow.setGeometry(100, 100, 800, 400);
        mainWindow.show();
        ActivityController::setMainWindow(&mainWindow);
    }
    // The window dies with the fixture while the controller lives on, so the controller must let
    // go of it first.
    void TearDown() override { ActivityController::setMainWindow(nullptr); }

    QWidget mainWindow;
};

TEST_F(ActivityControllerTest, WorkerThatClosesRightAfterWaitForRunningEndsShow)
{
    // Repeated because the close races the start of the modal loop.
    for (int round = 0; round < 20; ++round) {
        runTask([] {
            ActivityController::WaitForRunning();
            ActivityController::Close();
        });
        EXPECT_FALSE(sheet().isRunning());
        EXPECT_FALSE(sheet().window()->isVisible());
    }
}

TEST_F(ActivityControllerTest, CancelShowsCancelingAndLeavesTheSheetUpUntilTheWorkerCloses)
{
    struct Case {
        const char* name;
        // Runs on the main thread, handed over by the worker, as a real click or key press would
        // arrive there.
        std::function<void()> userCancels;
    };
    const Case cases[] = {
        {"Cancel button", [] { sheet().btnCancel()->click(); }},
        {"Escape key",
         [] {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             // sendEvent delivers before it returns, so the event can live on the stack.
             QApplication::sendEvent(sheet().window(), &escape);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool workerSawCancel = false;
        Shown afterCancel;
        runTask([&] {
            ActivityController::WaitForRunning();
            ActivityController::StartTaskWithMessage("Loading tracks");
            ActivityController::UpdateTaskProgress(1, 2);
            sheet().performOnMainThreadAndWait(c.userCancels);
            // Read straight from the worker: the hand-over has returned, so the cancel has been
            // handled by now.
            workerSawCancel = sheet().canceled();
            sheet().performOnMainThreadAndWait([&] { afterCancel = readSheet(); });
            ActivityController::Close();
        });
        EXPECT_TRUE(workerSawCancel);
        EXPECT_EQ(afterCancel.message, "Canceling...");
        EXPECT_TRUE(afterCancel.visible);
        // Cancelling changes the message but keeps the bar where the report of 1 of 2 put it.
        EXPECT_DOUBLE_EQ(afterCancel.fraction, 0.5);
        EXPECT_TRUE(sheet().canceled());
        EXPECT_FALSE(sheet().window()->isVisible());
    }
}

// A task past its point of no return disables Cancel: neither the button nor Escape cancels,
// and the next task starts with Cancel enabled again.
TEST_F(ActivityControllerTest, ATaskThatCanNoLongerBeCancelledDisablesCancel)
{
    // These locals start as the opposite of what is expected, so a hand-over that did not run
    // fails the test.
    bool enabledBefore = false;
    bool enabledAfter = true;
    bool workerSawCancel = true;
    Shown afterEscape;
    runTask([&] {
        ActivityController::WaitForRunning();
        ActivityController::StartTaskWithMessage("Deleting checked tracks...", false);
        sheet().performOnMainThreadAndWait(
            [&] { enabledBefore = sheet().btnCancel()->isEnabled(); });
        sheet().setCancellable(false);
        // A new message must not switch Cancel back on, so one is sent before the button is looked
        // at.
        ActivityController::StartTaskWithMessage("Removing files...", false);
        sheet().performOnMainThreadAndWait([&] {
            enabledAfter = sheet().btnCancel()->isEnabled();
            // Qt ignores click() on a disabled button. Escape goes to the window instead, so it
            // needs its own check.
            sheet().btnCancel()->click();
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(sheet().window(), &escape);
            afterEscape = readSheet();
        });
        workerSawCancel = sheet().canceled();
        ActivityController::Close();
    });
    EXPECT_TRUE(enabledBefore);
    EXPECT_FALSE(enabledAfter);
    EXPECT_FALSE(workerSawCancel);
    // A cancel that got through would have replaced this text with "Canceling...".
    EXPECT_EQ(afterEscape.message, "Removing files...");

    bool enabledNext = false;
    runTask([&] {
        ActivityController::WaitForRunning();
        sheet().performOnMainThreadAndWait([&] { enabledNext = sheet().btnCancel()->isEnabled(); });
        ActivityController::Close();
    });
    EXPECT_TRUE(enabledNext);
}

TEST_F(ActivityControllerTest, ShowAfterACancelledTaskStartsUncancelledEmptyAndAtZero)
{
    // The last task left a message, a busy bar and a fraction behind; none may carry over.
    runTask([] {
        ActivityController::WaitForRunning();
        ActivityController::StartTaskWithMessage("Deleting tracks");
        ActivityController::UpdateTaskProgress(3, 4);
        ActivityController::StartTaskWithMessage("Removing files", true);
        sheet().performOnMainThreadAndWait([] { sheet().OnCancel(nullptr); });
        ActivityController::Close();
    });
    // Without a cancelled task behind it, the second half would prove nothing about clearing the
    // flag.
    ASSERT_TRUE(sheet().canceled());

    bool canceledAtStart = true;
    Shown atStart;
    runTask([&] {
        ActivityController::WaitForRunning();
        // Read before the worker reports anything, so this is the state Show() itself set up.
        canceledAtStart = sheet().canceled();
        sheet().performOnMainThreadAndWait([&] { atStart = readSheet(); });
        ActivityController::Close();
    });
    EXPECT_FALSE(canceledAtStart);
    EXPECT_EQ(atStart.message, "");
    EXPECT_FALSE(atStart.indeterminate);
    EXPECT_DOUBLE_EQ(atStart.fraction, 0.0);
    EXPECT_FALSE(sheet().canceled());
}

TEST_F(ActivityControllerTest, MessagesSetTheBarModeAndProgressSetsTheFraction)
{
    struct Step {
        std::function<void()> report;
        Shown expected; // visible is not compared
    };
    // The order matters, as a step builds on the state the previous one left: the 0.75 from 3 of 4
    // must still be there after "Marking again" changes only the text.
    const Step steps[] = {
        {[] { ActivityController::StartTaskWithMessage("Searching", true); },
         {"Searching", true, -1.0, true}},
        // The plain form turns the bar back to determinate and keeps its value.
        {[] { ActivityController::StartTaskWithMessage("Marking"); },
         {"Marking", false, 0.0, true}},
        {[] { ActivityController::UpdateTaskProgress(3, 4); }, {"Marking", false, 0.75, true}},
        {[] { ActivityController::StartTaskWithMessage("Marking again", false); },
         {"Marking again", false, 0.75, true}},
        {[] { ActivityController::UpdateTaskProgress(4, 4); }, {"Marking again", false, 1.0, true}},
    };
    Shown seen[std::size(steps)];
    runTask([&] {
        ActivityController::WaitForRunning();
        for (size_t i = 0; i < std::size(steps); ++i) {
            steps[i].report();
            // Reading after each report, with the worker held, keeps a later report from
            // overwriting the state before it has been seen.
            sheet().performOnMainThreadAndWait([&] { seen[i] = readSheet(); });
        }
        ActivityController::Close();
    });
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        EXPECT_EQ(seen[i].message, steps[i].expected.message);
        EXPECT_EQ(seen[i].indeterminate, steps[i].expected.indeterminate);
        // A busy bar has no fraction; both sides hold the -1 placeholder.
        if (!steps[i].expected.indeterminate) {
            EXPECT_DOUBLE_EQ(seen[i].fraction, steps[i].expected.fraction);
        }
    }
}

TEST_F(ActivityControllerTest, HundredThousandReportsCostAFewDrawsAndEndAtTheLastValue)
{
    constexpr int32_t reports = 100000;
    constexpr int32_t total = 131072;
    // Both promises are declared outside the task because the function posted to the main thread
    // uses them by reference while the worker goes on.
    std::promise<void> mainThreadBlocked;
    std::promise<void> reportsDone;
    uint64_t drawsBefore = 0;
    runTask([&] {
        ActivityController::WaitForRunning();
        // Counted from here so that the draws made while the sheet came up are left out.
        sheet().performOnMainThreadAndWait([&] { drawsBefore = sheet().appliedDisplayCount(); });
        // The main thread is kept busy for the whole burst: a worker that waited for it to
        // draw would never finish.
        postToMainThread([&] {
            mainThreadBlocked.set_value();
            reportsDone.get_future().wait();
        });
        // Without this wait the burst could start while the main thread is still free to draw, and
        // the reports would not pile up.
        mainThreadBlocked.get_future().wait();
        ActivityController::StartTaskWithMessage("Loading tracks");
        for (int32_t i = 1; i <= reports; ++i)
            ActivityController::UpdateTaskProgress(i, total);
        // Frees the main thread before closing; it has to leave the posted function before the
        // modal loop can go on and end.
        reportsDone.set_value();
        ActivityController::Close();
    });
    const uint64_t draws = sheet().appliedDisplayCount() - drawsBefore;
    EXPECT_LE(draws, 10u);
    const double last = static_cast<double>(reports) / total;
    // 100000 of 131072 is about 0.763. The bar holds whole steps, so the value shown may be off by
    // up to one step.
    EXPECT_NEAR(readSheet().fraction, last, 1.0 / ActivityController::barSteps);
}

TEST_F(ActivityControllerTest, HandOverRunsInsideTheModalLoopWhileTheWorkerWaits)
{
    bool onMainThread = false;
    bool sheetIsTheModalWindow = false;
    bool workerResumedAfterHandOver = false;
    runTask([&] {
        ActivityController::WaitForRunning();
        bool ran = false;
        sheet().performOnMainThreadAndWait([&] {
            onMainThread = isMainThread();
            // Evaluated inside the handler, because the sheet stops being the modal window once it
            // is closed.
            sheetIsTheModalWindow = QApplication::activeModalWidget() == sheet().window() &&
                                    sheet().window()->isVisible();
            ran = true;
            // As the search's handler does: the main thread closes the sheet.
            ActivityController::Close();
        });
        // Reached although the sheet was closed during the hand-over: closing must not leave the
        // waiting worker stuck.
        workerResumedAfterHandOver = ran;
    });
    EXPECT_TRUE(onMainThread);
    EXPECT_TRUE(sheetIsTheModalWindow);
    EXPECT_TRUE(workerResumedAfterHandOver);
    EXPECT_FALSE(sheet().window()->isVisible());
}

TEST_F(ActivityControllerTest, UserCannotMoveOrDismissTheSheet)
{
    QPoint placed;
    QPoint afterDrag;
    bool visibleAfterCloseRequest = false;
    bool canceledByCloseRequest = true;
    runTask([&] {
        ActivityController::WaitForRunning();
        sheet().performOnMainThreadAndWait([&] {
            TransparentWindow* window = sheet().window();
            placed = window->pos();
            const QPointF inside(5, 5);
            QMouseEvent press(QEvent::MouseButtonPress, inside, window->mapToGlobal(inside),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(window, &press);
            // The pointer moves by (100, 80) from the press at (5, 5), so a window that followed
            // the drag would end up clearly elsewhere.
            const QPointF dragged(105, 85);
            // A move names no button of its own; the held left button goes in the second button
            // argument, which is what makes this a drag.
            QMouseEvent drag(QEvent::MouseMove, dragged, window->mapToGlobal(dragged), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(window, &drag);
            afterDrag = window->pos();
            // Asks the window to close as a window manager would. The sheet must refuse and must
            // not take it as a cancel either.
            window->close();
            visibleAfterCloseRequest = window->isVisible();
            canceledByCloseRequest = sheet().canceled();
        });
        ActivityController::Close();
    });
    EXPECT_EQ(afterDrag, placed);
    EXPECT_TRUE(visibleAfterCloseRequest);
    EXPECT_FALSE(canceledByCloseRequest);
}

TEST_F(ActivityControllerTest, SheetIsPlacedOverTheMainWindowOrCentredWithoutOne)
{
    QPoint overMainWindow;
    QSize size;
    runTask([&] {
        ActivityController::WaitForRunning();
        sheet().performOnMainThreadAndWait([&] {
            overMainWindow = sheet().window()->pos();
            size = sheet().window()->frameGeometry().size();
        });
        ActivityController::Close();
    });
    const QRect frame = mainWindow.frameGeometry();
    EXPECT_EQ(overMainWindow.y(), frame.top() + 78);
    // The frame sizes are whole pixels, so an odd difference in width loses half a pixel here.
    EXPECT_EQ(overMainWindow.x(), frame.x() + (frame.width() - size.width()) / 2);

    ActivityController::setMainWindow(nullptr);
    QPoint centre;
    runTask([&] {
        ActivityController::WaitForRunning();
        sheet().performOnMainThreadAndWait(
            [&] { centre = sheet().window()->frameGeometry().center(); });
        ActivityController::Close();
    });
    const QRect screen = sheet().window()->screen()->availableGeometry();
    // Allows for rounding to whole pixels when the two centres are worked out.
    EXPECT_LE((centre - screen.center()).manhattanLength(), 2);
}

// The placement rule's numbers, given in y-up screen coordinates and converted to Qt's.
TEST(SheetPlacement, CentresAcrossTheParentAndTruncatesTowardZero)
{
    constexpr double screenHeight = 1000.0;
    struct Case {
        QRectF parentYUp; // x, y of the bottom-left corner, width, height
        QSizeF sheet;
        QPoint originYUp; // the sheet's bottom-left corner
    };
    // In the first case x is 100 + (800 - 400) / 2 = 300. In the third it is -100 + (379 - 200) /
    // 2 = -10.5, which must become -10; rounding down would give -11.
    const Case cases[] = {
        {QRectF(100, 500, 800, 400), QSizeF(400, 120), QPoint(300, 702)},
        {QRectF(0, 500, 801, 400), QSizeF(200, 120), QPoint(300, 702)},      // 300.5
        {QRectF(-100, 500, 379, 400), QSizeF(200, 120), QPoint(-10, 702)},   // -10.5
        {QRectF(-100.5, 300, 400, 300), QSizeF(400, 100), QPoint(-100, 422)} // -100.5
    };
    for (const Case& c : cases) {
        // Qt's y runs down from the top, so the parent's upper edge is turned over: 1000 - (500 +
        // 400) = 100 in the first case.
        const QRectF parentQt(c.parentYUp.x(),
                              screenHeight - (c.parentYUp.y() + c.parentYUp.height()),
                              c.parentYUp.width(), c.parentYUp.height());
        // The sheet's top is turned over likewise: 1000 - (702 + 120) = 178, which is 78 below the
        // parent's top at 100.
        const QPoint expectedQt(
            c.originYUp.x(), static_cast<int>(screenHeight - (c.originYUp.y() + c.sheet.height())));
        EXPECT_EQ(placeOver(parentQt, c.sheet), expectedQt)
            << "parent x " << c.parentYUp.x() << " width " << c.parentYUp.width();
    }
}

} // namespace
} // namespace sorrel

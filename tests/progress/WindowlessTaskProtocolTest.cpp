// The task protocol's loop, flags and hand-overs, without a window.
#include "progress/WindowlessTaskProtocol.h"
#include "platform/MainThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace sorrel {
namespace {

// Shows a protocol on the main thread while plain threads act as its workers. show() runs a loop
// there until close() ends it, and a worker started for a showing first calls waitForRunning() so
// that it does not act too early. performOnMainThreadAndWait() runs a function inside that loop
// and holds the caller until it is done. Workers are joined after show() returns, and only then
// are the locals they wrote checked.
TEST(WindowlessTaskProtocol, WorkerThatClosesRightAfterWaitingEndsShow)
{
    WindowlessTaskProtocol protocol;
    // Repeated, because the close races the start of the loop.
    for (int round = 0; round < 50; ++round) {
        std::thread worker([&protocol] {
            protocol.waitForRunning();
            protocol.close();
        });
        protocol.show();
        worker.join();
        EXPECT_FALSE(protocol.isRunning());
    }
}

TEST(WindowlessTaskProtocol, HandOverRunsOnTheMainThreadInsideShowWhileTheWorkerWaits)
{
    WindowlessTaskProtocol protocol;
    bool ranOnMainThread = false;
    bool runningDuringHandOver = false;
    bool seenByWorkerAfterwards = false;
    std::thread worker([&] {
        protocol.waitForRunning();
        // A local of the worker can be handed over by reference because the worker stays blocked
        // until the handler has finished. Reading it afterwards shows that the wait was real.
        bool ran = false;
        protocol.performOnMainThreadAndWait([&] {
            ranOnMainThread = isMainThread();
            runningDuringHandOver = protocol.isRunning();
            ran = true;
        });
        seenByWorkerAfterwards = ran;
        protocol.close();
    });
    protocol.show();
    worker.join();
    EXPECT_TRUE(ranOnMainThread);
    EXPECT_TRUE(runningDuringHandOver);
    EXPECT_TRUE(seenByWorkerAfterwards);
}

TEST(WindowlessTaskProtocol, MainThreadHandlerCanCloseOrStartAFollowUpWorker)
{
    WindowlessTaskProtocol protocol;
    std::thread followUp;
    std::atomic<bool> followUpRan{false};
    std::thread worker([&] {
        protocol.waitForRunning();
        protocol.performOnMainThreadAndWait([&] {
            // The follow-up works under the same showing and leaves closing to a handler.
            followUp = std::thread([&] {
                // The first worker ends without closing, so the showing has to survive it; the
                // close handed over below is what lets show() return.
                followUpRan = true;
                protocol.performOnMainThreadAndWait([&] { protocol.close(); });
            });
        });
    });
    protocol.show();
    worker.join();
    // The handler assigned this thread on the main thread, inside show(), so it is set by now and
    // can be joined.
    followUp.join();
    EXPECT_TRUE(followUpRan);
    EXPECT_FALSE(protocol.isRunning());
}

TEST(WindowlessTaskProtocol, WaitForRunningReturnsAtOnceWhileShown)
{
    WindowlessTaskProtocol protocol;
    bool returned = false;
    std::thread worker([&] {
        protocol.waitForRunning();
        protocol.performOnMainThreadAndWait([&] {
            // On the main thread inside show(): waiting here could only return at once.
            protocol.waitForRunning();
            returned = true;
            protocol.close();
        });
    });
    protocol.show();
    worker.join();
    EXPECT_TRUE(returned);
}

TEST(WindowlessTaskProtocol, CancelFlagIsClearedByShowAndKeptAfterClose)
{
    WindowlessTaskProtocol protocol;
    // Set before the showing, so a flag that show() failed to clear would be seen by the worker.
    // The local below starts as true for the same reason: only a real read can make it false.
    protocol.setCanceled(true);
    bool canceledWhileRunning = true;
    std::thread worker([&] {
        protocol.waitForRunning();
        canceledWhileRunning = protocol.isCanceled();
        protocol.setCanceled(true);
        protocol.close();
    });
    protocol.show();
    worker.join();
    EXPECT_FALSE(canceledWhileRunning);
    EXPECT_TRUE(protocol.isCanceled());
}

TEST(WindowlessTaskProtocol, KeepsTheLatestReportsAndResetsTheBarAtShow)
{
    WindowlessTaskProtocol protocol;
    std::thread worker([&] {
        protocol.waitForRunning();
        protocol.startTask("Reading", true);
        protocol.startTask("Counting", false);
        // 3 of 4 gives the 0.75 expected below. The report after it has a total of 0 and must
        // leave that value alone.
        protocol.updateProgress(3, 4);
        protocol.updateProgress(1, 0); // no fraction: ignored
        protocol.close();
    });
    protocol.show();
    worker.join();
    ModalTaskProtocol::Display shown = protocol.display();
    EXPECT_EQ(shown.message, "Counting");
    EXPECT_FALSE(shown.indeterminate);
    EXPECT_DOUBLE_EQ(shown.value, 0.75);

    // Starts at a value the check rejects, so the 0.0 has to come from the second showing and not
    // from an unread local. The first showing left 0.75 behind.
    double valueAtNextShow = -1.0;
    std::thread next([&] {
        protocol.waitForRunning();
        valueAtNextShow = protocol.display().value;
        protocol.close();
    });
    protocol.show();
    next.join();
    EXPECT_DOUBLE_EQ(valueAtNextShow, 0.0);
}

TEST(WindowlessTaskProtocol, LateCloseFromAWorkerDoesNotEndTheNextShowing)
{
    WindowlessTaskProtocol protocol;
    std::thread first([&] {
        protocol.waitForRunning();
        protocol.close();
    });
    protocol.show();
    first.join();
    // A second close of the finished showing, queued before the next one starts.
    std::thread late([&] { protocol.close(); });
    late.join();

    bool handOverRanInSecondShowing = false;
    std::thread second([&] {
        protocol.waitForRunning();
        // A hand-over needs the loop of the second showing, so it tells a showing that is still
        // alive from one the late close has ended.
        protocol.performOnMainThreadAndWait([&] { handOverRanInSecondShowing = true; });
        protocol.close();
    });
    protocol.show();
    second.join();
    EXPECT_TRUE(handOverRanInSecondShowing);
}

TEST(TaskProtocol, CurrentIsTheInstalledProtocolOrTheWindowlessDefault)
{
    TaskProtocol& fallback = TaskProtocol::current();
    EXPECT_NE(dynamic_cast<WindowlessTaskProtocol*>(&fallback), nullptr);

    WindowlessTaskProtocol installed;
    TaskProtocol::install(&installed);
    EXPECT_EQ(&TaskProtocol::current(), &installed);
    // The installed protocol is a local, so it has to be taken out before it goes out of scope;
    // null brings back the same default object as before.
    TaskProtocol::install(nullptr);
    EXPECT_EQ(&TaskProtocol::current(), &fallback);
}

} // namespace
} // namespace sorrel

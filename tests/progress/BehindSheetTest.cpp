// Work behind the sheet: it runs on a worker, its result comes back, and nothing it owns
// outlives the wait.
#include "progress/BehindSheet.h"
#include "platform/MainThread.h"
#include "progress/WindowlessTaskProtocol.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace sorrel {
namespace {

// Calls runBehindSheet and runBehindSheetFor from the main thread with a windowless protocol. The
// call blocks while the work runs on a worker, so the work may write to the test's locals by
// reference, and they can be read once it returns.
TEST(BehindSheet, WorkRunsOnAWorkerWithTheMessageAndHandsBackItsResult)
{
    WindowlessTaskProtocol protocol;
    bool onMainThread = true;
    std::string shownMessage;
    const int result = runBehindSheetFor(protocol, "Working...", true, [&](ProgressSink& sink) {
        onMainThread = isMainThread();
        shownMessage = protocol.display().message;
        sink.updateProgress(1, 2);
        return 42;
    });
    EXPECT_EQ(result, 42);
    EXPECT_FALSE(onMainThread);
    EXPECT_EQ(shownMessage, "Working...");
    EXPECT_FALSE(protocol.isRunning());
}

TEST(BehindSheet, WhatTheWorkOwnsIsReleasedBeforeTheCallReturns)
{
    WindowlessTaskProtocol protocol;
    // Repeated, because the worker's end races the return of show().
    for (int round = 0; round < 50; ++round) {
        auto held = std::make_shared<int>(round);
        // The work's closure becomes the only owner, so this expires exactly when the closure is
        // destroyed.
        const std::weak_ptr<int> watch = held;
        runBehindSheet(protocol, {}, false,
                       [owned = std::move(held)](ProgressSink&) { EXPECT_TRUE(owned); });
        EXPECT_TRUE(watch.expired()) << "round " << round;
    }
}

TEST(BehindSheet, AStageCanHandTheClosingToAWorkerItStarts)
{
    WindowlessTaskProtocol protocol;
    bool secondRan = false;
    runBehindSheet(
        protocol, {}, false,
        [&](ProgressSink&) {
            protocol.performOnMainThreadAndWait([&] {
                // Started from the main thread while the first stage waits. With
                // SheetClose::ByWork the end of that stage does not close the sheet; the close()
                // in this second worker does.
                ASSERT_TRUE(startWorker([&] {
                    secondRan = true;
                    protocol.close();
                }));
            });
        },
        SheetClose::ByWork);
    EXPECT_TRUE(secondRan);
}

} // namespace
} // namespace sorrel

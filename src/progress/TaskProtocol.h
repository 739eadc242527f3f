// The background task protocol between the thread that starts a long task and the worker
// that does it, apart from any window that shows it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace sorrel {

// What a piece of long work reports and asks while it runs. The work functions (loading,
// deleting, searching, marking) take one of these, so they run the same behind the progress
// sheet, on a console or in a test.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    // A new message; indeterminate when the work has no known total.
    virtual void startTask(const std::string& message, bool indeterminate) = 0;
    // current of total units done; total is greater than 0.
    virtual void updateProgress(int32_t current, int32_t total) = 0;
    virtual bool isCanceled() const = 0;
    // Whether a cancel can still take effect. Work that has passed its point of no return (a
    // deletion after its commit) says false, so that a window can disable its Cancel button;
    // a new task starts cancellable again.
    virtual void setCancellable(bool) {}
};

// Reports to nobody and is never cancelled.
class SilentProgress final : public ProgressSink {
public:
    void startTask(const std::string&, bool) override {}
    void updateProgress(int32_t, int32_t) override {}
    bool isCanceled() const override { return false; }
};

// The protocol itself. The starter calls show() on the main thread, which returns after the
// sheet has been closed; the worker calls waitForRunning() first, reports through the sink
// operations and ends with close(), or hands its result to the main thread with
// performOnMainThreadAndWait(), which runs while the main thread sits in show().
class TaskProtocol : public ProgressSink {
public:
    // Clears the cancel flag, shows the task and blocks until close().
    virtual void show() = 0;
    // Returns once show() has the task running.
    virtual void waitForRunning() = 0;
    // Ends show(); from a worker, or from the main thread inside show().
    virtual void close() = 0;
    // Keeps its value after close() until the next show().
    bool isCanceled() const override = 0;
    virtual void setCanceled(bool canceled) = 0;
    // Runs on the main thread and waits for it; runs directly on the main thread.
    virtual void performOnMainThreadAndWait(const std::function<void()>& function) = 0;

    // The protocol that the library and the finder use: the progress sheet in the desktop
    // application, a windowless one elsewhere.
    static TaskProtocol& current();
    // Not owned; nullptr restores the windowless protocol.
    static void install(TaskProtocol* protocol);
};

} // namespace sorrel

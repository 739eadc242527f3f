// The task protocol's common logic: the modal loop, the running and cancel flags, the
// hand-overs and the coalescing of progress reports; subclasses only draw.
#pragma once

#include "progress/TaskProtocol.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class QEventLoop;

namespace sorrel {

class ModalTaskProtocol : public TaskProtocol {
public:
    // What the sheet shows: the latest message, mode and bar value (0.0 to 1.0).
    struct Display {
        std::string message;
        bool indeterminate = false;
        double value = 0.0;
        // False once the task has passed the point where a cancel could still take effect.
        bool cancellable = true;
    };

    ModalTaskProtocol();
    ~ModalTaskProtocol() override;
    ModalTaskProtocol(const ModalTaskProtocol&) = delete;
    ModalTaskProtocol& operator=(const ModalTaskProtocol&) = delete;

    void show() final;
    void waitForRunning() final;
    void close() final;
    bool isCanceled() const final { return canceled.load(); }
    void setCanceled(bool cancel) final { canceled.store(cancel); }
    void performOnMainThreadAndWait(const std::function<void()>& function) final;

    // Worker side: stored at once, drawn later on the main thread; the caller never waits.
    void startTask(const std::string& message, bool indeterminate) final;
    void updateProgress(int32_t current, int32_t total) final;
    void setCancellable(bool cancellable) final;

    // True from just before the modal loop runs until close().
    bool isRunning() const { return running.load(); }
    // The latest reported state, whether or not it has been drawn yet.
    Display display() const;
    // How many times the reported state has been handed to applyDisplay().
    uint64_t appliedDisplayCount() const { return appliedDisplays.load(); }

    // Reports closer together than this are drawn as one.
    static constexpr int coalescingMilliseconds = 20;

protected:
    // Main thread, in show(): make the window ready and put it on screen.
    virtual void willShow() {}
    // Main thread, after the modal loop has ended: take the window away.
    virtual void didClose() {}
    // Main thread: draw the state.
    virtual void applyDisplay(const Display&) {}

    // Main thread: replaces the message without touching the bar, and draws at once.
    void showMessageNow(const std::string& message);
    // Main thread: draws any state that has been reported but not drawn yet.
    void flushDisplay();

private:
    void scheduleDisplay();
    void drawDisplay();
    void endLoop(uint64_t closedSession);

    // running is written only under syncLock; waitForRunning waits on runningChanged.
    std::mutex syncLock;
    std::condition_variable runningChanged;
    std::atomic<bool> running{false};
    std::atomic<bool> canceled{false};
    // Main thread only: the loop that show() runs and which showing it belongs to.
    QEventLoop* activeLoop = nullptr;
    uint64_t session = 0;

    mutable std::mutex displayLock;
    Display reported;
    // Set while a draw is scheduled, so that a burst of reports queues one draw.
    std::atomic<bool> displayPending{false};
    std::atomic<uint64_t> appliedDisplays{0};

    // Lives on the main thread; queued calls and timers aimed at it die with this object.
    std::unique_ptr<QObject> mainThreadContext;
};

} // namespace sorrel

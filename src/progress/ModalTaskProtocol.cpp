// The task protocol's modal loop, flags, hand-overs and coalesced progress.
#include "progress/ModalTaskProtocol.h"

#include "platform/MainThread.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QThread>
#include <QTimer>

#include <chrono>

namespace sorrel {

namespace {
Q_LOGGING_CATEGORY(logTask, "sorrel.task")
}

ModalTaskProtocol::ModalTaskProtocol()
    : mainThreadContext(std::make_unique<QObject>())
{
    // Created off the main thread (a worker asking for the default protocol first): move the
    // context over so that its queued calls and timers run on the main thread.
    QCoreApplication* app = QCoreApplication::instance();
    if (app && mainThreadContext->thread() != app->thread())
        mainThreadContext->moveToThread(app->thread());
}

ModalTaskProtocol::~ModalTaskProtocol() = default;

void ModalTaskProtocol::show()
{
    if (!isMainThread()) {
        qCWarning(logTask) << "show() called off the main thread; ignored";
        return;
    }
    if (activeLoop) {
        // One task at a time: a nested showing would leave the outer one unable to close.
        qCWarning(logTask) << "show() called while a task is shown; ignored";
        return;
    }
    canceled.store(false);
    {
        // Every showing starts blank: no message, a determinate bar at 0.
        std::lock_guard<std::mutex> lock(displayLock);
        reported = Display{};
    }
    willShow();
    // Draw the reset state now; anything still queued from the last task redraws this state.
    displayPending.store(false);
    drawDisplay();

    QEventLoop loop;
    {
        std::lock_guard<std::mutex> lock(syncLock);
        activeLoop = &loop;
        ++session;
        running.store(true);
    }
    runningChanged.notify_all();
    // A close() that came in between is a queued call to endLoop(), which this loop runs first.
    loop.exec();
    {
        std::lock_guard<std::mutex> lock(syncLock);
        activeLoop = nullptr;
    }
    flushDisplay();
    didClose();
}

void ModalTaskProtocol::waitForRunning()
{
    if (running.load())
        return;
    if (isMainThread()) {
        // Keep the main thread's queue moving while it waits, as a worker's wait does not block it.
        while (!running.load()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            std::unique_lock<std::mutex> lock(syncLock);
            runningChanged.wait_for(lock, std::chrono::milliseconds(10),
                                    [this] { return running.load(); });
        }
        return;
    }
    std::unique_lock<std::mutex> lock(syncLock);
    runningChanged.wait(lock, [this] { return running.load(); });
}

void ModalTaskProtocol::close()
{
    uint64_t closedSession = 0;
    {
        std::lock_guard<std::mutex> lock(syncLock);
        // A second close() of the same showing must not end the next one.
        if (!running.load())
            return;
        running.store(false);
        closedSession = session;
    }
    if (isMainThread()) {
        endLoop(closedSession);
        return;
    }
    QMetaObject::invokeMethod(
        mainThreadContext.get(), [this, closedSession] { endLoop(closedSession); },
        Qt::QueuedConnection);
}

void ModalTaskProtocol::endLoop(uint64_t closedSession)
{
    std::lock_guard<std::mutex> lock(syncLock);
    if (activeLoop && session == closedSession)
        activeLoop->exit(0);
}

void ModalTaskProtocol::performOnMainThreadAndWait(const std::function<void()>& function)
{
    // The handler sees the sheet as the worker left it: reports made before the hand-over are
    // drawn before it runs.
    runOnMainThreadAndWait([this, &function] {
        flushDisplay();
        function();
    });
}

void ModalTaskProtocol::startTask(const std::string& message, bool indeterminate)
{
    {
        std::lock_guard<std::mutex> lock(displayLock);
        reported.message = message;
        reported.indeterminate = indeterminate;
    }
    scheduleDisplay();
}

void ModalTaskProtocol::updateProgress(int32_t current, int32_t total)
{
    // A total of 0 or less has no meaningful fraction; keep the bar where it is.
    if (total <= 0)
        return;
    {
        std::lock_guard<std::mutex> lock(displayLock);
        reported.value = static_cast<double>(current) / static_cast<double>(total);
    }
    scheduleDisplay();
}

void ModalTaskProtocol::setCancellable(bool cancellable)
{
    {
        std::lock_guard<std::mutex> lock(displayLock);
        reported.cancellable = cancellable;
    }
    scheduleDisplay();
}

ModalTaskProtocol::Display ModalTaskProtocol::display() const
{
    std::lock_guard<std::mutex> lock(displayLock);
    return reported;
}

void ModalTaskProtocol::showMessageNow(const std::string& message)
{
    {
        std::lock_guard<std::mutex> lock(displayLock);
        reported.message = message;
    }
    displayPending.store(false);
    drawDisplay();
}

void ModalTaskProtocol::scheduleDisplay()
{
    // Only the first report of a burst queues a draw; the draw takes whatever is latest.
    if (displayPending.exchange(true))
        return;
    if (!QCoreApplication::instance())
        return;
    QObject* context = mainThreadContext.get();
    QMetaObject::invokeMethod(
        context,
        [this, context] {
            QTimer::singleShot(coalescingMilliseconds, context, [this] { flushDisplay(); });
        },
        Qt::QueuedConnection);
}

void ModalTaskProtocol::flushDisplay()
{
    if (!displayPending.exchange(false))
        return;
    drawDisplay();
}

void ModalTaskProtocol::drawDisplay()
{
    Display state = display();
    appliedDisplays.fetch_add(1);
    applyDisplay(state);
}

} // namespace sorrel

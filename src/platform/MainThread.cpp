// Main-thread hand-overs through Qt's queued calls on the application object.
#include "platform/MainThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace sorrel {

// Both hand-overs aim a Qt queued call at the application object, so the function runs in that
// object's thread; with no application object they call it directly on the caller's thread.
bool isMainThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void runOnMainThreadAndWait(const std::function<void()>& function)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || isMainThread()) {
        function();
        return;
    }
    // The lambda may capture by reference because this call blocks until the function has
    // returned.
    QMetaObject::invokeMethod(
        app, [&function] { function(); }, Qt::BlockingQueuedConnection);
}

void postToMainThread(std::function<void()> function)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        function();
        return;
    }
    QMetaObject::invokeMethod(app, std::move(function), Qt::QueuedConnection);
}

} // namespace sorrel

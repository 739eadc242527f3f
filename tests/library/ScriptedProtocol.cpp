// The scripted task protocol: a condition variable stands in for the sheet's modal loop.
#include "ScriptedProtocol.h"

namespace sorrel::test {

ScriptedProtocol::ScriptedProtocol()
{
    TaskProtocol::install(this);
}

ScriptedProtocol::~ScriptedProtocol()
{
    TaskProtocol::install(nullptr);
}

// Blocks the calling thread until close() clears running, so close() has to come from another
// thread.
void ScriptedProtocol::show()
{
    std::unique_lock<std::mutex> guard(lock);
    // Drops a cancel left from the previous show, so each show starts uncancelled.
    canceled.store(false);
    running = true;
    ++shows;
    changed.notify_all();
    // The wait gives up the lock while it sleeps; otherwise close() and the reporting methods
    // would block on it.
    changed.wait(guard, [this] { return !running; });
}

void ScriptedProtocol::waitForRunning()
{
    std::unique_lock<std::mutex> guard(lock);
    changed.wait(guard, [this] { return running; });
}

// Has no lasting effect before show(), which sets running itself.
void ScriptedProtocol::close()
{
    std::lock_guard<std::mutex> guard(lock);
    running = false;
    changed.notify_all();
}

void ScriptedProtocol::performOnMainThreadAndWait(const std::function<void()>& function)
{
    // Runs on the calling thread with the lock not taken here, so the function may call the
    // locking methods.
    function();
}

void ScriptedProtocol::startTask(const std::string& message, bool indeterminate)
{
    std::lock_guard<std::mutex> guard(lock);
    reportedTasks.push_back({message, indeterminate});
    // The task is recorded first, so a task cancelled at its start still appears in tasks().
    if (cancelOnStart)
        canceled.store(true);
}

void ScriptedProtocol::updateProgress(int32_t current, int32_t total)
{
    std::lock_guard<std::mutex> guard(lock);
    reportedProgress.emplace_back(current, total);
}

std::vector<ScriptedProtocol::Task> ScriptedProtocol::tasks() const
{
    std::lock_guard<std::mutex> guard(lock);
    // The copy is made before the guard releases the lock.
    return reportedTasks;
}

std::vector<std::pair<int32_t, int32_t>> ScriptedProtocol::progress() const
{
    std::lock_guard<std::mutex> guard(lock);
    return reportedProgress;
}

void ScriptedProtocol::setCancellable(bool cancellable)
{
    std::lock_guard<std::mutex> guard(lock);
    reportedCancellable.push_back(cancellable);
}

std::vector<bool> ScriptedProtocol::cancellableChanges() const
{
    std::lock_guard<std::mutex> guard(lock);
    return reportedCancellable;
}

int ScriptedProtocol::showCount() const
{
    std::lock_guard<std::mutex> guard(lock);
    // Counts a show still in progress too.
    return shows;
}

} // namespace sorrel::test

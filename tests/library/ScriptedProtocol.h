// A task protocol for tests: shows nothing, records what the worker reports, and can play a
// user who presses Cancel as soon as the task starts.
#pragma once

#include "progress/TaskProtocol.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace sorrel::test {

class ScriptedProtocol final : public TaskProtocol {
public:
    struct Task {
        std::string message;
        bool indeterminate;
    };

    // Installs itself as the current protocol; the destructor restores the default.
    ScriptedProtocol();
    ~ScriptedProtocol() override;

    void show() override;
    void waitForRunning() override;
    void close() override;
    bool isCanceled() const override { return canceled.load(); }
    void setCanceled(bool cancel) override { canceled.store(cancel); }
    void performOnMainThreadAndWait(const std::function<void()>& function) override;
    void startTask(const std::string& message, bool indeterminate) override;
    void updateProgress(int32_t current, int32_t total) override;
    void setCancellable(bool cancellable) override;

    // The user presses Cancel when the worker reports its task.
    bool cancelOnStart = false;

    std::vector<Task> tasks() const;
    std::vector<std::pair<int32_t, int32_t>> progress() const;
    int showCount() const;
    // Every setCancellable() call, in order.
    std::vector<bool> cancellableChanges() const;

private:
    mutable std::mutex lock;
    std::condition_variable changed;
    bool running = false;
    int shows = 0;
    std::atomic<bool> canceled{false};
    std::vector<Task> reportedTasks;
    std::vector<std::pair<int32_t, int32_t>> reportedProgress;
    std::vector<bool> reportedCancellable;
};

} // namespace sorrel::test

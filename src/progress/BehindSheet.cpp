// Starting the workers behind the sheet.
#include "progress/BehindSheet.h"

#include <system_error>
#include <thread>

namespace sorrel {

void runBehindSheet(TaskProtocol& protocol, const std::string& message, bool indeterminate,
                    std::function<void(ProgressSink&)> work, SheetClose closing)
{
    auto task = std::make_shared<std::function<void(ProgressSink&)>>(std::move(work));
    const bool started = startWorker([&protocol, task, message, indeterminate, closing] {
        protocol.waitForRunning();
        if (!message.empty())
            protocol.startTask(message, indeterminate);
        (*task)(protocol);
        // What the work holds goes before the sheet closes, so that nothing of it outlives
        // the caller's wait.
        *task = nullptr;
        if (closing == SheetClose::AfterWork)
            protocol.close();
    });
    if (!started) {
        SilentProgress progress;
        (*task)(progress);
        return;
    }
    protocol.show();
}

bool startWorker(std::function<void()> work)
{
    try {
        std::thread(std::move(work)).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

} // namespace sorrel

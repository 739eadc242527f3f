// The wait policy of work behind a progress sheet or line.
#include "library/ProgressWait.h"

#include "library/iPodLoader.h"
#include "progress/TaskProtocol.h"

#include <memory>
#include <mutex>
#include <utility>

namespace sorrel {

// Both policies turn the start and end of a wait into task messages on the progress, and its
// cancel into the end of the wait. The callbacks hold the progress by reference but own their
// message. The shared form adds a locked count of waiting reads, so only the first to wait and the
// last to stop change the message.
db::WaitPolicy progressWaitPolicy(ProgressSink& progress, std::string message, bool indeterminate)
{
    db::WaitPolicy policy;
    policy.canceled = [&progress] { return progress.isCanceled(); };
    policy.waiting = [&progress, message = std::move(message), indeterminate](bool waiting) {
        if (waiting)
            progress.startTask(iPodLoader::waitingMessage, true);
        else
            progress.startTask(message, indeterminate);
    };
    return policy;
}

db::WaitPolicy sharedProgressWaitPolicy(ProgressSink& progress, std::string message,
                                        bool indeterminate)
{
    struct Waiters {
        std::mutex lock;
        int count = 0;
    };
    db::WaitPolicy policy;
    policy.canceled = [&progress] { return progress.isCanceled(); };
    policy.waiting = [&progress, message = std::move(message), indeterminate,
                      waiters = std::make_shared<Waiters>()](bool waiting) {
        const std::lock_guard guard(waiters->lock);
        // With two reads waiting, the count goes 1, 2, 1, 0: the waiting message comes at the
        // first 1, and message returns at 0.
        waiters->count += waiting ? 1 : -1;
        // A read that starts to wait after the cancel stops at once: nothing to tell.
        if (waiting && waiters->count == 1 && !progress.isCanceled())
            progress.startTask(iPodLoader::waitingMessage, true);
        else if (!waiting && waiters->count == 0)
            progress.startTask(message, indeterminate);
    };
    return policy;
}

} // namespace sorrel

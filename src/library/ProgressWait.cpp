// The wait policy of work behind a progress sheet or line.
#include "library/ProgressWait.h"

#include "library/iPodLoader.h"
#include "progress/TaskProtocol.h"

#include <utility>

namespace sorrel {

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

} // namespace sorrel

// The process-wide choice of task protocol: the installed one, else a windowless default.
#include "progress/TaskProtocol.h"

#include "progress/WindowlessTaskProtocol.h"

#include <atomic>

namespace sorrel {

namespace {
std::atomic<TaskProtocol*> installedProtocol{nullptr};
}

TaskProtocol& TaskProtocol::current()
{
    if (TaskProtocol* protocol = installedProtocol.load())
        return *protocol;
    static WindowlessTaskProtocol windowless;
    return windowless;
}

void TaskProtocol::install(TaskProtocol* protocol)
{
    installedProtocol.store(protocol);
}

} // namespace sorrel

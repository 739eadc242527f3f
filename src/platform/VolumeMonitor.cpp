// Handler lists of a volume source and their delivery on the main thread.
#include "platform/VolumeMonitor.h"

#include "platform/MainThread.h"

namespace sorrel {

void VolumeMonitor::subscribeMounted(VolumeHandler handler)
{
    handlers->mounted.push_back(std::move(handler));
}

void VolumeMonitor::subscribeUnmounted(VolumeHandler handler)
{
    handlers->unmounted.push_back(std::move(handler));
}

void VolumeMonitor::notifyMounted(const std::string& mountPath)
{
    notify(&Handlers::mounted, mountPath);
}

void VolumeMonitor::notifyUnmounted(const std::string& mountPath)
{
    notify(&Handlers::unmounted, mountPath);
}

void VolumeMonitor::notify(HandlerList list, const std::string& mountPath)
{
    if (isMainThread()) {
        deliver(*handlers, list, mountPath);
        return;
    }
    postToMainThread([weak = std::weak_ptr<Handlers>(handlers), list, mountPath] {
        if (const auto alive = weak.lock())
            deliver(*alive, list, mountPath);
    });
}

void VolumeMonitor::deliver(const Handlers& lists, HandlerList list, const std::string& mountPath)
{
    // A copy, so that a handler may subscribe another one while it runs.
    const std::vector<VolumeHandler> current = lists.*list;
    for (const VolumeHandler& handler : current)
        handler(mountPath);
}

} // namespace sorrel

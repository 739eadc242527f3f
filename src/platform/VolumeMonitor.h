// Where the detector learns of removable volumes: the ones mounted now and later mounts and
// unmounts, each named by its mount path.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sorrel {

class VolumeMonitor {
public:
    using VolumeHandler = std::function<void(const std::string& mountPath)>;

    virtual ~VolumeMonitor() = default;

    // Full mount paths of the removable volumes mounted now, in the mount table's order.
    virtual std::vector<std::string> mountedRemovableVolumes() const = 0;

    // Handlers for later volume events; they are called on the main thread, in the order
    // they were added, with the volume's mount path.
    void subscribeMounted(VolumeHandler handler);
    void subscribeUnmounted(VolumeHandler handler);

protected:
    // Deliver an event to the handlers: at once on the main thread, queued to it from any
    // other thread.
    void notifyMounted(const std::string& mountPath);
    void notifyUnmounted(const std::string& mountPath);

private:
    struct Handlers {
        std::vector<VolumeHandler> mounted;
        std::vector<VolumeHandler> unmounted;
    };
    using HandlerList = std::vector<VolumeHandler> Handlers::*;

    void notify(HandlerList list, const std::string& mountPath);
    static void deliver(const Handlers& lists, HandlerList list, const std::string& mountPath);

    // Shared with queued deliveries, which are dropped once the monitor is gone.
    std::shared_ptr<Handlers> handlers = std::make_shared<Handlers>();
};

} // namespace sorrel

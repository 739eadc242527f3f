// Holds back the players that come and go while the main flow runs a modal step, and hands them
// on, in order of arrival, once the flow has returned.
#pragma once

#include <deque>
#include <functional>
#include <memory>

namespace sorrel {

class iMobileDevice;

class DeviceEventQueue {
public:
    enum class Kind { Connected, Disconnected };
    struct Event {
        Kind kind;
        std::shared_ptr<iMobileDevice> device;
    };
    using Handler = std::function<void(const Event&)>;

    // The handler takes each event when it is no longer held back.
    explicit DeviceEventQueue(Handler handler);
    ~DeviceEventQueue();
    DeviceEventQueue(const DeviceEventQueue&) = delete;
    DeviceEventQueue& operator=(const DeviceEventQueue&) = delete;

    // Marks a stretch of the flow that runs modal loops; events wait while one is alive.
    class Flow {
    public:
        explicit Flow(DeviceEventQueue& queue);
        ~Flow();
        Flow(const Flow&) = delete;
        Flow& operator=(const Flow&) = delete;

    private:
        DeviceEventQueue& owner;
    };

    bool isBusy() const { return flowDepth > 0; }
    size_t pendingCount() const { return pending.size(); }

    // Hands the event on now, or queues it while the flow is busy or others wait.
    void arrived(Event event);
    // Hands the waiting events on now; false when there were none.
    bool takePending();

private:
    void handlePending();

    Handler handler;
    int flowDepth = 0;
    std::deque<Event> pending;
    bool drainScheduled = false;
    // Lets a drain posted to the event loop find out whether the queue is still there.
    std::shared_ptr<DeviceEventQueue*> alive;
};

} // namespace sorrel

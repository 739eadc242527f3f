// Holds back the players that come and go while the main flow runs a modal step, and hands them
// on, in order of arrival, once the flow has returned.
#include "mainwindow/DeviceEventQueue.h"

#include "platform/MainThread.h"

#include <utility>

namespace sorrel {

DeviceEventQueue::DeviceEventQueue(Handler eventHandler)
    : handler(std::move(eventHandler))
    , alive(std::make_shared<DeviceEventQueue*>(this))
{
}

DeviceEventQueue::~DeviceEventQueue()
{
    alive.reset();
}

DeviceEventQueue::Flow::Flow(DeviceEventQueue& queue)
    : owner(queue)
{
    ++owner.flowDepth;
}

DeviceEventQueue::Flow::~Flow()
{
    if (--owner.flowDepth == 0 && !owner.pending.empty() && !owner.drainScheduled) {
        // Handled from the event loop rather than here, deep inside whatever widget call
        // started the flow.
        owner.drainScheduled = true;
        std::weak_ptr<DeviceEventQueue*> token = owner.alive;
        postToMainThread([token] {
            if (const auto self = token.lock())
                (*self)->handlePending();
        });
    }
}

void DeviceEventQueue::arrived(Event event)
{
    // A player that comes or goes while a sheet or dialog of the flow is up must not start
    // another flow inside it (nor pull the loader from under the running load): it waits,
    // in order, behind anything already waiting.
    if (flowDepth > 0 || !pending.empty()) {
        pending.push_back(std::move(event));
        return;
    }
    handler(event);
}

bool DeviceEventQueue::takePending()
{
    if (pending.empty())
        return false;
    handlePending();
    return true;
}

void DeviceEventQueue::handlePending()
{
    drainScheduled = false;
    while (flowDepth == 0 && !pending.empty()) {
        const Event event = std::move(pending.front());
        pending.pop_front();
        handler(event);
    }
}

} // namespace sorrel

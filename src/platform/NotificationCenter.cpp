// Synchronous notification delivery; the observer list is copied so handlers may change it.
#include "platform/NotificationCenter.h"

#include <algorithm>

namespace sorrel {

// Delivers a post in two steps: post() collects the matching handlers under the lock, then calls
// them with the lock released, so that a handler can add or remove observers or post again without
// a deadlock.
NotificationCenter& NotificationCenter::defaultCenter()
{
    static auto* center = new NotificationCenter; // lives until the process ends
    return *center;
}

NotificationCenter::ObserverId NotificationCenter::addObserver(const std::string& name,
                                                               Handler handler, const void* sender)
{
    std::lock_guard guard(lock);
    const ObserverId id = nextId++;
    observers.push_back({id, name, sender, std::make_shared<Handler>(std::move(handler))});
    return id;
}

void NotificationCenter::removeObserver(ObserverId id)
{
    std::lock_guard guard(lock);
    observers.erase(std::remove_if(observers.begin(), observers.end(),
                                   [id](const Observer& o) { return o.id == id; }),
                    observers.end());
}

void NotificationCenter::post(const std::string& name, const void* sender,
                              NotificationPayload userInfo)
{
    // Shared pointers keep a handler alive when its observer is removed during delivery; it is
    // still called in this round, while one added meanwhile waits for the next post.
    std::vector<std::shared_ptr<Handler>> matching;
    {
        std::lock_guard guard(lock);
        for (const Observer& o : observers) {
            // An observer without a sender matches every post of its name; one with a sender does
            // not match a post whose sender is null.
            if (o.name == name && (o.sender == nullptr || o.sender == sender))
                matching.push_back(o.handler);
        }
    }
    const Notification notification{name, sender, std::move(userInfo)};
    for (const auto& handler : matching)
        (*handler)(notification);
}

} // namespace sorrel

// An in-process notification centre: post by name with a sender and a payload, delivered
// synchronously to every observer on the posting thread.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sorrel {

// The names that the subsystems post and observe.
inline constexpr const char* msgNewPodConnected = "msgNewPodConnected";
inline constexpr const char* msgPodDisconnected = "msgPodDisconnected";
inline constexpr const char* msgFinishLoadingTracks = "msgFinishLoadingTracks";

using NotificationPayload = std::map<std::string, std::any>;

struct Notification {
    std::string name;
    const void* sender = nullptr;
    NotificationPayload userInfo;
};

class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;
    using ObserverId = uint64_t;

    // The process's default centre; never destroyed.
    static NotificationCenter& defaultCenter();

    // Observes notifications of one name; with a sender, only those that sender posts.
    ObserverId addObserver(const std::string& name, Handler handler, const void* sender = nullptr);
    void removeObserver(ObserverId id);

    // Calls every matching observer, in the order they were added, on this thread.
    // Observers may add or remove observers while they run.
    void post(const std::string& name, const void* sender = nullptr,
              NotificationPayload userInfo = {});

private:
    struct Observer {
        ObserverId id;
        std::string name;
        const void* sender;
        std::shared_ptr<Handler> handler;
    };

    std::mutex lock;
    std::vector<Observer> observers;
    ObserverId nextId = 1;
};

} // namespace sorrel

// Tests of how a volume source hands its events to the handlers: always on the main thread.
#include "platform/VolumeMonitor.h"
#include "platform/MainThread.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace sorrel {
namespace {

// Lets a test play the volume source: HandVolumes makes the notify calls public, so a mount or
// unmount can be raised from a chosen thread. subscribe() records what the handlers hear. An event
// raised on the main thread is handled before the notify call returns, while one raised elsewhere
// waits until the test pumps events with processEvents.
class HandVolumes : public VolumeMonitor {
public:
    std::vector<std::string> mountedRemovableVolumes() const override { return {}; }
    using VolumeMonitor::notifyMounted;
    using VolumeMonitor::notifyUnmounted;
};

struct Event {
    std::string kind;
    std::string path;
    // Asked inside the handler, so it tells where the handler ran, not where the event was raised.
    bool onMainThread;
};

void subscribe(HandVolumes& volumes, std::vector<Event>& events)
{
    volumes.subscribeMounted([&events](const std::string& path) {
        events.push_back({"mount", path, isMainThread()});
    });
    volumes.subscribeUnmounted([&events](const std::string& path) {
        events.push_back({"unmount", path, isMainThread()});
    });
}

TEST(VolumeMonitorTest, EventsOnTheMainThreadReachEveryHandlerAtOnce)
{
    HandVolumes volumes;
    std::vector<Event> events;
    subscribe(volumes, events);
    std::vector<std::string> second;
    volumes.subscribeMounted([&](const std::string& path) { second.push_back(path); });

    volumes.notifyMounted("/media/a b");
    volumes.notifyUnmounted("/media/a b");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, "mount");
    EXPECT_EQ(events[0].path, "/media/a b");
    EXPECT_EQ(events[1].kind, "unmount");
    EXPECT_EQ(second, std::vector<std::string>{"/media/a b"});
}

TEST(VolumeMonitorTest, EventsFromAnotherThreadArriveOnTheMainThreadInOrder)
{
    HandVolumes volumes;
    std::vector<Event> events;
    subscribe(volumes, events);
    std::thread([&] {
        volumes.notifyMounted("/media/x");
        volumes.notifyUnmounted("/media/x");
    }).join();
    EXPECT_TRUE(events.empty()); // nothing runs on the other thread
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, "mount");
    EXPECT_EQ(events[1].kind, "unmount");
    EXPECT_TRUE(events[0].onMainThread);
    EXPECT_TRUE(events[1].onMainThread);
}

TEST(VolumeMonitorTest, QueuedEventsOfAMonitorThatIsGoneAreDropped)
{
    // Declared outside the block because the handlers hold a reference to it and it is read after
    // the monitor has gone.
    std::vector<Event> events;
    {
        auto volumes = std::make_unique<HandVolumes>();
        subscribe(*volumes, events);
        // The join makes sure the event was raised before the block destroys the monitor; the main
        // thread has not pumped events yet, so it is still undelivered.
        std::thread([&] { volumes->notifyMounted("/media/x"); }).join();
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    EXPECT_TRUE(events.empty());
}

} // namespace
} // namespace sorrel

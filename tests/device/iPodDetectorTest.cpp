// Tests of the detector driven by a volume source of the test's own: the start-up scan, mounts,
// unmounts and what the two notifications carry.
#include "DeviceBuilder.h"

#include "device/iPodDetector.h"
#include "device/iPodDevice.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "platform/VolumeMonitor.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sorrel {
namespace {

namespace fs = std::filesystem;

// Volumes the test mounts and unmounts by hand.
class ScriptedVolumes : public VolumeMonitor {
public:
    // The starting list is stored without a notification, so a detector can learn of these volumes
    // only by asking mountedRemovableVolumes().
    explicit ScriptedVolumes(std::vector<std::string> atStart = {})
        : mounted(std::move(atStart))
    {
    }
    std::vector<std::string> mountedRemovableVolumes() const override { return mounted; }
    void mount(const std::string& path)
    {
        // The list changes before the notification goes out, so a listener that asks for the
        // mounted volumes meanwhile already finds the new one. Mounting a path twice stores it
        // twice.
        mounted.push_back(path);
        notifyMounted(path);
    }
    void unmount(const std::string& path)
    {
        // Drops every copy of the path, so one unmount undoes repeated mounts. A path that is not
        // in the list still gets its notification, which the tests of unmatched unmounts depend
        // on.
        mounted.erase(std::remove(mounted.begin(), mounted.end(), path), mounted.end());
        notifyUnmounted(path);
    }

private:
    std::vector<std::string> mounted;
};

struct Heard {
    std::string name;
    // Kept for comparing addresses only, since the sender may be destroyed before the entry is
    // read.
    const void* sender;
    std::vector<std::string> keys;
    // Shares ownership, so an entry keeps its device alive after the detector drops it. Null when
    // the notification carried no "device" value of this type.
    std::shared_ptr<iMobileDevice> device;
    bool onMainThread;
};

// Records both notifications from any thread.
class NotificationLog {
public:
    NotificationLog()
    {
        for (const char* name : {msgNewPodConnected, msgPodDisconnected}) {
            ids.push_back(NotificationCenter::defaultCenter().addObserver(
                name, [this](const Notification& n) { record(n); }));
        }
    }
    // The registered callbacks capture this, so they must be gone from the shared centre before
    // the log's members are destroyed.
    ~NotificationLog()
    {
        for (const auto id : ids)
            NotificationCenter::defaultCenter().removeObserver(id);
    }

    // Waits for announcements that come from the start-up scan's threads. The deadline only
    // keeps a broken detector from hanging the run.
    bool waitForCount(size_t count)
    {
        std::unique_lock guard(lock);
        // The predicate is checked before sleeping, so announcements that came earlier count too.
        // It accepts more than count entries; the exact size checks that follow in the tests then
        // report a surplus.
        return changed.wait_for(guard, std::chrono::seconds(30),
                                [&] { return entries.size() >= count; });
    }
    // Returns a copy made under the lock, so a test can walk the entries while other threads may
    // still add some. The copy also shares the devices for as long as it lives.
    std::vector<Heard> all()
    {
        std::lock_guard guard(lock);
        return entries;
    }

    // Read without the lock, so it may be set or cleared only while no other thread can post. The
    // tests change it around unmounts they make themselves, after an empty start-up scan.
    std::function<void(const Heard&)> onHeard; // runs on the posting thread

private:
    void record(const Notification& n)
    {
        Heard heard{n.name, n.sender, {}, nullptr, isMainThread()};
        for (const auto& [key, value] : n.userInfo)
            heard.keys.push_back(key);
        if (const auto found = n.userInfo.find("device"); found != n.userInfo.end()) {
            // The pointer form of any_cast gives null instead of throwing when the value has
            // another type; the entry's device then stays null and the test's comparison fails.
            if (const auto* device = std::any_cast<std::shared_ptr<iMobileDevice>>(&found->second))
                heard.device = *device;
        }
        // Must run before the lock is taken: the callback may mount or unmount, which can post
        // again and re-enter record() on this thread, and std::mutex cannot be locked twice. As a
        // result, a notification posted from inside the callback is stored ahead of the one being
        // handled.
        if (onHeard)
            onHeard(heard);
        std::lock_guard guard(lock);
        entries.push_back(std::move(heard));
        changed.notify_all();
    }

    std::vector<NotificationCenter::ObserverId> ids;
    // Guards entries. Neither ids nor onHeard is covered by it.
    std::mutex lock;
    std::condition_variable changed;
    std::vector<Heard> entries;
};

std::string mountPathOf(const std::shared_ptr<iMobileDevice>& device)
{
    // A null device, or one of another class, gives an empty string, so a wrong announcement shows
    // up as a failed comparison and not as a crash.
    const auto* pod = dynamic_cast<const iPodDevice*>(device.get());
    return pod ? pod->mountPath() : std::string();
}

// Every volume lives under one temporary folder. A detector is a local of its test, so it is
// destroyed before the log and the folder held here.
class DetectorTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    std::string volume(const std::string& name)
    {
        const fs::path path = fs::path(folder.path().toStdString()) / name;
        fs::create_directories(path);
        return path.string();
    }
    // A supported device: a device volume with a library database.
    std::string supported(const std::string& name)
    {
        const std::string path = volume(name);
        fixtures::DeviceBuilder builder(path, name);
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and so do not
        // compile in a function that returns a string.
        EXPECT_TRUE(builder.ok());
        return path;
    }
    // A device volume without a library database.
    std::string unsupported(const std::string& name)
    {
        const std::string path = volume(name);
        // Enough for IsPodDevicePath(), which asks for the control folder, but not for
        // IsSupportedDevice(), which needs the library as well.
        fs::create_directories(fs::path(path) / "iPod_Control" / "iTunes");
        return path;
    }

    // Makes a detector over scripted volumes and keeps a handle on them.
    std::unique_ptr<iPodDetector> detect(std::vector<std::string> atStart = {})
    {
        auto source = std::make_unique<ScriptedVolumes>(std::move(atStart));
        // The raw pointer has to be taken before the source is moved into the detector. It is
        // usable only while that detector lives, and the next detect() call points it at a new
        // source.
        volumes = source.get();
        return std::make_unique<iPodDetector>(std::move(source), namedAfterVolume);
    }

    // The devices' name look-up: each is named after its volume's folder, which supported()
    // also writes into the library, so the name shows the detector handed its look-up on.
    static std::optional<std::string> namedAfterVolume(const iMobileDevice&,
                                                       const std::string& libraryPath)
    {
        // MOUNT/iPod_Control/iTunes/iTunes Library.itlp/Library.itdb
        return fs::path(libraryPath)
            .parent_path()
            .parent_path()
            .parent_path()
            .parent_path()
            .filename()
            .string();
    }

    QTemporaryDir folder;
    NotificationLog log;
    ScriptedVolumes* volumes = nullptr;
};

TEST_F(DetectorTest, VolumeTestsNeedAControlFolderAndALibraryDatabase)
{
    const std::string plain = volume("plain");
    const std::string fileNotFolder = volume("file");
    // A regular file with the right name must not pass: the test is for a folder.
    std::ofstream(fs::path(fileNotFolder) / "iPod_Control") << "not a folder";
    const std::string linked = volume("linked");
    // The control folder is reached through a link here, and that is accepted, so the volume test
    // follows links.
    fs::create_directory_symlink(fs::path(unsupported("target")) / "iPod_Control",
                                 fs::path(linked) / "iPod_Control");
    const std::string bare = unsupported("bare");
    const std::string full = supported("full");

    EXPECT_FALSE(iPodDetector::IsPodDevicePath(plain));
    EXPECT_FALSE(iPodDetector::IsPodDevicePath(fileNotFolder));
    // The folder "gone" is created but its child "missing" is not, so this path does not exist.
    // The answer must be false without an exception.
    EXPECT_FALSE(iPodDetector::IsPodDevicePath(volume("gone") + "/missing"));
    EXPECT_TRUE(iPodDetector::IsPodDevicePath(linked));
    EXPECT_TRUE(iPodDetector::IsPodDevicePath(bare));
    EXPECT_TRUE(iPodDetector::IsPodDevicePath(full));

    // The same volume passed IsPodDevicePath() above, so the two tests are separate gates: a
    // control folder makes a device volume, a library makes it a supported one.
    EXPECT_FALSE(
        iPodDetector::IsSupportedDevice(*iPodDetector::CreateIPodDeviceAtPath(bare, false)));
    EXPECT_TRUE(
        iPodDetector::IsSupportedDevice(*iPodDetector::CreateIPodDeviceAtPath(full, false)));
}

TEST_F(DetectorTest, StartUpAnnouncesOnlySupportedDevicesFromAnotherThread)
{
    const std::string plain = volume("plain");
    const std::string bare = unsupported("bare");
    const std::string good = supported("good");
    // One volume for each outcome: no control folder, a control folder without a library, and
    // both. Only the last may be announced.
    auto detector = detect({plain, bare, good});

    ASSERT_TRUE(log.waitForCount(1));
    detector.reset(); // waits for the announcing threads, so nothing more can come
    const auto heard = log.all();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].name, msgNewPodConnected);
    EXPECT_EQ(mountPathOf(heard[0].device), good);
    EXPECT_FALSE(heard[0].onMainThread);
}

TEST_F(DetectorTest, StartUpAnnouncesEveryDeviceAndListsThemInOrder)
{
    const std::string first = supported("first");
    const std::string second = supported("second");
    // The first volume is listed twice on purpose: three paths must give two devices, in the order
    // of their first appearance.
    auto detector = detect({first, second, first});

    // Read before waiting for any announcement, so the lists have to be complete when the
    // constructor returns, however late the announcing threads run.
    EXPECT_EQ(detector->podPaths(), (std::vector<std::string>{first, second}));
    const auto devices = detector->podDevices();
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0]->mountPath(), first);
    EXPECT_EQ(devices[1]->mountPath(), second);

    ASSERT_TRUE(log.waitForCount(2));
    // Kept as a number: the detector is gone when the senders are compared.
    const auto senderAddress = reinterpret_cast<uintptr_t>(detector.get());
    detector.reset();
    const auto heard = log.all();
    ASSERT_EQ(heard.size(), 2u);
    std::vector<std::string> announced;
    for (const Heard& h : heard) {
        EXPECT_EQ(reinterpret_cast<uintptr_t>(h.sender), senderAddress);
        EXPECT_EQ(h.keys, std::vector<std::string>{"device"});
        announced.push_back(mountPathOf(h.device));
    }
    // The two announcements may arrive in either order, so they are sorted before the comparison.
    // Both paths share a parent, and "first" sorts before "second".
    std::sort(announced.begin(), announced.end());
    EXPECT_EQ(announced, (std::vector<std::string>{first, second}));
}

TEST_F(DetectorTest, FollowsMountsAndUnmountsAfterAnEmptyStart)
{
    auto detector = detect();
    const std::string pod = supported("pod");
    // The volume's files exist by now, but it has not been mounted; files alone must not cause an
    // announcement.
    EXPECT_TRUE(log.all().empty());

    volumes->mount(pod);
    auto heard = log.all();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].name, msgNewPodConnected);
    EXPECT_EQ(heard[0].sender, detector.get());
    EXPECT_EQ(heard[0].keys, std::vector<std::string>{"device"});
    // Mounts after the start are announced on the thread that reports them and before mount()
    // returns, which is why the log is read without waiting.
    EXPECT_TRUE(heard[0].onMainThread);
    const std::shared_ptr<iMobileDevice> device = heard[0].device;
    EXPECT_EQ(mountPathOf(device), pod);

    // Mounted again while accepted: nothing changes.
    volumes->mount(pod);
    EXPECT_EQ(log.all().size(), 1u);
    EXPECT_EQ(detector->podDevices().size(), 1u);

    // The observers run while the device is still listed.
    std::vector<std::string> listedDuringUnmount;
    log.onHeard = [&](const Heard&) { listedDuringUnmount = detector->podPaths(); };
    volumes->unmount(pod);
    // The callback refers to locals of this test while the log belongs to the fixture. Left in
    // place, it would also overwrite the recorded list at the next mount.
    log.onHeard = nullptr;
    heard = log.all();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].name, msgPodDisconnected);
    EXPECT_EQ(heard[1].sender, detector.get());
    EXPECT_EQ(heard[1].keys, std::vector<std::string>{"device"});
    EXPECT_TRUE(heard[1].onMainThread);
    // The same object as in the connect announcement, so observers can match the two by pointer.
    EXPECT_EQ(heard[1].device, device);
    EXPECT_EQ(listedDuringUnmount, std::vector<std::string>{pod});
    EXPECT_TRUE(detector->podPaths().empty());
    EXPECT_TRUE(detector->podDevices().empty());

    // Mounted once more: a new device object.
    volumes->mount(pod);
    heard = log.all();
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[2].name, msgNewPodConnected);
    // A sound comparison because device still owns the old object, so its address cannot have been
    // reused for the new one.
    EXPECT_NE(heard[2].device, device);
    EXPECT_EQ(mountPathOf(heard[2].device), pod);
}

TEST_F(DetectorTest, UnmountsThatMatchNoAcceptedDeviceExactlyAreIgnored)
{
    // The capital letter matters: with mixed case, both the upper-case and the lower-case spelling
    // below differ from the accepted path.
    const std::string pod = supported("Pod");
    auto detector = detect();
    volumes->mount(pod);
    ASSERT_EQ(log.all().size(), 1u);

    std::string upper = pod;
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    std::string lower = pod;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    for (const std::string& other :
         {pod + "/", upper, lower, volume("other"), std::string(), std::string("/")}) {
        SCOPED_TRACE(other);
        volumes->unmount(other);
        EXPECT_EQ(log.all().size(), 1u);
        EXPECT_EQ(detector->podPaths(), std::vector<std::string>{pod});
    }
}

TEST_F(DetectorTest, AVolumeAcceptedUnderAnOddSpellingLeavesUnderThatSpelling)
{
    const std::string pod = supported("pod");
    // For /tmp/x/pod these are /tmp/x/pod/, /tmp/x/./pod and /tmp/x/pod//: three texts for one
    // folder.
    for (const std::string& spelling :
         {pod + "/", fs::path(pod).parent_path().string() + "/./pod", pod + "//"}) {
        SCOPED_TRACE(spelling);
        // The log outlives each round, and a round adds four entries, counting the unmount at its
        // end. The rounds therefore start at 0, 4 and 8, and the indexes below are relative.
        const size_t start = log.all().size();
        auto detector = detect();
        volumes->mount(spelling);
        ASSERT_EQ(detector->podPaths(), std::vector<std::string>{spelling});
        // Only the exact text that was accepted counts; then the path is free for the next
        // mount, in any spelling.
        volumes->unmount(pod);
        EXPECT_EQ(detector->podPaths(), std::vector<std::string>{spelling});
        volumes->unmount(spelling);
        EXPECT_TRUE(detector->podPaths().empty());
        volumes->mount(pod);
        EXPECT_EQ(detector->podPaths(), std::vector<std::string>{pod});
        const auto heard = log.all();
        ASSERT_EQ(heard.size(), start + 3);
        EXPECT_EQ(heard[start].name, msgNewPodConnected);
        EXPECT_EQ(heard[start + 1].name, msgPodDisconnected);
        EXPECT_EQ(heard[start + 2].name, msgNewPodConnected);
        volumes->unmount(pod);
    }
}

TEST_F(DetectorTest, RejectedVolumesAreExaminedAgainAtTheirNextMount)
{
    const std::string pod = unsupported("pod");
    auto detector = detect({pod});
    volumes->mount(pod);
    EXPECT_TRUE(detector->podPaths().empty());

    // The library arrives (say the player finished a sync); the next mount accepts it.
    fixtures::DeviceBuilder builder(pod);
    ASSERT_TRUE(builder.ok());
    // This volume was not accepted, so its unmount posts nothing; the single entry expected below
    // is the mount that follows.
    volumes->unmount(pod);
    volumes->mount(pod);
    const auto heard = log.all();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].name, msgNewPodConnected);
    EXPECT_EQ(detector->podPaths(), std::vector<std::string>{pod});
}

TEST_F(DetectorTest, VolumeEventsWhileAnUnmountIsAnnouncedAreTakenInOrder)
{
    // An observer of the unmount may run a long modal task (the window loads the next player),
    // during which the same volume comes back, or comes back and goes again.
    struct Case {
        const char* name;
        std::vector<bool> eventsDuringAnnouncement; // true: mount, false: unmount
        bool listedAfterwards;
    };
    const Case cases[] = {
        {"mounted again", {true}, true},
        {"mounted again twice", {true, true}, true},
        {"mounted and unmounted again", {true, false}, false},
        {"unmounted twice", {false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder of its own for each case, so no round finds a volume left by an earlier one.
        const std::string pod = supported(std::string("pod ") + c.name);
        auto detector = detect();
        volumes->mount(pod);
        const auto first = log.all().back().device;
        const size_t before = log.all().size();
        bool during = false;
        log.onHeard = [&](const Heard& heard) {
            // Runs the scripted events once, at the first disconnect. Connects are ignored, and so
            // is a second disconnect, which would otherwise replay the script inside itself.
            if (heard.name != msgPodDisconnected || during)
                return;
            during = true;
            for (const bool mount : c.eventsDuringAnnouncement) {
                if (mount)
                    volumes->mount(pod);
                else
                    volumes->unmount(pod);
            }
        };
        // The scripted events reach the detector from inside this call, while it is still
        // announcing the unmount.
        volumes->unmount(pod);
        log.onHeard = nullptr;

        const auto heard = log.all();
        // Two entries are the disconnect and one connect, even when the volume was mounted twice
        // meanwhile. One entry means the later events cancelled out or matched nothing.
        ASSERT_EQ(heard.size(), before + (c.listedAfterwards ? 2 : 1));
        // This also checks the timing: a connect posted during the callback would have been logged
        // first and would stand here in place of the disconnect.
        EXPECT_EQ(heard[before].name, msgPodDisconnected);
        EXPECT_EQ(heard[before].device, first);
        if (c.listedAfterwards) {
            // Announced as a new device once the old one has left the lists.
            EXPECT_EQ(heard[before + 1].name, msgNewPodConnected);
            EXPECT_NE(heard[before + 1].device, first);
            EXPECT_EQ(mountPathOf(heard[before + 1].device), pod);
            EXPECT_EQ(detector->podPaths(), std::vector<std::string>{pod});
            ASSERT_EQ(detector->podDevices().size(), 1u);
            EXPECT_EQ(detector->podDevices()[0], heard[before + 1].device);
        } else {
            EXPECT_TRUE(detector->podPaths().empty());
            EXPECT_TRUE(detector->podDevices().empty());
        }
    }
}

TEST_F(DetectorTest, ObserversMayKeepTheDeviceAfterTheDetectorLetsItGo)
{
    const std::string pod = supported("pod");
    auto detector = detect();
    volumes->mount(pod);
    // A weak pointer observes the device without adding an owner, so the count at the end shows
    // only the others.
    std::weak_ptr<iMobileDevice> watched = log.all().at(0).device;
    volumes->unmount(pod);
    // The log still holds it; the detector does not.
    EXPECT_FALSE(watched.expired());
    EXPECT_EQ(watched.lock()->name(), "pod");
    // One owner is the connect entry, the other the disconnect entry. A detector that still held
    // the device would make it three.
    EXPECT_EQ(watched.use_count(), 2); // the log's two entries
}

} // namespace
} // namespace sorrel

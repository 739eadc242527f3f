// Finds player volumes, mounted at start-up or later, and announces the supported ones as
// they come and go.
#pragma once

#include "device/iPodDevice.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sorrel {

class iMobileDevice;
class VolumeMonitor;

// Posts msgNewPodConnected and msgPodDisconnected on the default notification centre, with
// the detector as sender and {"device": std::shared_ptr<iMobileDevice>} as payload.
// msgNewPodConnected comes from a short-lived thread of its own for each device found at
// start-up, and on the main thread for later mounts; msgPodDisconnected on the main thread.
// Create it on the main thread, after the observers have subscribed.
class iPodDetector {
public:
    // Watches the system's mount table. The devices it creates read their names with the
    // look-up given; without one they have none.
    explicit iPodDetector(iPodDevice::NameLookup names = {});
    // Watches the given volume source (tests hand in their own).
    explicit iPodDetector(std::unique_ptr<VolumeMonitor> volumeSource,
                          iPodDevice::NameLookup names = {});
    // Waits for announcements of the start-up scan still under way. Never destroy it while an
    // observer of those announcements waits for the main thread.
    ~iPodDetector();
    iPodDetector(const iPodDetector&) = delete;
    iPodDetector& operator=(const iPodDetector&) = delete;

    // The start-up scan of the volumes mounted now.
    void CheckExistingMountedDevices();
    // A device volume has a folder (or a link to one) "iPod_Control" at its root.
    static bool IsPodDevicePath(const std::string& mountPath);
    static std::shared_ptr<iPodDevice> CreateIPodDeviceAtPath(const std::string& mountPath,
                                                              bool diskMode,
                                                              iPodDevice::NameLookup names = {});
    // A supported device has a library database.
    static bool IsSupportedDevice(const iPodDevice& device);
    // Body of the thread that announces a device found by the start-up scan.
    void AddNewPodDevice(std::shared_ptr<iPodDevice> device);
    void NotifyForNewPod(const std::shared_ptr<iPodDevice>& device);
    void OnNewPodMounted(const std::string& mountPath);
    void OnPodUnMounted(const std::string& mountPath);

    // Copies of the two lists, in the order of acceptance.
    std::vector<std::string> podPaths() const;
    std::vector<std::shared_ptr<iPodDevice>> podDevices() const;

private:
    static bool isListed(const std::vector<std::string>& paths, const std::string& mountPath);
    bool isAccepted(const std::string& mountPath) const;
    // Whether the removal of the volume's device is being announced right now.
    bool isLeaving(const std::string& mountPath) const;
    void accept(const std::string& mountPath, const std::shared_ptr<iPodDevice>& device);

    std::vector<std::string> allPodPaths;
    std::vector<std::shared_ptr<iPodDevice>> allPodDevices;
    mutable std::mutex syncLock;
    // Main thread only: volumes whose removal is being announced, and those of them that
    // mounted again meanwhile.
    std::vector<std::string> leavingPaths;
    std::vector<std::string> remountedWhileLeaving;

    iPodDevice::NameLookup deviceNames;
    std::unique_ptr<VolumeMonitor> volumes;
    // Announcing threads still running; the destructor waits for them.
    std::mutex announcerLock;
    std::condition_variable announcersDone;
    int announcers = 0;
};

} // namespace sorrel

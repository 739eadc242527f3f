// The detector's volume tests, start-up scan and mount and unmount handlers.
#include "device/iPodDetector.h"

#include "device/PlayerFolder.h"
#include "device/iPodDevice.h"
#include "platform/LinuxVolumeMonitor.h"
#include "platform/NotificationCenter.h"

#include <algorithm>
#include <any>
#include <filesystem>
#include <system_error>
#include <thread>

namespace sorrel {

namespace fs = std::filesystem;

iPodDetector::iPodDetector(iPodDevice::NameLookup names)
    : iPodDetector(std::make_unique<LinuxVolumeMonitor>(), std::move(names))
{
}

iPodDetector::iPodDetector(std::unique_ptr<VolumeMonitor> volumeSource,
                           iPodDevice::NameLookup names)
    : deviceNames(std::move(names))
    , volumes(std::move(volumeSource))
{
    CheckExistingMountedDevices();
    volumes->subscribeMounted([this](const std::string& path) { OnNewPodMounted(path); });
    volumes->subscribeUnmounted([this](const std::string& path) { OnPodUnMounted(path); });
}

iPodDetector::~iPodDetector()
{
    std::unique_lock guard(announcerLock);
    announcersDone.wait(guard, [this] { return announcers == 0; });
}

void iPodDetector::CheckExistingMountedDevices()
{
    for (const std::string& path : volumes->mountedRemovableVolumes()) {
        if (isAccepted(path) || !IsPodDevicePath(path))
            continue;
        std::shared_ptr<iPodDevice> device = CreateIPodDeviceAtPath(path, false, deviceNames);
        if (!IsSupportedDevice(*device))
            continue;
        accept(path, device);
        {
            std::lock_guard guard(announcerLock);
            ++announcers;
        }
        try {
            std::thread([this, device]() mutable { AddNewPodDevice(std::move(device)); }).detach();
        } catch (const std::system_error&) {
            // No thread to spare: announce from here rather than lose the player (or leave the
            // count of announcers up, which would make the destructor wait for ever).
            AddNewPodDevice(device);
        }
    }
}

bool iPodDetector::IsPodDevicePath(const std::string& mountPath)
{
    std::error_code ec;
    return fs::is_directory(fs::status(fs::path(mountPath) / "iPod_Control", ec));
}

std::shared_ptr<iPodDevice> iPodDetector::CreateIPodDeviceAtPath(const std::string& mountPath,
                                                                 bool /*diskMode*/,
                                                                 iPodDevice::NameLookup names)
{
    return std::make_shared<iPodDevice>(mountPath, std::move(names));
}

bool iPodDetector::IsSupportedDevice(const iPodDevice& device)
{
    return device.itemExistsAtPath(device.fullPath(PlayerFolder::libraryDatabase));
}

void iPodDetector::AddNewPodDevice(std::shared_ptr<iPodDevice> device)
{
    NotifyForNewPod(device);
    device.reset();
    // The last thing this thread does with the detector: after it, the detector may go.
    std::lock_guard guard(announcerLock);
    if (--announcers == 0)
        announcersDone.notify_all();
}

void iPodDetector::NotifyForNewPod(const std::shared_ptr<iPodDevice>& device)
{
    NotificationCenter::defaultCenter().post(
        msgNewPodConnected, this, {{"device", std::any(std::shared_ptr<iMobileDevice>(device))}});
}

void iPodDetector::OnNewPodMounted(const std::string& mountPath)
{
    if (isLeaving(mountPath)) {
        // The old device is still listed while its removal is announced; this mount is taken
        // once it has left, or dropped if the volume goes again first.
        if (!isListed(remountedWhileLeaving, mountPath))
            remountedWhileLeaving.push_back(mountPath);
        return;
    }
    if (isAccepted(mountPath) || !IsPodDevicePath(mountPath))
        return;
    std::shared_ptr<iPodDevice> device = CreateIPodDeviceAtPath(mountPath, false, deviceNames);
    if (!IsSupportedDevice(*device))
        return;
    accept(mountPath, device);
    NotifyForNewPod(device);
}

void iPodDetector::OnPodUnMounted(const std::string& mountPath)
{
    if (isLeaving(mountPath)) {
        // Its removal is being announced already; a mount in between has gone again.
        remountedWhileLeaving.erase(
            std::remove(remountedWhileLeaving.begin(), remountedWhileLeaving.end(), mountPath),
            remountedWhileLeaving.end());
        return;
    }
    // Matched against the text that was accepted, not the device's normalised path: a volume
    // accepted as "/media/x/IPOD/" leaves under that same text.
    std::shared_ptr<iPodDevice> device;
    {
        std::lock_guard guard(syncLock);
        const auto found = std::find(allPodPaths.begin(), allPodPaths.end(), mountPath);
        if (found == allPodPaths.end())
            return;
        device = allPodDevices[static_cast<size_t>(found - allPodPaths.begin())];
    }
    // The device stays in the lists while the observers run. They may run modal loops (the
    // window loads another player), in which further events for this volume arrive.
    leavingPaths.push_back(mountPath);
    NotificationCenter::defaultCenter().post(
        msgPodDisconnected, this, {{"device", std::any(std::shared_ptr<iMobileDevice>(device))}});
    leavingPaths.erase(std::find(leavingPaths.begin(), leavingPaths.end(), mountPath));
    {
        std::lock_guard guard(syncLock);
        allPodPaths.erase(std::remove(allPodPaths.begin(), allPodPaths.end(), mountPath),
                          allPodPaths.end());
        allPodDevices.erase(std::remove(allPodDevices.begin(), allPodDevices.end(), device),
                            allPodDevices.end());
    }
    const auto remounted =
        std::find(remountedWhileLeaving.begin(), remountedWhileLeaving.end(), mountPath);
    if (remounted != remountedWhileLeaving.end()) {
        remountedWhileLeaving.erase(remounted);
        OnNewPodMounted(mountPath);
    }
}

std::vector<std::string> iPodDetector::podPaths() const
{
    std::lock_guard guard(syncLock);
    return allPodPaths;
}

std::vector<std::shared_ptr<iPodDevice>> iPodDetector::podDevices() const
{
    std::lock_guard guard(syncLock);
    return allPodDevices;
}

bool iPodDetector::isListed(const std::vector<std::string>& paths, const std::string& mountPath)
{
    return std::find(paths.begin(), paths.end(), mountPath) != paths.end();
}

bool iPodDetector::isAccepted(const std::string& mountPath) const
{
    return isListed(allPodPaths, mountPath);
}

bool iPodDetector::isLeaving(const std::string& mountPath) const
{
    return isListed(leavingPaths, mountPath);
}

void iPodDetector::accept(const std::string& mountPath, const std::shared_ptr<iPodDevice>& device)
{
    std::lock_guard guard(syncLock);
    allPodDevices.push_back(device);
    allPodPaths.push_back(mountPath);
}

} // namespace sorrel

// The volumes the detector follows: the system's removable volumes plus folders that the user
// opened as players, each of which arrives as if its volume had just been mounted.
#pragma once

#include "platform/VolumeMonitor.h"

#include <memory>
#include <string>
#include <vector>

namespace sorrel {

class DeviceFolderVolumes : public VolumeMonitor {
public:
    // The system's volumes may be nullptr: then only opened folders are seen.
    explicit DeviceFolderVolumes(std::unique_ptr<VolumeMonitor> systemVolumes);
    ~DeviceFolderVolumes() override;
    DeviceFolderVolumes(const DeviceFolderVolumes&) = delete;
    DeviceFolderVolumes& operator=(const DeviceFolderVolumes&) = delete;

    // The system's volumes, then the opened folders, each path once.
    std::vector<std::string> mountedRemovableVolumes() const override;
    // The system's volumes alone.
    std::vector<std::string> systemRemovableVolumes() const;

    // Lists the folder and reports it as mounted; false when it is listed already. Main
    // thread.
    bool addFolder(const std::string& folder);
    const std::vector<std::string>& folders() const { return openedFolders; }
    // Reports every opened folder that no longer holds a player's library as unmounted, and
    // forgets it. Main thread.
    void forgetVanishedFolders();

private:
    std::unique_ptr<VolumeMonitor> system;
    std::vector<std::string> openedFolders;
};

} // namespace sorrel

// The volumes the detector follows: the system's removable volumes plus folders that the user
// opened as players, each of which arrives as if its volume had just been mounted.
#include "device/DeviceFolderVolumes.h"

#include "device/PlayerFolder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace sorrel {

DeviceFolderVolumes::DeviceFolderVolumes(std::unique_ptr<VolumeMonitor> systemVolumes)
    : system(std::move(systemVolumes))
{
    if (!system)
        return;
    // The handlers run while this object lives: the system's monitor is owned here.
    system->subscribeMounted([this](const std::string& path) { notifyMounted(path); });
    system->subscribeUnmounted([this](const std::string& path) { notifyUnmounted(path); });
}

DeviceFolderVolumes::~DeviceFolderVolumes() = default;

std::vector<std::string> DeviceFolderVolumes::systemRemovableVolumes() const
{
    return system ? system->mountedRemovableVolumes() : std::vector<std::string>();
}

std::vector<std::string> DeviceFolderVolumes::mountedRemovableVolumes() const
{
    std::vector<std::string> all = systemRemovableVolumes();
    for (const std::string& folder : openedFolders) {
        if (std::find(all.begin(), all.end(), folder) == all.end())
            all.push_back(folder);
    }
    return all;
}

bool DeviceFolderVolumes::addFolder(const std::string& folder)
{
    if (std::find(openedFolders.begin(), openedFolders.end(), folder) != openedFolders.end())
        return false;
    openedFolders.push_back(folder);
    notifyMounted(folder);
    return true;
}

void DeviceFolderVolumes::forgetVanishedFolders()
{
    std::vector<std::string> gone;
    for (const std::string& folder : openedFolders) {
        std::error_code error;
        const std::filesystem::path library =
            std::filesystem::path(folder) / PlayerFolder::libraryDatabase;
        if (!std::filesystem::exists(library, error) && !error)
            gone.push_back(folder);
    }
    for (const std::string& folder : gone) {
        openedFolders.erase(std::find(openedFolders.begin(), openedFolders.end(), folder));
        notifyUnmounted(folder);
    }
}

} // namespace sorrel

// The removable volumes of a Linux mount table, and their mounts and unmounts as the table
// changes.
#pragma once

#include "platform/MountTable.h"
#include "platform/VolumeMonitor.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QSocketNotifier;

namespace sorrel {

// A volume counts as removable when it is mounted below one of the watched folders, or when
// it is a block device that sysfs marks removable. Bind mounts of a sub-folder, second mounts
// of the same file system and virtual file systems are left out. Create and destroy it on the
// main thread: the table's change notification is watched there, and the events come there.
class LinuxVolumeMonitor : public VolumeMonitor {
public:
    struct Options {
        std::string mountInfoPath = "/proc/self/mountinfo";
        std::vector<std::string> watchedRoots = {"/media", "/run/media", "/mnt", "/Volumes"};
        std::string sysfsRoot = "/sys";
    };

    LinuxVolumeMonitor();
    explicit LinuxVolumeMonitor(Options monitorOptions);
    ~LinuxVolumeMonitor() override;
    LinuxVolumeMonitor(const LinuxVolumeMonitor&) = delete;
    LinuxVolumeMonitor& operator=(const LinuxVolumeMonitor&) = delete;

    std::vector<std::string> mountedRemovableVolumes() const override;

    // The removable volumes among the entries, in their order.
    std::vector<MountEntry> removableVolumes(const std::vector<MountEntry>& entries) const;

    // Reads the table again and reports every volume that unmounted, then every volume that
    // mounted since the last reading. The table's change notification calls it; a table that
    // cannot be read changes nothing. Called again from inside a handler, it reads the table
    // once the current events have all been delivered.
    void rescan();

    // Whether the table's change notification is watched: the table could be opened and an
    // application object gives an event loop. Without it, only rescan() reports changes.
    bool isWatching() const { return notifier != nullptr; }

private:
    void scanOnce();
    std::optional<std::vector<MountEntry>> readRemovableVolumes() const;
    bool isRemovable(const MountEntry& entry) const;
    bool isUnderWatchedRoot(const std::string& mountPoint) const;
    bool isRemovableBlockDevice(const std::string& device) const;

    Options options;
    std::vector<MountEntry> known; // the removable volumes of the last reading
    bool scanning = false;
    bool rescanRequested = false;
    int tableDescriptor = -1;
    std::unique_ptr<QSocketNotifier> notifier;
};

} // namespace sorrel

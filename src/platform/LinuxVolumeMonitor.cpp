// Reads /proc/self/mountinfo and watches it: the kernel flags a changed table with POLLPRI,
// which a socket notifier of the exception kind sees on the main thread.
#include "platform/LinuxVolumeMonitor.h"

#include "platform/PathComponents.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string_view>

namespace sorrel {

namespace fs = std::filesystem;

namespace {

// File systems that never hold a player's files, whatever folder they sit on.
bool isVirtualFileSystem(const std::string& type)
{
    static constexpr std::array<std::string_view, 20> virtualTypes = {
        "autofs", "binfmt_misc", "bpf",        "cgroup",     "cgroup2",   "configfs", "debugfs",
        "devpts", "devtmpfs",    "efivarfs",   "fusectl",    "hugetlbfs", "mqueue",   "nsfs",
        "proc",   "pstore",      "rpc_pipefs", "securityfs", "sysfs",     "tracefs"};
    return std::find(virtualTypes.begin(), virtualTypes.end(), type) != virtualTypes.end();
}

bool readsOne(const fs::path& file)
{
    std::ifstream in(file);
    char flag = 0;
    return in.get(flag) && flag == '1';
}

} // namespace

LinuxVolumeMonitor::LinuxVolumeMonitor()
    : LinuxVolumeMonitor(Options{})
{
}

LinuxVolumeMonitor::LinuxVolumeMonitor(Options monitorOptions)
    : options(std::move(monitorOptions))
{
    known = readRemovableVolumes().value_or(std::vector<MountEntry>{});
    if (!QCoreApplication::instance())
        return;
    tableDescriptor = ::open(options.mountInfoPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (tableDescriptor < 0)
        return;
    notifier = std::make_unique<QSocketNotifier>(tableDescriptor, QSocketNotifier::Exception);
    QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(),
                     [this] { rescan(); });
}

LinuxVolumeMonitor::~LinuxVolumeMonitor()
{
    notifier.reset();
    if (tableDescriptor >= 0)
        ::close(tableDescriptor);
}

std::vector<std::string> LinuxVolumeMonitor::mountedRemovableVolumes() const
{
    const std::vector<MountEntry> volumes = readRemovableVolumes().value_or(known);
    std::vector<std::string> paths;
    for (const MountEntry& volume : volumes) {
        if (std::find(paths.begin(), paths.end(), volume.mountPoint) == paths.end())
            paths.push_back(volume.mountPoint);
    }
    return paths;
}

std::vector<MountEntry>
LinuxVolumeMonitor::removableVolumes(const std::vector<MountEntry>& entries) const
{
    std::vector<MountEntry> volumes;
    std::set<std::string> devices;
    for (const MountEntry& entry : entries) {
        if (entry.root != "/" || isVirtualFileSystem(entry.fileSystemType))
            continue;
        if (devices.count(entry.device) || !isRemovable(entry))
            continue;
        devices.insert(entry.device);
        volumes.push_back(entry);
    }
    return volumes;
}

void LinuxVolumeMonitor::rescan()
{
    // A handler may run a modal loop in which the change notification fires again. That
    // reading waits until every event of this one has been delivered, so that the events keep
    // the order of the changes.
    if (scanning) {
        rescanRequested = true;
        return;
    }
    scanning = true;
    do {
        rescanRequested = false;
        scanOnce();
    } while (rescanRequested);
    scanning = false;
}

void LinuxVolumeMonitor::scanOnce()
{
    std::optional<std::vector<MountEntry>> current = readRemovableVolumes();
    if (!current)
        return;
    const auto sameMount = [](const MountEntry& a, const MountEntry& b) {
        return a.mountId == b.mountId && a.mountPoint == b.mountPoint;
    };
    std::vector<std::string> unmounted;
    for (const MountEntry& old : known) {
        if (std::none_of(current->begin(), current->end(),
                         [&](const MountEntry& now) { return sameMount(old, now); }))
            unmounted.push_back(old.mountPoint);
    }
    std::vector<std::string> mounted;
    for (const MountEntry& now : *current) {
        if (std::none_of(known.begin(), known.end(),
                         [&](const MountEntry& old) { return sameMount(old, now); }))
            mounted.push_back(now.mountPoint);
    }
    // The new reading is in place before any handler runs, so a handler may ask again.
    known = std::move(*current);
    for (const std::string& path : unmounted)
        notifyUnmounted(path);
    for (const std::string& path : mounted)
        notifyMounted(path);
}

std::optional<std::vector<MountEntry>> LinuxVolumeMonitor::readRemovableVolumes() const
{
    std::ifstream in(options.mountInfoPath, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return removableVolumes(MountTable::parse(text.str()));
}

bool LinuxVolumeMonitor::isRemovable(const MountEntry& entry) const
{
    return isUnderWatchedRoot(entry.mountPoint) || isRemovableBlockDevice(entry.device);
}

bool LinuxVolumeMonitor::isUnderWatchedRoot(const std::string& mountPoint) const
{
    const fs::path point = fs::path(mountPoint).lexically_normal();
    return std::any_of(options.watchedRoots.begin(), options.watchedRoots.end(),
                       [&](const std::string& root) {
                           return isStrictlyBelow(point, fs::path(root).lexically_normal());
                       });
}

bool LinuxVolumeMonitor::isRemovableBlockDevice(const std::string& device) const
{
    // /sys/dev/block/<major:minor> leads to the disk, or to a partition inside its disk.
    std::error_code ec;
    const fs::path node = fs::canonical(fs::path(options.sysfsRoot) / "dev/block" / device, ec);
    if (ec)
        return false;
    if (fs::exists(node / "removable", ec))
        return readsOne(node / "removable");
    return readsOne(node.parent_path() / "removable");
}

} // namespace sorrel

// Volume access through std::filesystem, a chunked copy with progress, and the name kept once
// found.
#include "device/iPodDevice.h"

#include "device/PlayerFolder.h"
#include "device/iMobileDeviceCopyDelegate.h"
#include "platform/PathComponents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>

namespace sorrel {

namespace fs = std::filesystem;

namespace {

// One copy at a time in the whole process.
std::atomic<bool> isCopying{false};

// Stages of a copy as its progress reports name them.
enum CopyStage : int { stageRunning = 2, stageComplete = 3 };

// What a progress report carries; either count may be missing.
struct CopyStatus {
    std::optional<double> bytesComplete;
    std::optional<double> totalBytes;
};

constexpr auto statusInterval = std::chrono::milliseconds(100);
// Small enough that even a slow player volume gives a chunk well within the interval.
constexpr size_t copyChunk = 64 * 1024;

int64_t totalOf(const CopyStatus& status, const iPodDevice& device)
{
    if (status.totalBytes)
        return static_cast<int64_t>(*status.totalBytes);
    return static_cast<int64_t>(device.getCopiedFileSize());
}

// Receives every progress report of a copy; the context is the copying device. At the end
// the delegate hears the last counts and then, when the copy worked, the total as both.
void statusCallback(int stage, int error, const CopyStatus* status, void* context)
{
    auto* device = static_cast<iPodDevice*>(context);
    if (status) {
        const int64_t done = static_cast<int64_t>(status->bytesComplete.value_or(0.0));
        device->finish(done, totalOf(*status, *device));
    }
    if (stage == stageComplete) {
        if (error == 0) {
            const int64_t total = status ? totalOf(*status, *device)
                                         : static_cast<int64_t>(device->getCopiedFileSize());
            device->finish(total, total);
        }
        isCopying = false;
    }
}

bool writeAll(int fd, const char* bytes, size_t count)
{
    while (count > 0) {
        const ssize_t written = ::write(fd, bytes, count);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += written;
        count -= static_cast<size_t>(written);
    }
    return true;
}

// Reads up to length bytes from offset of a regular file (links followed); absent when it
// cannot be read.
std::optional<DeviceBytes> readRange(const std::string& path, uint64_t offset, uint64_t length)
{
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::is_regular_file(status))
        return std::nullopt;
    const uint64_t size = fs::file_size(path, ec);
    if (ec)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    if (offset >= size)
        return DeviceBytes();
    const uint64_t count = std::min(length, size - offset);
    DeviceBytes bytes(static_cast<size_t>(count));
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    if (!in)
        return std::nullopt;
    return bytes;
}

std::string withoutTrailingSeparators(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

namespace {

// The identity of the file system mounted at a path: its device number and, where the kernel
// tells it, the mount's own id, which also tells apart two mounts of one device.
struct MountIdentity {
    bool known = false;
    dev_t device = 0;
    uint64_t mountId = 0;
    bool hasMountId = false;
    bool operator==(const MountIdentity&) const = default;
};

MountIdentity identityOf(const std::string& path)
{
    MountIdentity identity;
    struct statx info {};
    if (::statx(AT_FDCWD, path.c_str(), AT_STATX_SYNC_AS_STAT, STATX_BASIC_STATS | STATX_MNT_ID,
                &info) != 0)
        return identity;
    identity.known = true;
    identity.device = makedev(info.stx_dev_major, info.stx_dev_minor);
    identity.hasMountId = (info.stx_mask & STATX_MNT_ID) != 0;
    identity.mountId = identity.hasMountId ? info.stx_mnt_id : 0;
    return identity;
}

// One spelling of the mount path, so that fullPath() recognises its own results.
std::string normalisedMountPath(const std::string& path)
{
    if (path.empty())
        return path;
    return withoutTrailingSeparators(fs::path(path).lexically_normal().string());
}

} // namespace

iPodDevice::iPodDevice(std::string mountPath, NameLookup nameLookup)
    : mountPoint(normalisedMountPath(mountPath))
    , lookUpName(std::move(nameLookup))
{
    const MountIdentity identity = identityOf(mountPoint);
    mountedDevice = identity.device;
    mountId = identity.mountId;
    mountIdentityKnown = identity.known;
    mountIdKnown = identity.hasMountId;
}

bool iPodDevice::isVolumePresent() const
{
    const MountIdentity now = identityOf(mountPoint);
    if (!now.known)
        return false;
    // A device made before its folder existed has nothing to compare with.
    if (!mountIdentityKnown)
        return true;
    if (now.device != mountedDevice)
        return false;
    return !(mountIdKnown && now.hasMountId) || now.mountId == mountId;
}

bool iPodDevice::isCopyRunning()
{
    return isCopying;
}

std::string iPodDevice::fullPath(const std::string& path) const
{
    if (path.find(mountPoint) == 0)
        return path;
    std::string root = withoutTrailingSeparators(mountPoint);
    const size_t start = path.find_first_not_of('/');
    if (start == std::string::npos)
        return root;
    if (root.empty() || root.back() != '/')
        root += '/';
    return root + path.substr(start);
}

uint64_t iPodDevice::capacity() const
{
    // A folder left behind by an unmount would report the disk it sits on.
    if (!isVolumePresent())
        return 0;
    std::error_code ec;
    const fs::space_info info = fs::space(mountPoint, ec);
    return ec ? 0 : static_cast<uint64_t>(info.capacity);
}

uint64_t iPodDevice::freeCapacity() const
{
    if (!isVolumePresent())
        return 0;
    std::error_code ec;
    const fs::space_info info = fs::space(mountPoint, ec);
    return ec ? 0 : static_cast<uint64_t>(info.free);
}

std::optional<std::string> iPodDevice::name()
{
    {
        std::lock_guard guard(nameLock);
        if (deviceName)
            return deviceName;
    }
    std::optional<std::string> found = getDeviceName();
    if (!found)
        return std::nullopt;
    std::lock_guard guard(nameLock);
    if (!deviceName)
        deviceName = std::move(found);
    return deviceName;
}

std::optional<std::string> iPodDevice::getDeviceName() const
{
    const std::string path = fullPath(PlayerFolder::libraryDatabase);
    if (!lookUpName || !itemExistsAtPath(path))
        return std::nullopt;
    return lookUpName(*this, path);
}

std::optional<DeviceBytes> iPodDevice::readFileAtPath(const std::string& path, uint64_t offset,
                                                      uint64_t length) const
{
    return readRange(fullPath(path), offset, length);
}

std::optional<DeviceBytes> iPodDevice::contentsOfFileAtPath(const std::string& path) const
{
    return readRange(fullPath(path), 0, std::numeric_limits<uint64_t>::max());
}

bool iPodDevice::downloadFile(const std::string& devicePath, const std::string& localPath)
{
    return copyFrom(fullPath(devicePath), localPath);
}

bool iPodDevice::uploadFile(const std::string& devicePath, const std::string& localPath)
{
    // Never onto the disk under a mount folder that the volume has left.
    if (!isVolumePresent())
        return false;
    return copyFrom(localPath, fullPath(devicePath));
}

std::vector<iMobileFileSystemNode> iPodDevice::contentsOfDirectory(const std::string& path,
                                                                   int32_t pathType) const
{
    if (pathType != pathTypeFolders && pathType != pathTypeFiles &&
        pathType != pathTypeFoldersThenFiles)
        return {};
    const std::string folder = fullPath(path);
    std::vector<iMobileFileSystemNode> folders;
    std::vector<iMobileFileSystemNode> files;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code statusError;
        const fs::file_status status = it->symlink_status(statusError);
        if (statusError)
            continue;
        const std::string entryName = it->path().filename().string();
        if (fs::is_directory(status))
            folders.push_back(
                iMobileFileSystemNode::iMobileFileSystemNodeWithDirectory(entryName, folder));
        else if (fs::is_regular_file(status))
            files.push_back(
                iMobileFileSystemNode::iMobileFileSystemNodeWithFile(entryName, folder));
    }
    switch (pathType) {
    case pathTypeFolders:
        return folders;
    case pathTypeFiles:
        return files;
    default:
        folders.insert(folders.end(), std::make_move_iterator(files.begin()),
                       std::make_move_iterator(files.end()));
        return folders;
    }
}

bool iPodDevice::isLinkAtPath(const std::string& path) const
{
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(fullPath(path), ec));
}

bool iPodDevice::isDirectoryAtPath(const std::string& path) const
{
    std::error_code ec;
    return fs::is_directory(fs::symlink_status(fullPath(path), ec));
}

bool iPodDevice::isRegularFile(const std::string& path) const
{
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(fullPath(path), ec));
}

bool iPodDevice::itemExistsAtPath(const std::string& path, bool* isDirectory) const
{
    std::error_code ec;
    const fs::file_status status = fs::status(fullPath(path), ec);
    const bool exists = !ec && fs::exists(status);
    if (isDirectory)
        *isDirectory = exists && fs::is_directory(status);
    return exists;
}

bool iPodDevice::deleteItemAtPath(const std::string& path)
{
    // A path that leads out of the volume, or the volume's root itself, is never removed.
    if (!isInsideVolume(path))
        return false;
    std::error_code ec;
    const auto removed = fs::remove_all(fullPath(path), ec);
    return !ec && removed > 0;
}

bool iPodDevice::renameItemAtPath(const std::string& path, const std::string& newName)
{
    // The new name is one component: anything else would move the entry to another folder.
    if (newName.empty() || newName == "." || newName == ".." ||
        newName.find('/') != std::string::npos)
        return false;
    const fs::path source = withoutTrailingSeparators(fullPath(path));
    const fs::path destination = source.parent_path() / newName;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(source, ec)))
        return false;
    // Like a move, never replace what already stands under the new name.
    if (fs::exists(fs::symlink_status(destination, ec)))
        return false;
    fs::rename(source, destination, ec);
    return !ec;
}

bool iPodDevice::createDirectory(const std::string& path)
{
    const std::string full = fullPath(path);
    std::error_code ec;
    if (fs::is_directory(fs::status(full, ec)))
        return true;
    // Below the mount point only: a volume that has gone must not come back as plain folders,
    // neither where its mount folder was nor inside a mount folder left behind.
    if (!fs::is_directory(fs::status(mountPoint, ec)) || !isVolumePresent())
        return false;
    fs::create_directories(full, ec);
    return !ec && fs::is_directory(fs::status(full, ec));
}

uint64_t iPodDevice::getSizeOfItemAtPath(const std::string& path) const
{
    struct stat info {};
    if (::lstat(fullPath(path).c_str(), &info) != 0)
        return 0;
    return static_cast<uint64_t>(info.st_size);
}

bool iPodDevice::isInsideVolume(const std::string& path) const
{
    std::error_code ec;
    const fs::path root = fs::canonical(mountPoint, ec);
    if (ec)
        return false;
    const fs::path full = fs::absolute(fullPath(path), ec);
    if (ec)
        return false;
    const fs::path resolved = fs::weakly_canonical(full, ec);
    if (ec)
        return false;
    // Compared by component, so that /media/IPOD2 is not inside /media/IPOD.
    return isStrictlyBelow(resolved, root);
}

void iPodDevice::finish(int64_t bytesDone, int64_t bytesTotal)
{
    if (copyDelegate)
        copyDelegate->transferBytes(bytesDone, bytesTotal);
}

bool iPodDevice::copyFrom(const std::string& source, const std::string& destination)
{
    std::error_code ec;
    const uint64_t size = fs::file_size(source, ec);
    if (ec)
        return false;
    bool expected = false;
    if (!isCopying.compare_exchange_strong(expected, true))
        return false;
    copiedFileLength = size;

    // The copy goes to a hidden file beside the destination and replaces it only when
    // complete, so a failed copy never leaves a half-written file under the destination's name.
    const fs::path target(destination);
    fs::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    std::string hiddenName(".");
    hiddenName += target.filename().string();
    hiddenName += ".XXXXXX";
    std::string temporary = (folder / hiddenName).string();
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = in < 0 ? -1 : ::mkostemp(temporary.data(), O_CLOEXEC);
    if (in < 0 || out < 0 || target.filename().empty()) {
        if (in >= 0)
            ::close(in);
        if (out >= 0) {
            ::close(out);
            ::unlink(temporary.c_str());
        }
        isCopying = false;
        return false;
    }

    struct stat sourceInfo {};
    if (::fstat(in, &sourceInfo) == 0)
        ::fchmod(out, sourceInfo.st_mode & 07777); // fails harmlessly on FAT volumes

    std::vector<char> buffer(copyChunk);
    uint64_t done = 0;
    int error = 0;
    auto lastReport = std::chrono::steady_clock::now();
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            break;
        }
        if (got == 0)
            break;
        if (!writeAll(out, buffer.data(), static_cast<size_t>(got))) {
            error = errno ? errno : EIO;
            break;
        }
        done += static_cast<uint64_t>(got);
        const auto now = std::chrono::steady_clock::now();
        if (now - lastReport >= statusInterval) {
            lastReport = now;
            const CopyStatus status{static_cast<double>(done), static_cast<double>(size)};
            statusCallback(stageRunning, 0, &status, this);
        }
    }
    ::close(in);
    if (::close(out) != 0 && error == 0)
        error = errno ? errno : EIO;
    if (error == 0 && ::rename(temporary.c_str(), destination.c_str()) != 0)
        error = errno ? errno : EIO;
    if (error != 0)
        ::unlink(temporary.c_str());

    // The file may have grown or shrunk since it was measured; the total is what was copied.
    const CopyStatus status{static_cast<double>(done),
                            static_cast<double>(error == 0 ? done : size)};
    statusCallback(stageComplete, error, &status, this);
    return error == 0;
}

} // namespace sorrel

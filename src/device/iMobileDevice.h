// What the rest of the application may do with a player: paths, files, folders, capacity and name.
// Every path may be relative to the player's root or already full.
#pragma once

#include "device/iMobileFileSystemNode.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sorrel {

class iMobileDeviceCopyDelegate;

using DeviceBytes = std::vector<uint8_t>;

// Path types of contentsOfDirectory().
inline constexpr int32_t pathTypeFolders = 256;
inline constexpr int32_t pathTypeFiles = 257;
inline constexpr int32_t pathTypeFoldersThenFiles = 258;

class iMobileDevice {
public:
    virtual ~iMobileDevice() = default;

    virtual std::optional<std::string> firmwareVersion() const = 0;
    virtual std::optional<std::string> modelNumber() const = 0;
    virtual std::optional<std::string> phoneNumber() const = 0;
    virtual std::optional<std::string> serialNumber() const = 0;
    virtual uint64_t freeCapacity() const = 0;
    virtual uint64_t capacity() const = 0;
    // The display name from the library database, absent until it can be found.
    virtual std::optional<std::string> name() = 0;
    virtual std::string fullPath(const std::string& path) const = 0;
    virtual std::string iTunesControlPath() const = 0;
    virtual std::optional<DeviceBytes> readFileAtPath(const std::string& path, uint64_t offset,
                                                      uint64_t length) const = 0;
    virtual std::optional<DeviceBytes> contentsOfFileAtPath(const std::string& path) const = 0;
    virtual bool downloadFile(const std::string& devicePath, const std::string& localPath) = 0;
    virtual bool uploadFile(const std::string& devicePath, const std::string& localPath) = 0;
    virtual std::vector<iMobileFileSystemNode> contentsOfDirectory(const std::string& path,
                                                                   int32_t pathType) const = 0;
    virtual bool isLinkAtPath(const std::string& path) const = 0;
    virtual bool isDirectoryAtPath(const std::string& path) const = 0;
    virtual bool itemExistsAtPath(const std::string& path, bool* isDirectory = nullptr) const = 0;
    virtual bool deleteItemAtPath(const std::string& path) = 0;
    virtual bool renameItemAtPath(const std::string& path, const std::string& newName) = 0;
    virtual bool createDirectory(const std::string& path) = 0;
    virtual uint64_t getSizeOfItemAtPath(const std::string& path) const = 0;
    virtual void setCopyDelegate(iMobileDeviceCopyDelegate* delegate) = 0;

    // Whether the path, once made full and with ".." and links resolved, lies inside the
    // volume. Anything that removes files checks this first.
    virtual bool isInsideVolume(const std::string& path) const = 0;
    // Whether the entry itself (a final link not followed) is a regular file.
    virtual bool isRegularFile(const std::string& path) const = 0;
};

} // namespace sorrel

// One player volume mounted in disk mode: its paths, files, folders, capacity and name.
#pragma once

#include "device/iMobileDevice.h"

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sorrel {

class iPodDevice : public iMobileDevice {
public:
    // Reads the player's name from the device's library database at the full path given;
    // absent when the database does not name the player. The library layer knows how; whoever
    // creates devices hands its reader in.
    using NameLookup = std::function<std::optional<std::string>(const iMobileDevice& device,
                                                                const std::string& libraryPath)>;

    // initWithMountPath: keeps the path, without trailing separators, and notes which mount is
    // there; the name is looked up only when first asked for. Without a look-up the device has
    // no name.
    explicit iPodDevice(std::string mountPath, NameLookup nameLookup = {});

    // Whether the mount path still holds the file system it held when the device was made; a
    // mount folder left behind by an unmount does not.
    bool isVolumePresent() const;

    const std::string& mountPath() const { return mountPoint; }

    std::optional<std::string> firmwareVersion() const override { return std::nullopt; }
    std::optional<std::string> modelNumber() const override { return std::nullopt; }
    std::optional<std::string> phoneNumber() const override { return std::nullopt; }
    std::optional<std::string> serialNumber() const override { return std::nullopt; }
    uint64_t freeCapacity() const override;
    uint64_t capacity() const override;
    std::optional<std::string> name() override;
    std::string fullPath(const std::string& path) const override;
    std::string iTunesControlPath() const override { return "iPod_Control"; }
    std::optional<DeviceBytes> readFileAtPath(const std::string& path, uint64_t offset,
                                              uint64_t length) const override;
    std::optional<DeviceBytes> contentsOfFileAtPath(const std::string& path) const override;
    bool downloadFile(const std::string& devicePath, const std::string& localPath) override;
    bool uploadFile(const std::string& devicePath, const std::string& localPath) override;
    std::vector<iMobileFileSystemNode> contentsOfDirectory(const std::string& path,
                                                           int32_t pathType) const override;
    bool isLinkAtPath(const std::string& path) const override;
    bool isDirectoryAtPath(const std::string& path) const override;
    bool itemExistsAtPath(const std::string& path, bool* isDirectory = nullptr) const override;
    bool deleteItemAtPath(const std::string& path) override;
    bool renameItemAtPath(const std::string& path, const std::string& newName) override;
    bool createDirectory(const std::string& path) override;
    uint64_t getSizeOfItemAtPath(const std::string& path) const override;
    void setCopyDelegate(iMobileDeviceCopyDelegate* delegate) override { copyDelegate = delegate; }
    bool isInsideVolume(const std::string& path) const override;
    bool isRegularFile(const std::string& path) const override;

    // The look-up behind name(); every call asks it afresh. Absent while the volume has no
    // library database.
    std::optional<std::string> getDeviceName() const;

    // Copies one file between two full paths on the calling thread, telling the delegate
    // about the progress; returns when the copy has ended. Only one copy runs at a time in
    // the process: a copy asked for while another runs is refused.
    bool copyFrom(const std::string& source, const std::string& destination);
    // Passes copy progress to the delegate, if there is one.
    void finish(int64_t bytesDone, int64_t bytesTotal);
    // The size of the source of the copy under way (or of the last one).
    uint64_t getCopiedFileSize() const { return copiedFileLength; }

    // Whether a copy runs anywhere in the process.
    static bool isCopyRunning();

private:
    std::string mountPoint;
    NameLookup lookUpName;
    dev_t mountedDevice = 0;
    uint64_t mountId = 0;
    bool mountIdentityKnown = false;
    bool mountIdKnown = false;
    std::optional<std::string> deviceName;
    iMobileDeviceCopyDelegate* copyDelegate = nullptr;
    uint64_t copiedFileLength = 0;
    mutable std::mutex nameLock; // name() may be asked from several threads
};

} // namespace sorrel

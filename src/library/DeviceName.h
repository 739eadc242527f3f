// The player's name as its library database records it: the name of the master container.
#pragma once

#include <optional>
#include <string>

namespace sorrel {

class iMobileDevice;

class DeviceName {
public:
    // Reads, as the loader reads the file (a regular file inside the device's volume, never
    // written), the name of the container that db_info's first row names. Absent when the
    // file, the row, the container or a UTF-8 name is missing. Fits iPodDevice::NameLookup.
    static std::optional<std::string> read(const iMobileDevice& device,
                                           const std::string& libraryPath);
};

} // namespace sorrel

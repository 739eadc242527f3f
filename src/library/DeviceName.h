// The player's name as its library database records it: the name of the master container.
#pragma once

#include <optional>
#include <string>

namespace sorrel {

class DeviceName {
public:
    // Opens the library database read-only and reads the name of the container that db_info's
    // first row names. Absent when the file, the row, the container or a UTF-8 name is missing.
    // Fits iPodDevice::NameLookup.
    static std::optional<std::string> read(const std::string& libraryPath);
};

} // namespace sorrel

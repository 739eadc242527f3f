// One item of the device chooser: a connected player and the name it is listed under.
#pragma once

#include <memory>
#include <string>

namespace sorrel {

class iMobileDevice;

struct DeviceEntry {
    std::shared_ptr<iMobileDevice> device;
    std::string name;
    // Where its files are; shown beside the name when another entry has the same name.
    std::string folder;
    // A folder opened as a player rather than a player's own volume: nothing to eject.
    bool folderCopy = false;
};

} // namespace sorrel

// One item of the device chooser: a connected player and the name it is listed under.
#pragma once

#include <memory>
#include <string>

namespace sorrel {

class iMobileDevice;

struct DeviceEntry {
    std::shared_ptr<iMobileDevice> device;
    std::string name;
};

} // namespace sorrel

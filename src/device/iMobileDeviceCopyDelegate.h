// Told about the progress of a device copy.
#pragma once

#include <cstdint>

namespace sorrel {

class iMobileDeviceCopyDelegate {
public:
    virtual ~iMobileDeviceCopyDelegate() = default;
    virtual void transferBytes(int64_t bytesDone, int64_t bytesTotal) = 0;
};

} // namespace sorrel

// An open file descriptor with one owner, closed when the owner goes.
#pragma once

#include <unistd.h>

namespace sorrel {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1)
        : value(fd)
    {
    }
    ~FileDescriptor() { reset(); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return value; }
    // Gives up ownership without closing.
    int release()
    {
        const int fd = value;
        value = -1;
        return fd;
    }
    void reset(int fd = -1)
    {
        if (value >= 0)
            ::close(value);
        value = fd;
    }
    // Closes now; false when close reports an error, such as a write that failed late.
    bool close()
    {
        const int fd = release();
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int value;
};

} // namespace sorrel

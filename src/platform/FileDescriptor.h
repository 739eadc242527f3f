// A file descriptor that is closed when it goes out of scope.
#pragma once

#include <unistd.h>

#include <utility>

namespace sorrel {

class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor = -1)
        : fd(descriptor)
    {
    }
    ~FileDescriptor() { reset(-1); }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd; }
    // Gives the descriptor up without closing it.
    int release() { return std::exchange(fd, -1); }
    // Closes the descriptor held, if any, and holds the given one.
    void reset(int descriptor)
    {
        if (fd >= 0)
            ::close(fd);
        fd = descriptor;
    }

private:
    int fd;
};

} // namespace sorrel

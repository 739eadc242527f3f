// Opening a music file beneath the volume without following links.
#include "device/MusicFileReader.h"

#include "device/PlayerLocation.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace sorrel {

namespace {

// openat2 refuses links and "..", and any path out of the volume; where the kernel lacks it,
// one component at a time with O_NOFOLLOW does the same for the components PlayerLocation lets
// through.
int openBeneath(int volume, const std::vector<std::string>& parts)
{
    std::string relative;
    for (const std::string& part : parts)
        relative += (relative.empty() ? "" : "/") + part;
    open_how how{};
    how.flags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    const long fd = ::syscall(SYS_openat2, volume, relative.c_str(), &how, sizeof how);
    if (fd >= 0 || (errno != ENOSYS && errno != EPERM))
        return static_cast<int>(fd);
    FileDescriptor current(::fcntl(volume, F_DUPFD_CLOEXEC, 0));
    for (size_t i = 0; i + 1 < parts.size() && current.get() >= 0; ++i)
        current.reset(::openat(current.get(), parts[i].c_str(),
                               O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (current.get() < 0)
        return -1;
    return ::openat(current.get(), parts.back().c_str(),
                    O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
}

} // namespace

OpenedMusicFile MusicFileReader::open(const std::string& mountPath, const std::string& location)
{
    OpenedMusicFile opened;
    const auto parts = PlayerLocation::components(location, mountPath);
    if (!parts) {
        opened.problem = "not a place inside the player's music folder";
        return opened;
    }
    const FileDescriptor volume(::open(mountPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (volume.get() < 0) {
        opened.problem = std::string("cannot open the volume: ") + std::strerror(errno);
        return opened;
    }
    FileDescriptor file(openBeneath(volume.get(), *parts));
    if (file.get() < 0) {
        opened.problem = errno == ELOOP
                             ? std::string("the file is a link")
                             : std::string("cannot open the file: ") + std::strerror(errno);
        return opened;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        opened.problem = "not a regular file";
        return opened;
    }
    // Opened without blocking so that a FIFO could not hold the open; reads block again.
    ::fcntl(file.get(), F_SETFL, ::fcntl(file.get(), F_GETFL) & ~O_NONBLOCK);
    opened.size = static_cast<uint64_t>(info.st_size);
    opened.modified = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    opened.file->reset(file.release());
    return opened;
}

} // namespace sorrel

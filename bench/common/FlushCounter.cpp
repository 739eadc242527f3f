// fsync and fdatasync defined in the program itself take the calls that shared libraries
// (SQLite among them) make, count them and pass them on to the C library.
#include "common/FlushCounter.h"

#include <dlfcn.h>

#include <atomic>

namespace {

std::atomic<uint64_t> flushes{0};

template <typename Function> Function next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    static const Fsync real = next<Fsync>("fsync");
    flushes.fetch_add(1, std::memory_order_relaxed);
    return real ? real(fd) : 0;
}

extern "C" int fdatasync(int fd)
{
    using Fdatasync = int (*)(int);
    static const Fdatasync real = next<Fdatasync>("fdatasync");
    flushes.fetch_add(1, std::memory_order_relaxed);
    return real ? real(fd) : 0;
}

namespace sorrel::bench {

uint64_t FlushCounter::count()
{
    return flushes.load(std::memory_order_relaxed);
}

} // namespace sorrel::bench

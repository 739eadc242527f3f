// Preloaded into sorrel-cli by the deletion safety tests. With SORREL_KILL_AT="unlinkat:3" it
// kills the process at the third call of unlinkat(), before the call runs (SORREL_KILL_SIGNAL
// names another signal by number, such as 15 for the SIGTERM a user sends); with
// SORREL_KILL_AFTER="syncfs:1" just after the first call of syncfs() has returned; with
// SORREL_COUNT_CALLS_TO=FILE it writes how often each function was called into FILE when the
// process exits. Kills then land at the same point of the work on any machine, at any speed, under
// ASan too.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

enum Call { Fsync, Fdatasync, Unlink, Unlinkat, Rename, Renameat, Syncfs, Pwrite64, CallCount };
constexpr std::array<const char*, CallCount> names = {"fsync",  "fdatasync", "unlink", "unlinkat",
                                                      "rename", "renameat",  "syncfs", "pwrite64"};
std::array<std::atomic<long>, CallCount> calls{};

struct Target {
    int call = -1;
    long at = 0;
};

Target parse(const char* variable)
{
    Target parsed;
    const char* setting = std::getenv(variable);
    const char* colon = setting ? std::strchr(setting, ':') : nullptr;
    if (!colon)
        return parsed;
    const std::string_view name(setting, static_cast<size_t>(colon - setting));
    for (int call = 0; call < CallCount; ++call) {
        if (name == names[static_cast<size_t>(call)])
            parsed.call = call;
    }
    parsed.at = std::strtol(colon + 1, nullptr, 10);
    return parsed;
}

Target target()
{
    static const Target chosen = parse("SORREL_KILL_AT");
    return chosen;
}

Target targetAfter()
{
    static const Target chosen = parse("SORREL_KILL_AFTER");
    return chosen;
}

void note(Call call)
{
    const long count = ++calls[call];
    const Target chosen = target();
    if (chosen.call == call && count == chosen.at) {
        const char* signal = std::getenv("SORREL_KILL_SIGNAL");
        ::kill(::getpid(), signal && *signal ? std::atoi(signal) : SIGKILL);
    }
}

// After the call has returned: the count is the one note() made for it.
void noteDone(Call call)
{
    const Target chosen = targetAfter();
    if (chosen.call == call && calls[call].load() == chosen.at)
        ::kill(::getpid(), SIGKILL);
}

template <typename Function> Function next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

void writeCounts()
{
    const char* path = std::getenv("SORREL_COUNT_CALLS_TO");
    if (!path || !*path)
        return;
    if (std::FILE* file = std::fopen(path, "w")) {
        for (int call = 0; call < CallCount; ++call)
            std::fprintf(file, "%s %ld\n", names[static_cast<size_t>(call)], calls[call].load());
        std::fclose(file);
    }
}

// The companion leaves through quick_exit(), which runs no destructors.
__attribute__((constructor)) void writeCountsAtExit()
{
    std::atexit(writeCounts);
    std::at_quick_exit(writeCounts);
}

} // namespace

extern "C" {

int fsync(int descriptor)
{
    note(Fsync);
    static const auto real = next<int (*)(int)>("fsync");
    return real(descriptor);
}

int fdatasync(int descriptor)
{
    note(Fdatasync);
    static const auto real = next<int (*)(int)>("fdatasync");
    return real(descriptor);
}

int unlink(const char* path)
{
    note(Unlink);
    static const auto real = next<int (*)(const char*)>("unlink");
    return real(path);
}

int unlinkat(int folder, const char* path, int flags)
{
    note(Unlinkat);
    static const auto real = next<int (*)(int, const char*, int)>("unlinkat");
    return real(folder, path, flags);
}

int rename(const char* from, const char* to)
{
    note(Rename);
    static const auto real = next<int (*)(const char*, const char*)>("rename");
    return real(from, to);
}

int renameat(int fromFolder, const char* from, int toFolder, const char* to)
{
    note(Renameat);
    static const auto real = next<int (*)(int, const char*, int, const char*)>("renameat");
    return real(fromFolder, from, toFolder, to);
}

// SQLite writes its pages and its journal through pwrite64().
ssize_t pwrite64(int descriptor, const void* buffer, size_t count, off64_t offset)
{
    note(Pwrite64);
    static const auto real = next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    return real(descriptor, buffer, count, offset);
}

int syncfs(int descriptor)
{
    note(Syncfs);
    static const auto real = next<int (*)(int)>("syncfs");
    const int result = real(descriptor);
    noteDone(Syncfs);
    return result;
}

} // extern "C"

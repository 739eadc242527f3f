// The companion's exit statuses, as its help text and the README list them.
#pragma once

namespace sorrel {

enum class ExitStatus : int {
    Done = 0,
    Failed = 1,     // nothing was written
    Usage = 2,      // the command line could not be used
    Incomplete = 3, // a deletion was committed but could not be verified, or left tracks
    Canceled = 130, // Ctrl-C, SIGTERM or SIGHUP before anything was written
};

inline int code(ExitStatus status)
{
    return static_cast<int>(status);
}

} // namespace sorrel

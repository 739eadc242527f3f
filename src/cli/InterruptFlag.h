// Turns Ctrl-C (and SIGTERM, SIGHUP) into a cancel request that long work polls, the way the
// sheet's Cancel button does.
#pragma once

namespace sorrel {

class InterruptFlag {
public:
    // Installs the handler of SIGINT, SIGTERM and SIGHUP. Later signals only raise the flag
    // again: the process is never stopped half-way through a deletion.
    static void install();
    static bool raised();
    // For tests and for a fresh run: lowers the flag.
    static void clear();
};

} // namespace sorrel

// Turns Ctrl-C into a cancel request that long work polls, the way the sheet's Cancel button does.
#pragma once

namespace sorrel {

class InterruptFlag {
public:
    // Installs the SIGINT handler. Later interrupts only raise the flag again: the process is
    // never killed half-way through a deletion.
    static void install();
    static bool raised();
    // For tests and for a fresh run: lowers the flag.
    static void clear();
};

} // namespace sorrel

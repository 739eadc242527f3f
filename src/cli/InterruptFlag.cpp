// SIGINT, SIGTERM and SIGHUP handling: the handler only stores into a lock-free atomic, which is
// async-signal-safe.
#include "cli/InterruptFlag.h"

#include <atomic>
#include <signal.h>

namespace sorrel {

namespace {

std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void onInterrupt(int)
{
    interrupted.store(true, std::memory_order_relaxed);
}

} // namespace

void InterruptFlag::install()
{
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // Closing the terminal or a polite kill asks the same as Ctrl-C: stop while stopping
    // leaves the player as it was.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

bool InterruptFlag::raised()
{
    return interrupted.load(std::memory_order_relaxed);
}

void InterruptFlag::clear()
{
    interrupted.store(false, std::memory_order_relaxed);
}

} // namespace sorrel

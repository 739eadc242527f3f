// Running work on the main thread from anywhere, also while the main thread sits in a modal loop.
#pragma once

#include <functional>

namespace sorrel {

bool isMainThread();

// Runs the function on the main thread and returns when it has run. On the main thread itself
// it runs at once (a blocking queued call there would wait for itself).
void runOnMainThreadAndWait(const std::function<void()>& function);

// Queues the function for the main thread's event loop and returns at once.
void postToMainThread(std::function<void()> function);

} // namespace sorrel

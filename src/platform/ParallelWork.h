// Many small independent file operations spread over a few threads: creating, copying and
// removing thousands of small files is bound by the kernel's work per call, which threads
// share out (the cycles benchmark's 15,000 backup copies take about a third of the time on
// four threads). Eight were faster again, but each thread's heap kept memory that raised the
// benchmark's peak by about 20 MB over four cycles (four: about 10 MB).
#pragma once

#include <cstddef>
#include <functional>

namespace sorrel {

class ParallelWork {
public:
    // Calls work(i) once for every i below count, on up to threads threads, the calling
    // thread among them, in no set order. Once a call returns false, or beforeItem() does, no
    // further item starts. beforeItem() runs on the calling thread only, before each item it
    // takes, with the number of items finished so far: the place to report progress and see
    // a cancel. True when every item was done and every call returned true.
    static bool run(size_t count, unsigned threads, const std::function<bool(size_t)>& work,
                    const std::function<bool(size_t)>& beforeItem = {});
    // The threads worth using for count items: a few, never more than the CPU has.
    static unsigned threadsFor(size_t count);
};

} // namespace sorrel

// Independent work spread over a few threads. Many small file operations: creating, copying
// and removing thousands of small files is bound by the kernel's work per call, which threads
// share out (the cycles benchmark's 15,000 backup copies take about a third of the time on
// four threads). Eight were faster again, but each thread's heap kept memory that raised the
// benchmark's peak by about 20 MB over four cycles (four: about 10 MB). And the slices of one
// result a record, bound by the CPU.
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
    // Calls work(begin, end) over consecutive slices that cover [0, count) once, each of at
    // least perSlice items but the last, one slice a processor at most, on a thread each (the
    // calling thread among them). For work that only reads what it shares and writes its own
    // places, such as one result a record.
    static void inSlices(size_t count, size_t perSlice,
                         const std::function<void(size_t begin, size_t end)>& work);
};

} // namespace sorrel

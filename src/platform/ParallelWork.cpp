// A shared counter hands out the items; the calling thread works too and is the only one that
// calls back, so the caller's progress and cancel need no locking.
#include "platform/ParallelWork.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace sorrel {

namespace {

constexpr unsigned maximumThreads = 4;
// Below this many items a thread costs more than it saves.
constexpr size_t itemsPerThread = 64;

} // namespace

unsigned ParallelWork::threadsFor(size_t count)
{
    const unsigned cpus = std::max(1u, std::thread::hardware_concurrency());
    const size_t useful = std::max<size_t>(1, count / itemsPerThread);
    return static_cast<unsigned>(std::min<size_t>({maximumThreads, cpus, useful}));
}

void ParallelWork::inSlices(size_t count, size_t perSlice,
                            const std::function<void(size_t begin, size_t end)>& work)
{
    const size_t slices = std::min<size_t>(count / std::max<size_t>(1, perSlice),
                                           std::max(1u, std::thread::hardware_concurrency()));
    if (slices <= 1) {
        work(0, count);
        return;
    }
    const size_t step = (count + slices - 1) / slices;
    run(slices, static_cast<unsigned>(slices), [&](size_t slice) {
        work(slice * step, std::min(count, (slice + 1) * step));
        return true;
    });
}

bool ParallelWork::run(size_t count, unsigned threads, const std::function<bool(size_t)>& work,
                       const std::function<bool(size_t)>& beforeItem)
{
    std::atomic<size_t> next{0};
    std::atomic<size_t> finished{0};
    std::atomic<bool> failed{false};
    const auto takeItems = [&](bool calling) {
        while (!failed.load()) {
            if (calling && beforeItem && next.load() < count && !beforeItem(finished.load())) {
                failed = true;
                return;
            }
            const size_t item = next.fetch_add(1);
            if (item >= count)
                return;
            if (!work(item)) {
                failed = true;
                return;
            }
            ++finished;
        }
    };
    std::vector<std::jthread> helpers;
    for (unsigned i = 1; i < std::max(1u, threads); ++i)
        helpers.emplace_back([&takeItems] { takeItems(false); });
    takeItems(true);
    helpers.clear(); // joins them
    return !failed.load() && finished.load() == count;
}

} // namespace sorrel

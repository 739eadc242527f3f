// The work shared out over threads: every item exactly once, nothing new after a refusal, and
// the calls before each item on the calling thread only.
#include "platform/ParallelWork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace sorrel {
namespace {

TEST(ParallelWorkTest, DoesEveryItemOnceAndCallsBackOnTheCallingThreadOnly)
{
    for (const unsigned threads : {1u, 4u}) {
        SCOPED_TRACE(threads);
        std::vector<std::atomic<int>> calls(5000);
        const std::thread::id caller = std::this_thread::get_id();
        bool callbacksOnCaller = true;
        std::vector<size_t> seen;
        const bool done = ParallelWork::run(
            calls.size(), threads,
            [&](size_t i) {
                ++calls[i];
                return true;
            },
            [&](size_t finished) {
                callbacksOnCaller = callbacksOnCaller && std::this_thread::get_id() == caller;
                seen.push_back(finished);
                return true;
            });
        EXPECT_TRUE(done);
        for (const auto& count : calls)
            ASSERT_EQ(count.load(), 1);
        EXPECT_TRUE(callbacksOnCaller);
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
        // With helpers, the calling thread may find every item taken before its first.
        if (threads == 1) {
            // Before each item, with the count of those before it.
            ASSERT_EQ(seen.size(), calls.size());
            EXPECT_EQ(seen.back(), calls.size() - 1);
        }
    }
}

TEST(ParallelWorkTest, AFailedItemOrARefusalStartsNothingMore)
{
    struct Case {
        const char* what;
        bool itemFails;
        unsigned threads;
        size_t mostStarted; // on one thread the count is exact
    };
    constexpr size_t items = 1'000'000;
    const Case cases[] = {
        {"an item fails, one thread", true, 1, 11},
        {"the calling thread refuses, one thread", false, 1, 10},
        {"an item fails, four threads", true, 4, items - 1},
        {"the calling thread refuses, four threads", false, 4, items - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::atomic<size_t> started{0};
        const bool done = ParallelWork::run(
            items, c.threads,
            [&](size_t i) {
                ++started;
                return !(c.itemFails && i == 10);
            },
            [&](size_t finished) { return c.itemFails || finished < 10; });
        EXPECT_FALSE(done);
        EXPECT_LE(started.load(), c.mostStarted);
        if (c.threads == 1) {
            EXPECT_EQ(started.load(), c.mostStarted);
        }
    }
}

// Slices cover every item once, each of at least the asked size but the last, whatever the
// count: none, fewer than a slice, an exact number of slices, and a remainder.
TEST(ParallelWorkTest, SlicesCoverEveryItemOnceInSlicesOfTheAskedSize)
{
    for (const size_t count :
         {size_t{0}, size_t{1}, size_t{99}, size_t{101}, size_t{400}, size_t{100'003}}) {
        SCOPED_TRACE(count);
        constexpr size_t perSlice = 100;
        std::vector<std::atomic<int>> calls(count);
        std::mutex lock;
        std::vector<std::pair<size_t, size_t>> slices;
        ParallelWork::inSlices(count, perSlice, [&](size_t begin, size_t end) {
            for (size_t i = begin; i < end; ++i)
                ++calls[i];
            const std::lock_guard<std::mutex> guard(lock);
            slices.emplace_back(begin, end);
        });
        for (const auto& call : calls)
            ASSERT_EQ(call.load(), 1);
        std::sort(slices.begin(), slices.end());
        for (size_t i = 0; i + 1 < slices.size(); ++i) {
            EXPECT_GE(slices[i].second - slices[i].first, perSlice);
            EXPECT_EQ(slices[i].second, slices[i + 1].first);
        }
        EXPECT_LE(slices.size(), std::max<size_t>(1, std::thread::hardware_concurrency()));
    }
}

} // namespace
} // namespace sorrel

// Tests of the record map: load order, replacement in place and look-ups by pid text.
#include "library/TrackMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sorrel {
namespace {

// The title is written even when the caller leaves it out, so such a record holds an empty title,
// which counts as present, and not a missing one.
TrackRecordPtr recordWithPid(const std::string& pid, const std::string& title = {})
{
    auto record = std::make_shared<TrackRecord>();
    record->setText(TrackKey::pid, pid);
    record->setText(TrackKey::title, title);
    return record;
}

// Copies the pids out in iteration order, so that one comparison of vectors checks content and
// order together.
std::vector<std::string> pidsOf(const TrackMap& map)
{
    std::vector<std::string> pids;
    for (const TrackRecordPtr& record : map)
        pids.emplace_back(record->pid());
    return pids;
}

TEST(TrackMap, KeepsInsertionOrderAndReplacesARepeatedPidInItsPlace)
{
    TrackMap map;
    map.insert(recordWithPid("30", "first"));
    map.insert(recordWithPid("-7"));
    map.insert(recordWithPid("12"));
    // This pid is already stored at position 0. The new record takes that place and is not
    // appended, so the order stays "30", "-7", "12" and the size stays 3.
    map.insert(recordWithPid("30", "second"));

    EXPECT_EQ(pidsOf(map), (std::vector<std::string>{"30", "-7", "12"}));
    EXPECT_EQ(map.size(), 3u);
    EXPECT_EQ(map.find("30")->text(TrackKey::title), "second");
    // One look-up gives a shared pointer and the other a plain one; both must lead to the same
    // record object.
    EXPECT_EQ(map.recordFor("30"), map.find("30").get());
}

TEST(TrackMap, PidsAreComparedAsText)
{
    TrackMap map;
    // Seven different texts, though "12" and "012", or "-0" and "0", are equal as numbers. An
    // index that parsed or trimmed pids would merge some of them and the size would fall below 7.
    for (const char* pid : {"12", "012", "-0", "0", "12 ", "abc", ""})
        map.insert(recordWithPid(pid, std::string("title ") + pid));
    EXPECT_EQ(map.size(), 7u);
    for (const char* pid : {"12", "012", "-0", "0", "12 ", "abc", ""}) {
        SCOPED_TRACE(pid);
        ASSERT_TRUE(map.contains(pid));
        EXPECT_EQ(map.find(pid)->text(TrackKey::title), std::string("title ") + pid);
    }
    // Near misses of the stored pids: a sign, one more zero, other case, a leading blank and a
    // bare prefix of "12".
    for (const char* pid : {"+12", "0012", "ABC", " 12", "1"})
        EXPECT_FALSE(map.contains(pid)) << pid;
    EXPECT_EQ(map.find("1"), nullptr);
    EXPECT_EQ(map.recordFor("1"), nullptr);
}

TEST(TrackMap, FindsEveryRecordOfALargeMapAndNothingElse)
{
    TrackMap map;
    const int count = 5000; // far past the first sizes of the index
    for (int i = 0; i < count; ++i)
        map.insert(recordWithPid(std::to_string(i * 7919LL - 12'345'678)));
    ASSERT_EQ(map.size(), static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const std::string pid = std::to_string(i * 7919LL - 12'345'678);
        const TrackRecordPtr found = map.find(pid);
        ASSERT_NE(found, nullptr) << pid;
        EXPECT_EQ(found->pid(), pid);
        // No pid repeats here, so the record inserted as number i also stands at position i.
        EXPECT_EQ(map.records()[static_cast<size_t>(i)], found);
    }
    // One above the pid stored for i = 3, which is -12321921. Stored pids lie 7919 apart, so a
    // neighbour must not be found.
    EXPECT_FALSE(map.contains(std::to_string(3 * 7919LL - 12'345'677)));

    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_FALSE(map.contains("-12345678"));
    // This is the pid that i = 0 gave before the clear. Entries left behind in the index would
    // show up either in the check above or in the look-up after this insertion.
    map.insert(recordWithPid("-12345678"));
    EXPECT_TRUE(map.contains("-12345678"));
}

TEST(TrackMap, AnEmptyMapFindsNothing)
{
    TrackMap map;
    // Prefetching must be possible before anything was inserted, and it must not make the pid
    // appear.
    map.prefetch("1");
    EXPECT_EQ(map.find("1"), nullptr);
    EXPECT_FALSE(map.contains(""));
    map.reserve(100);
    EXPECT_FALSE(map.contains("1"));
    EXPECT_TRUE(map.empty());
}

TEST(TrackMap, CopiesAndMovesFindTheirOwnRecords)
{
    TrackMap original;
    for (const char* pid : {"5", "-3", "x"})
        original.insert(recordWithPid(pid, pid));

    // After this the original replaces one record and gains another. The copy must show neither
    // change, so its look-ups have to lead into its own list.
    TrackMap copy = original;
    original.insert(recordWithPid("5", "changed in the original"));
    original.insert(recordWithPid("9"));
    EXPECT_EQ(pidsOf(copy), (std::vector<std::string>{"5", "-3", "x"}));
    EXPECT_EQ(copy.find("5")->text(TrackKey::title), "5");
    EXPECT_FALSE(copy.contains("9"));
    EXPECT_TRUE(copy.isConsistent());

    TrackMap moved = std::move(copy);
    EXPECT_EQ(pidsOf(moved), (std::vector<std::string>{"5", "-3", "x"}));
    EXPECT_EQ(moved.find("x")->text(TrackKey::title), "x");
    moved.insert(recordWithPid("7"));
    EXPECT_EQ(moved.records().back()->pid(), "7");
    EXPECT_TRUE(moved.isConsistent());

    // The target was moved from above, so the assignment must rebuild it whole: "5", "-3", "x" and
    // "9" make 4 records.
    copy = original;
    EXPECT_EQ(copy.find("5")->text(TrackKey::title), "changed in the original");
    EXPECT_EQ(copy.size(), 4u);
    EXPECT_TRUE(copy.isConsistent());
}

TEST(TrackMap, ARecordWhosePidChangedBehindTheMapIsSeen)
{
    TrackMap map;
    const TrackRecordPtr record = recordWithPid("1");
    map.insert(record);
    map.insert(recordWithPid("2"));
    EXPECT_TRUE(map.isConsistent());
    // The map shares this record with the test, so the change reaches the stored record while the
    // index still files it under "1".
    record->setText(TrackKey::pid, "3");
    EXPECT_FALSE(map.isConsistent());
}

} // namespace
} // namespace sorrel

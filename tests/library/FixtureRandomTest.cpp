// Tests of the fixture kit's seeded numbers and the phrases made from its word list.
#include "FixtureRandom.h"
#include "FixtureWords.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace sorrel::fixtures {
namespace {

// Checks that seeded random draws stay within their limits, repeat exactly for a given seed and
// follow a requested probability, and that phrases built from them use only listed words. Fixed
// seeds make every run see the same draws, so the statistical limits either hold each time or fail
// each time. The phrase test passes one generator through all its calls, and every phrase moves
// that generator on.
constexpr int64_t lowest = std::numeric_limits<int64_t>::min();
constexpr int64_t highest = std::numeric_limits<int64_t>::max();

// Both ends are included.
struct Range {
    int64_t low;
    int64_t high;
};

TEST(FixtureRandom, RangesKeepToTheirBoundsAndReachBothEnds)
{
    // A range of one value, ranges across and above zero, and ranges at the very ends of int64_t,
    // where careless arithmetic on the bounds would overflow.
    const Range ranges[] = {
        {0, 0}, {-3, 3}, {1, 6}, {lowest, lowest + 2}, {highest - 2, highest},
    };
    for (const Range& range : ranges) {
        SCOPED_TRACE(std::to_string(range.low) + ".." + std::to_string(range.high));
        FixtureRandom random(7);
        // The two start crossed over, so the first draw replaces both.
        int64_t least = highest;
        int64_t most = lowest;
        for (int i = 0; i < 2000; ++i) {
            const int64_t value = random.between(range.low, range.high);
            ASSERT_GE(value, range.low);
            ASSERT_LE(value, range.high);
            least = std::min(least, value);
            most = std::max(most, value);
        }
        EXPECT_EQ(least, range.low);
        EXPECT_EQ(most, range.high);
    }
    // below(bound) leaves the bound out. For 7 the set must hold seven values from 0 to 6, which
    // means each of them was drawn.
    for (const int bound : {1, 2, 7}) {
        FixtureRandom random(7);
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i)
            seen.insert(random.below(bound));
        EXPECT_EQ(seen.size(), static_cast<size_t>(bound)) << bound;
        EXPECT_EQ(*seen.begin(), 0) << bound;
        EXPECT_EQ(*seen.rbegin(), bound - 1) << bound;
    }
}

TEST(FixtureRandom, TheWidestRangeDrawsValuesOfBothSigns)
{
    // Its width does not fit in 64 bits: every draw is a valid value, of both signs.
    FixtureRandom random(11);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 200; ++i) {
        const int64_t value = random.between(lowest, highest);
        negative = negative || value < 0;
        positive = positive || value > 0;
    }
    EXPECT_TRUE(negative);
    EXPECT_TRUE(positive);
}

TEST(FixtureRandom, ASeedAlwaysDrawsItsOwnSequence)
{
    // For the largest seed, seed + 1 wraps round to 0, which is well defined for unsigned numbers.
    // Neighbouring seeds must still give different sequences.
    for (const uint64_t seed : {uint64_t{0}, uint64_t{42}, ~uint64_t{0}}) {
        FixtureRandom first(seed);
        FixtureRandom second(seed);
        FixtureRandom other(seed + 1);
        std::set<uint64_t> distinct;
        bool differs = false;
        for (int i = 0; i < 100; ++i) {
            const uint64_t value = first.next();
            EXPECT_EQ(second.next(), value) << seed << " at " << i;
            // Once a difference is found, the short circuit stops drawing from the other
            // generator; one difference is enough.
            differs = differs || other.next() != value;
            distinct.insert(value);
        }
        EXPECT_TRUE(differs) << seed;
        EXPECT_EQ(distinct.size(), 100u) << seed;
    }
}

TEST(FixtureRandom, ChanceFollowsItsShare)
{
    struct Case {
        double share;
        int atLeast; // of 10,000 draws
        int atMost;
    };
    // Shares of 0 and 1 allow no exception. For 0.25 the mean is 2,500 with a standard deviation
    // of about 43, so the limits lie more than four deviations away.
    const Case cases[] = {{0.0, 0, 0}, {1.0, 10'000, 10'000}, {0.25, 2'300, 2'700}};
    for (const Case& c : cases) {
        FixtureRandom random(3);
        int hits = 0;
        for (int i = 0; i < 10'000; ++i)
            hits += random.chance(c.share) ? 1 : 0;
        EXPECT_GE(hits, c.atLeast) << c.share;
        EXPECT_LE(hits, c.atMost) << c.share;
    }
}

TEST(FixtureWords, PhrasesHaveTheirCountOfListedWords)
{
    struct Case {
        int minWords;
        int maxWords;
        double lowerShare;
    };
    // The last case expects phrases of 2, 3, 4 and 5 words with some, but not all, later words in
    // lower case.
    const Case cases[] = {{1, 1, 0.0}, {1, 6, 0.0}, {2, 3, 0.0}, {2, 4, 1.0}, {2, 5, 1.0 / 3}};
    const std::set<std::string> listed(FixtureWords::words().begin(), FixtureWords::words().end());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.minWords) + " to " + std::to_string(c.maxWords) +
                     " words, lower-cased " + std::to_string(c.lowerShare));
        FixtureRandom random(5);
        std::set<size_t> counts;
        size_t lowered = 0;
        // Counts the words after the first, the only ones that may be lower-cased; lowered is
        // measured against it.
        size_t later = 0;
        for (int i = 0; i < 500; ++i) {
            const std::string text =
                FixtureWords::phrase(random, c.minWords, c.maxWords, c.lowerShare);
            std::istringstream split(text);
            std::vector<std::string> words;
            for (std::string word; split >> word;)
                words.push_back(word);
            ASSERT_FALSE(words.empty());
            // Splitting with >> swallows repeated spaces, so they have to be looked for in the
            // unsplit text.
            EXPECT_EQ(text.find("  "), std::string::npos) << text;
            counts.insert(words.size());
            // The cast is needed because the character functions are undefined for negative char
            // values.
            EXPECT_TRUE(std::isupper(static_cast<unsigned char>(words[0][0]))) << text;
            for (size_t w = 0; w < words.size(); ++w) {
                std::string word = words[w];
                if (w > 0) {
                    ++later;
                    lowered += std::islower(static_cast<unsigned char>(word[0])) ? 1 : 0;
                }
                // Puts the capital back before the look-up, since the list is matched in its
                // capitalised form.
                word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
                EXPECT_TRUE(listed.count(word)) << text;
            }
        }
        // The set is ordered, so its ends are the shortest and longest counts. The size check
        // rules out gaps: 2 to 5 words needs 5 - 2 + 1 = 4 different counts.
        EXPECT_EQ(*counts.begin(), static_cast<size_t>(c.minWords));
        EXPECT_EQ(*counts.rbegin(), static_cast<size_t>(c.maxWords));
        EXPECT_EQ(counts.size(), static_cast<size_t>(c.maxWords - c.minWords + 1));
        if (c.lowerShare == 0.0)
            EXPECT_EQ(lowered, 0u);
        else if (c.lowerShare == 1.0)
            EXPECT_EQ(lowered, later);
        else
            EXPECT_TRUE(lowered > 0 && lowered < later) << lowered << " of " << later;
    }
}

} // namespace
} // namespace sorrel::fixtures

// The format index: rows sorted by pid once, found by a forward cursor.
#include "library/FormatTable.h"

#include <algorithm>

namespace sorrel {

// Gathers rows unsorted through put(), orders and thins them in finish(), and looks them up with
// find(), whose binary search and cursor rely on that order. Canonical integer pids go to the
// vector; any other text goes to a hash map that settles duplicates as it fills. The caller owns
// the cursor and must keep it between calls for the forward walk to pay off.
void FormatTable::put(std::string_view pid, int64_t subId, int32_t format, int32_t bitRate,
                      int32_t sampleRate)
{
    Row row{0, subId, format, bitRate, sampleRate};
    if (const auto value = canonicalInteger(pid)) {
        row.value = *value;
        rows.push_back(row);
        return;
    }
    // A repeated text pid is settled here in favour of the lower sub_id, because finish() sorts
    // and thins only the vector.
    const auto [found, added] = others.try_emplace(std::string(pid), row);
    if (!added && subId < found->second.subId)
        found->second = row;
}

void FormatTable::finish()
{
    // The tie on sub_id matters: unique() keeps the first of equal neighbours, so (7, 2) and (7,
    // 1) sort to (7, 1), (7, 2) and leave (7, 1).
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return a.value != b.value ? a.value < b.value : a.subId < b.subId;
    });
    rows.erase(std::unique(rows.begin(), rows.end(),
                           [](const Row& a, const Row& b) { return a.value == b.value; }),
               rows.end());
}

const FormatTable::Row* FormatTable::find(std::string_view pid, size_t& cursor) const
{
    const auto value = canonicalInteger(pid);
    if (!value) {
        const auto found = others.find(pid);
        return found != others.end() ? &found->second : nullptr;
    }
    const auto before = [](const Row& row, int64_t v) { return row.value < v; };
    size_t at = std::min(cursor, rows.size());
    const auto from = [&](size_t first, size_t last) {
        return static_cast<size_t>(std::lower_bound(rows.begin() + static_cast<ptrdiff_t>(first),
                                                    rows.begin() + static_cast<ptrdiff_t>(last),
                                                    *value, before) -
                                   rows.begin());
    };
    // The row before the cursor already reaches the pid, so the caller has gone back; the match
    // can only lie in the part before the cursor.
    if (at > 0 && rows[at - 1].value >= *value) {
        at = from(0, at);
    } else {
        // A few steps forward for the next pid in order, a search past a longer gap.
        for (int step = 0; at < rows.size() && rows[at].value < *value; ++step, ++at) {
            if (step == 8) {
                at = from(at, rows.size());
                break;
            }
        }
    }
    // Stored on a miss too: it marks the first row not below the pid, where a higher pid goes on.
    cursor = at;
    return at < rows.size() && rows[at].value == *value ? &rows[at] : nullptr;
}

} // namespace sorrel

// The location index: rows kept in one buffer, sorted by pid once, found by a forward cursor.
#include "library/LocationTable.h"

#include <cstring>
#include <utility>

namespace sorrel {

void LocationTable::put(std::string_view pid, std::string_view location, std::string_view size,
                        int32_t baseId)
{
    const Row row{keep({pid, location, size}),
                  static_cast<uint32_t>(pid.size()),
                  static_cast<uint32_t>(location.size()),
                  static_cast<uint32_t>(size.size()),
                  baseId,
                  0};
    if (const auto value = canonicalInteger(pid)) {
        rows.push_back(row);
        rows.back().value = *value;
        return;
    }
    others.insert_or_assign(std::string(pid), row);
}

void LocationTable::append(LocationTable&& later)
{
    rows.insert(rows.end(), later.rows.begin(), later.rows.end());
    for (auto& [pid, row] : later.others)
        others.insert_or_assign(pid, row);
    appendedTexts.push_back(std::move(later.texts));
    for (auto& kept : later.appendedTexts)
        appendedTexts.push_back(std::move(kept));
    later = LocationTable();
}

void LocationTable::finish()
{
    // Sorted as small (value, place) pairs, then gathered: cheaper than moving rows. Places
    // break ties, so of equal pids the last one read ends its run.
    std::vector<std::pair<int64_t, uint32_t>> order(rows.size());
    for (uint32_t i = 0; i < rows.size(); ++i)
        order[i] = {rows[i].value, i};
    std::sort(order.begin(), order.end());
    std::vector<Row> sorted;
    sorted.reserve(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        if (i + 1 == order.size() || order[i].first != order[i + 1].first)
            sorted.push_back(rows[order[i].second]);
    }
    rows.swap(sorted);
    // find() relies on this: each value once, in ascending order.
    Q_ASSERT(std::adjacent_find(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
                 return a.value >= b.value;
             }) == rows.end());
}

const char* LocationTable::keep(std::initializer_list<std::string_view> pieces)
{
    size_t length = 0;
    for (const std::string_view piece : pieces)
        length += piece.size();
    char* start = static_cast<char*>(texts->allocate(std::max<size_t>(length, 1), 1));
    char* next = start;
    for (const std::string_view piece : pieces) {
        if (!piece.empty())
            std::memcpy(next, piece.data(), piece.size());
        next += piece.size();
    }
    return start;
}

} // namespace sorrel

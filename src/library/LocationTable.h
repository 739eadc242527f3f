// The location rows of a load, indexed by item pid for a merge with the item table.
#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sorrel {

// Hashing that lets the small working maps be searched with string_views into the current row.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept
    {
        return std::hash<std::string_view>{}(text);
    }
};
template <typename Value>
using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

// The value of a pid text that is the canonical decimal form of a 64-bit integer, as SQLite
// writes an integer: an optional '-', then digits without leading zeros ("-0" is not one).
// Two such texts are equal exactly when their values are.
inline std::optional<int64_t> canonicalInteger(std::string_view text)
{
    if (text.empty() || text.size() > 20)
        return std::nullopt;
    const bool negative = text.front() == '-';
    const size_t first = negative ? 1 : 0;
    if (first == text.size() || (text[first] == '0' && (negative || text.size() > 1)))
        return std::nullopt;
    uint64_t value = 0;
    for (size_t i = first; i < text.size(); ++i) {
        const auto digit = static_cast<unsigned>(static_cast<unsigned char>(text[i]) - '0');
        if (digit > 9 || value > (UINT64_MAX - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    constexpr auto largest = static_cast<uint64_t>(INT64_MAX);
    if (value > largest + (negative ? 1 : 0))
        return std::nullopt;
    return negative ? static_cast<int64_t>(0 - value) : static_cast<int64_t>(value);
}

// The location rows, one per item pid text (a later row of a pid replaces the earlier one).
//
// The item table comes in ascending pid order (its pid is the row id), the location table in
// no useful order. Rather than look each item up at a random place, the rows are sorted by
// pid once and the item loop walks them with a cursor: a merge, which reads memory in order.
// A pid text that is not the canonical decimal of an integer cannot equal one that is, so such
// rows are kept apart and found by a hash index. The path is put together when the record is
// built, from the finished base paths, which gives the same path as joining while the rows
// are read.
class LocationTable {
public:
    struct Row {
        const char* bytes; // the pid, the location text and the size text in a row
        uint32_t pidLength;
        uint32_t locationLength;
        uint32_t sizeLength;
        int32_t baseId;
        int64_t value; // of a canonical pid

        std::string_view pid() const { return {bytes, pidLength}; }
        std::string_view location() const { return {bytes + pidLength, locationLength}; }
        std::string_view size() const { return {bytes + pidLength + locationLength, sizeLength}; }
    };

    // Keeps a copy of the row's texts.
    void put(std::string_view pid, std::string_view location, std::string_view size,
             int32_t baseId);

    // Adds the rows of a table read after this one, as if put here in their order; before
    // finish().
    void append(LocationTable&& later);

    // Sorts the rows by pid; of rows with the same pid the last one read stays.
    void finish();

    size_t size() const { return rows.size() + others.size(); }

    // The row of the pid. cursor is where the previous look-up ended; pids that come in
    // ascending order are found by stepping it forward.
    const Row* find(std::string_view pid, size_t& cursor) const
    {
        const auto value = canonicalInteger(pid);
        if (!value) {
            const auto found = others.find(pid);
            return found != others.end() ? &found->second : nullptr;
        }
        const auto before = [](const Row& row, int64_t v) { return row.value < v; };
        size_t at = std::min(cursor, rows.size());
        if (at > 0 && rows[at - 1].value >= *value) {
            at = static_cast<size_t>(std::lower_bound(rows.begin(),
                                                      rows.begin() + static_cast<ptrdiff_t>(at),
                                                      *value, before) -
                                     rows.begin());
        } else {
            for (int step = 0; at < rows.size() && rows[at].value < *value; ++step, ++at) {
                if (step == 8) {
                    at = static_cast<size_t>(
                        std::lower_bound(rows.begin() + static_cast<ptrdiff_t>(at), rows.end(),
                                         *value, before) -
                        rows.begin());
                    break;
                }
            }
        }
        // Every row before the cursor has a smaller pid, and the row at it none smaller.
        Q_ASSERT(at == 0 || rows[at - 1].value < *value);
        Q_ASSERT(at == rows.size() || rows[at].value >= *value);
        cursor = at;
        // The texts lie in table order, not in pid order: fetch those of a row soon needed.
        if (at + prefetchDistance < rows.size())
            __builtin_prefetch(rows[at + prefetchDistance].bytes);
        return at < rows.size() && rows[at].value == *value ? &rows[at] : nullptr;
    }

private:
    // A copy of the pieces, one after the other, in the table's own memory: a row costs no
    // allocation of its own. Valid (and never null) as long as the table.
    const char* keep(std::initializer_list<std::string_view> pieces);

    static constexpr size_t prefetchDistance = 4;

    // Held by pointer so that the table can be returned.
    std::unique_ptr<std::pmr::monotonic_buffer_resource> texts =
        std::make_unique<std::pmr::monotonic_buffer_resource>(256 * 1024);
    // Those of tables appended, whose rows this one now holds.
    std::vector<std::unique_ptr<std::pmr::monotonic_buffer_resource>> appendedTexts;
    std::vector<Row> rows; // canonical pids; sorted by finish()
    TextMap<Row> others;   // any other pid text, rare
};

} // namespace sorrel

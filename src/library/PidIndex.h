// A flat hash index from a text key (a track's pid) to a position in its owner's storage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace sorrel {

// The owner keeps the keys; the index keeps only positions and hashes, in one array probed
// linearly. Compared with a node-based map this saves an allocation and a copy of the key per
// entry, and most of the cache misses of a look-up, which is what loading 100,000 tracks is
// made of. keyAt(position) must give the key filed at that position.
class PidIndex {
public:
    static uint32_t hashOf(std::string_view key)
    {
        const size_t full = std::hash<std::string_view>{}(key);
        return static_cast<uint32_t>(full ^ (full >> 32));
    }

    template <typename KeyAt>
    const uint32_t* find(std::string_view key, uint32_t hash, const KeyAt& keyAt) const
    {
        if (slots.empty())
            return nullptr;
        for (size_t i = hash & mask();; i = (i + 1) & mask()) {
            const Slot& slot = slots[i];
            if (slot.position == emptySlot)
                return nullptr;
            if (slot.hash == hash && keyAt(slot.position) == key)
                return &slot.position;
        }
    }

    // Files position under key unless the key is filed already. Answers the position filed
    // under the key and whether it is the new one.
    template <typename KeyAt>
    std::pair<uint32_t, bool> insert(std::string_view key, uint32_t hash, uint32_t position,
                                     const KeyAt& keyAt)
    {
        if ((filled + 1) * 2 > slots.size())
            rehash(slots.empty() ? 16 : slots.size() * 2);
        for (size_t i = hash & mask();; i = (i + 1) & mask()) {
            Slot& slot = slots[i];
            if (slot.position == emptySlot) {
                slot = {position, hash};
                ++filled;
                return {position, true};
            }
            if (slot.hash == hash && keyAt(slot.position) == key)
                return {slot.position, false};
        }
    }

    // Asks the processor to fetch the slot where a look-up of the hash starts, so that a
    // look-up made a little later does not wait for memory.
    void prefetch(uint32_t hash) const
    {
        if (!slots.empty())
            __builtin_prefetch(&slots[hash & mask()]);
    }

    // Room for count keys without growing.
    void reserve(size_t count)
    {
        size_t wanted = 16;
        while (wanted < count * 2)
            wanted *= 2;
        if (wanted > slots.size())
            rehash(wanted);
    }

    void clear()
    {
        slots.clear();
        filled = 0;
    }

    size_t size() const { return filled; }

private:
    static constexpr uint32_t emptySlot = UINT32_MAX;
    struct Slot {
        uint32_t position = emptySlot;
        uint32_t hash = 0;
    };

    size_t mask() const { return slots.size() - 1; }

    // Moves every entry to a table of the given size (a power of two), by its stored hash.
    void rehash(size_t size)
    {
        std::vector<Slot> old(size);
        old.swap(slots);
        for (const Slot& slot : old) {
            if (slot.position == emptySlot)
                continue;
            size_t i = slot.hash & mask();
            while (slots[i].position != emptySlot)
                i = (i + 1) & mask();
            slots[i] = slot;
        }
    }

    std::vector<Slot> slots; // a power of two in size, at most half full
    size_t filled = 0;
};

} // namespace sorrel

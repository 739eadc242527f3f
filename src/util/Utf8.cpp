// The UTF-8 check, eight ASCII bytes at a time.
#include "util/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace sorrel {

namespace {

// Whether every byte is below 0x80, eight bytes at a time (the last word may overlap).
bool isAscii(const unsigned char* p, size_t size)
{
    constexpr uint64_t highBits = 0x8080808080808080ULL;
    uint64_t word = 0;
    if (size < 8) {
        for (size_t i = 0; i < size; ++i)
            word |= p[i];
        return (word & 0x80) == 0;
    }
    uint64_t seen = 0;
    for (size_t i = 0; i + 8 <= size; i += 8) {
        std::memcpy(&word, p + i, sizeof word);
        seen |= word;
    }
    std::memcpy(&word, p + size - 8, sizeof word);
    return ((seen | word) & highBits) == 0;
}

} // namespace

// Kept by hand: with QUtf8StringView::isValidUtf8 instead, bench/load took 1.47x its floor
// rather than 1.41x (100,000 tracks, mean of four runs).
bool isValidUtf8(std::string_view bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    if (isAscii(p, bytes.size()))
        return true;
    while (p < end) {
        // Most text is ASCII: take eight such bytes at a time.
        if (end - p >= 8) {
            uint64_t word;
            std::memcpy(&word, p, sizeof word);
            if ((word & 0x8080808080808080ULL) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int length = 0;
        uint32_t codePoint = 0;
        if ((c & 0xE0) == 0xC0) {
            length = 2;
            codePoint = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            codePoint = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            codePoint = c & 0x07;
        } else {
            return false;
        }
        if (end - p < length)
            return false;
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (p[i] & 0x3F);
        }
        static constexpr uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < smallest[length] || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            return false;
        p += length;
    }
    return true;
}

} // namespace sorrel

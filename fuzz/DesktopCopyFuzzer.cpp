// libFuzzer target: the input is the desktop application's copy of the library (iTunesCDB or
// iTunesDB bytes). Every input must give sorted, distinct track ids that its records can hold,
// or no ids and a reason; never a crash, an overread or more memory than the reader's cap.
#include "library/DesktopLibraryCopy.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using sorrel::DesktopLibraryCopy;
    const DesktopLibraryCopy copy =
        DesktopLibraryCopy::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto& ids = copy.trackIDs();
    if (copy.readable()) {
        // A track record takes at least 0x78 bytes of the expanded records.
        if (!std::is_sorted(ids.begin(), ids.end()) ||
            std::adjacent_find(ids.begin(), ids.end()) != ids.end() ||
            ids.size() > DesktopLibraryCopy::maxBytes / 0x78 || !copy.problem().empty())
            std::abort();
    } else if (!ids.empty() || copy.problem().empty()) {
        std::abort();
    }
    return 0;
}

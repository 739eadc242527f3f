// Whether bytes are well-formed UTF-8, checked fast enough for every text a load reads.
#pragma once

#include <string_view>

namespace sorrel {

// True when the bytes are well-formed UTF-8 (no overlongs, surrogates or values past U+10FFFF).
bool isValidUtf8(std::string_view bytes);

} // namespace sorrel

// JSON string literals for text that is meant to be UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace sorrel {

// Whether the bytes are UTF-8 as Qt reads it: no overlong forms, surrogates or code points
// beyond U+10FFFF.
bool isUtf8(std::string_view text);
// Appends the text as a quoted JSON string; bytes that are not UTF-8 become U+FFFD as Qt
// turns them into text.
void appendQuoted(std::string& out, std::string_view text);

} // namespace sorrel

// JSON string literals for text that is meant to be UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace sorrel {

// Appends the text as a quoted JSON string; bytes that are not UTF-8 become U+FFFD as Qt
// turns them into text.
void appendQuoted(std::string& out, std::string_view text);

} // namespace sorrel

// Writing a file the user chose, whole or not at all.
#pragma once

#include <string>

namespace sorrel {

// Writes the bytes to the path through a temporary file renamed over it, so that a failure
// leaves what was there; the reason it could not, else "".
std::string saveFile(const std::string& path, const std::string& bytes);

} // namespace sorrel

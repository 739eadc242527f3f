// Every entry below a folder with a hash of its bytes, to prove that a run wrote nothing.
#pragma once

#include <map>
#include <string>

namespace sorrel::test {

class FolderSnapshot {
public:
    // Relative path to "dir", "link -> target" or the SHA-256 of the file's bytes.
    static std::map<std::string, std::string> take(const std::string& root);
};

} // namespace sorrel::test

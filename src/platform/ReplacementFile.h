// A file written in pieces that replaces the one at its path whole: written to a temporary
// file beside it through a buffer, flushed, renamed over the path, and the folder flushed, as
// DurableFile::replace does with text held whole.
#pragma once

#include <string>
#include <string_view>

namespace sorrel {

class ReplacementFile {
public:
    explicit ReplacementFile(std::string path);
    // Removes the temporary file unless commit() put it in place.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Creates the temporary file; false with error set when it cannot.
    bool open(std::string& error);
    // Appends text; a failure is kept for commit() to report.
    void write(std::string_view text);
    // Flushes the text, renames the temporary file over the path and flushes the folder.
    bool commit(std::string& error);

private:
    bool writeAll(const char* data, size_t length);
    bool flushBuffer();

    std::string target;
    std::string temporary;
    std::string buffer;
    int fd = -1;
    int failure = 0; // errno of the first failed write
};

} // namespace sorrel

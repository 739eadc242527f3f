// JSON text read from a file one value at a time, so that a large array can be stepped over or
// taken element by element without the whole document in memory. Hand-made because Qt parses
// JSON only as a whole document. Strict RFC 8259 (a leading byte order mark aside), UTF-8 only,
// nested at most 1024 deep; the first fault stops it, and every later call returns false.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sorrel {

class JsonPullReader {
public:
    enum class Type { Object, Array, String, Number, Bool, Null };

    // Reads the open file from its start; fd is not closed. Files larger than limit are
    // refused when the reading gets there.
    JsonPullReader(int fd, uint64_t limit);
    // Reads text in memory, which must outlive the reader.
    explicit JsonPullReader(std::string_view text);

    bool ok() const { return problem.empty(); }
    // What was wrong and at which byte; "" while ok().
    const std::string& error() const { return problem; }

    // Where the next value starts, for seek(); valid just before a value is read.
    uint64_t offset();
    // The offset just after what has been read, white space after it included only when a
    // call read it.
    uint64_t consumed() const { return bufferStart + position; }
    // Goes back (or on) to an offset that offset() gave, outside every object and array.
    bool seek(uint64_t offset);

    // The type of the next value; absent at a fault.
    std::optional<Type> peek();
    bool beginObject();
    // The next key of the object being read, with its colon; false at its end or at a fault.
    bool nextKey(std::string& key);
    bool beginArray();
    // Whether the array being read has another element; false at its end or at a fault.
    bool nextElement();
    bool readString(std::string& text);
    bool readNumber(double& value);
    bool readBool(bool& value);
    bool readNull();
    // Steps over the next value, checked as strictly as reading it, keeping nothing of it.
    bool skip();
    // After the top value: nothing but white space is left.
    bool finish();

private:
    int get();
    int look();
    void skipSpace();
    bool fail(const std::string& what);
    bool expect(char c);
    bool string(std::string* text);
    bool literal(const char* word);
    bool next(char close);

    int file;
    uint64_t limit;
    std::vector<char> buffer;
    const char* block = nullptr; // buffer's bytes, or the text in memory
    bool inMemory = false;
    size_t position = 0;
    size_t filled = 0;
    uint64_t bufferStart = 0; // the file offset of buffer[0]
    bool atEnd = false;
    // Open objects ('}') and arrays (']'), and whether each has had an element yet.
    std::vector<char> closers;
    std::vector<bool> started;
    std::string problem;
};

} // namespace sorrel

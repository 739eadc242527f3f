// Writes one JSON document in the order its parts are given, indented for people to read.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace sorrel {

class JsonWriter {
public:
    // The document collects in text().
    JsonWriter() = default;
    // The document goes to the sink in pieces as it is written, so that a large one is never
    // held whole; flush() writes the rest.
    explicit JsonWriter(std::FILE* sink);

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The name of the next member of the open object.
    void key(std::string_view name);

    void value(std::string_view text);
    void value(const char* text) { value(std::string_view(text)); }
    void value(int64_t number);
    void value(bool flag);
    void null();

    // A writer, without a sink, of values that follow in the array or object open here: its
    // text, given back to append(), continues this document as if written here. afterValues
    // says whether values come before them. For parts written on other threads at once.
    JsonWriter continuation(bool afterValues) const;
    // The text of a continuation(), written here.
    void append(const JsonWriter& part);

    // The document so far (without a sink; with one, what it has not been given yet), with a
    // final line break once the outermost value is closed.
    const std::string& text() const { return out; }
    // Gives the sink what it has not had yet; false when it reported an error.
    bool flush();

    // The text as a JSON string literal; bytes that are not UTF-8 become U+FFFD.
    static std::string quoted(std::string_view text);
    // quoted(text), appended to literal.
    static void appendQuoted(std::string& literal, std::string_view text);

private:
    void beforeValue();
    void close(char bracket);
    void newline();
    // Hands a full piece to the sink, if there is one.
    void spill();

    struct Level {
        bool empty = true;
    };
    static constexpr size_t pieceSize = 64 * 1024;
    std::FILE* sink = nullptr;
    std::string out;
    std::vector<Level> levels;
    bool afterKey = false;
};

} // namespace sorrel

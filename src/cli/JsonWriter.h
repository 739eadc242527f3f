// Writes one JSON document in the order its parts are given, indented for people to read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sorrel {

class JsonWriter {
public:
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

    // The document so far, with a final line break once the outermost value is closed.
    const std::string& text() const { return out; }

    // The text as a JSON string literal; bytes that are not UTF-8 become U+FFFD.
    static std::string quoted(std::string_view text);

private:
    void beforeValue();
    void close(char bracket);
    void newline();

    struct Level {
        bool empty = true;
    };
    std::string out;
    std::vector<Level> levels;
    bool afterKey = false;
};

} // namespace sorrel

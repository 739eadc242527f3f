// A document written in parts, each part by a writer of its own that continues it, comes out
// byte for byte as the document written by one writer.
#include "cli/JsonWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace sorrel {
namespace {

// The values of one part: an object with a text and a list of numbers.
void writeItem(JsonWriter& json, int64_t n)
{
    json.beginObject();
    json.key("name");
    json.value("item \"" + std::to_string(n) + "\"");
    json.key("numbers");
    json.beginArray();
    for (int64_t i = 0; i < n % 3; ++i)
        json.value(i);
    json.endArray();
    json.endObject();
}

// {"head": true, "items": [items...], "tail": null}; with inParts, the items of each part are
// written by a continuation of the document's writer, else by that writer itself.
void writeDocument(JsonWriter& json, const std::vector<std::vector<int64_t>>& parts, bool inParts)
{
    json.beginObject();
    json.key("head");
    json.value(true);
    json.key("items");
    json.beginArray();
    bool afterValues = false;
    for (const std::vector<int64_t>& part : parts) {
        if (!inParts) {
            for (const int64_t n : part)
                writeItem(json, n);
            continue;
        }
        JsonWriter continued = json.continuation(afterValues);
        for (const int64_t n : part)
            writeItem(continued, n);
        json.append(continued);
        afterValues = afterValues || !part.empty();
    }
    json.endArray();
    json.key("tail");
    json.null();
    json.endObject();
}

std::string whole(const std::vector<std::vector<int64_t>>& parts)
{
    JsonWriter json;
    writeDocument(json, parts, false);
    return json.text();
}

TEST(JsonWriter, ADocumentInPartsIsTheDocumentWrittenWhole)
{
    const std::vector<std::vector<std::vector<int64_t>>> cases = {
        {},
        {{}},
        {{1}},
        {{1, 2, 3}},
        {{1}, {2}},
        {{}, {1, 2}, {}},
        {{1, 2}, {}, {3}, {4, 5, 6}},
        {{}, {}, {7}},
    };
    for (const auto& parts : cases) {
        SCOPED_TRACE(testing::Message() << parts.size() << " parts, text " << whole(parts));
        JsonWriter json;
        writeDocument(json, parts, true);
        EXPECT_EQ(json.text(), whole(parts));
    }
}

// Streamed to a file in pieces, with parts larger than a piece.
TEST(JsonWriter, AStreamedDocumentInPartsIsTheDocumentWrittenWhole)
{
    std::vector<std::vector<int64_t>> parts(3);
    for (int64_t n = 0; n < 9000; ++n)
        parts[static_cast<size_t>(n % 7 == 0 ? 0 : n % 2 + 1)].push_back(n);
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    JsonWriter json(file);
    writeDocument(json, parts, true);
    ASSERT_TRUE(json.flush());
    std::string streamed(static_cast<size_t>(std::ftell(file)), '\0');
    std::rewind(file);
    ASSERT_EQ(std::fread(streamed.data(), 1, streamed.size(), file), streamed.size());
    std::fclose(file);
    EXPECT_GT(streamed.size(), 64u * 1024u * 2u);
    // Compared without a diff, which for texts this long takes very long to make.
    EXPECT_TRUE(streamed == whole(parts));
}

} // namespace
} // namespace sorrel

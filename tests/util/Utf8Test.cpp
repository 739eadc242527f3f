// Tests of the UTF-8 check that database reads and the JSON writer rely on.
#include "util/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace sorrel {
namespace {

TEST(Utf8Validation, RejectsMalformedSequences)
{
    const struct {
        const char* bytes;
        bool valid;
        const char* what;
    } cases[] = {
        {"", true, "empty"},
        {"plain ascii", true, "ascii"},
        {"\xC3\xA9", true, "two bytes"},
        {"\xE2\x82\xAC", true, "three bytes"},
        {"\xF0\x9F\x8E\xB5", true, "four bytes"},
        {"\xF4\x8F\xBF\xBF", true, "U+10FFFF"},
        {"\xC3\x28", false, "bad continuation"},
        {"\x80", false, "lone continuation"},
        {"\xE2\x82", false, "truncated at the end"},
        {"\xC0\x80", false, "overlong NUL"},
        {"\xE0\x80\xAF", false, "overlong three bytes"},
        {"\xED\xA0\x80", false, "first surrogate"},
        {"\xED\xBF\xBF", false, "last surrogate"},
        {"\xED\x9F\xBF", true, "U+D7FF, just below the surrogates"},
        {"\xF4\x90\x80\x80", false, "past U+10FFFF"},
        {"\xF8\x88\x80\x80\x80", false, "five-byte form"},
        {"\xFF", false, "0xFF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << c.what;
    EXPECT_TRUE(isValidUtf8(std::string_view("a\0b", 3))) << "NUL is a valid character";
}

TEST(Utf8Validation, AMalformedSequenceIsFoundPastALongAsciiRun)
{
    // The ASCII runs are taken eight bytes at a time: a bad byte after them, and one in the
    // last, overlapping word, must still be seen.
    const std::string ascii(29, 'a');
    EXPECT_TRUE(isValidUtf8(ascii + "\xC3\xA9" + ascii));
    EXPECT_FALSE(isValidUtf8(ascii + "\xC3\x28" + ascii));
    EXPECT_FALSE(isValidUtf8(ascii + "\xFF"));
    EXPECT_FALSE(isValidUtf8("\xFF" + ascii));
}

} // namespace
} // namespace sorrel

// The placeholders of translated texts, which carry paths and names that may hold a "%".
#include "util/Translate.h"

#include <gtest/gtest.h>

namespace sorrel::test {
namespace {

TEST(Translate, FillsEachPlaceholderOnceWhereverTheTranslationPutsIt)
{
    const struct {
        const char* pattern;
        std::initializer_list<std::string_view> values;
        const char* text;
    } cases[] = {
        {"Player: %1 at %2", {"Nano", "/media/ipod"}, "Player: Nano at /media/ipod"},
        // A translation may turn the order around.
        {"%2: %1", {"first", "second"}, "second: first"},
        // A value's own placeholders and percent signs are not filled again.
        {"cannot delete: %1 cannot be written",
         {"/media/%2 100%"},
         "cannot delete: /media/%2 100% cannot be written"},
        {"%1%2", {"%2", "x"}, "%2x"},
        // A placeholder without a value, and a percent sign without a digit, stay.
        {"%1 of %3", {"one"}, "one of %3"},
        {"100% done, %", {}, "100% done, %"},
        {"%9", {"1", "2", "3", "4", "5", "6", "7", "8", "nine"}, "nine"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fill(c.pattern, c.values), c.text) << c.pattern;
}

} // namespace
} // namespace sorrel::test

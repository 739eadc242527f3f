// The user's language: the translations of the system locale, for both programs, and the one
// call through which code that holds std::string texts translates them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace sorrel {

// Loads Sorrel's own translation (embedded in the program) and Qt's for the system locale,
// over the English plural forms of the source texts. Once: the first call counts, and
// translate() makes it when no one has. The window calls it once its application object
// exists, so that tr() and Qt's own dialogs use them too.
void installTranslations();

// The text in the user's language, UTF-8; "%n" becomes n, in the plural form that n takes.
// lupdate reads the calls by this name, like QCoreApplication::translate: context and text
// must be literals.
std::string translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1);

// The count as translate() takes it: past INT_MAX every language here has the plural form of
// INT_MAX. A call, not a cast in the arguments, which lupdate would not read past.
int pluralCount(uint64_t n);

// The pattern with "%1" to "%9" replaced by the values, in one pass: a "%" in a value (a path
// may hold one) stays as it is.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values);

} // namespace sorrel

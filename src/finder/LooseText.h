// Folding a text so that spellings of one name compare equal: case, accents, spacing,
// punctuation and version labels in brackets do not count.
#pragma once

#include <string>
#include <string_view>

namespace sorrel {

// Appends the folded form of the UTF-8 text to out and answers whether it appended anything.
// Bracketed labels that name a version of the same recording ("(Remastered 2009)",
// "[2011 Remaster]", "(Album Version)", "(Explicit)", "(feat. ...)") are dropped first, unless
// they also name a different recording ("(Live ...)", "(... Remix)", "(Acoustic)", "(Demo)",
// "(Instrumental)"...). The rest is decomposed (NFKD), case-folded, stripped of the combining
// marks on Latin, Greek and Cyrillic letters (accents) and of invisible format characters, and
// every run of white space, punctuation and control characters becomes one space; leading and
// trailing ones are dropped. Marks on other letters stay; the result is composed again (NFC).
bool appendLooseText(std::string& out, std::string_view text);

// The folded form alone.
std::string looseText(std::string_view text);

} // namespace sorrel

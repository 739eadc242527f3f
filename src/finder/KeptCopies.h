// Which copy stays for each checked copy of a duplicate group, so that a deletion can give the
// playlist places of the copies that go to the copy that stays.
#pragma once

#include "finder/FinderResults.h"

#include <string>
#include <unordered_map>

namespace sorrel {

// Maps the pid of each checked member of a listed group to the pid of the group's kept copy:
// its keeper when the keeper is unchecked, else its first unchecked member. A group whose
// every copy is checked keeps none, and its members are left out.
std::unordered_map<std::string, std::string> keptCopiesOf(const DuplicateGroups& groups,
                                                          const KeptSongs& keptSongs);
std::unordered_map<std::string, std::string> keptCopiesOf(const FinderResults& results);

} // namespace sorrel

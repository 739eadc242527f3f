// The match criteria as the settings store holds them. A flow reads them once, where it starts
// a search, and hands the value on.
#pragma once

#include "finder/MatchKey.h"

namespace sorrel {

// One read per criterion.
MatchCriteria storedCriteria();

} // namespace sorrel

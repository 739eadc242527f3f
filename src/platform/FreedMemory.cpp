// The C library's trim (every arena's free pages, not only those at the top of the heap) and
// its number of arenas.
#include "platform/FreedMemory.h"

#include <malloc.h>

namespace sorrel {

void returnFreedMemory()
{
    ::malloc_trim(0);
}

void shareFewMallocArenas()
{
    ::mallopt(M_ARENA_MAX, 2);
}

} // namespace sorrel

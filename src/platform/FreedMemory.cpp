// The C library's trim: every arena's free pages, not only those at the top of the heap.
#include "platform/FreedMemory.h"

#include <malloc.h>

namespace sorrel {

void returnFreedMemory()
{
    ::malloc_trim(0);
}

} // namespace sorrel

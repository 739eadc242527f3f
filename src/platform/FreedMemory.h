// Giving memory that the program has freed back to the system.
#pragma once

namespace sorrel {

// After a large set of objects has gone (a library replaced by the next load, a deletion's or
// an undo's work): the allocator keeps freed pages for reuse, scattered between live ones, and
// each later peak of the process would stack on them. Cheap next to the work it follows.
void returnFreedMemory();

} // namespace sorrel

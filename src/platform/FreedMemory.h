// Giving memory that the program has freed back to the system.
#pragma once

namespace sorrel {

// After a large set of objects has gone (a library replaced by the next load, a deletion's or
// an undo's work): the allocator keeps freed pages for reuse, scattered between live ones, and
// each later peak of the process would stack on them. Cheap next to the work it follows.
void returnFreedMemory();

// For a process that loads, deletes and loads again whole libraries on worker threads for as
// long as it runs (the window): by default each thread allocates from an arena of its own, and
// the records of each new load spread over more and more partly used pages of the many arenas
// (the cycles benchmark's peak reached 1.7 times the first load's). Two arenas keep the peak
// at about 1.3 times, for a slower first load (0.2 s more at 100,000 tracks). Called first
// thing in main(), before any thread starts.
void shareFewMallocArenas();

} // namespace sorrel

// How work that reports to a progress sink waits for another program's lock on a database.
#pragma once

#include "library/Database.h"

#include <memory>
#include <string>

namespace sorrel {

class ProgressSink;

// While a statement waits, the progress says "Waiting for another program to release the
// player's library…"; afterwards it shows message again. The progress's cancel stops the wait.
// The progress must outlive the connections that use the policy.
db::WaitPolicy progressWaitPolicy(ProgressSink& progress, std::string message, bool indeterminate);

// The same for reads that run at the same time on several threads: the progress hears the
// waiting message when the first of them starts to wait and message again when the last one
// stops, and never from two threads at once. Copies of the policy share that count.
db::WaitPolicy sharedProgressWaitPolicy(ProgressSink& progress, std::string message,
                                        bool indeterminate);

} // namespace sorrel

// How work that reports to a progress sink waits for another program's lock on a database.
#pragma once

#include "library/Database.h"

#include <string>

namespace sorrel {

class ProgressSink;

// While a statement waits, the progress says "Waiting for another program to release the
// player's library…"; afterwards it shows message again. The progress's cancel stops the wait.
// The progress must outlive the connections that use the policy.
db::WaitPolicy progressWaitPolicy(ProgressSink& progress, std::string message, bool indeterminate);

} // namespace sorrel

// The companion's two commands, scan and clean, over one player folder.
#pragma once

#include "cli/CommandLine.h"
#include "cli/ExitStatus.h"

#include <cstdio>

namespace sorrel {

class Companion {
public:
    // Results go to out, messages and progress to err.
    Companion(std::FILE* out, std::FILE* err);

    ExitStatus run(const CommandLine& line);

private:
    std::FILE* out;
    std::FILE* err;
};

} // namespace sorrel

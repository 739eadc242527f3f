// Scan and clean: check the folder, load, search and mark, then report or delete.
#include "cli/Companion.h"

namespace sorrel {

Companion::Companion(std::FILE* output, std::FILE* errors)
    : out(output)
    , err(errors)
{
}

ExitStatus Companion::run(const CommandLine& line)
{
    std::fprintf(err, "sorrel-cli: %s is not ready\n", line.folder().c_str());
    return ExitStatus::Failed;
}

} // namespace sorrel

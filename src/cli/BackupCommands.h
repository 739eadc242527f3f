// The companion's backups and undo commands over one player folder.
#pragma once

#include "cli/CommandLine.h"
#include "cli/ExitStatus.h"

#include <cstdio>
#include <string>

namespace sorrel {

class ProgressSink;

class BackupCommands {
public:
    // Results go to out, messages to err.
    BackupCommands(std::FILE* out, std::FILE* err);

    // backups FOLDER: the player's backups, newest first, and what Undo would make of each.
    ExitStatus list(const std::string& folder);
    // undo FOLDER: what Undo would put back; with --yes it puts it back.
    ExitStatus undo(const CommandLine& line, ProgressSink& progress);

private:
    ExitStatus fail(const std::string& message);
    void warn(const std::string& message);

    std::FILE* out;
    std::FILE* err;
};

} // namespace sorrel

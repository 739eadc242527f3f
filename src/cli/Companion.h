// The companion's commands, scan, clean and eject, over one player folder.
#pragma once

#include "cli/CommandLine.h"
#include "cli/ExitStatus.h"

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace sorrel {

class DeviceProbe;
class DeviceScan;
class ConsoleProgress;

class Companion {
public:
    // Results go to out, messages and progress to err.
    Companion(std::FILE* out, std::FILE* err);

    // The large things a run loads (the records, the groups) are held past it, until the
    // companion goes: a process that ends right after the run may leave them to the system
    // rather than free them piece by piece, which on a large library takes longer than the
    // whole rest of the exit.
    ExitStatus run(const CommandLine& line);

private:
    ExitStatus scan(const DeviceScan& scan, bool json);
    ExitStatus eject(const std::string& folder);
    // keepFiles: the deletion's backup keeps a copy of each removed file.
    ExitStatus clean(DeviceScan& scan, bool confirmed, bool json, bool keepFiles,
                     ConsoleProgress& progress);
    ExitStatus cleanUnlisted(DeviceScan& scan, bool confirmed, bool keepFiles,
                             ConsoleProgress& progress);
    ExitStatus fail(const std::string& message);
    void warn(const std::string& message);
    // Writes the parts one after the other to out.
    void print(std::initializer_list<std::string> parts);

    std::FILE* out;
    std::FILE* err;
    std::vector<std::shared_ptr<const void>> keptUntilExit;
};

} // namespace sorrel

// The command-line companion: the same load, search, marking and deletion as the desktop
// application, driven from a terminal or a script.
#include "SorrelVersion.h"
#include "cli/CommandLine.h"
#include "cli/Companion.h"
#include "cli/ExitStatus.h"
#include "cli/InterruptFlag.h"
#include "util/Translate.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A report that did not reach its reader (a full disk, a closed pipe) must not pass for a
// finished run: scripts read the exit status. A deletion that has run keeps its own status.
int finish(sorrel::ExitStatus status, bool playerWritten)
{
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return sorrel::code(status);
    const int error = errno;
    std::fprintf(stderr, "sorrel-cli: cannot write the output: %s\n",
                 error ? std::strerror(error) : "write error");
    if (status == sorrel::ExitStatus::Done && !playerWritten)
        return sorrel::code(sorrel::ExitStatus::Failed);
    return sorrel::code(status);
}

} // namespace

int main(int argc, char** argv)
{
    using namespace sorrel;
    // First, so that a signal never finds the process without its handler.
    InterruptFlag::install();
    QCoreApplication::setOrganizationName(QStringLiteral("Sorrel"));
    QCoreApplication::setApplicationName(QStringLiteral("Sorrel"));
    // The library's diagnostic lines are for developers; the companion says what went wrong
    // in one line of its own. QT_LOGGING_RULES still turns them back on.
    QLoggingCategory::setFilterRules(QStringLiteral("sorrel.*=false"));
    installTranslations();

    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const CommandLine line = CommandLine::parse(arguments);
    switch (line.command()) {
    case CommandLine::Command::Help:
        std::fputs(CommandLine::help().c_str(), stdout);
        return finish(ExitStatus::Done, false);
    case CommandLine::Command::Version:
        std::fputs("sorrel-cli " SORREL_VERSION "\n", stdout);
        return finish(ExitStatus::Done, false);
    case CommandLine::Command::Invalid:
        std::fprintf(stderr, "sorrel-cli: %s\n%s", line.error().c_str(),
                     CommandLine::synopsis().c_str());
        return code(ExitStatus::Usage);
    case CommandLine::Command::Scan:
    case CommandLine::Command::Clean:
    case CommandLine::Command::Eject:
    case CommandLine::Command::Backups:
    case CommandLine::Command::Undo:
        break;
    }

    Companion companion(stdout, stderr);
    const ExitStatus status = companion.run(line);
    const bool writes = (line.command() == CommandLine::Command::Clean ||
                         line.command() == CommandLine::Command::Undo) &&
                        line.yes();
    const int exitCode = finish(status, writes);
    // Everything is written: the output is flushed (stderr has no buffer), the databases are
    // closed and the settings were synced when written. What is left is memory, which the
    // system takes back faster than freeing it would.
    std::fflush(nullptr);
    std::quick_exit(exitCode);
}

// The command-line companion: the same load, search, marking and deletion as the desktop
// application, driven from a terminal or a script.
#include "cli/CommandLine.h"
#include "cli/Companion.h"
#include "cli/ExitStatus.h"
#include "cli/InterruptFlag.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    using namespace sorrel;
    QCoreApplication::setOrganizationName(QStringLiteral("Sorrel"));
    QCoreApplication::setApplicationName(QStringLiteral("Sorrel"));
    // The library's diagnostic lines are for developers; the companion says what went wrong
    // in one line of its own. QT_LOGGING_RULES still turns them back on.
    QLoggingCategory::setFilterRules(QStringLiteral("sorrel.*=false"));

    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const CommandLine line = CommandLine::parse(arguments);
    switch (line.command()) {
    case CommandLine::Command::Help:
        std::fputs(CommandLine::help().c_str(), stdout);
        return code(ExitStatus::Done);
    case CommandLine::Command::Version:
        std::fputs("sorrel-cli " SORREL_VERSION "\n", stdout);
        return code(ExitStatus::Done);
    case CommandLine::Command::Invalid:
        std::fprintf(stderr, "sorrel-cli: %s\n%s", line.error().c_str(),
                     CommandLine::synopsis().c_str());
        return code(ExitStatus::Usage);
    case CommandLine::Command::Scan:
    case CommandLine::Command::Clean:
        break;
    }

    InterruptFlag::install();
    Companion companion(stdout, stderr);
    return code(companion.run(line));
}

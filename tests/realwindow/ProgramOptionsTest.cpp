// The desktop program's command line: Qt's standard options are taken beside Sorrel's own, and
// an unknown option of Sorrel's gets its message and exit status, with a display or without.
#include "BandSongs.h"
#include "DeviceBuilder.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <string>

namespace sorrel::test {
namespace {

// Bounds a single wait, not a whole test: each start, finish or read that uses it gets the full 30
// seconds anew.
constexpr int runTimeoutMs = 30'000;

// The defaults describe a failed run. A run that is cut short returns them untouched, so a caller
// that checks for a normal exit first never takes the -1 for a real exit code.
struct Finished {
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    std::string out;
    std::string err;
};

// The environment of a run: a settings folder of its own, and the window system as given.
Finished runSorrel(const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess sorrel;
    sorrel.setProcessEnvironment(environment);
    sorrel.start(QStringLiteral(SORREL_APP_PATH), arguments);
    Finished finished;
    // False comes back for a program that could not be started as well as for one that ran too
    // long. The second wait below collects the killed process before its QProcess is destroyed.
    if (!sorrel.waitForFinished(runTimeoutMs)) {
        sorrel.kill();
        sorrel.waitForFinished();
        return finished;
    }
    finished.exitCode = sorrel.exitCode();
    finished.status = sorrel.exitStatus();
    // Both channels are read only after the exit, when QProcess has buffered all that was written,
    // so one call per channel gets the full text.
    finished.out = sorrel.readAllStandardOutput().toStdString();
    finished.err = sorrel.readAllStandardError().toStdString();
    return finished;
}

TEST(ProgramOptions, QtsOptionsAreTakenAndSorrelsOwnStillAnswerWithADisplayOrWithout)
{
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
    base.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch.filePath(QStringLiteral("config")));
    // Without WAYLAND_DISPLAY a Wayland client still tries the socket wayland-0 in this folder.
    // The fresh scratch folder has no such socket, so the desktop running the tests cannot serve
    // as a display by accident.
    base.insert(QStringLiteral("XDG_RUNTIME_DIR"), scratch.path());
    // Both environments are copied from the base after its folders are set; a variable added to
    // the base further down would reach neither.
    QProcessEnvironment offscreen = base;
    offscreen.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcessEnvironment noDisplay = base;
    // QT_QPA_PLATFORM goes too: an inherited "offscreen" would let Qt start without any display,
    // and the cases below would test something else.
    for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        noDisplay.remove(QString::fromLatin1(variable));

    const std::string unknown = "sorrel: Unknown option 'bogus'.\n";
    const struct Case {
        const char* name;
        QStringList arguments;
        // A reference, so the environments must be declared before the table and outlive it.
        const QProcessEnvironment& environment;
        int exitCode;
        std::string out; // its start
        std::string err; // a line of it; "" when nothing is said
    } cases[] = {
        {"a style and the version",
         {QStringLiteral("-style"), QStringLiteral("Fusion"), QStringLiteral("--version")},
         offscreen,
         0,
         "Sorrel ",
         ""},
        {"a style and the help",
         {QStringLiteral("-style"), QStringLiteral("Fusion"), QStringLiteral("--help")},
         offscreen,
         0,
         "Usage: sorrel [options] [FOLDER...]\n",
         ""},
        {"a style and an unknown option",
         {QStringLiteral("-style"), QStringLiteral("Fusion"), QStringLiteral("--bogus")},
         offscreen,
         2,
         "",
         unknown},
        {"an unknown option without a display",
         {QStringLiteral("--bogus")},
         noDisplay,
         2,
         "",
         unknown},
        {"a style and an unknown option without a display",
         {QStringLiteral("-style"), QStringLiteral("Fusion"), QStringLiteral("--bogus")},
         noDisplay,
         2,
         "",
         unknown},
        {"the version without a display",
         {QStringLiteral("--version")},
         noDisplay,
         0,
         "Sorrel ",
         ""},
        {"the window without a display",
         {},
         noDisplay,
         1,
         "",
         "sorrel: there is no display to show the window on (neither DISPLAY nor "
         "WAYLAND_DISPLAY is set)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Finished finished = runSorrel(c.arguments, c.environment);
        // Stops the whole test at a crash or timeout, since exit code and output mean nothing
        // then. The checks after it let the remaining cases run.
        ASSERT_EQ(finished.status, QProcess::NormalExit) << finished.err;
        EXPECT_EQ(finished.exitCode, c.exitCode) << finished.err;
        // Searching backwards from position 0 can match only there, which makes this a "starts
        // with" test: "Sorrel 1" passes for "Sorrel ", "The Sorrel 1" does not. An empty start
        // matches any output.
        EXPECT_EQ(finished.out.rfind(c.out, 0), 0u) << finished.out;
        // Qt's parser reads a single dash as a bundle of one-letter options, so "-style" left to
        // it would be reported as s, t and so on. The text is absent only if Qt took the option
        // first.
        EXPECT_EQ(finished.err.find("Unknown options: s, t"), std::string::npos) << finished.err;
        if (!c.err.empty()) {
            EXPECT_NE(finished.err.find(c.err), std::string::npos) << finished.err;
        }
    }
}

// The program starts with a Qt option, on a window system: its first dialog comes up.
TEST(ProgramOptions, WithAStyleChosenTheProgramStartsAndAsksForTheCriteria)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/ensure-deps.sh installs them)";
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const std::string player = scratch.filePath(QStringLiteral("player")).toStdString();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(player)));
    fixtures::DeviceBuilder builder(player, "Alice's nano");
    builder.addTracks(fixtures::twoSongsTwice());
    ASSERT_TRUE(builder.allWritten());

    QProcess server;
    // With -displayfd the server picks a free display itself and writes its number to descriptor
    // 1, its standard output, so runs side by side do not fight over a fixed number.
    server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                          QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(server.waitForStarted(runTimeoutMs));
    QByteArray number;
    // The number may arrive in pieces and is complete only at the newline: "1" could be the
    // beginning of "12\n". A wait that fails ends the loop, and the assertion below reports it.
    while (!number.contains('\n') && server.waitForReadyRead(runTimeoutMs))
        number += server.readAllStandardOutput();
    ASSERT_TRUE(number.contains('\n')) << "Xvfb gave no display number";

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"),
               QStringLiteral(":") + QString::fromLatin1(number.trimmed()));
    // Names X11 outright, so that an inherited platform or a Wayland session cannot draw the
    // window where the search below does not look.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), scratch.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), scratch.path());
    QProcess app;
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.start(QStringLiteral(SORREL_APP_PATH),
              {QStringLiteral("-style"), QStringLiteral("Fusion"), QString::fromStdString(player)});
    ASSERT_TRUE(app.waitForStarted(runTimeoutMs));

    bool shown = false;
    // Up to 300 tries with a pause of 100 ms after each miss: some 30 seconds of pauses, plus the
    // time the searches take.
    for (int attempt = 0; attempt < 300 && !shown && app.state() == QProcess::Running; ++attempt) {
        QProcess search;
        search.setProcessEnvironment(env);
        search.start(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                      QStringLiteral("--name"), QStringLiteral("^Match Criteria$")});
        search.waitForFinished(runTimeoutMs);
        // xdotool prints the id of each matching window, so any output means that the dialog is
        // visible. The anchored pattern keeps out longer titles that merely contain the words.
        shown = !search.readAllStandardOutput().trimmed().isEmpty();
        if (!shown)
            QThread::msleep(100);
    }
    EXPECT_TRUE(shown) << "the criteria dialog did not come up";
    EXPECT_EQ(app.state(), QProcess::Running) << "the program ended";
    // The program goes before the server it draws on; the other way round it would lose its
    // display while still running. Each gets five seconds to end by itself before it is killed.
    for (QProcess* process : {&app, &server}) {
        process->terminate();
        if (!process->waitForFinished(5000))
            process->kill();
        process->waitForFinished(5000);
    }
}

} // namespace
} // namespace sorrel::test

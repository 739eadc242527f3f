// The desktop application in a real X session (Xvfb), with and without a window manager:
// driven only by key presses sent through the X server, as a keyboard user drives it, and
// placed on a small screen at a large scale.
#include "BandSongs.h"
#include "DeviceBuilder.h"
#include "LibraryRows.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace sorrel::test {
namespace {

using fixtures::FixtureTrack;

constexpr int commandTimeoutMs = 10'000;

// An X server of its own (and a window manager, when asked) for one test.
class XSession {
public:
    ~XSession()
    {
        for (QProcess* process : {&windowManager, &server}) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(3000))
                    process->kill();
                process->waitForFinished(3000);
            }
        }
    }

    // Starts Xvfb on a free display; the reason it could not, else "".
    std::string start(bool withWindowManager, const QString& screen = QStringLiteral("1280x800"))
    {
        // -displayfd picks a free display and writes its number to the descriptor.
        server.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                      QStringLiteral("0"), screen + QStringLiteral("x24"),
                      QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!server.waitForStarted(commandTimeoutMs))
            return "Xvfb did not start";
        QByteArray number;
        const QDeadlineTimer deadline(commandTimeoutMs);
        while (!number.contains('\n') && !deadline.hasExpired() &&
               server.state() == QProcess::Running) {
            server.waitForReadyRead(100);
            number += server.readAllStandardOutput();
        }
        if (!number.contains('\n'))
            return "Xvfb gave no display number";
        display = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
        if (!withWindowManager)
            return {};

        windowManager.setProcessEnvironment(environment());
        windowManager.start(QStringLiteral("openbox"), {});
        if (!windowManager.waitForStarted(commandTimeoutMs))
            return "openbox did not start";
        // The window manager is in charge once it has named its check window on the root; on a
        // machine busy with a whole test run that can take a while.
        const QDeadlineTimer managing(3 * commandTimeoutMs);
        while (!run(QStringLiteral("xprop"),
                    {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                    .contains("window id")) {
            if (windowManager.state() == QProcess::NotRunning)
                return "openbox ended before it took over the display";
            if (managing.hasExpired())
                return "openbox did not take over the display";
            QThread::msleep(50);
        }
        return {};
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        return env;
    }

    // Runs an X client to its end and returns what it printed.
    QByteArray run(const QString& program, const QStringList& arguments) const
    {
        QProcess client;
        client.setProcessEnvironment(environment());
        client.start(program, arguments);
        if (!client.waitForFinished(commandTimeoutMs)) {
            client.kill();
            client.waitForFinished();
        }
        return client.readAllStandardOutput();
    }

    void key(const QString& keys) const
    {
        run(QStringLiteral("xdotool"),
            {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60"), keys});
    }

    bool windowShown(const QString& title) const
    {
        return !run(QStringLiteral("xdotool"),
                    {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                     QStringLiteral("--name"), QStringLiteral("^%1$").arg(title)})
                    .trimmed()
                    .isEmpty();
    }

    // The ids of the shown windows whose title matches the pattern.
    QStringList windows(const QString& pattern) const
    {
        return QString::fromLatin1(run(QStringLiteral("xdotool"),
                                       {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                        QStringLiteral("--name"), pattern}))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Where the window's contents lie on the screen, in pixels.
    QRect contentsOf(const QString& window) const
    {
        const QString info =
            QString::fromLatin1(run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window}));
        const auto number = [&](const QString& label) {
            const qsizetype at = info.indexOf(label);
            if (at < 0)
                return -100000;
            return info.mid(at + label.size()).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
        };
        return QRect(number(QStringLiteral("Absolute upper-left X:")),
                     number(QStringLiteral("Absolute upper-left Y:")),
                     number(QStringLiteral("Width:")), number(QStringLiteral("Height:")));
    }

    // The window that holds the X server's input focus.
    QString focusedWindow() const
    {
        return QString::fromLatin1(
            run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")}).trimmed());
    }

    bool waitForFocus(const QString& window, int milliseconds = 20'000) const
    {
        const QDeadlineTimer deadline(milliseconds);
        while (focusedWindow() != window) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(50);
        }
        return true;
    }

    bool waitFor(bool shown, const QString& title, int milliseconds = 30'000) const
    {
        const QDeadlineTimer deadline(milliseconds);
        while (windowShown(title) != shown) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(100);
        }
        return true;
    }

private:
    QProcess server;
    QProcess windowManager;
    QString display;
};

// Counts the times the windows of a title were hidden, from the X server's own events: a
// sheet that comes and goes within a moment is counted as well. Without a window manager
// only: under one, a sheet hidden before the manager has mapped it leaves no event behind.
class HiddenCount {
public:
    HiddenCount(const XSession& session, const QString& title)
    {
        for (const QString& window :
             QString::fromLatin1(
                 session.run(QStringLiteral("xdotool"),
                             {QStringLiteral("search"), QStringLiteral("--name"), title}))
                 .split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            auto& watcher = watchers.emplace_back(std::make_unique<QProcess>());
            watcher->setProcessEnvironment(session.environment());
            watcher->start(QStringLiteral("xev"),
                           {QStringLiteral("-id"), window, QStringLiteral("-event"),
                            QStringLiteral("structure"), QStringLiteral("-event"),
                            QStringLiteral("property")});
            watcher->waitForStarted(commandTimeoutMs);
            // It listens once it reports a change of a property of the window's; it may not
            // yet when it has just started.
            const QDeadlineTimer deadline(commandTimeoutMs);
            QByteArray& output = seen.emplace_back();
            while (!output.contains("PropertyNotify") && !deadline.hasExpired()) {
                session.run(QStringLiteral("xprop"),
                            {QStringLiteral("-id"), window, QStringLiteral("-f"),
                             QStringLiteral("_SORREL_TEST_MARK"), QStringLiteral("8s"),
                             QStringLiteral("-set"), QStringLiteral("_SORREL_TEST_MARK"),
                             QStringLiteral("1")});
                watcher->waitForReadyRead(200);
                output += watcher->readAllStandardOutput();
            }
            listening = listening && output.contains("PropertyNotify");
        }
    }
    ~HiddenCount()
    {
        for (auto& watcher : watchers) {
            watcher->kill();
            watcher->waitForFinished(3000);
        }
    }
    bool watching() const { return !watchers.empty() && listening; }

    int count()
    {
        int hidden = 0;
        for (size_t i = 0; i < watchers.size(); ++i) {
            seen[i] += watchers[i]->readAllStandardOutput();
            hidden += static_cast<int>(seen[i].count("UnmapNotify event"));
        }
        return hidden;
    }

    // Waits until the windows have been hidden more than `than` times.
    bool waitForMore(int than, int milliseconds = 30'000)
    {
        const QDeadlineTimer deadline(milliseconds);
        while (count() <= than) {
            if (deadline.hasExpired())
                return false;
            for (auto& watcher : watchers)
                watcher->waitForReadyRead(20);
        }
        return true;
    }

private:
    std::vector<std::unique_ptr<QProcess>> watchers;
    std::vector<QByteArray> seen;
    bool listening = true;
};

class KeyboardUnderX : public testing::TestWithParam<bool> {};

// Fresh settings (the default criteria and window size) and a data folder of the test's own.
QProcessEnvironment appEnvironment(const XSession& session, const QTemporaryDir& scratch)
{
    QProcessEnvironment env = session.environment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), scratch.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), scratch.path());
    return env;
}

void stop(QProcess& app)
{
    if (app.state() == QProcess::NotRunning)
        return;
    app.terminate();
    if (!app.waitForFinished(5000))
        app.kill();
    app.waitForFinished(5000);
}

TEST_P(KeyboardUnderX, KeysReachTheWindowAfterEnterOnTheCriteriaDialog)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        GTEST_SKIP() << "Xvfb is not installed (scripts/ensure-deps.sh installs it)";
    const bool withWindowManager = GetParam();

    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const std::string player = scratch.filePath(QStringLiteral("player")).toStdString();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(player)));
    fixtures::DeviceBuilder builder(player, "Alice's nano");
    // Listed 11, 13, 12, 14; the more played copy of each song is kept, so 11 and 14 are checked.
    builder.addTracks(fixtures::twoSongsTwice());
    ASSERT_TRUE(builder.allWritten());

    XSession session;
    const std::string problem = session.start(withWindowManager);
    ASSERT_EQ(problem, "");

    QProcess app;
    app.setProcessEnvironment(appEnvironment(session, scratch));
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.start(QStringLiteral(SORREL_APP_PATH), {QString::fromStdString(player)});
    ASSERT_TRUE(app.waitForStarted(commandTimeoutMs));

    const QString dialog = QStringLiteral("Match Criteria");
    ASSERT_TRUE(session.waitFor(true, dialog, 30'000)) << "no criteria dialog came up";
    const QStringList mainWindows = session.windows(QStringLiteral("^Sorrel —"));
    ASSERT_EQ(mainWindows.size(), 1);
    const QString mainWindow = mainWindows.front();
    // The sheets (titled "Sorrel" alone) were made by the load.
    HiddenCount sheets(session, QStringLiteral("^Sorrel$"));
    ASSERT_TRUE(withWindowManager || sheets.watching()) << "cannot watch the sheets";
    // Enter on the dialog; the search runs behind its sheet, whose keys those are until it has
    // gone; then the main window must hold the keyboard again.
    const auto acceptAndWaitForTheSearch = [&](const char* what) {
        const int before = sheets.count();
        session.key(QStringLiteral("Return"));
        ASSERT_TRUE(session.waitFor(false, dialog)) << "Enter did not close the dialog";
        if (withWindowManager) {
            // The sheet is seen only once the window manager has mapped it.
            QThread::msleep(300);
            ASSERT_TRUE(session.waitFor(false, QStringLiteral("Sorrel"), 20'000))
                << "the search's sheet stayed up " << what;
        } else {
            ASSERT_TRUE(sheets.waitForMore(before)) << "the search's sheet did not close " << what;
        }
        EXPECT_TRUE(session.waitForFocus(mainWindow))
            << "the main window did not get the keyboard back " << what << " (it went to "
            << session.focusedWindow().toStdString() << ")";
    };
    // Whether the keyboard comes back after the dialog and the search sheet depends on the
    // order in which the window system delivers their events, so the round is repeated.
    for (int round = 0; round < 6; ++round) {
        if (round > 0) {
            ASSERT_TRUE(session.waitFor(true, dialog, 10'000))
                << "Ctrl+R after Enter on the criteria dialog did nothing (round " << round << ")";
        }
        acceptAndWaitForTheSearch("after the search");
        session.key(QStringLiteral("ctrl+r"));
    }
    ASSERT_TRUE(session.waitFor(true, dialog, 10'000))
        << "Ctrl+R after Enter on the criteria dialog did nothing";
    acceptAndWaitForTheSearch("after the last search");

    // The arrow moves to the second row (the kept Alpha), Space checks it, Delete deletes the
    // three checked tracks; the reload after it asks for the criteria again.
    session.key(QStringLiteral("Down"));
    session.key(QStringLiteral("space"));
    session.key(QStringLiteral("Delete"));
    ASSERT_TRUE(session.waitFor(true, dialog)) << "Delete did not reload the player";
    EXPECT_EQ(fixtures::itemPids(player), (std::vector<int64_t>{12}));
    acceptAndWaitForTheSearch("after the deletion");

    session.key(QStringLiteral("ctrl+q"));
    EXPECT_TRUE(app.waitForFinished(15'000)) << "Ctrl+Q did not end the application";
    if (app.state() != QProcess::NotRunning) {
        app.kill();
        app.waitForFinished();
    } else {
        EXPECT_EQ(app.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(app.exitCode(), 0);
    }
}

// Under the GTK platform theme a focused button takes Enter as a press: the criteria dialog
// must take it as OK all the same. Tab then leaves the table for the chooser and the buttons.
TEST_P(KeyboardUnderX, UnderTheGtkThemeEnterTakesTheCriteriaAndTabReachesDelete)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        GTEST_SKIP() << "Xvfb is not installed (scripts/ensure-deps.sh installs it)";
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const std::string player = scratch.filePath(QStringLiteral("player")).toStdString();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(player)));
    fixtures::DeviceBuilder builder(player, "Alice's nano");
    // Listed 11, 13, 12, 14; 11 and 14 are checked.
    builder.addTracks(fixtures::twoSongsTwice());
    ASSERT_TRUE(builder.allWritten());

    XSession session;
    ASSERT_EQ(session.start(GetParam()), "");
    QProcess app;
    QProcessEnvironment env = appEnvironment(session, scratch);
    env.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("gtk3"));
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.start(QStringLiteral(SORREL_APP_PATH), {QString::fromStdString(player)});
    ASSERT_TRUE(app.waitForStarted(commandTimeoutMs));

    const QString dialog = QStringLiteral("Match Criteria");
    ASSERT_TRUE(session.waitFor(true, dialog));
    // On a check box, where GTK's theme would turn the box over.
    session.key(QStringLiteral("Tab"));
    session.key(QStringLiteral("Return"));
    ASSERT_TRUE(session.waitFor(false, dialog)) << "Enter did not close the dialog";
    QThread::msleep(300);
    ASSERT_TRUE(session.waitFor(false, QStringLiteral("Sorrel"), 20'000));
    QThread::msleep(800);

    // From the table: the chooser, Reload, Delete; Space presses Delete.
    session.key(QStringLiteral("Tab"));
    session.key(QStringLiteral("Tab"));
    session.key(QStringLiteral("Tab"));
    session.key(QStringLiteral("space"));
    ASSERT_TRUE(session.waitFor(true, dialog)) << "Tab did not reach the Delete button";
    EXPECT_EQ(fixtures::itemPids(player), (std::vector<int64_t>{12, 13}));
    stop(app);
}

TEST(WindowOnScreen, AtScaleTwoOnA1600By1000ScreenTheWholeWindowIsOnScreen)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        GTEST_SKIP() << "Xvfb is not installed (scripts/ensure-deps.sh installs it)";
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const std::string player = scratch.filePath(QStringLiteral("player")).toStdString();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(player)));
    fixtures::DeviceBuilder builder(player, "Alice's nano");
    builder.addTracks({fixtures::bandSong("Alpha", 1, 11), fixtures::bandSong("Alpha", 3, 13)});
    ASSERT_TRUE(builder.allWritten());

    XSession session;
    ASSERT_EQ(session.start(true, QStringLiteral("1600x1000")), "");
    QProcess app;
    QProcessEnvironment env = appEnvironment(session, scratch);
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.start(QStringLiteral(SORREL_APP_PATH), {QString::fromStdString(player)});
    ASSERT_TRUE(app.waitForStarted(commandTimeoutMs));

    ASSERT_TRUE(session.waitFor(true, QStringLiteral("Match Criteria")));
    session.key(QStringLiteral("Return"));
    ASSERT_TRUE(session.waitFor(false, QStringLiteral("Match Criteria")));
    // The window is placed again once the window manager has framed it.
    QThread::msleep(1000);
    const QStringList mainWindows = session.windows(QStringLiteral("^Sorrel"));
    ASSERT_EQ(mainWindows.size(), 1);
    const QRect contents = session.contentsOf(mainWindows.front());
    EXPECT_TRUE(QRect(0, 0, 1600, 1000).contains(contents))
        << contents.x() << "," << contents.y() << " " << contents.width() << "x"
        << contents.height();
    stop(app);
}

TEST(WindowOnScreen, DetailsAfterALargeDeletionFitsTheScreenUnderAWindowManager)
{
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        GTEST_SKIP() << "Xvfb is not installed (scripts/ensure-deps.sh installs it)";
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const std::string player = scratch.filePath(QStringLiteral("player")).toStdString();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(player)));
    fixtures::DeviceBuilder builder(player, "Alice's nano");
    // 15,000 songs twice: the less played copy of each, 15,000 tracks, is checked.
    constexpr int songs = 15'000;
    std::vector<FixtureTrack> tracks;
    tracks.reserve(2 * songs);
    for (int song = 0; song < songs; ++song) {
        const std::string title = "Song " + std::to_string(song);
        for (const int32_t plays : {1, 3}) {
            FixtureTrack copy = fixtures::bandSong(title, plays, 0);
            copy.pid.reset();
            tracks.push_back(copy);
        }
    }
    builder.addTracks(tracks);
    ASSERT_TRUE(builder.allWritten());

    XSession session;
    ASSERT_EQ(session.start(true), "");
    QProcess app;
    app.setProcessEnvironment(appEnvironment(session, scratch));
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.start(QStringLiteral(SORREL_APP_PATH), {QString::fromStdString(player)});
    ASSERT_TRUE(app.waitForStarted(commandTimeoutMs));

    const QString dialog = QStringLiteral("Match Criteria");
    const auto acceptCriteria = [&] {
        ASSERT_TRUE(session.waitFor(true, dialog, 60'000));
        session.key(QStringLiteral("Return"));
        ASSERT_TRUE(session.waitFor(false, dialog));
        QThread::msleep(300);
        ASSERT_TRUE(session.waitFor(false, QStringLiteral("Sorrel"), 60'000));
        QThread::msleep(800);
    };
    acceptCriteria();
    session.key(QStringLiteral("Delete"));
    acceptCriteria();
    ASSERT_EQ(fixtures::itemPids(player).size(), static_cast<size_t>(songs));

    session.key(QStringLiteral("alt+i"));

    const QString details = QStringLiteral("Deletion Details");
    ASSERT_TRUE(session.waitFor(true, details, 10'000)) << "Alt+I did not open Details";
    QThread::msleep(500);
    const QStringList windows = session.windows(QStringLiteral("^Deletion Details$"));
    ASSERT_EQ(windows.size(), 1);
    const QRect contents = session.contentsOf(windows.front());
    EXPECT_TRUE(QRect(0, 0, 1280, 800).contains(contents))
        << contents.x() << "," << contents.y() << " " << contents.width() << "x"
        << contents.height();
    session.key(QStringLiteral("Escape"));
    EXPECT_TRUE(session.waitFor(false, details, 10'000)) << "Escape did not close Details";
    stop(app);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, KeyboardUnderX, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& param) {
                             return std::string(param.param ? "UnderOpenbox" : "WithoutWM");
                         });

} // namespace
} // namespace sorrel::test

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
        // The window manager is in charge once it has named its check window on the root.
        const QDeadlineTimer managing(commandTimeoutMs);
        while (!run(QStringLiteral("xprop"),
                    {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                    .contains("window id")) {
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
    // The search runs behind its sheet (titled "Sorrel" alone) once the dialog has gone; keys
    // sent while the sheet is up are the sheet's, so wait until it has gone too, however busy
    // the machine, and give the window a moment to take the keyboard back.
    const auto waitForTheSearch = [&session] {
        QThread::msleep(300);
        EXPECT_TRUE(session.waitFor(false, QStringLiteral("Sorrel"), 20'000))
            << "the search's sheet stayed up";
        QThread::msleep(800);
    };
    // Enter on the dialog, then a shortcut. Whether the keyboard comes back after the dialog
    // and the search sheet depends on the order in which the window system delivers their
    // events, so the round is repeated.
    for (int round = 0; round < 6; ++round) {
        ASSERT_TRUE(session.waitFor(true, dialog, round == 0 ? 30'000 : 10'000))
            << (round == 0 ? "no criteria dialog came up"
                           : "Ctrl+R after Enter on the criteria dialog did nothing")
            << " (round " << round << ")";
        session.key(QStringLiteral("Return"));
        ASSERT_TRUE(session.waitFor(false, dialog)) << "Enter did not close the dialog";
        waitForTheSearch();
        session.key(QStringLiteral("ctrl+r"));
    }
    ASSERT_TRUE(session.waitFor(true, dialog, 10'000))
        << "Ctrl+R after Enter on the criteria dialog did nothing";
    session.key(QStringLiteral("Return"));
    ASSERT_TRUE(session.waitFor(false, dialog));
    waitForTheSearch();

    // The arrow moves to the second row (the kept Alpha), Space checks it, Delete deletes the
    // three checked tracks; the reload after it asks for the criteria again.
    session.key(QStringLiteral("Down"));
    session.key(QStringLiteral("space"));
    session.key(QStringLiteral("Delete"));
    ASSERT_TRUE(session.waitFor(true, dialog)) << "Delete did not reload the player";
    EXPECT_EQ(fixtures::itemPids(player), (std::vector<int64_t>{12}));
    session.key(QStringLiteral("Return"));
    ASSERT_TRUE(session.waitFor(false, dialog));
    waitForTheSearch();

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

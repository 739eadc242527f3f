// The desktop application: the main window over the players that are mounted, or over folders
// that hold a player's files.
#include "SorrelVersion.h"
#include "mainwindow/AppController.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/SorrelAppDelegate.h"
#include "platform/FreedMemory.h"
#include "platform/LinuxVolumeMonitor.h"
#include "util/Translate.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Whether the arguments ask only for text: then no display is needed.
bool asksForText(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "--") // what follows is a folder
            break;
        if (argument == "-h" || argument == "--help" || argument == "--version")
            return true;
    }
    return false;
}

// Whether a window system may be there to show the window on: a platform chosen, in the
// environment or with Qt's own options, or a display named.
bool displayNamed(int argc, char** argv)
{
    for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        if (!qEnvironmentVariableIsEmpty(variable))
            return true;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "--")
            break;
        // Qt takes its options with one dash or two.
        const size_t name = argument.find_first_not_of('-');
        if (name >= 1 && name <= 2 &&
            (argument.substr(name) == "platform" || argument.substr(name) == "display"))
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    sorrel::shareFewMallocArenas();
    // --help and --version answer without a display, unless a platform was chosen. With no
    // display at all, Qt would end the program before the arguments are read: they are read
    // on the offscreen platform, so that an unknown option still gets its message, and the
    // missing display is told after.
    const bool withoutDisplay = !displayNamed(argc, argv);
    if ((asksForText(argc, argv) || withoutDisplay) &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object first: it takes Qt's own options (-style, -platform, ...) out of
    // the arguments, so that the parser sees only Sorrel's.
    QApplication app(argc, argv);
    sorrel::installTranslations();
    QCoreApplication::setOrganizationName(QStringLiteral("Sorrel"));
    QCoreApplication::setApplicationName(QStringLiteral("Sorrel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SORREL_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Finds and deletes duplicate tracks on a music player mounted in disk "
                       "mode."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    const QCommandLineOption version(QStringLiteral("version"),
                                     QStringLiteral("Shows the version."));
    const QCommandLineOption demo(
        QStringLiteral("demo"),
        QStringLiteral("Uses FOLDER as a player when no player is connected at start."),
        QStringLiteral("FOLDER"));
    parser.addOptions({help, version, demo});
    parser.addPositionalArgument(
        QStringLiteral("FOLDER"),
        QStringLiteral("A folder that holds a player's files, used as if the player had just "
                       "been mounted there."),
        QStringLiteral("[FOLDER...]"));
    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "sorrel: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(help)) {
        // Named as the user types it, whatever the path it was started by.
        QString text = parser.helpText();
        text.replace(QStringLiteral("Usage: ") + QCoreApplication::arguments().constFirst(),
                     QStringLiteral("Usage: sorrel"));
        std::printf("%s", qPrintable(text));
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("Sorrel %s\n", SORREL_VERSION);
        return 0;
    }

    if (withoutDisplay) {
        std::fprintf(stderr, "sorrel: there is no display to show the window on (neither "
                             "DISPLAY nor WAYLAND_DISPLAY is set)\n");
        return 1;
    }

    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.sorrel.Sorrel"));
    QApplication::setWindowIcon(sorrel::MainWindow::applicationIcon());

    sorrel::SorrelAppDelegate delegate(std::make_unique<sorrel::LinuxVolumeMonitor>());
    std::vector<std::string> folders;
    for (const QString& folder : parser.positionalArguments())
        folders.push_back(folder.toStdString());
    delegate.controller().openDeviceFoldersOnceListening(
        folders,
        parser.isSet(demo) ? std::optional(parser.value(demo).toStdString()) : std::nullopt);
    delegate.applicationDidFinishLaunching();
    delegate.window()->show();
    return QApplication::exec();
}

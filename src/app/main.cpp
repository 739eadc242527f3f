// The desktop application: the main window over the players that are mounted, or over folders
// that hold a player's files.
#include "SorrelVersion.h"
#include "mainwindow/AppController.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/SorrelAppDelegate.h"
#include "platform/LinuxVolumeMonitor.h"
#include "util/Translate.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // The arguments are read before the application connects to the display, so that --help
    // and a mistyped option work without one.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.push_back(QString::fromLocal8Bit(argv[i]));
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
    if (!parser.parse(arguments)) {
        std::fprintf(stderr, "sorrel: %s\n", qPrintable(parser.errorText()));
        return 2;
    }
    if (parser.isSet(help)) {
        // Without an application object the parser cannot know the program's name.
        QString text = parser.helpText();
        text.replace(QStringLiteral("<executable_name>"), QStringLiteral("sorrel"));
        std::printf("%s", qPrintable(text));
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("Sorrel %s\n", SORREL_VERSION);
        return 0;
    }

    QApplication app(argc, argv);
    sorrel::installTranslations();
    QCoreApplication::setOrganizationName(QStringLiteral("Sorrel"));
    QCoreApplication::setApplicationName(QStringLiteral("Sorrel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SORREL_VERSION));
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

// The desktop application: the main window over the players that are mounted, or over folders
// that hold a player's files.
#include "mainwindow/AppController.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/SorrelAppDelegate.h"
#include "platform/LinuxVolumeMonitor.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QStringList>

#include <memory>
#include <optional>

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Sorrel"));
    QCoreApplication::setApplicationName(QStringLiteral("Sorrel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SORREL_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("sorrel"));
    QApplication::setWindowIcon(sorrel::MainWindow::applicationIcon());

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Finds and deletes duplicate tracks on a music player mounted in disk "
                       "mode."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption demo(
        QStringLiteral("demo"),
        QStringLiteral("Use FOLDER as a player when no player is connected at start."),
        QStringLiteral("FOLDER"));
    parser.addOption(demo);
    parser.addPositionalArgument(
        QStringLiteral("FOLDER"),
        QStringLiteral("A folder that holds a player's files, used as if the player had just "
                       "been mounted there."),
        QStringLiteral("[FOLDER…]"));
    parser.process(app);

    sorrel::SorrelAppDelegate delegate(std::make_unique<sorrel::LinuxVolumeMonitor>());
    sorrel::AppController& controller = delegate.controller();
    std::vector<std::string> folders;
    for (const QString& folder : parser.positionalArguments())
        folders.push_back(folder.toStdString());
    controller.openDeviceFoldersOnceListening(
        folders,
        parser.isSet(demo) ? std::optional(parser.value(demo).toStdString()) : std::nullopt);
    delegate.applicationDidFinishLaunching();
    delegate.window()->show();
    return QApplication::exec();
}

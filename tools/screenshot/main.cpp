// Draws the main window over a freshly made demo player, offscreen, and saves it as a PNG: the
// picture of the application in the documentation.
#include "finder/DuplicateSearch.h"
#include "mainwindow/AppController.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/SorrelAppDelegate.h"
#include "mainwindow/TrackTableView.h"
#include "util/Translate.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <optional>
#include <string>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: screenshot OUTPUT.png [--demo-tool PATH]\n"
                         "  Makes a demo player in a temporary folder, shows Sorrel's main window "
                         "on it offscreen\n  and saves the window as OUTPUT.png.\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // In the language of the locale, as the application shows itself.
    sorrel::installTranslations();
    QCoreApplication::setOrganizationName(QStringLiteral("Sorrel"));
    QCoreApplication::setApplicationName(QStringLiteral("Sorrel"));

    QStringList arguments = QCoreApplication::arguments().mid(1);
    // The demo generator is built beside this tool.
    QString demoTool =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("make-demo-device"));
    const qsizetype toolFlag = arguments.indexOf(QStringLiteral("--demo-tool"));
    if (toolFlag >= 0) {
        if (toolFlag + 1 >= arguments.size())
            return usage();
        demoTool = arguments.at(toolFlag + 1);
        arguments.remove(toolFlag, 2);
    }
    if (arguments.size() != 1 || arguments.front().startsWith(QLatin1Char('-')))
        return usage();
    const QString output = QFileInfo(arguments.front()).absoluteFilePath();

    // The user's own preferences stay untouched: the criteria are the defaults.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        std::fprintf(stderr, "screenshot: no temporary folder\n");
        return 1;
    }
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       scratch.filePath(QStringLiteral("settings")));

    const QString player = scratch.filePath(QStringLiteral("Demo Player"));
    QDir().mkpath(player);
    if (QProcess::execute(demoTool, {player}) != 0) {
        std::fprintf(stderr, "screenshot: %s could not make the demo player\n",
                     qPrintable(demoTool));
        return 1;
    }

    // No system volumes: the demo player is the only one.
    sorrel::SorrelAppDelegate delegate(nullptr);
    delegate.setTerminateHandler({});
    sorrel::AppController& controller = delegate.controller();
    controller.openDeviceFoldersOnceListening({player.toStdString()}, std::nullopt);
    sorrel::MainWindow* window = delegate.window();
    window->resize(1180, 660);
    window->show();

    // The user's part: OK on the criteria dialog.
    QTimer responder;
    QObject::connect(&responder, &QTimer::timeout, [] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto* okay = modal->findChild<QPushButton*>(QStringLiteral("btnOkay")))
            okay->click();
    });
    responder.start(20);

    int status = 1;
    const QDeadlineTimer deadline(120'000);
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        // The search's count replaces its starting line, in whatever language.
        const QString shown = controller.txtStatus()->text();
        const bool done =
            !controller.isBusy() && !controller.tracks().empty() && !shown.isEmpty() &&
            shown.toStdString() != sorrel::translate("Progress", sorrel::searchStartStatus);
        if (!done && !deadline.hasExpired())
            return;
        watcher.stop();
        if (done) {
            // The size of the picture, whatever screen the platform pretends to have (the
            // window keeps itself within it when it first shows).
            window->setMinimumSize(0, 0);
            window->resize(1180, 660);
            // A selected row, as a user reviewing the marks would have.
            window->tbTracks()->selectRow(1);
            QCoreApplication::processEvents();
            if (window->grab().save(output, "PNG")) {
                std::printf("%s\n", qPrintable(output));
                status = 0;
            } else {
                std::fprintf(stderr, "screenshot: cannot write %s\n", qPrintable(output));
            }
        } else {
            std::fprintf(stderr, "screenshot: the results did not come\n");
        }
        QCoreApplication::quit();
    });
    watcher.start(50);
    QApplication::exec();
    return status;
}

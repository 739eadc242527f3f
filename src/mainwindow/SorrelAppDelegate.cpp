// The application's delegate: owns the main window and its controller, starts listening for
// players on the first activation and ends the application when the main window closes.
#include "mainwindow/SorrelAppDelegate.h"

#include "mainwindow/AppController.h"
#include "mainwindow/MainWindow.h"
#include "progress/TaskProtocol.h"
#include "progresssheet/ActivityController.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

#include <chrono>
#include <utility>

namespace sorrel {

namespace {
constexpr std::chrono::milliseconds firstActivationGrace{750};
}

SorrelAppDelegate::SorrelAppDelegate(std::unique_ptr<VolumeMonitor> systemVolumes, QObject* parent)
    : QObject(parent)
    , mainWindow(std::make_unique<MainWindow>())
    , appController(std::make_unique<AppController>(*mainWindow, std::move(systemVolumes)))
    , terminate([] { QCoreApplication::quit(); })
{
    awakeFromNib();
}

SorrelAppDelegate::~SorrelAppDelegate()
{
    if (ActivityController::mainWindow() == mainWindow.get())
        ActivityController::setMainWindow(nullptr);
    appController.reset();
}

void SorrelAppDelegate::awakeFromNib()
{
    // Sheets and dialogs go over this window, and the long tasks show the progress sheet.
    ActivityController& sheet = ActivityController::controller();
    ActivityController::setMainWindow(mainWindow.get());
    TaskProtocol::install(&sheet);

    connect(mainWindow.get(), &MainWindow::windowWillClose, this,
            &SorrelAppDelegate::windowWillClose);
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    if (state == Qt::ApplicationActive)
                        applicationDidBecomeActive();
                });
    }
    // An application that is already active when the window first shows gets no change to
    // report. Without a window manager (or when focus stealing is prevented) it may never be
    // reported active at all: a window on screen for a moment counts as the first activation,
    // so the players are never left unlisted until the user happens to click the window.
    connect(mainWindow.get(), &MainWindow::windowDidShowFirstTime, this, [this] {
        QTimer::singleShot(0, this, [this] {
            if (QGuiApplication::applicationState() == Qt::ApplicationActive)
                applicationDidBecomeActive();
        });
        QTimer::singleShot(firstActivationGrace, this, [this] { applicationDidBecomeActive(); });
    });
}

void SorrelAppDelegate::applicationDidFinishLaunching()
{
}

void SorrelAppDelegate::applicationDidBecomeActive()
{
    if (activated)
        return;
    activated = true;
    if (AppController* shared = AppController::app())
        shared->startListening();
}

void SorrelAppDelegate::windowWillClose()
{
    if (terminate)
        terminate();
}

void SorrelAppDelegate::setTerminateHandler(std::function<void()> handler)
{
    terminate = std::move(handler);
}

} // namespace sorrel

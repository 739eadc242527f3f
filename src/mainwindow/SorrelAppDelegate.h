// The application's delegate: owns the main window and its controller, starts listening for
// players on the first activation and ends the application when the main window closes.
#pragma once

#include "platform/VolumeMonitor.h"

#include <QObject>

#include <functional>
#include <memory>

namespace sorrel {

class AppController;
class MainWindow;

class SorrelAppDelegate : public QObject {
    Q_OBJECT
public:
    // Builds the main window and its controller, which follows the given volumes (nullptr:
    // only folders opened as players).
    explicit SorrelAppDelegate(std::unique_ptr<VolumeMonitor> systemVolumes,
                               QObject* parent = nullptr);
    ~SorrelAppDelegate() override;

    MainWindow* window() const { return mainWindow.get(); }
    AppController& controller() const { return *appController; }

    void applicationDidFinishLaunching();
    // The first call starts listening for players; later ones do nothing.
    void applicationDidBecomeActive();
    void windowWillClose();
    bool alreadyRun() const { return activated; }

    // What ending the application does; quits the event loop unless replaced.
    void setTerminateHandler(std::function<void()> handler);

private:
    void awakeFromNib();

    std::unique_ptr<MainWindow> mainWindow;
    std::unique_ptr<AppController> appController;
    std::function<void()> terminate;
    bool activated = false;
};

} // namespace sorrel

// The main window's commands wired to the controller: each waits for the flow and closes the
// deletion bar, and each is enabled only when it has something to act on.
#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QAction;
class QPoint;

namespace sorrel {

class AppController;
class DeviceChooser;
class DeviceEventQueue;
class MainWindow;

class WindowCommands : public QObject {
    Q_OBJECT
public:
    // Connects the window's menu commands, the Remove button of the unlisted files and the
    // row menu to the controller.
    WindowCommands(MainWindow& window, AppController& controller, DeviceEventQueue& deviceEvents,
                   QObject* parent = nullptr);

    // Enables the commands that have something to act on, names the window after the player
    // and says what is missing while the table is empty.
    void update();

private:
    // Connects a menu command that waits for the flow and closes the deletion bar.
    void connectCommand(QAction* action, std::function<void()> handler);
    // The same for a command aimed at the player and the rows shown: a player that came or
    // went during the flow is taken first, and the command, aimed at what was shown before, is
    // dropped.
    void connectAimedCommand(QAction* action, std::function<void()> handler);
    void showRowMenu(const QPoint& position);
    // The selected player's name for the title; its volume's folder when it has none.
    static QString titleName(const DeviceChooser& chooser);

    MainWindow& window;
    AppController& controller;
    DeviceEventQueue& events;
    // The Delete button's own tooltip, shown again once Delete is no longer refused.
    QString deleteTip;
};

} // namespace sorrel

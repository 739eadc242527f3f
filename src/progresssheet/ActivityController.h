// The progress sheet: the task protocol drawn as a modal sheet over the main window, with a
// message, a bar and a Cancel button.
#pragma once

#include "progress/ModalTaskProtocol.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace Ui {
class ActivityWindow;
}

namespace sorrel {

class TransparentWindow;

class ActivityController : public QObject, public ModalTaskProtocol {
    Q_OBJECT
public:
    // The shared controller; the first call must be on the main thread. Never destroyed.
    static ActivityController& controller();

    // Main thread: shows the sheet and returns when the task has closed it.
    static void Show();
    // Worker: returns once the sheet is up.
    static void WaitForRunning();
    static void StartTaskWithMessage(const std::string& message);
    static void StartTaskWithMessage(const std::string& message, bool indeterminate);
    static void UpdateTaskProgress(int32_t current, int32_t total);
    // From the worker, or from the main thread inside Show().
    static void Close();

    // The window that sheets and dialogs are placed over and kept above; nullptr centres them
    // on the screen. Main thread; the window is not owned.
    static void setMainWindow(QWidget* window);
    static QWidget* mainWindow();
    // Moves a top-level sheet or dialog to its place over the main window and keeps it above
    // that window (without the main window owning it); detach undoes the second part.
    static void attachOverMainWindow(QWidget* sheet);
    static void detachFromMainWindow(QWidget* sheet);
    // Gives the keyboard back to the main window once a sheet or dialog over it has gone: without
    // a window manager (or with a strict one) nothing else would, and the shortcuts would be dead.
    static void returnKeyboardToMainWindow();

    bool canceled() const { return isCanceled(); }
    void closeWindow() { close(); }
    void setTaskMessage(const std::string& message) { startTask(message, false); }
    void setTaskMessage(const std::string& message, bool indeterminate)
    {
        startTask(message, indeterminate);
    }
    void updateTaskProgress(int32_t current, int32_t total) { updateProgress(current, total); }

    // The Cancel button's action (also Escape): the task goes on until it reads the flag.
    void OnCancel(QObject* sender);

    // The sheet's window and controls; nullptr until the first Show().
    TransparentWindow* window() const { return sheet.get(); }
    QLabel* labelTask() const;
    QProgressBar* pgTask() const;
    QPushButton* btnCancel() const;

    // The bar's steps for the range 0.0 to 1.0.
    static constexpr int barSteps = 10000;

    ~ActivityController() override;

protected:
    void willShow() override;
    void didClose() override;
    void applyDisplay(const Display& state) override;

private:
    ActivityController();
    void loadWindow();

    std::unique_ptr<TransparentWindow> sheet;
    std::unique_ptr<Ui::ActivityWindow> ui;
};

} // namespace sorrel

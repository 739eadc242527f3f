// The progress sheet's controller: loads the "ActivityWindow" resource once and draws the task
// protocol's state in it.
#include "progresssheet/ActivityController.h"

#include "progress/SheetPlacement.h"
#include "progresssheet/TransparentWindow.h"
#include "ui_ActivityWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace sorrel {

namespace {

QPointer<QWidget>& mainWindowHolder()
{
    static QPointer<QWidget> holder;
    return holder;
}

QWindow* windowHandleOf(QWidget* widget)
{
    return widget ? widget->window()->windowHandle() : nullptr;
}

// When the keyboard belongs to no window on screen (the one that had it has gone), gives it to
// the modal window that is up, else to the main window.
void keyboardToAShownWindow()
{
    const QWindow* focus = QGuiApplication::focusWindow();
    if (focus && focus->isVisible())
        return;
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* target = modal && modal->isVisible() ? modal : ActivityController::mainWindow();
    if (!target || !target->isVisible())
        return;
    target->activateWindow();
    // Without a window manager the system may have handed the keyboard to that window
    // already, while Qt was still busy with the window that went: the focus does not move
    // then, no focus event comes, and Qt would go on with no active window, so that the
    // window's shortcuts (Ctrl+R, Ctrl+Q) would do nothing. Qt is told directly.
    QApplication::setActiveWindow(target);
}

} // namespace

ActivityController& ActivityController::controller()
{
    // Deliberately never destroyed: the sheet must outlive every task, and widgets may not be
    // destroyed after the application object is gone.
    static ActivityController* const shared = new ActivityController();
    return *shared;
}

ActivityController::ActivityController()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app && thread() != app->thread())
        moveToThread(app->thread());
}

ActivityController::~ActivityController() = default;

void ActivityController::Show()
{
    controller().show();
}

void ActivityController::WaitForRunning()
{
    controller().waitForRunning();
}

void ActivityController::StartTaskWithMessage(const std::string& message)
{
    controller().setTaskMessage(message);
}

void ActivityController::StartTaskWithMessage(const std::string& message, bool indeterminate)
{
    controller().setTaskMessage(message, indeterminate);
}

void ActivityController::UpdateTaskProgress(int32_t current, int32_t total)
{
    controller().updateTaskProgress(current, total);
}

void ActivityController::Close()
{
    controller().closeWindow();
}

void ActivityController::setMainWindow(QWidget* window)
{
    mainWindowHolder() = window;
    // A sheet that comes and goes within one batch of window-system events can be handed the
    // focus after it has been hidden: Qt asked for its activation while it was being mapped,
    // and a window manager (openbox, for one) carries the request out late. Qt then sends the
    // keys to that hidden window, and since the main window already holds the system's focus,
    // nothing moves it back until the user clicks. Whenever the focus lands on a hidden window
    // it is handed on to the window the user sees.
    static bool watching = false;
    auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (watching || !gui)
        return;
    watching = true;
    QObject::connect(gui, &QGuiApplication::focusWindowChanged, gui, [](QWindow* focus) {
        if (focus && !focus->isVisible())
            QTimer::singleShot(0, QCoreApplication::instance(), keyboardToAShownWindow);
    });
}

QWidget* ActivityController::mainWindow()
{
    return mainWindowHolder().data();
}

void ActivityController::attachOverMainWindow(QWidget* sheet)
{
    // The size the window will have on screen: its layout applied, its frame (if any) added.
    sheet->winId();
    if (QLayout* layout = sheet->layout())
        layout->activate();
    QSize size = sheet->size();
    if (QWindow* handle = sheet->windowHandle())
        size = size.grownBy(handle->frameMargins());
    QWidget* parent = mainWindow();
    if (parent) {
        sheet->move(placeOver(parent->window()->frameGeometry(), size));
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        sheet->move(area.x() + (area.width() - size.width()) / 2,
                    area.y() + (area.height() - size.height()) / 2);
    }
    if (QWindow* handle = sheet->windowHandle())
        handle->setTransientParent(windowHandleOf(parent));
}

void ActivityController::detachFromMainWindow(QWidget* sheet)
{
    if (QWindow* handle = sheet->windowHandle())
        handle->setTransientParent(nullptr);
}

void ActivityController::returnKeyboardToMainWindow()
{
    QWidget* parent = mainWindow();
    if (parent && parent->isVisible() && !parent->isActiveWindow())
        parent->activateWindow();
    // The window system hands the focus over in its own time, and may hand it to the window
    // that has just gone, or to none: look again once it has.
    if (parent) {
        for (const int delay : {0, 100, 300})
            QTimer::singleShot(delay, parent, keyboardToAShownWindow);
    }
}

QLabel* ActivityController::labelTask() const
{
    return ui ? ui->labelTask : nullptr;
}

QProgressBar* ActivityController::pgTask() const
{
    return ui ? ui->pgTask : nullptr;
}

QPushButton* ActivityController::btnCancel() const
{
    return ui ? ui->btnCancel : nullptr;
}

void ActivityController::OnCancel(QObject*)
{
    // Past its point of no return (a deletion's commit) the task no longer hears a cancel;
    // the disabled button says so, and Escape does nothing either.
    if (!display().cancellable)
        return;
    setCanceled(true);
    showMessageNow(QT_TRANSLATE_NOOP("Progress", "Canceling..."));
}

void ActivityController::loadWindow()
{
    sheet = std::make_unique<TransparentWindow>();
    ui = std::make_unique<Ui::ActivityWindow>();
    ui->setupUi(sheet.get());
    ui->pgTask->setRange(0, barSteps);
    ui->pgTask->setValue(0);
    QPushButton* cancel = ui->btnCancel;
    connect(cancel, &QPushButton::clicked, this, [this, cancel] { OnCancel(cancel); });
    connect(sheet.get(), &TransparentWindow::escapePressed, this,
            [this] { OnCancel(sheet.get()); });
}

void ActivityController::willShow()
{
    if (!sheet)
        loadWindow();
    attachOverMainWindow(sheet.get());
    sheet->setWindowModality(Qt::ApplicationModal);
    sheet->show();
    sheet->activateWindow();
}

void ActivityController::didClose()
{
    if (!sheet)
        return;
    sheet->hide();
    detachFromMainWindow(sheet.get());
    returnKeyboardToMainWindow();
}

void ActivityController::applyDisplay(const Display& state)
{
    if (!ui)
        return;
    // The core names its tasks in English, marked for the "Progress" context.
    const QString text = QCoreApplication::translate("Progress", state.message.c_str());
    if (ui->labelTask->text() != text)
        ui->labelTask->setText(text);
    ui->btnCancel->setEnabled(state.cancellable);
    if (state.indeterminate) {
        ui->pgTask->setRange(0, 0);
        return;
    }
    ui->pgTask->setRange(0, barSteps);
    const double fraction = std::clamp(state.value, 0.0, 1.0);
    ui->pgTask->setValue(static_cast<int>(std::lround(fraction * barSteps)));
}

} // namespace sorrel

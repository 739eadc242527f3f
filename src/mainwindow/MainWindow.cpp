// The main window, built from MainWindow.ui: device chooser, track table, status line, commands.
#include "mainwindow/MainWindow.h"

#include "mainwindow/TrackTableView.h"
#include "ui_MainWindow.h"

#include <QCloseEvent>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>

// The resources live in a static library: their registration has to be pulled in by name.
static void initSorrelResources()
{
    Q_INIT_RESOURCE(sorrel);
}

namespace sorrel {

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::MainWindow>())
{
    ui->setupUi(this);
    setWindowIcon(applicationIcon());
    // The buttons are the same commands as the menu items, so that both share their shortcut
    // and their enabled state.
    connect(ui->btnReload, &QPushButton::clicked, ui->actionReload, &QAction::trigger);
    connect(ui->btnDelete, &QPushButton::clicked, ui->actionDelete, &QAction::trigger);
    connect(ui->actionQuit, &QAction::triggered, this, &QWidget::close);
    addEjectAction();
}

void MainWindow::addEjectAction()
{
    auto* playerMenu = menuBar()->findChild<QMenu*>(QStringLiteral("menuPlayer"));
    if (!playerMenu) {
        playerMenu = new QMenu(QStringLiteral("&Player"), menuBar());
        playerMenu->setObjectName(QStringLiteral("menuPlayer"));
        menuBar()->insertMenu(ui->menuTracks->menuAction(), playerMenu);
    } else if (!playerMenu->isEmpty()) {
        playerMenu->addSeparator();
    }
    ejectAction = playerMenu->addAction(QStringLiteral("&Eject Player"));
    ejectAction->setObjectName(QStringLiteral("actionEject"));
    ejectAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    ejectAction->setToolTip(
        QStringLiteral("Unmount the player and power it off, so that it can be unplugged"));
}

MainWindow::~MainWindow() = default;

QIcon MainWindow::applicationIcon()
{
    initSorrelResources();
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/sorrel-%1.png").arg(size), QSize(size, size));
    return icon;
}

QComboBox* MainWindow::cmbDevices() const
{
    return ui->cmbDevices;
}
TrackTableView* MainWindow::tbTracks() const
{
    return ui->tbTracks;
}
QLabel* MainWindow::txtStatus() const
{
    return ui->txtStatus;
}
QPushButton* MainWindow::btnReload() const
{
    return ui->btnReload;
}
QPushButton* MainWindow::btnDelete() const
{
    return ui->btnDelete;
}
QAction* MainWindow::actionReload() const
{
    return ui->actionReload;
}
QAction* MainWindow::actionDelete() const
{
    return ui->actionDelete;
}
QAction* MainWindow::actionOpenDeviceFolder() const
{
    return ui->actionOpenDeviceFolder;
}
QAction* MainWindow::actionQuit() const
{
    return ui->actionQuit;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        Q_EMIT windowWillClose();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!shownOnce && !event->spontaneous()) {
        shownOnce = true;
        Q_EMIT windowDidShowFirstTime();
    }
}

} // namespace sorrel

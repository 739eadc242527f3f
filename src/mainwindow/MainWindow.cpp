// The main window, built from MainWindow.ui: device chooser, track table, status line, commands.
#include "mainwindow/MainWindow.h"

#include "SorrelVersion.h"
#include "mainwindow/DeletionBar.h"
#include "mainwindow/LibraryBanner.h"
#include "mainwindow/TrackTableView.h"
#include "mainwindow/UnlistedFilesBar.h"
#include "ui_MainWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

// The resources live in a static library: their registration has to be pulled in by name.
static void initSorrelResources()
{
    // Stands outside the namespace because Q_INIT_RESOURCE declares a global function and does not
    // link when it is used inside one.
    Q_INIT_RESOURCE(sorrel);
}

namespace sorrel {

namespace {
// Read and written under the same key; with another one, the geometry stored so far is no longer
// found.
const QString geometryKey = QStringLiteral("mainWindowGeometry");
}

// setupUi has to come first, as every later step uses the widgets, actions and menus it makes. The
// stored geometry is restored before the window is shown, and showEvent then corrects it if it no
// longer fits the screen.
MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::MainWindow>())
    , bar(nullptr)
    , banner(nullptr)
    , unlistedBar(nullptr)
{
    ui->setupUi(this);
    unlistedBar = new UnlistedFilesBar(ui->centralWidget);
    // Each insertion looks up its neighbour's position afresh, because the earlier ones shift it.
    // With the table at 1, this row goes to 2; the deletion bar then takes 1 and moves the table
    // to 2; the banner takes the bar's place at 1. From the top: banner, bar, table, unlisted
    // files.
    ui->mainLayout->insertWidget(ui->mainLayout->indexOf(ui->tbTracks) + 1, unlistedBar);
    setWindowIcon(applicationIcon());
    // Above the table, so that it is read before the rows it speaks of.
    bar = new DeletionBar(ui->centralWidget);
    ui->mainLayout->insertWidget(ui->mainLayout->indexOf(ui->tbTracks), bar);
    bar->setUndoAction(ui->undoLastDeletion);
    banner = new LibraryBanner(ui->centralWidget);
    ui->mainLayout->insertWidget(ui->mainLayout->indexOf(bar), banner);
    // The buttons are the same commands as the menu items, so that both share their shortcut
    // and their enabled state.
    connect(ui->btnReload, &QPushButton::clicked, ui->actionReload, &QAction::trigger);
    connect(ui->btnDelete, &QPushButton::clicked, ui->actionDelete, &QAction::trigger);
    // Only changes are passed on, so a button and its action have to start out in the same state.
    connect(ui->actionReload, &QAction::enabledChanged, ui->btnReload, &QPushButton::setEnabled);
    connect(ui->actionDelete, &QAction::enabledChanged, ui->btnDelete, &QPushButton::setEnabled);
    connect(ui->actionQuit, &QAction::triggered, this, &QWidget::close);
    connect(ui->actionAbout, &QAction::triggered, this, [this] { OnAbout(ui->actionAbout); });
    // The table is where the keyboard works: arrows move through the rows, Space checks them.
    ui->tbTracks->setFocus();
    restoreWindowGeometry();
    addEjectAction();
}

// Looks the menu up by object name, so a layout that already has "menuPlayer" gets the action
// after a separator, and one without it gets a new menu before Tracks. The menu bar owns a menu
// made here, and the menu owns the action. Nothing is connected to the action here; that is done
// through actionEject().
void MainWindow::addEjectAction()
{
    auto* playerMenu = menuBar()->findChild<QMenu*>(QStringLiteral("menuPlayer"));
    if (!playerMenu) {
        playerMenu = new QMenu(tr("&Player"), menuBar());
        playerMenu->setObjectName(QStringLiteral("menuPlayer"));
        menuBar()->insertMenu(ui->menuTracks->menuAction(), playerMenu);
    } else if (!playerMenu->isEmpty()) {
        playerMenu->addSeparator();
    }
    ejectAction = playerMenu->addAction(tr("&Eject Player"));
    ejectAction->setObjectName(QStringLiteral("actionEject"));
    ejectAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    ejectAction->setToolTip(tr("Unmount the player and power it off, so that it can be unplugged"));
}

// Defaulted here and not in the header, where Ui::MainWindow is only declared: unique_ptr needs
// the complete type to delete it.
MainWindow::~MainWindow() = default;

QIcon MainWindow::applicationIcon()
{
    // Has to come before the files are added, since the ":/icons" paths resolve only once the
    // resources are registered.
    initSorrelResources();
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/sorrel-%1.png").arg(size), QSize(size, size));
    return icon;
}

QString MainWindow::titleFor(const QString& playerName)
{
    if (playerName.isEmpty())
        return QStringLiteral("Sorrel");
    return QStringLiteral("Sorrel \u2014 ") + playerName;
}

// This and the accessors below are defined here because the header does not know the members of
// Ui::MainWindow. The window keeps ownership of what they return, so the pointers are good only as
// long as it lives.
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
QLabel* MainWindow::txtSummary() const
{
    return ui->txtSummary;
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
QAction* MainWindow::actionExportList() const
{
    return ui->actionExportList;
}
QAction* MainWindow::actionMatchCriteria() const
{
    return ui->actionMatchCriteria;
}
QAction* MainWindow::actionMarkAutomatically() const
{
    return ui->actionMarkAutomatically;
}
QAction* MainWindow::actionUnmarkAll() const
{
    return ui->actionUnmarkAll;
}
QAction* MainWindow::actionInvertMarks() const
{
    return ui->actionInvertMarks;
}
QAction* MainWindow::actionKeepThisCopy() const
{
    return ui->actionKeepThisCopy;
}
QAction* MainWindow::actionPlay() const
{
    return ui->actionPlay;
}
QAction* MainWindow::actionShowInFolder() const
{
    return ui->actionShowInFolder;
}
QAction* MainWindow::actionCopyLocation() const
{
    return ui->actionCopyLocation;
}
QAction* MainWindow::undoLastDeletion() const
{
    return ui->undoLastDeletion;
}
QAction* MainWindow::actionAbout() const
{
    return ui->actionAbout;
}

// The size is capped first, which keeps the upper bound of each clamp from falling below the lower
// one, as std::clamp requires. QRect::right() is left + width - 1, hence the + 1. A 400x300 frame
// at (1800, 100) on a 1920x1080 area at the origin gets x = 1919 + 1 - 400 = 1520 and keeps y =
// 100. An empty area leaves the frame as it is.
QRect MainWindow::fitWithin(const QRect& frame, const QRect& available)
{
    if (available.isEmpty())
        return frame;
    const int width = std::min(frame.width(), available.width());
    const int height = std::min(frame.height(), available.height());
    const int x = std::clamp(frame.x(), available.left(), available.right() + 1 - width);
    const int y = std::clamp(frame.y(), available.top(), available.bottom() + 1 - height);
    return QRect(x, y, width, height);
}

void MainWindow::fitIntoScreen()
{
    // Null when the centre of the frame lies on no screen, for example after a monitor was
    // unplugged; the window's own screen and then the primary one stand in.
    QScreen* screen = QGuiApplication::screenAt(frameGeometry().center());
    if (!screen)
        screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect frame = frameGeometry();
    const QRect fitted = fitWithin(frame, screen->availableGeometry());
    if (fitted == frame)
        return;
    // The frame's edges (title bar, borders) stay what the window manager makes them.
    const QMargins edges(geometry().left() - frame.left(), geometry().top() - frame.top(),
                         frame.right() - geometry().right(), frame.bottom() - geometry().bottom());
    // resize() takes the size without the frame, while move() places the frame, so only the size
    // has the edges taken off. With a 30 pixel title bar and no other edges, a frame fitted to a
    // height of 1080 leaves 1050 for the inside.
    const QRect inside = fitted.marginsRemoved(edges);
    // A minimum larger than the fitted size would stop resize() short of it. The lowered minimum
    // stays in force afterwards.
    setMinimumSize(minimumSize().boundedTo(inside.size()));
    resize(inside.size());
    move(fitted.topLeft());
}

QString MainWindow::aboutText()
{
    return tr("<h3>Sorrel %1</h3>"
              "<p>Finds the tracks that a music player mounted in disk mode holds "
              "more than once, and deletes the copies you check.</p>"
              "<p>Sorrel is free software under the GNU General Public License, version 3 or "
              "later; see the LICENSE file that comes with it.</p>")
        .arg(QStringLiteral(SORREL_VERSION));
}

void MainWindow::OnAbout(QObject*)
{
    // Modal: the call returns only when the box is closed.
    QMessageBox::about(this, tr("About Sorrel"), aboutText());
}

void MainWindow::restoreWindowGeometry()
{
    // A default QSettings takes its place from the organisation and application names, which
    // therefore have to be set before the window is built. With nothing stored, the size from the
    // layout stays.
    const QSettings store;
    const QByteArray saved = store.value(geometryKey).toByteArray();
    if (!saved.isEmpty())
        restoreGeometry(saved);
}

void MainWindow::saveWindowGeometry() const
{
    QSettings store;
    store.setValue(geometryKey, saveGeometry());
    store.sync();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    // The base class handles the event first, and a close that is refused neither stores nor
    // announces anything. Storing comes before the signal, because the delegate's slot for it ends
    // the application.
    if (event->isAccepted()) {
        saveWindowGeometry();
        Q_EMIT windowWillClose();
    }
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, such as when a minimised window is
    // restored, and do not count as the first show. The flag is set before the rest, so hiding and
    // showing the window again repeats none of it.
    if (!shownOnce && !event->spontaneous()) {
        shownOnce = true;
        fitIntoScreen();
        // The window manager adds its frame only once the window is up: look again then.
        QTimer::singleShot(200, this, &MainWindow::fitIntoScreen);
        Q_EMIT windowDidShowFirstTime();
    }
}

} // namespace sorrel

// The main window's commands wired to the controller: each waits for the flow and closes the
// deletion bar, and each is enabled only when it has something to act on.
#include "mainwindow/WindowCommands.h"

#include "device/iMobileDevice.h"
#include "mainwindow/AppController.h"
#include "mainwindow/DeletionBar.h"
#include "mainwindow/DeviceEventQueue.h"
#include "mainwindow/LibraryBanner.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/TrackTableView.h"
#include "mainwindow/UnlistedFilesBar.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QMenu>
#include <QPushButton>

#include <utility>

namespace sorrel {

namespace {

// Connects the window's actions to the controller and the track table, and decides which of them
// are enabled. A triggered action passes connectCommand, which drops it while the controller is
// busy and hides the deletion bar; commands aimed at the player shown then pass
// connectAimedCommand, which drops them if a player event was pending. The enabled states are
// worked out afresh in update, which runs when the selection, the chosen player or the banner's
// refusal changes. The row menu shows the same actions, so it shares both the guards and the
// states.
constexpr const char* noPlayerText =
    QT_TRANSLATE_NOOP("sorrel::WindowCommands",
                      "No player connected. Plug in a player in disk mode, or choose File → Open "
                      "Device Folder…");

} // namespace

WindowCommands::WindowCommands(MainWindow& mainWindow, AppController& owner,
                               DeviceEventQueue& deviceEvents, QObject* parent)
    : QObject(parent)
    , window(mainWindow)
    , controller(owner)
    , events(deviceEvents)
{
    // A lambda that captures this reference by reference refers to the controller itself, not to
    // the local name, so the handlers may run long after the constructor has returned.
    AppController& app = controller;
    // A check that finds damage comes after the table: Delete follows it.
    connect(window.libraryBanner(), &LibraryBanner::deleteRefusalChanged, this,
            [this] { update(); });
    // The commands wait for the flow like everything else: its sheets and dialogs are modal,
    // and a shortcut must not slip past them.
    connectAimedCommand(window.actionReload(),
                        [&app, this] { app.OnReload(window.actionReload()); });
    connectAimedCommand(window.actionDelete(),
                        [&app, this] { app.OnDelete(window.actionDelete()); });
    QAction* undo = controller.actionUndoLastDeletion();
    connectAimedCommand(undo, [&app, undo] { app.OnUndoLastDeletion(undo); });
    // The action may already have come with the form's menu, and is then not added a second time.
    // Without that menu it is added to the window itself, because a shortcut works only while its
    // action belongs to a widget.
    if (auto* tracksMenu = window.findChild<QMenu*>(QStringLiteral("menuTracks"))) {
        if (!tracksMenu->actions().contains(undo))
            tracksMenu->addAction(undo);
        tracksMenu->addSeparator();
        tracksMenu->addAction(controller.actionKeepRemovedFiles());
    } else {
        window.addAction(undo);
    }
    // Nothing in update touches this action: it stays off until the player is known to have a
    // backup to undo.
    undo->setEnabled(false);
    UnlistedFilesBar* unlistedBar = window.unlistedFilesBar();
    connect(unlistedBar, &UnlistedFilesBar::removeRequested, this, [this, unlistedBar] {
        // The same guards as for an aimed command, needed here because a button's click does not
        // come through an action. The bar is hidden only once both have passed.
        if (controller.isBusy() || events.takePending())
            return;
        window.deletionBar()->hide();
        controller.OnRemoveUnlistedFiles(unlistedBar);
    });
    connectAimedCommand(window.actionMatchCriteria(),
                        [&app, this] { app.OnMatchCriteria(window.actionMatchCriteria()); });
    // Eject aims at the player shown, like Reload and Delete.
    connectAimedCommand(window.actionEject(), [&app, this] { app.OnEject(window.actionEject()); });
    connectCommand(window.actionOpenDeviceFolder(),
                   [&app, this] { app.OnOpenDeviceFolder(window.actionOpenDeviceFolder()); });
    connectCommand(window.actionExportList(),
                   [&app, this] { app.OnExportList(window.actionExportList()); });
    // The marking and row commands below use connectCommand alone, so a pending player event does
    // not drop them. They read the selection when triggered, not when connected.
    TrackTableSource& rows = controller.trackTable();
    connectCommand(window.actionMarkAutomatically(), [&rows] { rows.markAutomatically(); });
    connectCommand(window.actionUnmarkAll(), [&rows] { rows.unmarkAll(); });
    connectCommand(window.actionInvertMarks(), [&rows] { rows.invertMarks(rows.selectedRows()); });
    connectCommand(window.actionKeepThisCopy(),
                   [&rows] { rows.keepOnlyRow(rows.singleSelectedRow()); });
    connectCommand(window.actionPlay(), [&rows] { rows.playRow(rows.singleSelectedRow()); });
    connectCommand(window.actionShowInFolder(),
                   [&rows] { rows.showRowInFolder(rows.singleSelectedRow()); });
    connectCommand(window.actionCopyLocation(),
                   [&rows] { rows.copyLocationOfRow(rows.singleSelectedRow()); });
    TrackTableView* table = window.tbTracks();
    connect(table, &QWidget::customContextMenuRequested, this, &WindowCommands::showRowMenu);
    // The connection is to the selection model the table has now. Setting another model on the
    // view gives it a new selection model, so the table must have its model before this object is
    // made.
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { update(); });
    connect(window.cmbDevices(), &QComboBox::currentIndexChanged, this, [this] { update(); });
}

void WindowCommands::connectCommand(QAction* action, std::function<void()> handler)
{
    connect(action, &QAction::triggered, this, [this, handler = std::move(handler)] {
        if (controller.isBusy())
            return;
        // The bar speaks of the last deletion until the next command.
        window.deletionBar()->hide();
        handler();
    });
}

void WindowCommands::connectAimedCommand(QAction* action, std::function<void()> handler)
{
    // The busy check of connectCommand has passed by the time takePending is asked, so events are
    // not taken in the middle of a flow. The deletion bar is already hidden then, even if the
    // command is dropped.
    connectCommand(action, [this, handler = std::move(handler)] {
        if (!events.takePending())
            handler();
    });
}

void WindowCommands::showRowMenu(const QPoint& position)
{
    TrackTableView* table = window.tbTracks();
    const QModelIndex clicked = table->indexAt(position);
    if (!clicked.isValid())
        return;
    // A right click on a row outside the selection acts on that row alone, as elsewhere.
    if (!table->selectionModel()->isRowSelected(clicked.row(), QModelIndex())) {
        // The change of selection runs update at once through the connection made in the
        // constructor, so the actions are enabled for this row before the menu opens. A click
        // inside a selection of several rows leaves it whole, so Invert Marks still acts on all of
        // them.
        table->selectionModel()->setCurrentIndex(clicked, QItemSelectionModel::ClearAndSelect |
                                                              QItemSelectionModel::Rows);
    }
    QMenu menu(table);
    menu.addAction(window.actionMarkAutomatically());
    menu.addAction(window.actionUnmarkAll());
    menu.addAction(window.actionInvertMarks());
    menu.addAction(window.actionKeepThisCopy());
    menu.addSeparator();
    menu.addAction(window.actionPlay());
    menu.addAction(window.actionShowInFolder());
    menu.addAction(window.actionCopyLocation());
    menu.exec(table->viewport()->mapToGlobal(position));
}

QString WindowCommands::titleName(const DeviceChooser& chooser)
{
    // A player without a name is known by its volume's folder.
    const std::string name = chooser.selectedName();
    const auto device = chooser.selectedDevice();
    // The text that ValidString gives for a missing value counts as no name too. A volume at
    // /media/PLAYER is then titled PLAYER. With no device selected the name is used as it is, even
    // when empty.
    if (device && (name.empty() || name == AppController::ValidString(std::nullopt)))
        return QFileInfo(QString::fromStdString(device->fullPath({}))).fileName();
    return QString::fromStdString(name);
}

void WindowCommands::update()
{
    const TrackTableSource& rows = controller.trackTable();
    const DeviceChooser& chooser = controller.deviceChooser();
    const bool chosen = window.cmbDevices()->currentIndex() >= 0;
    const bool shown = rows.numberOfRowsInTableView() > 0;
    // A negative row means that there is no single selected row; the commands for one row rest on
    // this flag.
    const bool oneRow = shown && rows.singleSelectedRow() >= 0;
    window.actionReload()->setEnabled(chosen);
    // A library that failed its check is not written to; the tooltip says why.
    const std::string refusal = window.libraryBanner()->deleteRefusal();
    window.actionDelete()->setEnabled(chosen && refusal.empty());
    // Kept before the line below can put a refusal in its place, so that the button's own text can
    // come back later.
    if (deleteTip.isEmpty())
        deleteTip = window.btnDelete()->toolTip();
    window.btnDelete()->setToolTip(refusal.empty() ? deleteTip : QString::fromStdString(refusal));
    window.actionMatchCriteria()->setEnabled(chosen && controller.deviceLoader() != nullptr);
    window.actionExportList()->setEnabled(shown);
    window.actionMarkAutomatically()->setEnabled(shown);
    window.actionUnmarkAll()->setEnabled(shown);
    window.actionInvertMarks()->setEnabled(shown);
    // The row is looked at only when oneRow holds, so canKeepOnlyRow, like rowHasFile below, is
    // not called with a negative row.
    window.actionKeepThisCopy()->setEnabled(oneRow &&
                                            rows.canKeepOnlyRow(rows.singleSelectedRow()));
    const bool withFile = oneRow && rows.rowHasFile(rows.singleSelectedRow());
    window.actionPlay()->setEnabled(withFile);
    window.actionShowInFolder()->setEnabled(withFile);
    window.actionCopyLocation()->setEnabled(oneRow);
    // A folder that holds a copy of a player has no volume of its own to eject.
    window.actionEject()->setEnabled(chooser.selectedIsEjectable());

    window.setWindowTitle(MainWindow::titleFor(titleName(chooser)));
    // An empty table has two explanations: without any player it tells how to connect one, and
    // with one the banner knows why no tracks are shown.
    window.tbTracks()->setPlaceholderText(chooser.connectedDevices().empty()
                                              ? tr(noPlayerText)
                                              : window.libraryBanner()->emptyTableText());
}

} // namespace sorrel

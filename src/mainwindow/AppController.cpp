// The main window's controller: the connected players, the flow from choosing a player to the
// search results, the track table's data and the Reload and Delete commands.
#include "mainwindow/AppController.h"

#include "device/DeviceFolderVolumes.h"
#include "device/PlayerFolder.h"
#include "device/iMobileDevice.h"
#include "device/iPodDetector.h"
#include "device/iPodDevice.h"
#include "finder/DuplicateSearch.h"
#include "library/DeletionReport.h"
#include "library/DeviceName.h"
#include "library/TrackFields.h"
#include "library/iPodLoader.h"
#include "mainwindow/DeletionBar.h"
#include "mainwindow/DeviceListModel.h"
#include "mainwindow/KeepFilesAction.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/TrackTableModel.h"
#include "mainwindow/TrackTableView.h"
#include "mainwindow/UndoCommand.h"
#include "mainwindow/UnlistedFilesBar.h"
#include "platform/MainThread.h"
#include "progress/BehindSheet.h"
#include "progress/TaskProtocol.h"
#include "session/StoredCriteria.h"
#include "session/TrackListCsv.h"
#include "settings/Settings.h"
#include "settingswindow/FilterController.h"
#include "util/TextFormat.h"

#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <any>
#include <utility>

namespace sorrel {

namespace {

const QString noPlayerText = QStringLiteral(
    "No player connected. Plug in a player in disk mode, or choose File → Open Device "
    "Folder…");
constexpr int vanishedFolderIntervalMs = 2000;

std::shared_ptr<iMobileDevice> deviceOf(const Notification& notification)
{
    const auto found = notification.userInfo.find("device");
    if (found == notification.userInfo.end())
        return nullptr;
    if (const auto* device = std::any_cast<std::shared_ptr<iMobileDevice>>(&found->second))
        return *device;
    return nullptr;
}

} // namespace

AppController::Flow::Flow(AppController& owner)
    : controller(owner)
{
    ++controller.flowDepth;
}

AppController::Flow::~Flow()
{
    if (--controller.flowDepth == 0 && !controller.pendingDeviceEvents.empty() &&
        !controller.drainScheduled) {
        // Handled from the event loop rather than here, deep inside whatever widget call
        // started the flow.
        controller.drainScheduled = true;
        std::weak_ptr<AppController*> token = controller.alive;
        postToMainThread([token] {
            if (const auto self = token.lock())
                (*self)->handlePendingDeviceEvents();
        });
    }
}

AppController::AppController(MainWindow& mainWindow, std::unique_ptr<VolumeMonitor> systemVolumes,
                             QObject* parent)
    : QObject(parent)
    , window(mainWindow)
    , volumesBeforeListening(std::make_unique<DeviceFolderVolumes>(std::move(systemVolumes)))
    , volumes(volumesBeforeListening.get())
    , comboBox(mainWindow.cmbDevices())
    , table(mainWindow.tbTracks())
    , statusLine(mainWindow.txtStatus())
    , deviceModel(nullptr)
    , tableModel(nullptr)
    , undoCommand(new UndoCommand(&mainWindow, this))
    , keepFilesAction(new KeepFilesAction(this))
    , unlistedBar(mainWindow.unlistedFilesBar())
    , session(nullptr, this)
    , duplicateFinder(session.finder())
    , loader(session.loader())
    , alive(std::make_shared<AppController*>(this))
    , ejector([](const std::string& mountPath) { return VolumeEject::eject(mountPath); })
{
    awakeFromNib();
}

AppController::~AppController()
{
    for (const auto id : observers)
        NotificationCenter::defaultCenter().removeObserver(id);
    alive.reset();
}

void AppController::awakeFromNib()
{
    deviceModel = new DeviceListModel(*this, comboBox, this);
    comboBox->setModel(deviceModel);
    comboBox->setCurrentIndex(-1);
    connect(comboBox, &QComboBox::currentIndexChanged, this,
            [this] { comboBoxSelectionDidChange(comboBox); });

    tableModel = new TrackTableModel(*this, this);
    table->setModel(tableModel);
    table->setSortingEnabled(false);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setHighlightSections(false);
    table->horizontalHeader()->setStretchLastSection(true);
    const auto& columns = TrackTableModel::columns();
    for (size_t i = 0; i < columns.size(); ++i)
        table->setColumnWidth(static_cast<int>(i), columns[i].width);
    table->horizontalHeader()->setSectionResizeMode(TrackTableModel::checkedColumn,
                                                    QHeaderView::Fixed);

    // The commands wait for the flow like everything else: its sheets and dialogs are modal,
    // and a shortcut must not slip past them.
    // Reload and Delete act on the player and the rows shown; a player that came or went during
    // the flow is taken first, and the command, aimed at what was shown before, is dropped.
    connectCommand(window.actionReload(), [this] {
        if (!takePendingDeviceEvents())
            OnReload(window.actionReload());
    });
    connectCommand(window.actionDelete(), [this] {
        if (!takePendingDeviceEvents())
            OnDelete(window.actionDelete());
    });
    connectCommand(undoCommand->action(), [this] {
        if (!takePendingDeviceEvents())
            OnUndoLastDeletion(undoCommand->action());
    });
    if (auto* tracksMenu = window.findChild<QMenu*>(QStringLiteral("menuTracks"))) {
        if (!tracksMenu->actions().contains(undoCommand->action()))
            tracksMenu->addAction(undoCommand->action());
        tracksMenu->addSeparator();
        tracksMenu->addAction(keepFilesAction);
    } else {
        window.addAction(undoCommand->action());
    }
    undoCommand->action()->setEnabled(false);
    connect(unlistedBar, &UnlistedFilesBar::removeRequested, this, [this] {
        if (isBusy() || takePendingDeviceEvents())
            return;
        window.deletionBar()->hide();
        OnRemoveUnlistedFiles(unlistedBar);
    });
    connectCommand(window.actionMatchCriteria(), [this] {
        if (!takePendingDeviceEvents())
            OnMatchCriteria(window.actionMatchCriteria());
    });
    // Eject aims at the player shown, like Reload and Delete.
    window.actionEject()->setEnabled(false);
    connectCommand(window.actionEject(), [this] {
        if (!takePendingDeviceEvents())
            OnEject(window.actionEject());
    });
    connectCommand(window.actionOpenDeviceFolder(),
                   [this] { OnOpenDeviceFolder(window.actionOpenDeviceFolder()); });
    connectCommand(window.actionExportList(), [this] { OnExportList(window.actionExportList()); });
    connectCommand(window.actionMarkAutomatically(), [this] { markAutomatically(); });
    connectCommand(window.actionUnmarkAll(), [this] { unmarkAll(); });
    connectCommand(window.actionInvertMarks(), [this] {
        std::vector<int> rows;
        for (const QModelIndex& index : table->selectionModel()->selectedRows())
            rows.push_back(index.row());
        invertMarks(rows);
    });
    connectCommand(window.actionPlay(), [this] { playRow(singleSelectedRow()); });
    connectCommand(window.actionShowInFolder(), [this] { showRowInFolder(singleSelectedRow()); });
    connectCommand(window.actionCopyLocation(), [this] { copyLocationOfRow(singleSelectedRow()); });
    connect(table, &QWidget::customContextMenuRequested, this, &AppController::showRowMenu);
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { updateCommands(); });
    connect(comboBox, &QComboBox::currentIndexChanged, this, [this] { updateCommands(); });

    // A folder opened as a player can go away without any unmount to say so.
    vanishedFolderCheck = new QTimer(this);
    vanishedFolderCheck->setInterval(vanishedFolderIntervalMs);
    connect(vanishedFolderCheck, &QTimer::timeout, this, [this] {
        if (!isBusy())
            forgetVanishedFolders();
    });
    vanishedFolderCheck->start();
    updateCommands();
}

void AppController::connectCommand(QAction* action, std::function<void()> handler)
{
    connect(action, &QAction::triggered, this, [this, handler] {
        if (isBusy())
            return;
        // The bar speaks of the last deletion until the next command.
        window.deletionBar()->hide();
        handler();
    });
}

void AppController::startListening()
{
    if (detector)
        return;
    NotificationCenter& center = NotificationCenter::defaultCenter();
    // Announcements may come from the detector's own threads; they are handled on the main
    // thread, and only while this controller is still there.
    const std::weak_ptr<AppController*> token = alive;
    const auto onMainThread = [token](void (AppController::*handler)(const Notification&)) {
        return [token, handler](const Notification& notification) {
            if (isMainThread()) {
                if (const auto self = token.lock())
                    ((*self)->*handler)(notification);
                return;
            }
            postToMainThread([token, handler, notification] {
                if (const auto self = token.lock())
                    ((*self)->*handler)(notification);
            });
        };
    };
    observers.push_back(
        center.addObserver(msgNewPodConnected, onMainThread(&AppController::OnNewPodConnected)));
    observers.push_back(
        center.addObserver(msgPodDisconnected, onMainThread(&AppController::OnPodDisconnected)));
    observers.push_back(center.addObserver(msgFinishLoadingTracks,
                                           onMainThread(&AppController::OnFinishLoadingTracks)));
    detector = std::make_unique<iPodDetector>(std::move(volumesBeforeListening), &DeviceName::read);

    for (const std::string& folder : std::exchange(foldersToOpen, {}))
        openDeviceFolder(folder);
    if (const auto demo = std::exchange(demoFolderToOpen, std::nullopt)) {
        const auto mounted = volumes->systemRemovableVolumes();
        const bool playerMounted =
            std::any_of(mounted.begin(), mounted.end(),
                        [](const std::string& path) { return !whyNotAPlayer(path).has_value(); });
        if (!playerMounted)
            openDeviceFolder(*demo);
    }
}

void AppController::openDeviceFoldersOnceListening(std::vector<std::string> folders,
                                                   std::optional<std::string> demoFolder)
{
    foldersToOpen = std::move(folders);
    demoFolderToOpen = std::move(demoFolder);
}

std::optional<std::string> AppController::whyNotAPlayer(const std::string& folder)
{
    std::string problem =
        PlayerFolder::examine(folder).refusal(folder, PlayerFolder::Wording::Sentence);
    if (problem.empty())
        return std::nullopt;
    return problem;
}

bool AppController::openDeviceFolder(const std::string& folder)
{
    if (const auto problem = whyNotAPlayer(folder)) {
        const Flow flow(*this);
        Settings::MsgBox(*problem);
        return false;
    }
    // Spelt as the system spells a mount point, so that a folder reached through a link, or
    // a mounted volume opened by hand, is listed once.
    volumes->addFolder(PlayerFolder::normalPath(folder));
    return true;
}

void AppController::OnOpenDeviceFolder(QObject*)
{
    QString chosen;
    {
        const Flow flow(*this);
        chosen = QFileDialog::getExistingDirectory(
            &window, QStringLiteral("Open Device Folder"), QString(),
            QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    }
    if (!chosen.isEmpty())
        openDeviceFolder(chosen.toStdString());
}

void AppController::OnNewPodConnected(const Notification& notification)
{
    auto device = deviceOf(notification);
    if (!device)
        return;
    // A start-up announcement is handed over from the detector's thread and may arrive after
    // the player's removal, which the main thread took at once (and found nothing to remove).
    // The detector lets a device go once its removal has been announced.
    if (detector && notification.sender == detector.get() && !detectorHolds(device))
        return;
    deviceEventArrived({DeviceEventKind::Connected, std::move(device)});
}

bool AppController::detectorHolds(const std::shared_ptr<iMobileDevice>& device) const
{
    const auto held = detector->podDevices();
    return std::any_of(held.begin(), held.end(),
                       [&](const auto& pod) { return pod.get() == device.get(); });
}

void AppController::OnPodDisconnected(const Notification& notification)
{
    if (auto device = deviceOf(notification))
        deviceEventArrived({DeviceEventKind::Disconnected, std::move(device)});
}

void AppController::deviceEventArrived(DeviceEvent event)
{
    // A player that comes or goes while a sheet or dialog of the flow is up must not start
    // another flow inside it (nor pull the loader from under the running load): it waits,
    // in order, behind anything already waiting.
    if (flowDepth > 0 || !pendingDeviceEvents.empty()) {
        pendingDeviceEvents.push_back(std::move(event));
        return;
    }
    handleDeviceEvent(event);
}

bool AppController::takePendingDeviceEvents()
{
    if (pendingDeviceEvents.empty())
        return false;
    handlePendingDeviceEvents();
    return true;
}

void AppController::handlePendingDeviceEvents()
{
    drainScheduled = false;
    while (flowDepth == 0 && !pendingDeviceEvents.empty()) {
        const DeviceEvent event = std::move(pendingDeviceEvents.front());
        pendingDeviceEvents.pop_front();
        handleDeviceEvent(event);
    }
}

void AppController::handleDeviceEvent(const DeviceEvent& event)
{
    if (event.kind == DeviceEventKind::Connected)
        addConnectedDevice(event.device);
    else
        removeConnectedDevice(event.device);
}

void AppController::addConnectedDevice(const std::shared_ptr<iMobileDevice>& device)
{
    const auto selected = selectedDevice();
    devices.push_back({device, ValidString(device->name())});
    reloadComboBoxItems(selected);
    updateCommands();
    if (devices.size() == 1)
        selectItemAtIndex(0);
}

void AppController::removeConnectedDevice(const std::shared_ptr<iMobileDevice>& device)
{
    const auto found = std::find_if(devices.begin(), devices.end(), [&](const DeviceEntry& entry) {
        return entry.device == device;
    });
    if (found == devices.end())
        return;
    const bool wasLoaded = loader && loader->myDevice() == device;
    const auto selected = selectedDevice();
    devices.erase(found);
    reloadComboBoxItems(selected);
    updateCommands();
    if (devices.empty()) {
        undoCommand->updateFor(nullptr);
        if (wasLoaded)
            duplicateFinder.abandon();
        setStatus({});
        comboBox->setPlaceholderText(QStringLiteral("No Device"));
        showUnlistedFiles({});
        duplicateFinder.clearTracks();
        reloadTable();
        return;
    }
    selectItemAtIndex(0);
}

int AppController::numberOfItemsInComboBox(const QComboBox* box) const
{
    return box == comboBox ? static_cast<int>(devices.size()) : 0;
}

std::optional<std::string> AppController::comboBoxObjectValueForItemAtIndex(const QComboBox* box,
                                                                            int index) const
{
    if (box != comboBox || index < 0 || static_cast<size_t>(index) >= devices.size())
        return std::nullopt;
    return devices[static_cast<size_t>(index)].name;
}

void AppController::reloadComboBoxItems(const std::shared_ptr<iMobileDevice>& selected)
{
    const QSignalBlocker quiet(comboBox);
    deviceModel->reload();
    int index = -1;
    for (size_t i = 0; i < devices.size(); ++i) {
        if (selected && devices[i].device == selected)
            index = static_cast<int>(i);
    }
    comboBox->setCurrentIndex(index);
    window.actionEject()->setEnabled(!devices.empty());
}

void AppController::selectItemAtIndex(int index)
{
    // Reports a change of the selected index, as a choice of the user does.
    comboBox->setCurrentIndex(index);
}

std::shared_ptr<iMobileDevice> AppController::selectedDevice() const
{
    const int index = comboBox->currentIndex();
    if (index < 0 || static_cast<size_t>(index) >= devices.size())
        return nullptr;
    return devices[static_cast<size_t>(index)].device;
}

void AppController::comboBoxSelectionDidChange(QObject* sender)
{
    if (sender != comboBox)
        return;
    const int index = comboBox->currentIndex();
    if (index < 0 || static_cast<size_t>(index) >= devices.size())
        return;
    switchToDevice(devices[static_cast<size_t>(index)].device);
}

void AppController::switchToDevice(std::shared_ptr<iMobileDevice> device)
{
    const Flow flow(*this);
    // The results belong to the records of the loader that is going away.
    duplicateFinder.abandon();
    duplicateFinder.clearTracks();
    showUnlistedFiles({});
    reloadTable();
    session.setLoader(nullptr);
    undoCommand->updateFor(device);
    if (!device)
        return;
    session.setLoader(std::make_shared<iPodLoader>(device));
    // The load posts the end of loading, and the whole search runs inside.
    const LoadReport report = session.loadBehindSheet();
    // A library that could not be read whole shows nothing: its rows would mislead the marks.
    if (!report.ok() && !report.cancelled) {
        // The name as listed: asking the library again could wait on the same lock.
        std::string name = ValidString(std::nullopt);
        for (const DeviceEntry& entry : devices) {
            if (entry.device == device)
                name = entry.name;
        }
        alertLoadFailed(name, report.error);
    }
}

void AppController::OnFinishLoadingTracks(const Notification&)
{
    if (!loader)
        return;
    askCriteriaAndSearch();
}

void AppController::askCriteriaAndSearch()
{
    const Flow flow(*this);
    duplicateFinder.setIsloading(true);
    reloadTable();
    FilterController::Show();
    // The dialog has left the user's choice in the store: read once, for this search.
    const auto searched = loader;
    session.searchBehindSheet(storedCriteria());
    // A cancelled search shows no rows, and no files either.
    const bool shown = loader == searched && !TaskProtocol::current().isCanceled();
    showUnlistedFiles(shown ? duplicateFinder.playerFiles().unlisted : std::vector<UnlistedFile>());
}

void AppController::showUnlistedFiles(std::vector<UnlistedFile> files)
{
    unlistedLine.setFiles(std::move(files));
    unlistedBar->showLine(unlistedLine);
}

void AppController::OnRemoveUnlistedFiles(QObject*)
{
    const Flow flow(*this);
    if (!loader || !loader->myDevice() || !unlistedLine.isVisible())
        return;
    QMessageBox question(&window);
    question.setWindowModality(Qt::ApplicationModal);
    question.setIcon(QMessageBox::Warning);
    question.setWindowTitle(QStringLiteral("Remove Unlisted Files"));
    question.setText(QString::fromStdString(unlistedLine.confirmation()));
    question.setInformativeText(
        QStringLiteral("No track names these files, so the player can never play them. "
                       "Folders, links and anything outside iPod_Control/Music are left alone."));
    QPushButton* remove =
        question.addButton(QStringLiteral("Remove"), QMessageBox::DestructiveRole);
    QPushButton* cancel = question.addButton(QMessageBox::Cancel);
    question.setDefaultButton(cancel);
    question.setEscapeButton(cancel);
    question.exec();
    if (question.clickedButton() != remove)
        return;

    // The files go into a backup first, as a deletion's do, so that Undo can put them back.
    const std::vector<UnlistedFile> files = unlistedLine.files();
    const DeletionReport report = session.removeUnlistedBehindSheet(
        files, Settings::settings().keepRemovedFiles(), TaskProtocol::current());

    // What was kept stays on the line; a file that has gone meanwhile is no longer there.
    std::vector<UnlistedFile> left;
    for (const KeptFile& kept : report.keptFiles) {
        if (kept.reason == FileKeptReason::Missing)
            continue;
        for (const UnlistedFile& file : files) {
            if (file.path == kept.location)
                left.push_back(file);
        }
    }
    showUnlistedFiles(std::move(left));
    if (!report.error.empty()) {
        Settings::MsgBox("No file was removed: " + report.error);
    } else if (!report.keptFiles.empty()) {
        std::string message = std::to_string(report.removedFiles.size()) + " of " +
                              std::to_string(files.size()) + " files were removed (" +
                              CapacityString(report.freedBytes()) + "). Kept:";
        for (size_t i = 0; i < report.keptFiles.size() && i < 10; ++i) {
            const KeptFile& kept = report.keptFiles[i];
            message += "\n" + kept.location + ": " + describeKeptReason(kept.reason);
            if (!kept.detail.empty())
                message += " (" + kept.detail + ")";
        }
        if (report.keptFiles.size() > 10)
            message += "\n\u2026";
        Settings::MsgBox(message);
    }
}

void AppController::OnMatchCriteria(QObject*)
{
    if (!loader || comboBox->currentIndex() < 0)
        return;
    // The results belong to the search that is being replaced.
    duplicateFinder.abandon();
    reloadTable();
    askCriteriaAndSearch();
}

void AppController::OnReload(QObject*)
{
    if (comboBox->currentIndex() < 0)
        return;
    forgetVanishedFolders();
    if (comboBox->currentIndex() < 0)
        return;
    comboBoxSelectionDidChange(comboBox);
}

void AppController::forgetVanishedFolders()
{
    if (volumes)
        volumes->forgetVanishedFolders();
}

void AppController::OnDelete(QObject*)
{
    const Flow flow(*this);
    DeletionRequest request = session.deletionRequest();
    if (request.ids.empty()) {
        Settings::MsgBox("No checked track to be deleted.");
        return;
    }
    std::vector<std::string> shownRows = duplicateFinder.tracks();
    duplicateFinder.clearTracks();
    reloadTable();
    // Held past the reload, which replaces the session's loader, for the deletion's report.
    const auto deleting = loader;
    if (!session.deleteTracksBehindSheet(std::move(request),
                                         Settings::settings().keepRemovedFiles())) {
        // Cancelled before anything was written: the rows still show the player as it is.
        duplicateFinder.restoreTracks(std::move(shownRows));
        reloadTable();
        return;
    }
    OnReload(nullptr);
    // The bar comes after the reload, over the table as the deletion left it.
    showDeletionReport(deleting->lastDeletionReport());
}

void AppController::OnUndoLastDeletion(QObject*)
{
    const Flow flow(*this);
    if (undoCommand->undoLastDeletion(selectedDevice(), &window))
        OnReload(nullptr);
}

QAction* AppController::actionUndoLastDeletion() const
{
    return undoCommand->action();
}

QAction* AppController::actionKeepRemovedFiles() const
{
    return keepFilesAction;
}

void AppController::OnEject(QObject*)
{
    if (const auto device = selectedDevice())
        ejectDevice(device);
}

void AppController::ejectDevice(const std::shared_ptr<iMobileDevice>& device)
{
    if (!device)
        return;
    const auto* pod = dynamic_cast<const iPodDevice*>(device.get());
    const std::string mountPath = pod ? pod->mountPath() : device->fullPath({});
    const std::string name = ValidString(device->name());
    const Flow flow(*this);
    // Nothing of ours may keep the volume busy while it is unmounted.
    if (loader && loader->myDevice() == device) {
        duplicateFinder.abandon();
        duplicateFinder.clearTracks();
        reloadTable();
        session.setLoader(nullptr);
    }
    setStatus({});
    const VolumeEject::Result result =
        runEjector(mountPath, "Ejecting \u201c" + name + "\u201d...");
    if (!result.ok())
        setStatus("\u201c" + name + "\u201d was not ejected. Reload (Ctrl+R) loads it again.");
    Settings::MsgBox(result.message);
}

VolumeEject::Result AppController::runEjector(const std::string& mountPath,
                                              const std::string& message)
{
    // An unmount waits for the volume's writes, which can take long on a slow player.
    return runBehindSheetFor(
        TaskProtocol::current(), message, true,
        [eject = ejector, mountPath](ProgressSink&) { return eject(mountPath); });
}

std::string AppController::ValidString(const std::optional<std::string>& text)
{
    if (!text || text->empty())
        return "n/a";
    return *text;
}

TrackRecordPtr AppController::recordForRow(int row) const
{
    const auto& rows = duplicateFinder.tracks();
    if (row < 0 || static_cast<size_t>(row) >= rows.size() || !loader)
        return nullptr;
    return loader->allTracks()->find(rows[static_cast<size_t>(row)]);
}

int AppController::numberOfRowsInTableView() const
{
    if (duplicateFinder.isloading())
        return 0;
    return static_cast<int>(duplicateFinder.tracks().size());
}

std::optional<TrackValue> AppController::objectValueForTableColumn(const std::string& columnId,
                                                                   int row) const
{
    const TrackRecordPtr record = recordForRow(row);
    if (!record)
        return std::nullopt;
    if (columnId == "duration") {
        int64_t milliseconds = 0;
        if (const auto value = record->value(TrackKey::duration)) {
            if (const auto* wide = std::get_if<int64_t>(&*value))
                milliseconds = *wide;
            else if (const auto* narrow = std::get_if<int32_t>(&*value))
                milliseconds = *narrow;
        }
        return TrackValue(stringOfTime(static_cast<int32_t>(milliseconds)));
    }
    if (columnId == "added") {
        const auto added = record->date(TrackKey::added);
        if (!added)
            return std::nullopt;
        return TrackValue(stringWithDate(*added));
    }
    return record->value(columnId);
}

QColor AppController::lostColour()
{
    return QColor(254, 255, 207);
}

QColor AppController::duplicateColour()
{
    return QColor(175, 216, 255);
}

std::optional<QColor> AppController::willDisplayCell(const std::string& columnId, int row) const
{
    if (columnId != "title")
        return std::nullopt;
    const TrackRecordPtr record = recordForRow(row);
    if (!record)
        return std::nullopt;
    if (duplicateFinder.IsLostTrack(*record))
        return lostColour();
    if (duplicateFinder.IsDuplicatedTrack(*record))
        return duplicateColour();
    return std::nullopt;
}

void AppController::setObjectValue(const TrackValue& value, const std::string& columnId, int row)
{
    if (columnId != "checked")
        return;
    const TrackRecordPtr record = recordForRow(row);
    const bool* checked = std::get_if<bool>(&value);
    if (record && checked) {
        record->setBoolean(TrackKey::checked, *checked);
        review.checksChanged();
        // Space on many selected rows edits them one by one: the counts are taken once, when
        // the edits are over.
        if (!summaryScheduled) {
            summaryScheduled = true;
            QTimer::singleShot(0, this, [this] { updateSummary(); });
        }
    }
}

void AppController::setStatus(const std::string& text)
{
    std::string line = text;
    // The counts are of the library as it was before a write that was cut off: say so with them.
    if (!line.empty() && loader && loader->lastLoadReport().interruptedWrite)
        line += std::string(" ") + LoadReport::interruptedWriteNotice;
    statusLine->setText(QString::fromStdString(line));
}

void AppController::reloadTable()
{
    if (loader && !duplicateFinder.isloading())
        review.rebuild(duplicateFinder.tracks(), *loader->allTracks(),
                       duplicateFinder.duplicateSongs(), duplicateFinder.lostSongs());
    else
        review.clear();
    tableModel->reload();
    // A keyboard user starts on the first row; the arrows go on from there.
    if (tableModel->rowCount() > 0 && !table->currentIndex().isValid())
        table->setCurrentIndex(tableModel->index(0, TrackTableModel::columnOf("title")));
    updateSummary();
    updateCommands();
}

AppController::RowLook AppController::rowLook(int row) const
{
    RowLook look;
    if (row < 0 || row >= numberOfRowsInTableView() ||
        static_cast<size_t>(row) >= review.rowCount())
        return look;
    look.banded = review.groupOf(row) % 2 == 1;
    look.flagged = review.losesEveryCopy(row);
    look.toolTip = review.toolTip(row);
    return look;
}

std::pair<int, int> AppController::rowsSharingCheck(int row) const
{
    return review.groupRows(row);
}

std::optional<TrackValue> AppController::rawValueForTableColumn(const std::string& columnId,
                                                                int row) const
{
    const TrackRecordPtr record = recordForRow(row);
    if (!record)
        return std::nullopt;
    if (columnId == "size") {
        if (const auto bytes = TrackFields::sizeBytes(*record))
            return TrackValue(*bytes);
        return std::nullopt;
    }
    return record->value(columnId);
}

std::string AppController::summaryText() const
{
    if (numberOfRowsInTableView() == 0)
        return {};
    return ReviewRows::summaryText(review.summary());
}

void AppController::updateSummary()
{
    summaryScheduled = false;
    window.txtSummary()->setText(QString::fromStdString(summaryText()));
}

void AppController::checksChanged()
{
    review.checksChanged();
    const int rows = tableModel->rowCount();
    if (rows > 0)
        Q_EMIT tableModel->dataChanged(tableModel->index(0, 0),
                                       tableModel->index(rows - 1, tableModel->columnCount() - 1));
    updateSummary();
}

void AppController::markAutomatically()
{
    if (!loader || numberOfRowsInTableView() == 0)
        return;
    // The same marking as after the search, so the keepers are the same copies.
    KeptSongs kept;
    SilentProgress quiet;
    markingStage(duplicateFinder.tracks(), *loader->allTracks(), duplicateFinder.duplicateSongs(),
                 duplicateFinder.lostSongs(), kept, quiet);
    checksChanged();
}

void AppController::unmarkAll()
{
    for (int row = 0; row < numberOfRowsInTableView(); ++row) {
        if (const TrackRecordPtr record = recordForRow(row))
            record->setBoolean(TrackKey::checked, false);
    }
    checksChanged();
}

void AppController::invertMarks(const std::vector<int>& rows)
{
    std::vector<TrackRecordPtr> records;
    for (const int row : rows) {
        if (row >= numberOfRowsInTableView())
            continue;
        if (TrackRecordPtr record = recordForRow(row))
            records.push_back(std::move(record));
    }
    // A track listed twice (a lost copy of a group) turns over once.
    std::sort(records.begin(), records.end());
    records.erase(std::unique(records.begin(), records.end()), records.end());
    for (const TrackRecordPtr& record : records)
        record->setBoolean(TrackKey::checked, !record->isChecked());
    checksChanged();
}

int AppController::singleSelectedRow() const
{
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    if (rows.size() != 1)
        return -1;
    return rows.front().row();
}

std::string AppController::fileOfRow(int row) const
{
    const TrackRecordPtr record = row < numberOfRowsInTableView() ? recordForRow(row) : nullptr;
    if (!record || !loader || !loader->myDevice())
        return {};
    const auto location = record->text(TrackKey::location);
    if (!location || location->empty())
        return {};
    return loader->myDevice()->fullPath(std::string(*location));
}

bool AppController::playRow(int row) const
{
    const std::string file = fileOfRow(row);
    if (file.empty())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file)));
}

bool AppController::showRowInFolder(int row) const
{
    const std::string file = fileOfRow(row);
    if (file.empty())
        return false;
    const QString folder = QFileInfo(QString::fromStdString(file)).absolutePath();
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void AppController::copyLocationOfRow(int row) const
{
    const std::string file = fileOfRow(row);
    if (!file.empty())
        QGuiApplication::clipboard()->setText(QString::fromStdString(file));
}

void AppController::showRowMenu(const QPoint& position)
{
    const QModelIndex clicked = table->indexAt(position);
    if (!clicked.isValid())
        return;
    // A right click on a row outside the selection acts on that row alone, as elsewhere.
    if (!table->selectionModel()->isRowSelected(clicked.row(), QModelIndex())) {
        table->selectionModel()->setCurrentIndex(clicked, QItemSelectionModel::ClearAndSelect |
                                                              QItemSelectionModel::Rows);
    }
    QMenu menu(table);
    menu.addAction(window.actionMarkAutomatically());
    menu.addAction(window.actionUnmarkAll());
    menu.addAction(window.actionInvertMarks());
    menu.addSeparator();
    menu.addAction(window.actionPlay());
    menu.addAction(window.actionShowInFolder());
    menu.addAction(window.actionCopyLocation());
    menu.exec(table->viewport()->mapToGlobal(position));
}

void AppController::updateCommands()
{
    const bool chosen = comboBox->currentIndex() >= 0;
    const bool rows = numberOfRowsInTableView() > 0;
    const bool oneRow = rows && singleSelectedRow() >= 0;
    window.actionReload()->setEnabled(chosen);
    window.actionDelete()->setEnabled(chosen);
    window.actionMatchCriteria()->setEnabled(chosen && loader != nullptr);
    window.actionExportList()->setEnabled(rows);
    window.actionMarkAutomatically()->setEnabled(rows);
    window.actionUnmarkAll()->setEnabled(rows);
    window.actionInvertMarks()->setEnabled(rows);
    window.actionPlay()->setEnabled(oneRow);
    window.actionShowInFolder()->setEnabled(oneRow);
    window.actionCopyLocation()->setEnabled(oneRow);

    const int index = comboBox->currentIndex();
    const QString name = index >= 0 && static_cast<size_t>(index) < devices.size()
                             ? QString::fromStdString(devices[static_cast<size_t>(index)].name)
                             : QString();
    window.setWindowTitle(MainWindow::titleFor(name));
    table->setPlaceholderText(devices.empty() ? noPlayerText : QString());
}

void AppController::showDeletionReport(const DeletionReport& report)
{
    window.deletionBar()->showReport(report);
}

std::string AppController::loadFailureMessage(const std::string& playerName,
                                              const std::string& reason)
{
    return "The player \u201c" + playerName + "\u201d could not be loaded: " + reason + ".";
}

void AppController::alertLoadFailed(const std::string& playerName, const std::string& reason)
{
    const Flow flow(*this);
    Settings::MsgBox(loadFailureMessage(playerName, reason));
}

std::string AppController::exportList(const std::string& path) const
{
    std::vector<TrackRecordPtr> rows;
    for (int row = 0; row < numberOfRowsInTableView(); ++row)
        rows.push_back(recordForRow(row));
    const std::string csv = TrackListCsv::document(rows);
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString().toStdString();
    file.write(csv.data(), static_cast<qint64>(csv.size()));
    if (!file.commit())
        return file.errorString().toStdString();
    return {};
}

void AppController::OnExportList(QObject*)
{
    if (numberOfRowsInTableView() == 0)
        return;
    QString chosen;
    {
        const Flow flow(*this);
        chosen = QFileDialog::getSaveFileName(&window, QStringLiteral("Export List"),
                                              QStringLiteral("tracks.csv"),
                                              QStringLiteral("CSV files (*.csv)"));
    }
    if (chosen.isEmpty())
        return;
    if (const std::string problem = exportList(chosen.toStdString()); !problem.empty()) {
        const Flow flow(*this);
        Settings::MsgBox("The list could not be written to \u201c" + chosen.toStdString() +
                         "\u201d: " + problem);
    }
}

} // namespace sorrel

// The main window's controller: reacts to players that come and go, and runs the flow from
// choosing a player to the search results and the commands that act on the player.
#include "mainwindow/AppController.h"

#include "device/DeviceFolderVolumes.h"
#include "device/PlayerFolder.h"
#include "device/iMobileDevice.h"
#include "device/iPodDetector.h"
#include "device/iPodDevice.h"
#include "library/DeletionReport.h"
#include "library/DeviceName.h"
#include "library/iPodLoader.h"
#include "mainwindow/DeletionBar.h"
#include "mainwindow/ExportCommand.h"
#include "mainwindow/KeepFilesAction.h"
#include "mainwindow/LibraryBanner.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/TrackTableView.h"
#include "mainwindow/UndoCommand.h"
#include "mainwindow/UnlistedFilesBar.h"
#include "mainwindow/UnlistedFilesCommand.h"
#include "mainwindow/WindowCommands.h"
#include "platform/MainThread.h"
#include "progress/BehindSheet.h"
#include "progress/TaskProtocol.h"
#include "session/StoredCriteria.h"
#include "settings/Settings.h"
#include "settingswindow/FilterController.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QTimer>

#include <any>
#include <utility>

namespace sorrel {

namespace {

constexpr int vanishedFolderIntervalMs = 2000;
AppController* sharedController = nullptr;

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

AppController::AppController(MainWindow& mainWindow, std::unique_ptr<VolumeMonitor> systemVolumes,
                             QObject* parent)
    : QObject(parent)
    , window(mainWindow)
    , volumesBeforeListening(std::make_unique<DeviceFolderVolumes>(std::move(systemVolumes)))
    , volumes(volumesBeforeListening.get())
    , comboBox(mainWindow.cmbDevices())
    , table(mainWindow.tbTracks())
    , statusLine(mainWindow.txtStatus())
    , undoCommand(new UndoCommand(&mainWindow, this))
    , keepFilesAction(new KeepFilesAction(this))
    , unlistedBar(mainWindow.unlistedFilesBar())
    , chooser(*mainWindow.cmbDevices(), this)
    , deviceEvents([this](const DeviceEventQueue::Event& event) { handleDeviceEvent(event); })
    , session(nullptr, this)
    , duplicateFinder(session.finder())
    , loader(session.loader())
    , tableSource(*mainWindow.tbTracks(), *mainWindow.txtSummary(),
                  {[this] { return loader.get(); },
                   [this]() -> const DuplicateFinder& { return duplicateFinder; }})
    , alive(std::make_shared<AppController*>(this))
    , ejector([](const std::string& mountPath) { return VolumeEject::eject(mountPath); })
{
    sharedController = this;
    awakeFromNib();
}

AppController::~AppController()
{
    for (const auto id : observers)
        NotificationCenter::defaultCenter().removeObserver(id);
    alive.reset();
    if (sharedController == this)
        sharedController = nullptr;
}

AppController* AppController::app()
{
    return sharedController;
}

void AppController::awakeFromNib()
{
    connect(comboBox, &QComboBox::currentIndexChanged, this,
            [this] { comboBoxSelectionDidChange(comboBox); });

    commands = std::make_unique<WindowCommands>(window, *this, deviceEvents);

    // A folder opened as a player can go away without any unmount to say so.
    vanishedFolderCheck = new QTimer(this);
    vanishedFolderCheck->setInterval(vanishedFolderIntervalMs);
    connect(vanishedFolderCheck, &QTimer::timeout, this, [this] {
        if (!isBusy())
            forgetVanishedFolders();
    });
    vanishedFolderCheck->start();
    commands->update();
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
        Settings::MsgBox(Settings::Alert::Kind::Warning, *problem);
        return false;
    }
    // Spelt as the system spells a mount point, so that a folder reached through a link, or
    // a mounted volume opened by hand, is listed once.
    const std::string path = PlayerFolder::normalPath(folder);
    if (const auto listed = chooser.deviceIn(path)) {
        const auto& entries = chooser.connectedDevices();
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].device == listed && static_cast<int>(i) != comboBox->currentIndex())
                chooser.selectItemAtIndex(static_cast<int>(i));
        }
        return true;
    }
    if (isListening())
        folderToSelect = path;
    volumes->addFolder(path);
    return true;
}

void AppController::OnOpenDeviceFolder(QObject*)
{
    QString chosen;
    {
        const Flow flow(*this);
        chosen = QFileDialog::getExistingDirectory(&window, tr("Open Device Folder"), QString(),
                                                   QFileDialog::ShowDirsOnly |
                                                       QFileDialog::DontResolveSymlinks);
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
    deviceEvents.arrived({DeviceEventQueue::Kind::Connected, std::move(device)});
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
        deviceEvents.arrived({DeviceEventQueue::Kind::Disconnected, std::move(device)});
}

void AppController::handleDeviceEvent(const DeviceEventQueue::Event& event)
{
    if (event.kind == DeviceEventQueue::Kind::Connected)
        addConnectedDevice(event.device);
    else
        removeConnectedDevice(event.device);
}

void AppController::addConnectedDevice(const std::shared_ptr<iMobileDevice>& device)
{
    const auto* pod = dynamic_cast<const iPodDevice*>(device.get());
    const std::string folder = pod ? pod->mountPath() : device->fullPath({});
    const auto system = volumes ? volumes->systemRemovableVolumes() : std::vector<std::string>();
    const bool folderCopy = std::find(system.begin(), system.end(), folder) == system.end();
    chooser.add(device, ValidString(device->name()), folder, folderCopy);
    commands->update();
    // The folder the user has just opened is the player they want to see.
    if (chooser.connectedDevices().size() == 1 || folder == std::exchange(folderToSelect, {}))
        chooser.selectItemAtIndex(static_cast<int>(chooser.connectedDevices().size()) - 1);
}

void AppController::removeConnectedDevice(const std::shared_ptr<iMobileDevice>& device)
{
    const bool wasLoaded = loader && loader->myDevice() == device;
    if (!chooser.remove(device))
        return;
    commands->update();
    if (chooser.connectedDevices().empty()) {
        undoCommand->updateFor(nullptr);
        if (wasLoaded)
            duplicateFinder.abandon();
        setStatus({});
        window.libraryBanner()->forget();
        comboBox->setPlaceholderText(tr("No Device"));
        showUnlistedFiles({});
        duplicateFinder.clearTracks();
        reloadTable();
        return;
    }
    chooser.selectItemAtIndex(0);
}

void AppController::comboBoxSelectionDidChange(QObject* sender)
{
    if (sender != comboBox)
        return;
    if (auto device = chooser.deviceAt(comboBox->currentIndex()))
        switchToDevice(std::move(device));
}

void AppController::switchToDevice(std::shared_ptr<iMobileDevice> device)
{
    const Flow flow(*this);
    // The results belong to the records of the loader that is going away.
    duplicateFinder.abandon();
    duplicateFinder.clearTracks();
    showUnlistedFiles({});
    window.libraryBanner()->forget();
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
        alertLoadFailed(chooser.nameOf(device).value_or(ValidString(std::nullopt)), report.error);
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
    // Once the table is up: the library's own check runs behind it.
    if (loader == searched)
        window.libraryBanner()->libraryShown(loader, shown && tracks().empty());
    commands->update();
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
    bool removed = false;
    showUnlistedFiles(
        UnlistedFilesCommand(window).run(session, unlistedLine, *window.deletionBar(), &removed));
    // The removal made a backup that Undo Last Deletion puts back.
    if (removed)
        undoCommand->updateFor(selectedDevice());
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
        Settings::MsgBox(Settings::Alert::Kind::Warning,
                         tr("No checked track to be deleted.").toStdString());
        return;
    }
    std::vector<std::string> shownRows = duplicateFinder.tracks();
    duplicateFinder.clearTracks();
    reloadTable();
    if (!session.deleteTracksBehindSheet(std::move(request),
                                         Settings::settings().keepRemovedFiles())) {
        // Cancelled before anything was written: the rows still show the player as it is.
        duplicateFinder.restoreTracks(std::move(shownRows));
        reloadTable();
        return;
    }
    // Only what the bar shows outlives the reload: the old records go before the new ones are
    // read.
    DeletionBar::Shown shown = DeletionBar::capture(*loader);
    OnReload(nullptr);
    // The bar comes after the reload, over the table as the deletion left it.
    window.deletionBar()->showDeletion(std::move(shown));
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
    const QString name = QString::fromStdString(ValidString(device->name()));
    const Flow flow(*this);
    // The loader holds no file open between its reads, so the table and its marks stay until
    // the volume has gone: a failed eject leaves them as they were.
    const VolumeEject::Result result =
        runEjector(mountPath, tr("Ejecting \u201c%1\u201d...").arg(name).toStdString());
    using Kind = Settings::Alert::Kind;
    const Kind kind = result.ok()                                      ? Kind::Information
                      : result.outcome == VolumeEject::Outcome::Failed ? Kind::Error
                                                                       : Kind::Warning;
    Settings::MsgBox(Settings::Alert{kind,
                                     result.headline.empty() ? result.message : result.headline,
                                     result.details, result.command});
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
    return text && !text->empty() ? *text : tr("n/a").toStdString();
}

void AppController::setStatus(const std::string& text)
{
    // The search's own text; what the load found about the library goes into the banner.
    statusLine->setText(QString::fromStdString(text));
}

void AppController::reloadTable()
{
    tableSource.reload();
    commands->update();
}

void AppController::showDeletionReport(const DeletionReport& report, const TrackMap* records)
{
    window.deletionBar()->showReport(report, records);
}

void AppController::alertLoadFailed(const std::string& playerName, const std::string& reason)
{
    const Flow flow(*this);
    const size_t plain = reason.find(": "); // what follows holds SQLite's or the system's words
    Settings::MsgBox(Settings::Alert::Kind::Error,
                     loadFailureMessage(playerName, reason.substr(0, plain)),
                     plain == std::string::npos ? std::string() : reason + ".");
}

void AppController::OnExportList(QObject*)
{
    if (tableSource.numberOfRowsInTableView() == 0)
        return;
    const Flow flow(*this);
    ExportCommand::run(window, tableSource, chooser.selectedName());
}

} // namespace sorrel

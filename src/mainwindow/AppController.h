// The main window's controller: reacts to players that come and go, and runs the flow from
// choosing a player to the search results and the commands that act on the player.
#pragma once

#include "device/VolumeEject.h"
#include "finder/DuplicateFinder.h"
#include "finder/FinderView.h"
#include "mainwindow/DeviceChooser.h"
#include "mainwindow/DeviceEventQueue.h"
#include "mainwindow/TrackTableSource.h"
#include "platform/NotificationCenter.h"
#include "platform/VolumeMonitor.h"
#include "session/PlayerSession.h"
#include "session/ReviewRows.h"
#include "session/UnlistedFilesLine.h"

#include <QCoreApplication>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QTimer;

namespace sorrel {

struct DeletionReport;
class DeviceFolderVolumes;
class KeepFilesAction;
class UndoCommand;
class MainWindow;
class TrackMap;
class TrackTableModel;
class TrackTableView;
class UnlistedFilesBar;
class WindowCommands;
class iMobileDevice;
class iPodDetector;
class iPodLoader;

class AppController : public QObject, public FinderView {
    Q_OBJECT
public:
    // The shared controller: the one made last that is still there, else nullptr.
    static AppController* app();

    // The controller of the window. The detector it creates follows the system's volumes
    // (nullptr: none) and the folders opened as players.
    AppController(MainWindow& window, std::unique_ptr<VolumeMonitor> systemVolumes,
                  QObject* parent = nullptr);
    ~AppController() override;

    // Observes the three notifications, then creates the detector. Once.
    void startListening();
    bool isListening() const { return detector != nullptr; }

    void OnNewPodConnected(const Notification& notification);
    void OnPodDisconnected(const Notification& notification);
    void OnFinishLoadingTracks(const Notification& notification);

    // The device chooser's data source, which the chooser is.
    int numberOfItemsInComboBox(const QComboBox* box) const
    {
        return chooser.numberOfItemsInComboBox(box);
    }
    std::optional<std::string> comboBoxObjectValueForItemAtIndex(const QComboBox* box,
                                                                 int index) const
    {
        return chooser.comboBoxObjectValueForItemAtIndex(box, index);
    }
    void comboBoxSelectionDidChange(QObject* sender);

    // Empties the table, replaces the loader by one for the device and loads it; with the
    // load come the criteria dialog and the search.
    void switchToDevice(std::shared_ptr<iMobileDevice> device);
    void OnReload(QObject* sender);
    void OnDelete(QObject* sender);
    // Tracks > Undo Last Deletion: undoes the selected player's last deletion from its
    // backup, then loads the player again.
    void OnUndoLastDeletion(QObject* sender);
    // Asks, then removes the files of the player's music folders that no track names.
    void OnRemoveUnlistedFiles(QObject* sender);
    const UnlistedFilesLine& unlistedFiles() const { return unlistedLine; }
    // File > Export List: asks for a file and writes the table's rows to it as CSV.
    void OnExportList(QObject* sender);
    // Tracks > Match Criteria: asks for the criteria again and searches the records already
    // loaded, without reading the player again.
    void OnMatchCriteria(QObject* sender);

    // The bar above the table tells what the deletion did; the records name the deleted tracks.
    void showDeletionReport(const DeletionReport& report, const TrackMap* records = nullptr);
    // The alert for a load that failed: names the player and says why, the system's words
    // under Details.
    static std::string loadFailureMessage(const std::string& playerName, const std::string& reason)
    {
        return QCoreApplication::translate("sorrel::AppController",
                                           "The player \u201c%1\u201d could not be loaded: %2.")
            .arg(QString::fromStdString(playerName), QString::fromStdString(reason))
            .toStdString();
    }
    void alertLoadFailed(const std::string& playerName, const std::string& reason);
    // Lets the players opened from folders that have since gone leave the chooser.
    void forgetVanishedFolders();
    // File > Open Device Folder: asks for a folder and opens it as a player.
    void OnOpenDeviceFolder(QObject* sender);
    // Adds a folder that holds a player's files as if its volume had just been mounted, so
    // that the detector announces it; a folder that holds no player is refused with an alert
    // that names it. Before listening starts, the folder is kept for then.
    bool openDeviceFolder(const std::string& folder);
    // Why the folder cannot be used as a player; absent when it can.
    static std::optional<std::string> whyNotAPlayer(const std::string& folder);
    // The folders to open once listening has started; the demo folder only when no player is
    // mounted then.
    void openDeviceFoldersOnceListening(std::vector<std::string> folders,
                                        std::optional<std::string> demoFolder);
    // Player > Eject Player: ejects the selected player.
    void OnEject(QObject* sender);
    // Lets go of everything Sorrel holds on the player (its loader, records and table), then
    // flushes, unmounts and powers it off behind the progress sheet and says in an alert what
    // happened. The player leaves the chooser once its volume has unmounted.
    void ejectDevice(const std::shared_ptr<iMobileDevice>& device);
    // What ejects a volume, given its mount path; VolumeEject unless a test replaces it.
    using Ejector = std::function<VolumeEject::Result(const std::string& mountPath)>;
    void setEjector(Ejector replacement) { ejector = std::move(replacement); }

    // An absent or empty name is listed as "n/a".
    static std::string ValidString(const std::optional<std::string>& text);

    void setStatus(const std::string& text) override;
    void reloadTable() override;

    const std::vector<DeviceEntry>& connectedDevices() const { return chooser.connectedDevices(); }
    DeviceChooser& deviceChooser() { return chooser; }
    TrackTableSource& trackTable() { return tableSource; }
    const TrackTableSource& trackTable() const { return tableSource; }
    const std::shared_ptr<iPodLoader>& deviceLoader() const { return loader; }
    DuplicateFinder& finder() { return duplicateFinder; }
    const DuplicateFinder& finder() const { return duplicateFinder; }
    const std::vector<std::string>& tracks() const { return duplicateFinder.tracks(); }
    bool isloading() const { return duplicateFinder.isloading(); }
    // True while a load, the criteria dialog, a search, a deletion or another modal step of
    // the main flow is running; player arrivals and removals wait until it has returned.
    bool isBusy() const { return deviceEvents.isBusy(); }
    size_t pendingDeviceEventCount() const { return deviceEvents.pendingCount(); }

    QComboBox* cmbDevices() const { return comboBox; }
    TrackTableView* tbTracks() const { return table; }
    QLabel* txtStatus() const { return statusLine; }
    TrackTableModel* trackModel() const { return tableSource.model(); }
    QAction* actionUndoLastDeletion() const;
    QAction* actionKeepRemovedFiles() const;

private:
    // Marks a stretch of the main flow that runs modal loops; see isBusy().
    class Flow {
    public:
        explicit Flow(AppController& owner)
            : guard(owner.deviceEvents)
        {
        }

    private:
        DeviceEventQueue::Flow guard;
    };

    void awakeFromNib();
    void handleDeviceEvent(const DeviceEventQueue::Event& event);
    // Whether the detector still holds the device, that is, its removal has not been announced.
    bool detectorHolds(const std::shared_ptr<iMobileDevice>& device) const;
    void addConnectedDevice(const std::shared_ptr<iMobileDevice>& device);
    void removeConnectedDevice(const std::shared_ptr<iMobileDevice>& device);
    std::shared_ptr<iMobileDevice> selectedDevice() const { return chooser.selectedDevice(); }
    // The criteria dialog, then the search over the loaded records.
    void askCriteriaAndSearch();
    // Runs the ejector on a worker while the progress sheet shows the message.
    VolumeEject::Result runEjector(const std::string& mountPath, const std::string& message);
    // Shows the unlisted files of the search that has just ended, or none.
    void showUnlistedFiles(std::vector<UnlistedFile> files);

    MainWindow& window;
    // Owned here until listening starts, then by the detector.
    std::unique_ptr<DeviceFolderVolumes> volumesBeforeListening;
    DeviceFolderVolumes* volumes;
    std::vector<std::string> foldersToOpen;
    std::optional<std::string> demoFolderToOpen;
    QComboBox* comboBox;
    TrackTableView* table;
    QLabel* statusLine;
    UndoCommand* undoCommand;
    KeepFilesAction* keepFilesAction;
    UnlistedFilesBar* unlistedBar;
    UnlistedFilesLine unlistedLine;

    DeviceChooser chooser;
    DeviceEventQueue deviceEvents;
    // The player shown: its loader, its search and the use cases over them.
    PlayerSession session;
    // The session's finder and loader, under the names the table's code reads.
    DuplicateFinder& duplicateFinder;
    const std::shared_ptr<iPodLoader>& loader;
    // After the loader and the results, which it reads until it has gone.
    TrackTableSource tableSource;
    std::unique_ptr<WindowCommands> commands;
    std::unique_ptr<iPodDetector> detector;
    QTimer* vanishedFolderCheck = nullptr;
    // The folder last opened by the user, selected when its player arrives.
    std::string folderToSelect;

    std::vector<NotificationCenter::ObserverId> observers;
    // Lets announcements handed over from other threads find out whether the controller is
    // still there when they arrive.
    std::shared_ptr<AppController*> alive;

    Ejector ejector;
};

} // namespace sorrel

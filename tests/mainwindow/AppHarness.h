// Runs the whole desktop application offscreen over fixture players on a fake volume source,
// answering its dialogs the way a user would.
#pragma once

#include "FakeVolumes.h"

#include <QMessageBox>
#include <QObject>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace sorrel::fixtures {
struct FixtureTrack;
class DeviceBuilder;
} // namespace sorrel::fixtures

namespace sorrel {
class AppController;
class MainWindow;
class SorrelAppDelegate;
} // namespace sorrel

namespace sorrel::test {

// Presses OK on every criteria dialog and message alert that comes up, and lets a test act
// while a dialog or the progress sheet is up.
class ModalResponder : public QObject {
    Q_OBJECT
public:
    ModalResponder();

    int criteriaDialogs = 0;
    std::vector<std::string> alerts;
    // Each alert's icon and its details (Show Details…), in the order of alerts.
    std::vector<QMessageBox::Icon> alertIcons;
    std::vector<std::string> alertDetails;
    // The button to press on a message box, by its text; the first button when it has none
    // by that text.
    std::string alertAnswer;
    // Runs while a criteria dialog is up, before OK is pressed.
    std::function<void()> onCriteriaDialog;
    // Runs while the progress sheet is up; returns true once it has done its part, after which
    // it is not called again.
    std::function<bool()> onSheet;

private:
    void respond();
    QTimer timer;
};

// Holds a database's write lock, so that a load waits (the busy rule) until it is released.
class DatabaseLock {
public:
    explicit DatabaseLock(const std::string& path);
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;
    bool held() const { return holding; }
    void release();

private:
    sqlite3* connection = nullptr;
    bool holding = false;
};

class AppHarness {
public:
    AppHarness();
    ~AppHarness();

    // Writes a player into a new folder (not mounted yet) and returns its mount path; the
    // tracks' pids, in the order given, go to pids.
    std::string makeDevice(const std::string& name,
                           const std::vector<fixtures::FixtureTrack>& tracks,
                           std::vector<int64_t>* pids = nullptr);
    fixtures::DeviceBuilder& builder(const std::string& mountPath);

    // Builds the application over the fake volumes (once).
    void create();
    // Creates the application, shows the window and waits until the first activation has
    // started listening and every announcement has been handled.
    void start();
    void mount(const std::string& path) { volumes->mount(path); }
    void unmount(const std::string& path) { volumes->unmount(path); }

    SorrelAppDelegate& delegate() { return *app; }
    AppController& controller();
    MainWindow& window();
    ModalResponder& responder() { return modal; }
    std::vector<std::string>& terminations() { return terminateCalls; }

    // Runs the event loop until the condition holds (false if it never does).
    static bool waitUntil(const std::function<bool()>& condition);
    // Waits until the flow is idle with no announcement waiting.
    bool settle();

    // What the table shows: a column's display texts, the check boxes and the title colours.
    std::vector<std::string> columnTexts(const std::string& columnId) const;
    std::vector<bool> checks() const;
    std::vector<std::optional<std::string>> titleColours() const;
    std::string statusText() const;

    // Whether a track's audio file is there (fixtures::itemPids gives the item table's pids).
    bool audioFileExists(const std::string& mountPath, int64_t pid);

private:
    QTemporaryDir folder;
    int deviceCount = 0;
    std::vector<std::pair<std::string, std::unique_ptr<fixtures::DeviceBuilder>>> builders;
    std::shared_ptr<FakeVolumes::Control> volumes;
    ModalResponder modal;
    std::unique_ptr<SorrelAppDelegate> app;
    std::vector<std::string> terminateCalls;
};

} // namespace sorrel::test

// Runs the whole desktop application offscreen over fixture players on a fake volume source,
// answering its dialogs the way a user would.
#include "AppHarness.h"

#include "DeviceBuilder.h"
#include "mainwindow/AppController.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/SorrelAppDelegate.h"
#include "mainwindow/TrackTableModel.h"
#include "progresssheet/ActivityController.h"
#include "progresssheet/TransparentWindow.h"
#include "settingswindow/FilterController.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>

#include <filesystem>
#include <sqlite3.h>

namespace sorrel::test {

// A modal dialog runs its own event loop, in which this timer keeps firing, so a dialog is
// answered while the code that opened it is still waiting for it. The responder therefore has to
// live on the GUI thread.
ModalResponder::ModalResponder()
{
    timer.setInterval(5);
    connect(&timer, &QTimer::timeout, this, &ModalResponder::respond);
    timer.start();
}

// Handles at most one dialog per tick. Message boxes are tested first, then any dialog with a
// btnOkay button, then the activity window; other modal windows are left open.
void ModalResponder::respond()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    if (auto* alert = qobject_cast<QMessageBox*>(modal)) {
        // Text, icon and details are recorded before the click, because the click ends the alert
        // and its owner may then destroy it. The three lists grow together, so one index describes
        // one alert.
        alerts.push_back(alert->text().toStdString());
        alertIcons.push_back(alert->icon());
        alertDetails.push_back(alert->detailedText().toStdString());
        // The first button is the fallback when none matches alertAnswer; value(0) gives null for
        // an alert without buttons.
        QAbstractButton* answer = alert->buttons().value(0);
        for (QAbstractButton* button : alert->buttons()) {
            // Mnemonic marks are removed before comparing, so "&Delete" matches an alertAnswer of
            // "Delete".
            if (button->text().remove(QLatin1Char('&')).toStdString() == alertAnswer)
                answer = button;
        }
        if (answer)
            answer->click();
        return;
    }
    if (auto* okay = modal->findChild<QPushButton*>(QStringLiteral("btnOkay"))) {
        ++criteriaDialogs;
        // A copy: the hook may replace itself while it runs.
        if (const auto hook = onCriteriaDialog)
            hook();
        // Clicked only after the hook, so whatever the hook mounts or unmounts happens while the
        // dialog is still up.
        okay->click();
        return;
    }
    if (modal == ActivityController::controller().window() && onSheet) {
        // A hook that returns false stays set and runs again on a later tick; one that returns
        // true is dropped.
        if (const auto hook = onSheet; hook())
            onSheet = nullptr;
    }
}

DatabaseLock::DatabaseLock(const std::string& path)
{
    if (sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return;
    // An exclusive transaction makes other connections wait or fail with a busy error until
    // release(). If it cannot be had, holding stays false, so tests check held() first.
    holding = sqlite3_exec(connection, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
}

DatabaseLock::~DatabaseLock()
{
    release();
    sqlite3_close(connection);
}

void DatabaseLock::release()
{
    // Nothing was written, so the commit only gives up the lock. A second call, such as the
    // destructor's after a test has released, does nothing.
    if (holding)
        sqlite3_exec(connection, "COMMIT", nullptr, nullptr, nullptr);
    holding = false;
}

AppHarness::AppHarness()
    : volumes(std::make_shared<FakeVolumes::Control>())
{
}

AppHarness::~AppHarness()
{
    app.reset();
    // Queued announcements of this run must not reach the next one.
    QCoreApplication::processEvents();
}

std::string AppHarness::makeDevice(const std::string& name,
                                   const std::vector<fixtures::FixtureTrack>& tracks,
                                   std::vector<int64_t>* pids)
{
    // The counter names the folder, so players with equal or empty names still get separate ones.
    const std::string path =
        folder.filePath(QStringLiteral("player%1").arg(++deviceCount)).toStdString();
    std::error_code error;
    std::filesystem::create_directories(path, error);
    auto writer = std::make_unique<fixtures::DeviceBuilder>(path, name);
    const std::vector<int64_t> written = writer->addTracks(tracks);
    if (pids)
        *pids = written;
    // Held by pointer, so a reference from builder() stays valid when a later player makes the
    // vector grow.
    builders.emplace_back(path, std::move(writer));
    return path;
}

// An unknown path gets the first player's builder, so at least one player must have been made.
fixtures::DeviceBuilder& AppHarness::builder(const std::string& mountPath)
{
    for (auto& [path, writer] : builders) {
        if (path == mountPath)
            return *writer;
    }
    return *builders.front().second;
}

void AppHarness::create()
{
    // Repeated calls keep the same application, so a test may create it early and start it later.
    if (app)
        return;
    app = std::make_unique<SorrelAppDelegate>(std::make_unique<FakeVolumes>(volumes));
    app->setTerminateHandler([this] { terminateCalls.push_back("terminate"); });
}

void AppHarness::start()
{
    create();
    app->window()->show();
    waitUntil([this] { return app->alreadyRun(); });
    settle();
}

AppController& AppHarness::controller()
{
    create();
    return app->controller();
}

// Unlike controller(), this does not create the application; create() or start() must have run.
MainWindow& AppHarness::window()
{
    return *app->window();
}

bool AppHarness::waitUntil(const std::function<bool()>& condition)
{
    // Only a guard against a hang: the flows under test finish long before it.
    QDeadlineTimer deadline(60'000);
    // The condition is tested before events are processed, so one that already holds returns at
    // once.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

bool AppHarness::settle()
{
    // Announcements from the detector's start-up threads arrive as queued calls; give them
    // a few rounds to come in before deciding that nothing is waiting.
    for (int round = 0; round < 20; ++round) {
        // Both are needed: players that come or go during a task wait in the queue until it ends,
        // and handling them may start another load. Each round waits afresh, so work that arrives
        // in round 3 is waited for in round 4.
        if (!waitUntil([this] {
                return !controller().isBusy() && controller().pendingDeviceEventCount() == 0;
            }))
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return true;
}

std::vector<std::string> AppHarness::columnTexts(const std::string& columnId) const
{
    const QAbstractItemModel* model = app->controller().trackModel();
    const int column = TrackTableModel::columnOf(columnId);
    std::vector<std::string> texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts.push_back(model->index(row, column).data().toString().toStdString());
    return texts;
}

std::vector<bool> AppHarness::checks() const
{
    const QAbstractItemModel* model = app->controller().trackModel();
    std::vector<bool> states;
    for (int row = 0; row < model->rowCount(); ++row) {
        states.push_back(
            model->index(row, TrackTableModel::checkedColumn).data(Qt::CheckStateRole).toInt() ==
            Qt::Checked);
    }
    return states;
}

std::vector<std::optional<std::string>> AppHarness::titleColours() const
{
    const QAbstractItemModel* model = app->controller().trackModel();
    const int column = TrackTableModel::columnOf("title");
    std::vector<std::optional<std::string>> colours;
    for (int row = 0; row < model->rowCount(); ++row) {
        // A cell without a background gives nullopt, which keeps it distinct from a coloured one,
        // reported as lower-case "#rrggbb".
        const QVariant background = model->index(row, column).data(Qt::BackgroundRole);
        if (background.isValid())
            colours.push_back(background.value<QColor>().name().toStdString());
        else
            colours.push_back(std::nullopt);
    }
    return colours;
}

std::string AppHarness::statusText() const
{
    return app->controller().txtStatus()->text().toStdString();
}

bool AppHarness::audioFileExists(const std::string& mountPath, int64_t pid)
{
    std::error_code error;
    // With an error code, a missing file gives false instead of an exception.
    return std::filesystem::is_regular_file(builder(mountPath).audioPathOf(pid), error);
}

} // namespace sorrel::test

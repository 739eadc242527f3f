// Runs dbus-daemon and python-dbusmock as child processes, each stopped with the test.
#include "MockUDisks2.h"

#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

namespace sorrel::test {

namespace {

// Applies to each wait on its own: a probe of one interpreter, the start of the bus and the start
// of the service.
constexpr int startTimeoutMs = 10'000;
const QString serviceName = QStringLiteral("org.freedesktop.UDisks2");

// Asks the process to end and kills it if it has not done so within 2 seconds. A process that was
// not started counts as not running, so this can be called whatever stage the setup reached.
void stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(2000)) {
        process.kill();
        process.waitForFinished(2000);
    }
}

} // namespace

// Tries a real import, since finding an interpreter does not show that it has the module. Returns
// the first one that succeeds, or an empty string.
QString MockUDisks2::pythonWithDbusmock()
{
    // The system's interpreter holds the Debian package even when another python3 comes first.
    for (const QString& candidate :
         {QStringLiteral("python3"), QStringLiteral("/usr/bin/python3")}) {
        const QString program = QStandardPaths::findExecutable(candidate);
        if (program.isEmpty() && !QFile::exists(candidate))
            continue;
        QProcess probe;
        probe.start(program.isEmpty() ? candidate : program,
                    {QStringLiteral("-c"), QStringLiteral("import dbusmock")});
        // waitForFinished() is also true after a crash, and the exit code means something only
        // after a normal exit, so all three are tested.
        if (probe.waitForFinished(startTimeoutMs) && probe.exitStatus() == QProcess::NormalExit &&
            probe.exitCode() == 0)
            return program.isEmpty() ? candidate : program;
        // A probe that ran into the timeout is still running and must be ended before the next
        // candidate is tried.
        stop(probe);
    }
    return {};
}

// Does not throw: what went wrong is left in unavailable when a needed program or module is
// missing, and in broken when a step failed. Without the service there is a bus on which nobody
// owns the UDisks2 name. The UUID keeps two mocks in one process apart, because Qt looks
// connections up by name across the process.
MockUDisks2::MockUDisks2(const QJsonObject& parameters, bool withService)
    : connectionName(QStringLiteral("mock-udisks2-") + QUuid::createUuid().toString(QUuid::Id128))
{
    if (!folder.isValid()) {
        broken = QStringLiteral("no temporary folder");
        return;
    }
    if (!startBus())
        return;
    if (withService)
        startService(parameters);
}

MockUDisks2::~MockUDisks2()
{
    QDBusConnection::disconnectFromBus(connectionName);
    // The service goes before the bus that it is connected to.
    stop(service);
    stop(bus);
}

bool MockUDisks2::startBus()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty()) {
        unavailable = QStringLiteral("dbus-daemon is not installed (Debian package dbus)");
        return false;
    }
    // A bus of its own that starts no services: nothing on the machine's buses is seen or
    // touched, and nothing but the stand-in answers as UDisks2.
    const QString configPath = folder.filePath(QStringLiteral("bus.conf"));
    QFile config(configPath);
    if (!config.open(QIODevice::WriteOnly)) {
        broken = QStringLiteral("cannot write ") + configPath;
        return false;
    }
    config.write(
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig>\n"
        "  <type>session</type>\n"
        "  <listen>unix:dir=" +
        folder.path().toUtf8() +
        "</listen>\n"
        "  <auth>EXTERNAL</auth>\n"
        "  <policy context=\"default\">\n"
        "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
        "    <allow eavesdrop=\"true\"/>\n"
        "    <allow own=\"*\"/>\n"
        "  </policy>\n"
        "</busconfig>\n");
    // Closing writes out what is still buffered, so the daemon reads the complete configuration.
    config.close();
    // With unix:dir the daemon picks the socket's name itself, so the address has to be read from
    // what it prints. Without --nofork it would detach, and stop() would no longer reach it.
    bus.start(daemon, {QStringLiteral("--config-file=") + configPath, QStringLiteral("--nofork"),
                       QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
    const QDeadlineTimer deadline(startTimeoutMs);
    // One read may bring part of a line, so the loop goes on until a whole line is there, the time
    // is up or the daemon has ended. In the latter two cases the address may be empty, which is
    // reported below.
    while (!bus.canReadLine() && !deadline.hasExpired() && bus.state() != QProcess::NotRunning)
        bus.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    address = QString::fromUtf8(bus.readLine()).trimmed();
    if (address.isEmpty()) {
        broken = QStringLiteral("dbus-daemon did not start: ") +
                 QString::fromUtf8(bus.readAllStandardError());
        return false;
    }
    if (!connection().isConnected()) {
        broken = QStringLiteral("cannot connect to the private bus at ") + address;
        return false;
    }
    return true;
}

bool MockUDisks2::startService(const QJsonObject& parameters)
{
    const QString python = pythonWithDbusmock();
    if (python.isEmpty()) {
        unavailable = QStringLiteral("python3 cannot import dbusmock (Debian package "
                                     "python3-dbusmock)");
        return false;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child's "--session" then means the private bus, not the session bus of the user who runs
    // the tests.
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    service.setProcessEnvironment(environment);
    // Errors of the Python process appear among the test's own output, while its standard output
    // stays with QProcess.
    service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    service.start(
        python,
        {QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--session"),
         QStringLiteral("-t"), QStringLiteral(SORREL_SOURCE_DIR "/tests/device/udisks2_mock.py"),
         QStringLiteral("-l"), folder.filePath(QStringLiteral("calls.log")), QStringLiteral("-p"),
         QString::fromUtf8(QJsonDocument(parameters).toJson(QJsonDocument::Compact))});
    const QDeadlineTimer deadline(startTimeoutMs);
    QDBusConnectionInterface* names = connection().interface();
    // A running process has not necessarily claimed its name yet, so the bus is asked every 20 ms
    // until it has. The loop gives up early when the process ends.
    while (!names->isServiceRegistered(serviceName).value()) {
        if (deadline.hasExpired() || service.state() == QProcess::NotRunning) {
            broken = QStringLiteral("the UDisks2 stand-in did not start");
            return false;
        }
        QThread::msleep(20);
    }
    return true;
}

QDBusConnection MockUDisks2::connection() const
{
    // The first call opens the connection; later ones get the same one back under its name, until
    // the destructor disconnects it.
    return QDBusConnection::connectToBus(address, connectionName);
}

QStringList MockUDisks2::calls() const
{
    // Each line is "TIME METHOD ARGUMENTS"; a failed call adds "TIME METHOD raised: ERROR".
    QFile log(folder.filePath(QStringLiteral("calls.log")));
    QStringList methods;
    if (!log.open(QIODevice::ReadOnly))
        return methods;
    for (const QByteArray& line : log.readAll().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        // The empty piece after the last newline has fewer than two words and is dropped. The
        // "raised:" line of a failed call is dropped too, so that the call is not listed a second
        // time.
        if (words.size() < 2 || (words.size() > 2 && words[2] == "raised:"))
            continue;
        methods.push_back(QString::fromUtf8(words[1]));
    }
    return methods;
}

} // namespace sorrel::test

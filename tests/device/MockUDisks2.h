// A private D-Bus with python-dbusmock standing in for the UDisks2 service, for one test.
#pragma once

#include <QDBusConnection>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace sorrel::test {

class MockUDisks2 {
public:
    // Starts the bus, and the stand-in with the template's parameters unless withService is
    // false. Gives up after a few seconds.
    explicit MockUDisks2(const QJsonObject& parameters, bool withService = true);
    ~MockUDisks2();
    MockUDisks2(const MockUDisks2&) = delete;
    MockUDisks2& operator=(const MockUDisks2&) = delete;

    // Set when python-dbusmock or dbus-daemon is not there at all: the test cannot run.
    const QString& skipReason() const { return unavailable; }
    // Set when they are there but did not start.
    const QString& failure() const { return broken; }
    bool ok() const { return unavailable.isEmpty() && broken.isEmpty(); }

    QDBusConnection connection() const;
    // The private bus's address, as DBUS_SYSTEM_BUS_ADDRESS takes it.
    const QString& busAddress() const { return address; }
    // The methods called on the stand-in, in the order they were called.
    QStringList calls() const;

private:
    bool startBus();
    bool startService(const QJsonObject& parameters);
    static QString pythonWithDbusmock();

    QTemporaryDir folder;
    QProcess bus;
    QProcess service;
    QString address;
    QString connectionName;
    QString unavailable;
    QString broken;
};

} // namespace sorrel::test

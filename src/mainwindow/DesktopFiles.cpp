// Hands a track's file to the desktop: its player plays it, its file manager shows it.
#include "mainwindow/DesktopFiles.h"
#include "util/Translate.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDesktopServices>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>

#include <utility>

namespace sorrel {

namespace {

// Passes a track's file to the desktop, either to the program set for its type or to the file
// manager. Showing a file first finds out over D-Bus whether a file manager offers ShowItems, and
// opens the containing folder through QDesktopServices if not. Both public calls report through
// Failure, where an empty message means success. The name below serves as both the service and the
// interface of the call.
const QString fileManagerService = QStringLiteral("org.freedesktop.FileManager1");

} // namespace

DesktopFiles::DesktopFiles(QDBusConnection bus, int timeoutMs)
    : connection(std::move(bus))
    , timeout(timeoutMs)
{
}

DesktopFiles::Failure DesktopFiles::play(const std::string& file) const
{
    // fromLocalFile takes the string as a path, so a "#" in a file name is not read as the start
    // of a fragment. A true result means the request was handed over, not that the program managed
    // to play the file.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file))))
        return {};
    return {translate("DesktopFiles", "The track could not be played: this desktop has no program "
                                      "set to open its file."),
            {}};
}

bool DesktopFiles::fileManagerOffersShowItems() const
{
    if (!connection.isConnected())
        return false;
    QDBusConnectionInterface* bus = connection.interface();
    if (!bus)
        return false;
    // Checked first because a running file manager makes the blocking list call below unnecessary.
    if (bus->isServiceRegistered(fileManagerService))
        return true;
    // A file manager is often started by the bus at the first call.
    const QDBusReply<QStringList> activatable =
        connection.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                       QStringLiteral("/org/freedesktop/DBus"),
                                                       QStringLiteral("org.freedesktop.DBus"),
                                                       QStringLiteral("ListActivatableNames")),
                        QDBus::Block, timeout);
    // An error or a timeout counts as not offered, which sends showInFolder to the plain folder.
    return activatable.isValid() && activatable.value().contains(fileManagerService);
}

DesktopFiles::Failure DesktopFiles::showInFolder(const std::string& file) const
{
    const QString path = QString::fromStdString(file);
    if (fileManagerOffersShowItems()) {
        QDBusMessage call = QDBusMessage::createMethodCall(
            fileManagerService, QStringLiteral("/org/freedesktop/FileManager1"), fileManagerService,
            QStringLiteral("ShowItems"));
        // ShowItems takes a list of URIs and then a startup id, so the second string has to be
        // sent for the signature to match.
        call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
        const QDBusMessage answer = connection.call(call, QDBus::Block, timeout);
        // A timeout arrives as an error message too. Once ShowItems was offered, its failure is
        // reported and the folder is not tried.
        if (answer.type() != QDBusMessage::ErrorMessage)
            return {};
        return {translate("DesktopFiles", "The file manager could not show the track's file."),
                answer.errorMessage().toStdString()};
    }
    // For /music/a/b.mp3 this opens /music/a, without selecting the file.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath())))
        return {};
    return {translate("DesktopFiles", "The track's folder could not be opened: this desktop has no "
                                      "program set to open folders."),
            {}};
}

} // namespace sorrel

// Hands a track's file to the desktop: its player plays it, its file manager shows it.
#pragma once

#include <QDBusConnection>

#include <string>

namespace sorrel {

class DesktopFiles {
public:
    // The file manager is asked over the bus, waiting at most timeoutMs for its answer.
    explicit DesktopFiles(QDBusConnection bus = QDBusConnection::sessionBus(),
                          int timeoutMs = 5000);

    // What went wrong: an empty message when the desktop took the file, else one sentence,
    // with the system's own words in the details.
    struct Failure {
        std::string message;
        std::string details;
    };

    Failure play(const std::string& file) const;
    // Selects the file in a file manager window where the file manager offers that
    // (org.freedesktop.FileManager1.ShowItems); opens its folder otherwise.
    Failure showInFolder(const std::string& file) const;

private:
    bool fileManagerOffersShowItems() const;

    QDBusConnection connection;
    int timeout;
};

} // namespace sorrel

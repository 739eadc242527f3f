// Runs sorrel-cli as a child process with a private home, so that no run sees or touches the
// user's settings.
#pragma once

#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <string>

class QProcess;

namespace sorrel::test {

struct CliRun {
    int exitCode = -1;
    bool crashed = false; // killed by a signal or never started
    std::string out;
    std::string err;

    // The lines written to stderr, without their line breaks.
    QStringList errLines() const;
};

class CliProcess {
public:
    CliProcess();

    // With an output file, the standard output goes there rather than into the result.
    CliRun run(const QStringList& arguments, const QString& outputFile = {}) const;
    // run(), calling whileRunning once the process has started (to signal or kill it, say).
    CliRun runWith(const QStringList& arguments, const std::function<void(QProcess&)>& whileRunning,
                   const QString& outputFile = {}) const;

    // Writes the match criteria into the private settings store, as the desktop application
    // leaves them; an absent value leaves the key out.
    void storeCriteria(std::optional<bool> useArtist, std::optional<bool> useAlbum,
                       std::optional<bool> useExtension) const;
    // Sets an environment variable for the runs that follow, beside the private home's.
    void setVariable(const QString& name, const QString& value);

    // The settings file of the private home.
    QString settingsFile() const;
    // The private home's data folder (XDG_DATA_HOME), and the backups the companion keeps.
    QString dataFolder() const;
    QString backupsFolder() const;

    static QString binary();

private:
    QTemporaryDir home;
    QProcessEnvironment extra;
};

} // namespace sorrel::test

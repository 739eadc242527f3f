// Starting sorrel-cli and collecting what it wrote.
#include "CliProcess.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>

namespace sorrel::test {

// Runs sorrel-cli with a home folder of its own and gathers its output and exit code. Each run
// starts from the test's environment, points the home, config and data variables into the private
// folder, and applies the test's own variables last. The path helpers name places below that same
// folder, so a test can prepare or inspect what the child sees.
QStringList CliRun::errLines() const
{
    QStringList lines = QString::fromStdString(err).split(QLatin1Char('\n'));
    // Text that ends in a line break splits into one empty piece too many: "a\n" gives "a" and "".
    // Only that one is dropped, so blank lines inside the text remain, and empty text gives an
    // empty list.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

CliProcess::CliProcess()
{
    QDir(home.path()).mkpath(QStringLiteral("config"));
}

QString CliProcess::binary()
{
    return QStringLiteral(SORREL_BINARY_DIR "/src/sorrel-cli");
}

QString CliProcess::dataFolder() const
{
    return QDir(home.path()).filePath(QStringLiteral("data"));
}

QString CliProcess::backupsFolder() const
{
    return QDir(dataFolder()).filePath(QStringLiteral("Sorrel/Sorrel/backups"));
}

QString CliProcess::settingsFile() const
{
    // With XDG_CONFIG_HOME set to the config folder, this is where QSettings keeps organization
    // Sorrel, application Sorrel.
    return QDir(home.path()).filePath(QStringLiteral("config/Sorrel/Sorrel.conf"));
}

void CliProcess::storeCriteria(std::optional<bool> useArtist, std::optional<bool> useAlbum,
                               std::optional<bool> useExtension) const
{
    QSettings store(settingsFile(), QSettings::IniFormat);
    const auto put = [&store](const char* key, std::optional<bool> value) {
        // An absent value does not erase a key stored by an earlier call.
        if (value)
            store.setValue(QLatin1String(key), *value);
    };
    put("useArtist", useArtist);
    put("useAlbum", useAlbum);
    put("useExtension", useExtension);
    store.sync();
}

void CliProcess::setVariable(const QString& name, const QString& value)
{
    extra.insert(name, value);
}

CliRun CliProcess::run(const QStringList& arguments, const QString& outputFile) const
{
    return runWith(arguments, {}, outputFile);
}

CliRun CliProcess::runWith(const QStringList& arguments,
                           const std::function<void(QProcess&)>& whileRunning,
                           const QString& outputFile) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       QDir(home.path()).filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataFolder());
    // Logging rules from the developer's shell could add lines to stderr, which tests compare
    // exactly.
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    // Inserted last, so a variable set by the test wins over the values above.
    environment.insert(extra);

    QProcess process;
    process.setProcessEnvironment(environment);
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(binary(), arguments);
    CliRun result;
    // The result keeps its exit code of -1, as it does after the timeout below.
    if (!process.waitForStarted())
        return result;
    if (whileRunning)
        whileRunning(process);
    if (!process.waitForFinished(60'000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.crashed = process.exitStatus() != QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput().toStdString();
    result.err = process.readAllStandardError().toStdString();
    return result;
}

} // namespace sorrel::test

// Sandboxes the settings and the backups of each test in a temporary folder of its own.
#include "TestEnvironment.h"

#include "backup/BackupStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace sorrel::test {
namespace {

// Points the settings, the backups and the configuration folder into a fresh folder.
void sandboxIn(const QString& folder)
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    BackupStore::setDefaultRoot(QDir(folder).filePath(QStringLiteral("backups")).toStdString());
    qputenv("XDG_CONFIG_HOME", QDir(folder).filePath(QStringLiteral("config")).toUtf8());
}

// Gives each test a sandbox of its own before its fixture is made, so that no test meets the
// settings or the backups that another one left, whatever the order they run in.
class FreshSandboxPerTest : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override
    {
        folder = std::make_unique<QTemporaryDir>();
        sandboxIn(folder->path());
    }
    void OnTestEnd(const testing::TestInfo&) override
    {
        sandboxIn(programFolder().path());
        folder.reset();
    }

    // Where code that runs outside any test (environments, static set-up) keeps its files.
    static QTemporaryDir& programFolder()
    {
        static QTemporaryDir shared;
        return shared;
    }

private:
    std::unique_ptr<QTemporaryDir> folder;
};

} // namespace

void speakTestLanguage()
{
    const QByteArray chosen = qgetenv("SORREL_TEST_LANG");
    qputenv("LANG", chosen.isEmpty() ? QByteArray("C.UTF-8") : chosen);
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
        qunsetenv(name);
}

void isolateUserSettings()
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    sandboxIn(FreshSandboxPerTest::programFolder().path());
    testing::UnitTest::GetInstance()->listeners().Append(new FreshSandboxPerTest);
}

QVariant storedOnDisk(const QString& key)
{
    const QString stored = QSettings(QSettings::defaultFormat(), QSettings::UserScope,
                                     QStringLiteral("Sorrel"), QStringLiteral("Sorrel"))
                               .fileName();
    QTemporaryDir copyDir;
    const QString copy = copyDir.filePath(QStringLiteral("copy.conf"));
    if (!QFile::copy(stored, copy))
        return {};
    return QSettings(copy, QSettings::IniFormat).value(key);
}

} // namespace sorrel::test

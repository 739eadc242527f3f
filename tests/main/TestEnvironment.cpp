// Sandboxes the settings of a test program in a temporary folder.
#include "TestEnvironment.h"

#include "backup/BackupStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace sorrel::test {

void isolateUserSettings()
{
    static QTemporaryDir settingsDir;
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    // Backups of the deletions that tests run stay in the sandbox too.
    BackupStore::setDefaultRoot(
        QDir(settingsDir.path()).filePath(QStringLiteral("backups")).toStdString());
    qputenv("XDG_CONFIG_HOME",
            QDir(settingsDir.path()).filePath(QStringLiteral("config")).toUtf8());
}

} // namespace sorrel::test

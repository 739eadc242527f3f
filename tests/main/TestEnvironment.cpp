// Sandboxes the settings of a test program in a temporary folder.
#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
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
    qputenv("XDG_CONFIG_HOME",
            QDir(settingsDir.path()).filePath(QStringLiteral("config")).toUtf8());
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

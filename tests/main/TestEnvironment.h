// Puts every test program in a private sandbox: settings and temporary files never touch the
// user's.
#pragma once

#include <QString>
#include <QVariant>

namespace sorrel::test {

// Points QSettings and the standard locations at a fresh temporary folder.
void isolateUserSettings();

// A stored preference as the file on disk holds it, read from a copy of the file so that no
// copy the process keeps in memory can answer instead; invalid when absent.
QVariant storedOnDisk(const QString& key);

} // namespace sorrel::test

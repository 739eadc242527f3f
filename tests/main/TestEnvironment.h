// Puts every test in a private sandbox: settings, backups and temporary files never touch the
// user's, nor those of the tests that ran before it.
#pragma once

#include <QString>
#include <QVariant>

namespace sorrel::test {

// Sets the locale variables before the application object reads them: LANG=C.UTF-8, so that
// the tests read English texts on any machine, or SORREL_TEST_LANG when a language test names
// one; LC_ALL, LC_MESSAGES and LANGUAGE are cleared. Call first in main().
void speakTestLanguage();

// Points QSettings, the backup store and the standard locations at a fresh temporary folder,
// and at another fresh one for each test. Call after InitGoogleTest.
void isolateUserSettings();

// A stored preference as the file on disk holds it, read from a copy of the file so that no
// copy the process keeps in memory can answer instead; invalid when absent.
QVariant storedOnDisk(const QString& key);

} // namespace sorrel::test

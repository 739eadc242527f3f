// Puts every test program in a private sandbox: settings and temporary files never touch the
// user's.
#pragma once

namespace sorrel::test {

// Points QSettings and the standard locations at a fresh temporary folder.
void isolateUserSettings();

} // namespace sorrel::test

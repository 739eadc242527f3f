// The setting's menu item, checked from the settings store and written back at each toggle.
#include "mainwindow/KeepFilesAction.h"

#include "settings/Settings.h"

namespace sorrel {

KeepFilesAction::KeepFilesAction(QObject* parent)
    : QAction(tr("Keep a cop&y of removed files on this computer"), parent)
{
    setObjectName(QStringLiteral("keepRemovedFiles"));
    setCheckable(true);
    setChecked(Settings::settings().keepRemovedFiles());
    connect(this, &QAction::toggled, this,
            [](bool keep) { Settings::settings().setKeepRemovedFiles(keep); });
}

} // namespace sorrel

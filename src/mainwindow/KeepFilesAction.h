// Tracks > "Keep a copy of removed files on this computer": the checkable setting that tells a
// deletion whether its backup holds the removed audio files too.
#pragma once

#include <QAction>

namespace sorrel {

class KeepFilesAction : public QAction {
    Q_OBJECT
public:
    explicit KeepFilesAction(QObject* parent = nullptr);
};

} // namespace sorrel

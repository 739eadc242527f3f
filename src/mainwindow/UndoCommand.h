// Tracks > Undo Last Deletion (Ctrl+Z): puts the selected player back as it was before its
// last deletion, from the deletion's backup on this computer, behind the progress sheet.
#pragma once

#include <QObject>

#include <memory>
#include <string>

class QAction;
class QWidget;

namespace sorrel {

class iMobileDevice;

class UndoCommand : public QObject {
    Q_OBJECT
public:
    // The action is the window's child named "undoLastDeletion": the one its form made, or a
    // new one, so that other controls of the window can find and trigger it.
    explicit UndoCommand(QWidget* window, QObject* parent = nullptr);

    QAction* action() const { return undoAction; }

    // Undoes the newest deletion of the player that has not been undone yet, asking first
    // where the backup cannot vouch for the result; explains in an alert why it does not.
    // True when it wrote to the player, which must then be loaded again.
    bool undoLastDeletion(const std::shared_ptr<iMobileDevice>& device, QWidget* window);

    // Enables the action while the player has a backup that has not been undone.
    void updateFor(const std::shared_ptr<iMobileDevice>& device);

    static constexpr const char* actionName = "undoLastDeletion";

private:
    QAction* undoAction;
};

} // namespace sorrel

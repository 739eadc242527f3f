// The bar above the track table that says what the last deletion did, with the files it kept
// and a way to undo it; it stays until closed or until the next command.
#pragma once

#include "session/DesktopCopyLine.h"

#include <QFrame>

#include <string>

class QAction;
class QLabel;
class QPushButton;
class QToolButton;

namespace sorrel {

struct DeletionReport;

class DeletionBar : public QFrame {
    Q_OBJECT
public:
    explicit DeletionBar(QWidget* parent = nullptr);

    // Shows what the deletion did; hidden until then.
    void showReport(const DeletionReport& report);
    // Adds what the desktop application's copy still lists of the deleted tracks, to Details
    // too, with a button that exports their list; nothing when it lists none.
    void showDesktopCopy(DeletedTracksInCopy deleted);
    // Writes the list of those tracks to path: CSV when it ends in ".csv", else "title —
    // artist — album" one a line. The reason it could not, else "".
    std::string exportDeletedList(const std::string& path) const;
    // The command the Undo button gives; the button follows its enabled state.
    void setUndoAction(QAction* action);

    // "Deleted 47 tracks and freed 612 MB. 3 files were kept."
    static std::string summaryOf(const DeletionReport& report);
    // One line for each kept file: its location and why it stays.
    static std::string detailsOf(const DeletionReport& report);

    QLabel* message() const { return text; }
    QPushButton* detailsButton() const { return details; }
    QPushButton* undoButton() const { return undo; }
    QPushButton* exportButton() const { return exportDeleted; }
    QToolButton* closeButton() const { return dismiss; }
    const std::string& shownDetails() const { return detailText; }

private:
    void showDetails();
    void askAndExport();

    QLabel* text;
    QPushButton* details;
    QPushButton* undo;
    QPushButton* exportDeleted;
    QToolButton* dismiss;
    QAction* undoAction = nullptr;
    std::string detailText;
    DeletedTracksInCopy inCopy;
};

} // namespace sorrel

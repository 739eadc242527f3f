// The bar above the track table that says what the last deletion did, with the files it kept
// and a way to undo it; it stays until closed or until the next command.
#pragma once

#include "library/DeletionReport.h"
#include "mainwindow/DeletionDetailsWindow.h"
#include "session/DeletionDetails.h"
#include "session/DesktopCopyLine.h"

#include <QFrame>
#include <QPointer>

#include <memory>
#include <string>

class QAction;
class QLabel;
class QPushButton;
class QToolButton;

namespace sorrel {

class TrackMap;
class iPodLoader;

class DeletionBar : public QFrame {
    Q_OBJECT
public:
    explicit DeletionBar(QWidget* parent = nullptr);

    // Shows what the deletion did; hidden until then. The records, those the deletion was
    // asked for, name the deleted tracks in Details.
    void showReport(const DeletionReport& report, const TrackMap* records = nullptr);
    // The same with the details made beforehand, while the deleted tracks' records were there.
    void showReport(const DeletionReport& report, DeletionDetails details);
    // Shows what removing the files that belong to no track did.
    void showUnlistedReport(const DeletionReport& report);
    // What the bar shows of a deletion, taken from the loader that deleted before a reload
    // replaces it: the report's sentences (not the report), the deleted tracks' names for
    // Details, and what the desktop application's copy still lists of them.
    struct Shown {
        std::string summary;
        std::string detailText;
        DeletionDetails details;
        DeletedTracksInCopy inCopy;
    };
    static Shown capture(const iPodLoader& loader);
    void showDeletion(Shown shown);
    // Adds what the desktop application's copy still lists of the deleted tracks, to Details
    // too, with a button that exports their list; nothing when it lists none.
    void showDesktopCopy(DeletedTracksInCopy deleted);
    // Writes the list of those tracks to path: CSV when it ends in ".csv", else "title —
    // artist — album" one a line. The reason it could not, else "".
    std::string exportDeletedList(const std::string& path) const;
    // The command the Undo button gives; the button follows its enabled state.
    void setUndoAction(QAction* action);

    // "Deleted 47 tracks and freed 612 MB. 3 files stayed on the player. 2 tracks had no
    // file."
    static std::string summaryOf(const DeletionReport& report);
    // "Removed 3 files that belonged to no track and freed 4.0 MB. 1 file stayed on the player."
    static std::string unlistedSummaryOf(const DeletionReport& report);
    // One line for each file that stayed: its location and why it stays.
    static std::string detailsOf(const DeletionReport& report);
    // Opens Details… for the report shown; the window, until it is closed.
    void showDetails();
    DeletionDetailsWindow* detailsWindow() const { return openDetails; }

    QLabel* message() const { return text; }
    QPushButton* detailsButton() const { return details; }
    QPushButton* undoButton() const { return undo; }
    QPushButton* exportButton() const { return exportDeleted; }
    QToolButton* closeButton() const { return dismiss; }
    const std::string& shownDetails() const { return detailText; }

private:
    void show(const std::string& summary, DeletionDetails details);
    void askAndExport();

    QLabel* text;
    QPushButton* details;
    QPushButton* undo;
    QPushButton* exportDeleted;
    QToolButton* dismiss;
    QAction* undoAction = nullptr;
    std::string detailText;
    std::shared_ptr<const DeletionDetails> reportDetails = std::make_shared<DeletionDetails>();
    QPointer<DeletionDetailsWindow> openDetails;
    DeletedTracksInCopy inCopy;
};

} // namespace sorrel

// The bar above the track table that says what the last deletion did, with the files it kept
// and a way to undo it; it stays until closed or until the next command.
#include "mainwindow/DeletionBar.h"

#include "library/DeletionReport.h"
#include "library/iPodLoader.h"
#include "mainwindow/DeletionDetailsWindow.h"
#include "session/TrackListCsv.h"
#include "settings/Settings.h"
#include "util/CellText.h"
#include "util/SaveFile.h"
#include "util/Translate.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <climits>

namespace sorrel {

namespace {

// The count picks the plural form and is an int there, so a 64-bit count is clamped rather than
// cut: -1 becomes 0 and anything above INT_MAX becomes INT_MAX.
int counted(int64_t count)
{
    return static_cast<int>(std::clamp<int64_t>(count, 0, INT_MAX));
}

// " 3 files stayed on the player. 2 tracks had no file.": a missing file did not stay, it was
// never there.
std::string whatStayed(const DeletionReport& report, bool ofTracks)
{
    int64_t stayed = 0;
    int64_t absent = 0;
    // Every kept file lands in exactly one of the two counts: five kept files of which two are
    // Missing give stayed 3 and absent 2.
    for (const KeptFile& file : report.keptFiles)
        ++(file.reason == FileKeptReason::Missing ? absent : stayed);
    std::string text;
    // Each sentence brings its own leading space because the result is appended straight to a
    // finished summary; with no kept files the text stays empty and the summary ends cleanly.
    if (stayed > 0)
        text += " " + translate("DeletionBar", "%Ln files stayed on the player.", nullptr,
                                counted(stayed));
    if (absent > 0)
        text += " " +
                (ofTracks
                     ? translate("DeletionBar", "%Ln tracks had no file.", nullptr, counted(absent))
                     : translate("DeletionBar", "%Ln files had gone.", nullptr, counted(absent)));
    return text;
}

// The error as one clause: the bar says "nothing was deleted" once, at its start.
std::string failure(std::string error)
{
    static const std::string tail = "; nothing was deleted";
    // The length is checked first, since the subtraction is unsigned and would wrap for an error
    // shorter than the tail. "Disk full; nothing was deleted" becomes "Disk full"; an error that
    // ends in any other way is returned unchanged.
    if (error.size() >= tail.size() &&
        error.compare(error.size() - tail.size(), tail.size(), tail) == 0)
        error.erase(error.size() - tail.size());
    return error;
}

} // namespace

DeletionBar::DeletionBar(QWidget* parent)
    : QFrame(parent)
    , text(new QLabel(this))
    , details(new QPushButton(tr("Deta&ils…"), this))
    , undo(new QPushButton(tr("&Undo"), this))
    , exportDeleted(new QPushButton(tr("E&xport List…"), this))
    , dismiss(new QToolButton(this))
{
    setObjectName(QStringLiteral("deletionBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    // The bar paints its background from the Window role because of setAutoFillBackground, so
    // putting the AlternateBase colour there sets it apart from its surroundings while still
    // following the theme.
    QPalette tinted = palette();
    tinted.setColor(QPalette::Window, tinted.color(QPalette::AlternateBase));
    setPalette(tinted);

    text->setObjectName(QStringLiteral("txtDeletion"));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    details->setObjectName(QStringLiteral("btnDeletionDetails"));
    undo->setObjectName(QStringLiteral("btnUndoDeletion"));
    undo->setEnabled(false);
    exportDeleted->setObjectName(QStringLiteral("btnExportDeletedList"));
    exportDeleted->setToolTip(
        tr("The deleted tracks that the computer's copy of the library still lists"));
    exportDeleted->hide();
    dismiss->setObjectName(QStringLiteral("btnCloseDeletionBar"));
    dismiss->setText(QStringLiteral("\u2715"));
    dismiss->setToolTip(tr("Close"));
    dismiss->setAutoRaise(true);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 4, 4, 4);
    layout->addWidget(text, 1);
    layout->addWidget(exportDeleted);
    layout->addWidget(details);
    layout->addWidget(undo);
    layout->addWidget(dismiss);

    connect(details, &QPushButton::clicked, this, &DeletionBar::showDetails);
    connect(exportDeleted, &QPushButton::clicked, this, &DeletionBar::askAndExport);
    connect(dismiss, &QToolButton::clicked, this, &QWidget::hide);
    // The action is looked up at the click, not when connecting, so the button works with whatever
    // setUndoAction stored later and does nothing while there is none.
    connect(undo, &QPushButton::clicked, this, [this] {
        if (undoAction)
            undoAction->trigger();
    });
    // A child hidden explicitly stays hidden when its parent is shown, so the bar appears only
    // once a report calls show.
    hide();
}

void DeletionBar::setUndoAction(QAction* action)
{
    undoAction = action;
    // enabledChanged reports only later changes, so the present state has to be copied by hand
    // first. A null action leaves the button disabled.
    undo->setEnabled(action && action->isEnabled());
    if (action)
        connect(action, &QAction::enabledChanged, undo, &QPushButton::setEnabled);
}

void DeletionBar::showReport(const DeletionReport& report, const TrackMap* records)
{
    showReport(report, DeletionDetails::of(report, records));
}

void DeletionBar::showReport(const DeletionReport& report, DeletionDetails found)
{
    // The text for shownDetails is set separately, as the private show handles only the summary
    // and the structured details.
    show(summaryOf(report), std::move(found));
    detailText = detailsOf(report);
}

DeletionBar::Shown DeletionBar::capture(const iPodLoader& loader)
{
    // Everything is turned into strings and details here, so the result no longer depends on the
    // loader's report or tracks and can be handed to showDeletion after a reload.
    const DeletionReport& report = loader.lastDeletionReport();
    return {summaryOf(report), detailsOf(report),
            DeletionDetails::of(report, loader.allTracks().get()), DeletedTracksInCopy::of(loader)};
}

void DeletionBar::showDeletion(Shown shown)
{
    // This must come before showDesktopCopy: show clears inCopy, hides the export button and
    // replaces the text, which would wipe out the additional sentence.
    show(shown.summary, std::move(shown.details));
    detailText = std::move(shown.detailText);
    showDesktopCopy(std::move(shown.inCopy));
}

void DeletionBar::showUnlistedReport(const DeletionReport& report)
{
    // No records are passed, because these files belonged to no track that could name them.
    show(unlistedSummaryOf(report), DeletionDetails::of(report, nullptr));
    detailText = detailsOf(report);
}

void DeletionBar::show(const std::string& summary, DeletionDetails found)
{
    text->setText(QString::fromStdString(summary));
    // A new object replaces the old one instead of changing it, since a details window shares the
    // pointer and its tables read from it for as long as it lives.
    reportDetails = std::make_shared<const DeletionDetails>(std::move(found));
    inCopy = {};
    exportDeleted->hide();
    details->setVisible(!reportDetails->deleted().empty() || !reportDetails->stayed().empty());
    // An open window describes the previous report, so it goes when a new one is shown.
    if (openDetails)
        openDetails->close();
    // Qualified because the private show with two parameters hides the inherited one by name.
    QFrame::show();
}

void DeletionBar::showDesktopCopy(DeletedTracksInCopy deleted)
{
    // An empty sentence means there is nothing to add, and the bar stays as show left it.
    if (deleted.sentence.empty())
        return;
    inCopy = std::move(deleted);
    // Two sentences more than the bar was made for: wrapped rather than cut off.
    text->setWordWrap(true);
    text->setText(text->text() + QLatin1Char(' ') + QString::fromStdString(inCopy.sentence));
    exportDeleted->show();
    // Show may have hidden this button because both lists were empty, but now Details has the
    // copy's list to present.
    details->show();
}

std::string DeletionBar::exportDeletedList(const std::string& path) const
{
    // The format follows from the end of the path alone, in any case: "list.CSV" is written as
    // CSV, "list.txt" or a name without extension as plain lines.
    const bool csv =
        QString::fromStdString(path).endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
    const std::string bytes = csv ? TrackListCsv::document(inCopy.tracks) : inCopy.plainList();
    return saveFile(path, bytes);
}

void DeletionBar::askAndExport()
{
    QString filter;
    const QString path = QFileDialog::getSaveFileName(
        window(), tr("Export the Deleted Tracks' List"), QStringLiteral("Deleted tracks.txt"),
        tr("Text, one a line (*.txt);;CSV (*.csv)"), &filter);
    // The dialog returns an empty path when the user cancels.
    if (path.isEmpty())
        return;
    if (const std::string problem = exportDeletedList(path.toStdString()); !problem.empty())
        Settings::MsgBox(Settings::Alert::Kind::Error,
                         tr("The list could not be written to \u201c%1\u201d.")
                             .arg(QDir::toNativeSeparators(path))
                             .toStdString(),
                         problem);
}

std::string DeletionBar::summaryOf(const DeletionReport& report)
{
    // Cancellation is tested before the error, so a report that has both reads as cancelled; the
    // counts are used only when neither is set.
    if (report.cancelled)
        return translate("DeletionBar", "The deletion was cancelled; nothing was deleted.");
    if (!report.error.empty())
        return fill(translate("DeletionBar", "Nothing was deleted: %1"), {failure(report.error)});
    // The placeholders are filled in two steps: translate puts in the number and chooses the
    // plural, then fill replaces %1 with the size.
    return fill(translate("DeletionBar", "Deleted %Ln tracks and freed %1.", nullptr,
                          counted(report.tracksDeleted())),
                {CellText::size(report.freedBytes())}) +
           whatStayed(report, true);
}

std::string DeletionBar::unlistedSummaryOf(const DeletionReport& report)
{
    if (report.cancelled)
        return translate("DeletionBar", "The removal was cancelled; no file was removed.");
    if (!report.error.empty())
        return fill(translate("DeletionBar", "No file was removed: %1"), {failure(report.error)});
    // Counts files rather than tracks, and whatStayed gets false so that a missing file is worded
    // as a file that had gone.
    const auto removed = static_cast<int64_t>(report.removedFiles.size());
    return fill(translate("DeletionBar",
                          "Removed %Ln files that belonged to no track and freed %1.", nullptr,
                          counted(removed)),
                {CellText::size(report.freedBytes())}) +
           whatStayed(report, false);
}

std::string DeletionBar::detailsOf(const DeletionReport& report)
{
    std::string lines;
    for (const KeptFile& file : report.keptFiles) {
        // The break goes before every line but the first, so the text has no trailing newline and
        // is empty when no file was kept.
        if (!lines.empty())
            lines += "\n";
        // A kept file without a location is named by its track's pid instead, so no line starts
        // blank.
        lines +=
            fill(translate("DeletionBar", "%1: %2", "a file and why it stayed"),
                 {file.location.empty() ? fill(translate("DeletionBar", "track %1"), {file.pid})
                                        : file.location,
                  DeletionDetails::reasonText(file)});
    }
    return lines;
}

void DeletionBar::showDetails()
{
    // One window at a time: a second click brings the open one forward instead of adding another.
    if (openDetails) {
        openDetails->raise();
        openDetails->activateWindow();
        return;
    }
    openDetails = new DeletionDetailsWindow(text->text().toStdString(), reportDetails, window());
    // Closing deletes the window, which resets the QPointer to null, and the next click then
    // builds a fresh one.
    openDetails->setAttribute(Qt::WA_DeleteOnClose);
    if (!inCopy.sentence.empty())
        openDetails->addNote(inCopy.sentence + "\n\n" + inCopy.plainList());
    openDetails->show();
}

} // namespace sorrel

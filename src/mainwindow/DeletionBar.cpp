// The bar above the track table that says what the last deletion did, with the files it kept
// and a way to undo it; it stays until closed or until the next command.
#include "mainwindow/DeletionBar.h"

#include "library/DeletionReport.h"
#include "session/TrackListCsv.h"
#include "util/CellText.h"

#include <QAction>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QToolButton>

namespace sorrel {

namespace {

std::string counted(int64_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

DeletionBar::DeletionBar(QWidget* parent)
    : QFrame(parent)
    , text(new QLabel(this))
    , details(new QPushButton(QStringLiteral("Details…"), this))
    , undo(new QPushButton(QStringLiteral("Undo"), this))
    , exportDeleted(new QPushButton(QStringLiteral("Export List…"), this))
    , dismiss(new QToolButton(this))
{
    setObjectName(QStringLiteral("deletionBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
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
        QStringLiteral("The deleted tracks that the computer's copy of the library still lists"));
    exportDeleted->hide();
    dismiss->setObjectName(QStringLiteral("btnCloseDeletionBar"));
    dismiss->setText(QStringLiteral("\u2715"));
    dismiss->setToolTip(QStringLiteral("Close"));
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
    connect(undo, &QPushButton::clicked, this, [this] {
        if (undoAction)
            undoAction->trigger();
    });
    hide();
}

void DeletionBar::setUndoAction(QAction* action)
{
    undoAction = action;
    undo->setEnabled(action && action->isEnabled());
    if (action)
        connect(action, &QAction::enabledChanged, undo, &QPushButton::setEnabled);
}

void DeletionBar::showReport(const DeletionReport& report)
{
    text->setText(QString::fromStdString(summaryOf(report)));
    detailText = detailsOf(report);
    details->setVisible(!detailText.empty());
    inCopy = {};
    exportDeleted->hide();
    show();
}

void DeletionBar::showDesktopCopy(DeletedTracksInCopy deleted)
{
    if (deleted.sentence.empty())
        return;
    inCopy = std::move(deleted);
    // Two sentences more than the bar was made for: wrapped rather than cut off.
    text->setWordWrap(true);
    text->setText(text->text() + QLatin1Char(' ') + QString::fromStdString(inCopy.sentence));
    exportDeleted->show();
    details->show();
}

std::string DeletionBar::exportDeletedList(const std::string& path) const
{
    const bool csv =
        QString::fromStdString(path).endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
    const std::string bytes = csv ? TrackListCsv::document(inCopy.tracks) : inCopy.plainList();
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString().toStdString();
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (!file.commit())
        return file.errorString().toStdString();
    return {};
}

void DeletionBar::askAndExport()
{
    QString filter;
    const QString path = QFileDialog::getSaveFileName(
        window(), QStringLiteral("Export the Deleted Tracks' List"),
        QStringLiteral("Deleted tracks.txt"),
        QStringLiteral("Text, one a line (*.txt);;CSV (*.csv)"), &filter);
    if (path.isEmpty())
        return;
    if (const std::string problem = exportDeletedList(path.toStdString()); !problem.empty())
        QMessageBox::warning(window(), QStringLiteral("Export List"),
                             QStringLiteral("The list could not be written: ") +
                                 QString::fromStdString(problem));
}

std::string DeletionBar::summaryOf(const DeletionReport& report)
{
    if (report.cancelled)
        return "The deletion was cancelled; nothing was deleted.";
    if (!report.error.empty())
        return "Nothing was deleted: " + report.error;
    std::string summary = "Deleted " + counted(report.tracksDeleted(), "track", "tracks") +
                          " and freed " + CellText::size(report.freedBytes()) + ".";
    const auto kept = static_cast<int64_t>(report.keptFiles.size());
    if (kept > 0)
        summary += " " + counted(kept, "file was", "files were") + " kept.";
    return summary;
}

std::string DeletionBar::detailsOf(const DeletionReport& report)
{
    std::string lines;
    for (const KeptFile& file : report.keptFiles) {
        if (!lines.empty())
            lines += "\n";
        lines += (file.location.empty() ? "track " + file.pid : file.location) + ": " +
                 describeKeptReason(file.reason);
        if (!file.detail.empty())
            lines += " (" + file.detail + ")";
    }
    return lines;
}

void DeletionBar::showDetails()
{
    QMessageBox box(window());
    box.setWindowTitle(QStringLiteral("Files Kept"));
    box.setIcon(QMessageBox::Information);
    if (!detailText.empty()) {
        box.setText(QStringLiteral("These files stay on the player:"));
        box.setInformativeText(QString::fromStdString(detailText));
    }
    if (!inCopy.sentence.empty()) {
        const QString copy = QString::fromStdString(inCopy.sentence + "\n\n" + inCopy.plainList());
        if (detailText.empty()) {
            box.setWindowTitle(QStringLiteral("Deleted Tracks"));
            box.setText(copy);
        } else {
            box.setDetailedText(copy);
        }
    }
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.addButton(QMessageBox::Close);
    box.exec();
}

} // namespace sorrel

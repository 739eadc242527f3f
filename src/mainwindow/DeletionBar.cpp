// The bar above the track table that says what the last deletion did, with the files it kept
// and a way to undo it; it stays until closed or until the next command.
#include "mainwindow/DeletionBar.h"

#include "library/DeletionReport.h"
#include "util/CellText.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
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
    , details(new QPushButton(QStringLiteral("Deta&ils…"), this))
    , undo(new QPushButton(QStringLiteral("&Undo"), this))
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
    dismiss->setObjectName(QStringLiteral("btnCloseDeletionBar"));
    dismiss->setText(QStringLiteral("\u2715"));
    dismiss->setToolTip(QStringLiteral("Close"));
    dismiss->setAutoRaise(true);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 4, 4, 4);
    layout->addWidget(text, 1);
    layout->addWidget(details);
    layout->addWidget(undo);
    layout->addWidget(dismiss);

    connect(details, &QPushButton::clicked, this, &DeletionBar::showDetails);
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
    show();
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
    box.setText(QStringLiteral("These files stay on the player:"));
    box.setInformativeText(QString::fromStdString(detailText));
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.addButton(QMessageBox::Close);
    box.exec();
}

} // namespace sorrel

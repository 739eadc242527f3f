// The banner over the track table about the library shown.
#include "mainwindow/LibraryBanner.h"

#include "device/iMobileDevice.h"
#include "library/LoadReport.h"
#include "library/iPodLoader.h"
#include "platform/MainThread.h"
#include "progress/BehindSheet.h"
#include "util/CellText.h"
#include "util/Translate.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

#include <algorithm>
#include <climits>

namespace sorrel {

// Warns above the track table about an interrupted write or a damaged library, and supplies the
// reason for refusing deletions. libraryShown clears the old state, shows what the load report
// already tells and starts a file check on a worker; the result returns to the main thread in
// checkFinished. The generation number ties a result to the library it was started for.
// deleteRefusalChanged is emitted when a refusal appears or is dropped.
LibraryBanner::LibraryBanner(QWidget* parent)
    : QFrame(parent)
    , text(new QLabel(this))
    , details(new QPushButton(tr("D&etails\u2026"), this))
    , alive(std::make_shared<LibraryBanner*>(this))
{
    setObjectName(QStringLiteral("libraryBanner"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette tinted = palette();
    // The frame paints this colour only because autoFillBackground is on.
    tinted.setColor(QPalette::Window, tinted.color(QPalette::AlternateBase));
    setPalette(tinted);
    text->setObjectName(QStringLiteral("txtLibraryBanner"));
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    details->setObjectName(QStringLiteral("btnLibraryDetails"));

    auto* icon = new QLabel(this);
    const int side = style()->pixelMetric(QStyle::PM_SmallIconSize);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(side, side));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 4, 4, 4);
    layout->addWidget(icon);
    layout->addWidget(text, 1);
    layout->addWidget(details);
    connect(details, &QPushButton::clicked, this, &LibraryBanner::showDetails);
    hide();
}

void LibraryBanner::libraryShown(const std::shared_ptr<iPodLoader>& loader, bool nothingFound)
{
    // Comes before the checks below, so a null loader also clears the banner of the previous
    // library.
    forget();
    if (!loader || !loader->myDevice())
        return;
    const LoadReport& load = loader->lastLoadReport();
    interruptedWrite = load.interruptedWrite;
    if (nothingFound)
        emptyText = tr("No duplicates among %Ln tracks.", nullptr,
                       pluralCount(loader->allTracks()->size()));
    // Shows the notice of an interrupted write at once, without waiting for the check.
    showSentences();
    // A library read from a private copy has a change pending that only a writer may roll
    // back: checking the files in place would report that as damage.
    if (!load.ok() || load.readFromCopy)
        return;
    const uint64_t run = generation;
    const std::weak_ptr<LibraryBanner*> token = alive;
    checking = true;
    // The paths are worked out here and captured by value, so the worker touches neither the
    // loader nor the device. The weak token is locked only back on the main thread, and a banner
    // deleted meanwhile makes the result vanish.
    const bool started = startWorker([paths = LibraryPaths::of(*loader->myDevice()), run, token] {
        const LibraryCheck result = LibraryCheck::run(paths);
        postToMainThread([token, run, result] {
            if (const auto self = token.lock())
                (*self)->checkFinished(run, result);
        });
    });
    // Without a worker no checkFinished will come to clear the flag.
    if (!started)
        checking = false;
}

void LibraryBanner::forget()
{
    // Outdates a check still running: one started as run 4 finds generation 5 and is dropped in
    // checkFinished.
    ++generation;
    // Has to be read before checked is reset, since the refusal is derived from it.
    const bool refused = !deleteRefusal().empty();
    checking = false;
    interruptedWrite = false;
    checked = {};
    emptyText.clear();
    hide();
    if (refused)
        Q_EMIT deleteRefusalChanged();
}

void LibraryBanner::checkFinished(uint64_t run, const LibraryCheck& result)
{
    if (run != generation)
        return;
    checking = false;
    checked = result;
    showSentences();
    // A passing check adds no refusal, so listeners are told only of damage.
    if (!checked.ok)
        Q_EMIT deleteRefusalChanged();
}

std::string LibraryBanner::deleteRefusal() const
{
    return checked.ok ? std::string() : tr(damagedText).toStdString();
}

// Builds the text anew from the current state, so it can run once after loading and again after
// the check without repeating a sentence.
void LibraryBanner::showSentences()
{
    QStringList sentences;
    if (!checked.ok)
        sentences << tr(damagedText);
    if (interruptedWrite)
        sentences << QCoreApplication::translate("LoadReport", LoadReport::interruptedWriteNotice);
    text->setText(sentences.join(QLatin1Char(' ')));
    // The details hold the check's finding and nothing about an interrupted write, so the button
    // appears for damage alone.
    details->setVisible(!checked.ok);
    setVisible(!sentences.isEmpty());
}

void LibraryBanner::showDetails()
{
    QMessageBox box(window());
    box.setWindowTitle(tr("Damaged Library"));
    box.setIcon(QMessageBox::Warning);
    box.setText(tr(damagedText));
    // Both values go into one arg() call, which fills the places in a single pass: a "%2" inside
    // the file's path stays as it is.
    box.setInformativeText(
        tr("SQLite's check of %1 found: %2")
            .arg(QString::fromStdString(checked.file), QString::fromStdString(checked.finding)));
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    box.addButton(QMessageBox::Close);
    box.exec();
}

} // namespace sorrel

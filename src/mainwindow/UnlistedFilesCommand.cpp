// Removing the player's unlisted files from the window.
#include "mainwindow/UnlistedFilesCommand.h"

#include "device/FileKeptReason.h"
#include "library/DeletionReport.h"
#include "mainwindow/DeletionBar.h"
#include "progress/TaskProtocol.h"
#include "session/PlayerSession.h"
#include "session/UnlistedFilesLine.h"
#include "settings/Settings.h"
#include "util/CellText.h"
#include "util/Translate.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <climits>

namespace sorrel {

// Asks before removing the files of a line, has the session remove them and works out which of
// them are still there. The run method drives it: the question comes first, then the session's
// removal, whose report goes both to the bar and to filesLeft. The result is the list for the next
// line, so a declined question or a removal that failed as a whole gives back the full list. The
// object keeps no state between runs but the window its question belongs to.
UnlistedFilesCommand::UnlistedFilesCommand(QWidget& mainWindow)
    : window(mainWindow)
{
}

bool UnlistedFilesCommand::confirm(const UnlistedFilesLine& line)
{
    QMessageBox question(&window);
    question.setWindowModality(Qt::ApplicationModal);
    question.setIcon(QMessageBox::Warning);
    question.setWindowTitle(
        QCoreApplication::translate("UnlistedFilesCommand", "Remove Unlisted Files"));
    question.setText(QString::fromStdString(line.confirmation()));
    question.setInformativeText(
        QString::fromStdString(fileList(line.files())) + QStringLiteral("\n\n") +
        QCoreApplication::translate("UnlistedFilesCommand",
                                    "No track names these files, so the player can never play "
                                    "them. Folders, links and anything outside "
                                    "iPod_Control/Music are left alone."));
    // The limit is the default of fileList: with 12 files the text above ends in "… and 2 more",
    // and the details then list all 12.
    if (line.files().size() > 10)
        question.setDetailedText(
            QString::fromStdString(fileList(line.files(), line.files().size())));
    QPushButton* remove =
        question.addButton(QCoreApplication::translate("UnlistedFilesCommand", "&Remove"),
                           QMessageBox::DestructiveRole);
    QPushButton* cancel = question.addButton(QMessageBox::Cancel);
    // Return and Escape both land on Cancel, so a key pressed by habit removes nothing.
    question.setDefaultButton(cancel);
    question.setEscapeButton(cancel);
    question.exec();
    return question.clickedButton() == remove;
}

// The break goes before each line but the first, so the text never ends in one. An empty list
// gives an empty text.
std::string UnlistedFilesCommand::fileList(const std::vector<UnlistedFile>& files, size_t shown)
{
    std::string lines;
    for (size_t i = 0; i < files.size() && i < shown; ++i)
        lines += (i == 0 ? "" : "\n") + CellText::size(files[i].size) + "  " + files[i].path;
    if (files.size() > shown)
        lines += "\n" + translate("UnlistedFilesCommand", "\u2026 and %Ln more", nullptr,
                                  pluralCount(files.size() - shown));
    return lines;
}

std::vector<UnlistedFile> UnlistedFilesCommand::run(PlayerSession& session,
                                                    const UnlistedFilesLine& line, DeletionBar& bar,
                                                    bool* removed)
{
    if (removed)
        *removed = false;
    if (!confirm(line))
        return line.files();
    // Set before the removal starts, so it is true even when the report then comes back with an
    // error: the caller learns that something ran, not that files went.
    if (removed)
        *removed = true;
    // The files go into a backup first, as a deletion's do, so that Undo can put them back.
    const std::vector<UnlistedFile> files = line.files();
    const DeletionReport report = session.removeUnlistedBehindSheet(
        files, Settings::settings().keepRemovedFiles(), TaskProtocol::current());
    bar.showUnlistedReport(report);
    return filesLeft(report, files);
}

std::vector<UnlistedFile> UnlistedFilesCommand::filesLeft(const DeletionReport& report,
                                                          const std::vector<UnlistedFile>& files)
{
    // An error stands for the whole removal, so the line keeps all its files and the list of kept
    // files is not consulted.
    if (!report.error.empty())
        return files;
    // What was kept stays on the line; a file that has gone meanwhile is no longer there.
    std::vector<UnlistedFile> left;
    for (const KeptFile& kept : report.keptFiles) {
        if (kept.reason == FileKeptReason::Missing)
            continue;
        // The report knows a kept file by its location alone; the match brings back the whole
        // entry, size included. The result follows the order of the report, and a location that is
        // not among the files adds nothing.
        for (const UnlistedFile& file : files) {
            if (file.path == kept.location)
                left.push_back(file);
        }
    }
    return left;
}

std::string UnlistedFilesCommand::resultMessage(const DeletionReport& report, size_t fileCount)
{
    if (!report.error.empty())
        return fill(translate("UnlistedFilesCommand", "No file was removed: %1"), {report.error});
    if (report.keptFiles.empty())
        return {};
    // With 12 files of which 9 went, this starts "9 of 12 files were removed", followed by the
    // freed size. The plural follows the 12, the number asked for.
    std::string message =
        fill(translate("UnlistedFilesCommand", "%1 of %Ln files were removed (%2). Kept:", nullptr,
                       pluralCount(fileCount)),
             {CellText::count(report.removedFiles.size()), CellText::size(report.freedBytes())});
    for (size_t i = 0; i < report.keptFiles.size() && i < 10; ++i) {
        const KeptFile& kept = report.keptFiles[i];
        std::string why = keptReasonText(kept.reason);
        if (!kept.detail.empty())
            why = fill(translate("UnlistedFilesCommand", "%1 (%2)", "a reason and its detail"),
                       {why, kept.detail});
        message +=
            "\n" + fill(translate("UnlistedFilesCommand", "%1: %2", "a file and why it stayed"),
                        {kept.location, why});
    }
    // Ten reasons keep the alert at a readable height; the dots tell that more files stayed.
    if (report.keptFiles.size() > 10)
        message += "\n\u2026";
    return message;
}

} // namespace sorrel

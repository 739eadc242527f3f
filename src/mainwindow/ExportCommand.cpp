// File > Export List: asks where, in the user's documents under the player's name and the day,
// writes the table's rows as CSV there and says where it saved, or why it could not.
#include "mainwindow/ExportCommand.h"

#include "mainwindow/TrackTableSource.h"
#include "session/TrackListCsv.h"
#include "settings/Settings.h"
#include "util/Translate.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace sorrel {

void ExportCommand::run(QWidget& window, const TrackTableSource& table,
                        const std::string& playerName)
{
    // Never in whatever folder the program was started from.
    const QString suggested =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath(QString::fromStdString(TrackListCsv::fileName(
                playerName, QDate::currentDate().toString(Qt::ISODate).toStdString())));
    const QString chosen = QFileDialog::getSaveFileName(
        &window, QCoreApplication::translate("ExportCommand", "Export List"), suggested,
        QCoreApplication::translate("ExportCommand", "CSV files (*.csv)"));
    if (chosen.isEmpty())
        return;
    using Kind = Settings::Alert::Kind;
    const std::string path = QDir::toNativeSeparators(chosen).toStdString();
    if (const std::string problem = table.exportList(chosen.toStdString()); !problem.empty())
        Settings::MsgBox(Settings::Alert{
            Kind::Error,
            fill(translate("ExportCommand", "The list could not be written to \u201c%1\u201d."),
                 {path}),
            problem,
            {}});
    else
        Settings::MsgBox(Settings::Alert{
            Kind::Information, translate("ExportCommand", "The list was saved to:"), {}, path});
}

} // namespace sorrel

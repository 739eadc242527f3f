// Finding the last deletion's backup, checking the player against it, and undoing it.
#include "mainwindow/UndoCommand.h"

#include "backup/BackupStore.h"
#include "backup/DeletionUndo.h"
#include "device/iMobileDevice.h"
#include "progress/TaskProtocol.h"
#include "session/PlayerSession.h"
#include "settings/Settings.h"
#include "util/Translate.h"

#include <QAction>
#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <utility>

namespace sorrel {

namespace {

// A sentence for an alert from a phrase of the core: capital first, full stop last.
std::string sentence(std::string phrase)
{
    // Only an ASCII a to z is raised, so a phrase that opens with a digit, a quotation mark or an
    // accented letter keeps its first character. "disk is full" becomes "Disk is full.".
    if (!phrase.empty() && phrase.front() >= 'a' && phrase.front() <= 'z')
        phrase.front() = static_cast<char>(phrase.front() - 'a' + 'A');
    // An empty phrase stays empty instead of turning into a lone full stop, and the test also
    // keeps back() off an empty string.
    if (!phrase.empty() && phrase.back() != '.')
        phrase += '.';
    return phrase;
}

// Blocks until the box is answered. Only a click on Undo gives true; Cancel, Escape or closing the
// box all give false.
bool confirm(QWidget* window, const std::string& question, const std::string& detail)
{
    QMessageBox box(QMessageBox::Warning, UndoCommand::tr("Undo Last Deletion"),
                    QString::fromStdString(question), QMessageBox::NoButton, window);
    box.setInformativeText(QString::fromStdString(detail));
    QPushButton* undo = box.addButton(UndoCommand::tr("&Undo"), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    // Enter on a box nobody has read must not start an undo.
    box.setDefaultButton(QMessageBox::Cancel);
    box.exec();
    // The clicked button is compared because exec() returns no standard button value for a button
    // added with its own text.
    return box.clickedButton() == undo;
}

} // namespace

UndoCommand::UndoCommand(QWidget* window, QObject* parent)
    : QObject(parent)
    , undoAction(window ? window->findChild<QAction*>(QLatin1String(actionName)) : nullptr)
{
    // The window's own action when its form has one, so that its menu item and buttons are
    // this command.
    if (!undoAction) {
        undoAction = new QAction(tr("&Undo Last Deletion"), window);
        // Named like the form's action, so a search of the window by that name finds this one too.
        undoAction->setObjectName(QLatin1String(actionName));
    }
    // A shortcut already set on the action, for example in the form, wins over the platform's Undo
    // key.
    if (undoAction->shortcut().isEmpty())
        undoAction->setShortcut(QKeySequence::Undo);
}

// Sets the action's state once, from the backups listed at this moment; it has to be called again
// when the player or its backups change. With no device the action is disabled.
void UndoCommand::updateFor(const std::shared_ptr<iMobileDevice>& device)
{
    bool undoable = false;
    if (device) {
        // Only the listing: whether the player still matches is checked when the user asks.
        const PlayerIdentity identity =
            DeletionUndo::identityOf(device->name().value_or(std::string()), device->fullPath(""));
        for (const BackupEntry& entry :
             BackupStore::standard().list(identity, BackupStore::Keep::WithoutTracks)) {
            // One backup that has a manifest and is not marked undone is enough, so the order of
            // the list does not matter here.
            if (entry.manifest && entry.manifest->undone.empty()) {
                undoable = true;
                break;
            }
        }
    }
    undoAction->setEnabled(undoable);
}

// Finds the last deletion, checks it, asks where a risk needs consent, then runs the undo. It
// tests the device and the backup itself and does not rely on the action having been enabled.
// Every refusal or cancelled question returns false before the undo is started.
bool UndoCommand::undoLastDeletion(const std::shared_ptr<iMobileDevice>& device, QWidget* window)
{
    using Kind = Settings::Alert::Kind;
    if (!device) {
        Settings::MsgBox(Kind::Warning, translate("UndoCommand", "No player is selected."));
        return false;
    }
    const std::string name = device->name().value_or(std::string());
    const std::string shownName =
        name.empty() ? translate("UndoCommand", "the player")
                     : fill(translate("UndoCommand", "\u201c%1\u201d", "a player's name"), {name});
    std::optional<DeletionUndo> last = PlayerSession::lastDeletion(*device);
    if (!last) {
        Settings::MsgBox(
            Kind::Information,
            fill(translate("UndoCommand", "There is no deletion to undo on %1."), {shownName}));
        return false;
    }

    // Moving empties what the optional holds, so last is not to be used from here on.
    auto undo = std::make_shared<DeletionUndo>(std::move(*last));
    const DeletionUndo::Check check = undo->check();
    DeletionUndo::Options options;
    // Only Ready, and Unfinished once confirmed, get past this switch; the other verdicts tell the
    // user why and return.
    switch (check.verdict) {
    case DeletionUndo::Verdict::Ready:
        break;
    case DeletionUndo::Verdict::NothingToUndo:
        Settings::MsgBox(Kind::Information, sentence(check.message));
        return false;
    case DeletionUndo::Verdict::LibraryChanged:
        Settings::MsgBox(Kind::Warning, sentence(check.message));
        return false;
    case DeletionUndo::Verdict::Refused:
        // Why this backup cannot be used names files and the system's words.
        Settings::MsgBox(Kind::Warning,
                         translate("UndoCommand", "The last deletion cannot be undone."),
                         sentence(check.message));
        return false;
    case DeletionUndo::Verdict::Unfinished:
        if (!confirm(window, sentence(check.message),
                     translate("UndoCommand",
                               "Undo puts the library back as it was before the deletion; any "
                               "other change made to it since is lost.")))
            return false;
        // Set only after the user has accepted losing later changes to the library.
        options.force = true;
        break;
    }
    // Separate from the verdict: an unfinished undo whose backup holds no files asks two
    // questions, and both must be accepted.
    if (check.withoutFiles) {
        if (!confirm(window,
                     translate("UndoCommand", "This backup holds no copies of the removed files: "
                                              "only the library can be put back."),
                     translate("UndoCommand",
                               "%n tracks come back without its file and will show as lost.",
                               nullptr, pluralCount(check.lostFiles.size()))))
            return false;
        options.withoutFiles = true;
    }

    // The undo object is given away here; what follows reads only the result.
    const DeletionUndo::Result result =
        PlayerSession::undoBehindSheet(std::move(undo), options, TaskProtocol::current());
    // An undo that stopped part-way says so in its error, and how to finish it.
    if (!result.ok)
        Settings::MsgBox(
            Kind::Error,
            result.unfinished
                ? translate("UndoCommand", "The undo stopped part-way: run it again to finish it.")
                : translate("UndoCommand", "The deletion could not be undone."),
            sentence(result.error));
    // True when the player may have changed, which is not the same as success: an undo that failed
    // after restoring one database and no files still gives true, while one that failed before
    // restoring anything, and is not unfinished, gives false.
    return result.unfinished || result.filesRestored > 0 || result.databasesRestored > 0;
}

} // namespace sorrel

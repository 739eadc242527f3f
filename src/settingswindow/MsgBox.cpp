// The message alert: one text and one "OK" button, modal for the whole application. Its icon
// says what kind of news it is; the system's words wait under Show Details, and a command to
// run stands on a line of its own that can be selected and copied.
#include "settings/Settings.h"

#include "progresssheet/ActivityController.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace sorrel {

namespace {

QMessageBox::Icon iconOf(Settings::Alert::Kind kind)
{
    switch (kind) {
    case Settings::Alert::Kind::Error:
        return QMessageBox::Critical;
    case Settings::Alert::Kind::Warning:
        return QMessageBox::Warning;
    case Settings::Alert::Kind::Information:
        break;
    }
    return QMessageBox::Information;
}

// The sentence, then the command unbroken on a paragraph of its own: a path that wraps cannot
// be copied whole.
QString textWithCommand(const std::string& message, const std::string& command)
{
    return QStringLiteral("<p>%1</p><p style=\"white-space:pre\"><code>%2</code></p>")
        .arg(QString::fromStdString(message).toHtmlEscaped(),
             QString::fromStdString(command).toHtmlEscaped());
}

} // namespace

void Settings::MsgBox(const std::string& message)
{
    MsgBox(Alert{Alert::Kind::Information, message, {}, {}});
}

void Settings::MsgBox(Alert::Kind kind, const std::string& message, const std::string& details)
{
    MsgBox(Alert{kind, message, details, {}});
}

void Settings::MsgBox(const Alert& shown)
{
    QMessageBox alert(ActivityController::mainWindow());
    alert.setWindowModality(Qt::ApplicationModal);
    alert.setIcon(iconOf(shown.kind));
    if (shown.command.empty()) {
        alert.setTextFormat(Qt::PlainText);
        alert.setText(QString::fromStdString(shown.message));
    } else {
        alert.setTextFormat(Qt::RichText);
        alert.setText(textWithCommand(shown.message, shown.command));
        alert.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    alert.setInformativeText(QString());
    if (!shown.details.empty())
        alert.setDetailedText(QString::fromStdString(shown.details));
    QPushButton* okay =
        alert.addButton(QCoreApplication::translate("MsgBox", "OK"), QMessageBox::AcceptRole);
    alert.setDefaultButton(okay);
    alert.exec();
}

} // namespace sorrel

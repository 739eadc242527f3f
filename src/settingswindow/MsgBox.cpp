// The message alert: one text and one "OK" button, modal for the whole application.
#include "settings/Settings.h"

#include "progresssheet/ActivityController.h"

#include <QMessageBox>
#include <QPushButton>

namespace sorrel {

void Settings::MsgBox(const std::string& message)
{
    QMessageBox alert(ActivityController::mainWindow());
    alert.setWindowModality(Qt::ApplicationModal);
    alert.setText(QString::fromStdString(message));
    alert.setInformativeText(QString());
    QPushButton* okay = alert.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    alert.setDefaultButton(okay);
    alert.exec();
}

} // namespace sorrel

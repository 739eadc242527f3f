// The message alert, answered by a simulated click, offscreen.
#include "settings/Settings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

namespace sorrel {
namespace {

TEST(MsgBox, ShowsTheMessageWithOneOkButtonAndReturnsWhenItIsPressed)
{
    QString text;
    QString informative = QStringLiteral("unset");
    QStringList buttons;
    Qt::WindowModality modality = Qt::NonModal;
    QTimer::singleShot(0, qApp, [&] {
        auto* alert = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(alert, nullptr) << "no modal alert";
        text = alert->text();
        informative = alert->informativeText();
        modality = alert->windowModality();
        for (QAbstractButton* button : alert->buttons())
            buttons << button->text();
        if (!alert->buttons().isEmpty())
            alert->buttons().first()->click();
    });
    Settings::MsgBox("No checked track to be deleted.");
    EXPECT_EQ(text, QStringLiteral("No checked track to be deleted."));
    EXPECT_EQ(informative, QString());
    EXPECT_EQ(buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(modality, Qt::ApplicationModal);
}

} // namespace
} // namespace sorrel

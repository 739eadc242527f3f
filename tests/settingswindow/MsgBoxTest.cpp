// The message alert, answered by a simulated click, offscreen.
#include "settings/Settings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace sorrel {
namespace {

TEST(MsgBox, ShowsTheMessageWithOneOkButtonAndReturnsWhenItIsPressed)
{
    QString text;
    // Starts as a marker text: the alert's informative text must be empty, and a variable that
    // began empty would pass even if it was not read.
    QString informative = QStringLiteral("unset");
    QStringList buttons;
    Qt::WindowModality modality = Qt::NonModal;
    // Queued before MsgBox because that call returns after the alert is answered; the handler runs
    // inside the alert's own event loop. Capturing by reference works, as the locals outlive that
    // call.
    QTimer::singleShot(0, qApp, [&] {
        auto* alert = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(alert, nullptr) << "no modal alert";
        text = alert->text();
        informative = alert->informativeText();
        modality = alert->windowModality();
        for (QAbstractButton* button : alert->buttons())
            buttons << button->text();
        // The click ends the alert. Without a button there is nothing to press, hence the check
        // before first.
        if (!alert->buttons().isEmpty())
            alert->buttons().first()->click();
    });
    Settings::MsgBox("No checked track to be deleted.");
    EXPECT_EQ(text, QStringLiteral("No checked track to be deleted."));
    EXPECT_EQ(informative, QString());
    EXPECT_EQ(buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(modality, Qt::ApplicationModal);
}

TEST(MsgBox, AnAlertsIconIsItsKindItsDetailsTheSystemsWordsAndItsCommandOnALineOfItsOwn)
{
    using Kind = Settings::Alert::Kind;
    const struct {
        Kind kind;
        QMessageBox::Icon icon;
    } cases[] = {{Kind::Error, QMessageBox::Critical},
                 {Kind::Warning, QMessageBox::Warning},
                 {Kind::Information, QMessageBox::Information}};
    for (const auto& c : cases) {
        // NoIcon is in none of the rows, so an icon that was not read fails the comparison.
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString text;
        QString details;
        Qt::TextInteractionFlags flags;
        QTimer::singleShot(0, qApp, [&] {
            auto* alert = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(alert, nullptr) << "no modal alert";
            icon = alert->icon();
            text = alert->text();
            details = alert->detailedText();
            flags = alert->textInteractionFlags();
            // Details add a button of their own to the message box, so the first button need not
            // be OK here. The default button is pressed instead, which MsgBox must have set.
            alert->defaultButton()->click();
        });
        Settings::MsgBox(Settings::Alert{c.kind, "Sorrel cannot eject /media/a b:",
                                         "Could not connect: No such file or directory.",
                                         "sudo umount '/media/a b'"});
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(details, QStringLiteral("Could not connect: No such file or directory."));
        // Both spellings of the quote are accepted, as they display the same. The pre style keeps
        // the command on one line with its spaces as they are.
        EXPECT_TRUE(text.contains(QStringLiteral("<p style=\"white-space:pre\"><code>sudo umount "
                                                 "&#x27;/media/a b&#x27;</code></p>")) ||
                    text.contains(QStringLiteral(
                        "<p style=\"white-space:pre\"><code>sudo umount '/media/a b'</code></p>")))
            << text.toStdString();
        EXPECT_TRUE(flags.testFlag(Qt::TextSelectableByMouse));
    }
}

} // namespace
} // namespace sorrel

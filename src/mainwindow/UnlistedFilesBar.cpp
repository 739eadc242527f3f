// The unlisted-files row: a label and its button.
#include "mainwindow/UnlistedFilesBar.h"

#include "session/UnlistedFilesLine.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace sorrel {

// Builds a hidden row of a stretching label and a button, and passes the button's click on as
// removeRequested, so that what is removed is decided by whoever connects to that signal.
UnlistedFilesBar::UnlistedFilesBar(QWidget* parent)
    : QWidget(parent)
    , label(new QLabel(this))
    , button(new QPushButton(tr("Re&move Unlisted Files\u2026"), this))
{
    setObjectName(QStringLiteral("unlistedFilesBar"));
    label->setObjectName(QStringLiteral("txtUnlisted"));
    button->setObjectName(QStringLiteral("btnRemoveUnlisted"));
    button->setToolTip(tr("Remove the files in the player's music folders that no track names; "
                          "they take space and can never be played"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label, 1);
    layout->addWidget(button);
    connect(button, &QPushButton::clicked, this, &UnlistedFilesBar::removeRequested);
    // Nothing is known of the files yet, so the row takes no space until showLine gets a line that
    // is visible.
    setVisible(false);
}

void UnlistedFilesBar::showLine(const UnlistedFilesLine& line)
{
    label->setText(QString::fromStdString(line.text()));
    setVisible(line.isVisible());
}

} // namespace sorrel

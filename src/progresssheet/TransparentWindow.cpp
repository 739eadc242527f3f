// The progress sheet's borderless window.
#include "progresssheet/TransparentWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace sorrel {

TransparentWindow::TransparentWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setFocusPolicy(Qt::StrongFocus);
}

void TransparentWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        Q_EMIT escapePressed();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Presses and drags on the window itself are consumed: nothing moves, nothing else sees them.
void TransparentWindow::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void TransparentWindow::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
}

// A close request from the window system (there is no close button, but a shortcut can ask) is
// refused: the sheet goes away when its task closes it.
void TransparentWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

} // namespace sorrel

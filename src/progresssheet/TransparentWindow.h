// The progress sheet's window: borderless, able to take the keyboard, and not movable or
// closable by the user; only its controller takes it away.
#pragma once

#include <QDialog>

class QCloseEvent;
class QKeyEvent;
class QMouseEvent;

namespace sorrel {

class TransparentWindow : public QDialog {
    Q_OBJECT
public:
    explicit TransparentWindow(QWidget* parent = nullptr);

    // Escape does not hide the window (that would leave its task running unseen); it asks
    // the controller to cancel instead.
    void reject() override {}

Q_SIGNALS:
    void escapePressed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

} // namespace sorrel

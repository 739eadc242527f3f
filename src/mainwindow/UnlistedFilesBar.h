// The row under the track table that tells of the player's unlisted files and offers to
// remove them.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace sorrel {

class UnlistedFilesLine;

class UnlistedFilesBar : public QWidget {
    Q_OBJECT
public:
    explicit UnlistedFilesBar(QWidget* parent = nullptr);

    // Shows the line's text, or hides the row when it has no files.
    void showLine(const UnlistedFilesLine& line);

    QLabel* txtUnlisted() const { return label; }
    QPushButton* btnRemoveUnlisted() const { return button; }

Q_SIGNALS:
    void removeRequested();

private:
    QLabel* label;
    QPushButton* button;
};

} // namespace sorrel

// Details… of the deletion bar: a window of its own that fits the screen, with the tracks the
// deletion took away and the files that stayed, each list in a table that scrolls, and Copy.
#pragma once

#include "session/DeletionDetails.h"

#include <QDialog>

#include <memory>
#include <string>

class QLabel;
class QPushButton;
class QTableView;

namespace sorrel {

class DeletionDetailsWindow : public QDialog {
    Q_OBJECT
public:
    // The headline is the bar's sentence; further sentences of other reports go under it.
    // The details are shared with the bar that opened the window, not copied.
    DeletionDetailsWindow(const std::string& headline,
                          std::shared_ptr<const DeletionDetails> details,
                          QWidget* parent = nullptr);

    // Another sentence under the headline ("The desktop application's copy …").
    void addNote(const std::string& note);

    const DeletionDetails& details() const { return *shown; }
    QTableView* deletedTable() const { return deletedView; }
    QTableView* stayedTable() const { return stayedView; }
    QPushButton* copyButton() const { return copy; }

    // As large as the lists want, but within the available area of the parent's screen.
    static QSize fittingSize(const QSize& wanted, const QRect& available);

private:
    std::shared_ptr<const DeletionDetails> shown;
    QLabel* headlineText;
    QTableView* deletedView;
    QTableView* stayedView;
    QPushButton* copy;
};

} // namespace sorrel

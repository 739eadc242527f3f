// The track table's view: a plain table whose Space key flips the check of every selected row.
#pragma once

#include <QTableView>

class QKeyEvent;
class QWidget;

namespace sorrel {

class TrackTableView : public QTableView {
    Q_OBJECT
public:
    explicit TrackTableView(QWidget* parent = nullptr);

    // Gives every selected row the opposite of the current row's check (or of the first
    // selected row's when the current row is not selected). False when no row is selected.
    bool toggleCheckOfSelectedRows();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace sorrel

// The track table's view: a plain table whose Space key flips the check of every selected row,
// and which says what is missing while it has no rows.
#pragma once

#include <QTableView>

class QKeyEvent;
class QPaintEvent;
class QWidget;

namespace sorrel {

class TrackTableView : public QTableView {
    Q_OBJECT
public:
    explicit TrackTableView(QWidget* parent = nullptr);

    // Gives every selected row the opposite of the current row's check (or of the first
    // selected row's when the current row is not selected). False when no row is selected.
    bool toggleCheckOfSelectedRows();

    // The text drawn in the middle of the table while it has no rows; "" draws nothing.
    void setPlaceholderText(const QString& text);
    const QString& placeholderText() const { return placeholder; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString placeholder;
};

} // namespace sorrel

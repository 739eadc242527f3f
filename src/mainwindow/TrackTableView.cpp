// The track table's view: a plain table whose Space key flips the check of every selected row,
// and which says what is missing while it has no rows.
#include "mainwindow/TrackTableView.h"

#include "mainwindow/TrackTableModel.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace sorrel {

TrackTableView::TrackTableView(QWidget* parent)
    : QTableView(parent)
{
}

bool TrackTableView::toggleCheckOfSelectedRows()
{
    QAbstractItemModel* tableModel = model();
    QItemSelectionModel* selection = selectionModel();
    if (!tableModel || !selection)
        return false;
    QModelIndexList rows = selection->selectedRows(TrackTableModel::checkedColumn);
    if (rows.isEmpty())
        return false;
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });

    // The row the user looks at decides, so that a mixed selection becomes uniform.
    QModelIndex leader = rows.front();
    const int current = currentIndex().row();
    for (const QModelIndex& row : rows) {
        if (row.row() == current)
            leader = row;
    }
    const bool wasChecked = tableModel->data(leader, Qt::CheckStateRole).toInt() == Qt::Checked;
    const QVariant newState = wasChecked ? Qt::Unchecked : Qt::Checked;
    for (const QModelIndex& row : rows)
        tableModel->setData(row, newState, Qt::CheckStateRole);
    return true;
}

void TrackTableView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        if (toggleCheckOfSelectedRows()) {
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

} // namespace sorrel

namespace sorrel {

void TrackTableView::setPlaceholderText(const QString& text)
{
    if (placeholder == text)
        return;
    placeholder = text;
    viewport()->update();
}

void TrackTableView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (placeholder.isEmpty() || (model() && model()->rowCount() > 0))
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    const QRect area = viewport()->rect().adjusted(24, 24, -24, -24);
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, placeholder);
}

} // namespace sorrel

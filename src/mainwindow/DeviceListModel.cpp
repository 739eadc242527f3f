// The Qt model behind the device chooser: it asks the chooser's data source for every item.
#include "mainwindow/DeviceListModel.h"

#include "mainwindow/DeviceListDataSource.h"

#include <QString>

namespace sorrel {

// Feeds a combo box without storing any items: row count and texts are fetched from the data
// source at each request, with the combo box passed along to say which list is meant.
DeviceListModel::DeviceListModel(DeviceListDataSource& dataSource, const QComboBox* box,
                                 QObject* parent)
    : QAbstractListModel(parent)
    , source(dataSource)
    , comboBox(box)
{
}

void DeviceListModel::reload()
{
    // Nothing happens between the two calls because the source has already changed; the reset
    // makes the views ask again.
    beginResetModel();
    endResetModel();
}

int DeviceListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : source.numberOfItemsInComboBox(comboBox);
}

QVariant DeviceListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() != 0 ||
        (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole))
        return {};
    const auto name = source.comboBoxObjectValueForItemAtIndex(comboBox, index.row());
    return name ? QVariant(QString::fromStdString(*name)) : QVariant();
}

} // namespace sorrel

// The Qt model behind the device chooser: it asks the chooser's data source for every item.
#pragma once

#include <QAbstractListModel>

class QComboBox;

namespace sorrel {

class DeviceListDataSource;

class DeviceListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // The combo box is the one the data source is asked about; neither is owned.
    DeviceListModel(DeviceListDataSource& source, const QComboBox* comboBox,
                    QObject* parent = nullptr);

    // Asks the data source again for every item.
    void reload();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    DeviceListDataSource& source;
    const QComboBox* comboBox;
};

} // namespace sorrel

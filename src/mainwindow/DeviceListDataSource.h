// What the device chooser asks of its data source: how many items, and the text of each.
#pragma once

#include <optional>
#include <string>

class QComboBox;

namespace sorrel {

class DeviceListDataSource {
public:
    virtual ~DeviceListDataSource() = default;

    virtual int numberOfItemsInComboBox(const QComboBox* comboBox) const = 0;
    virtual std::optional<std::string> comboBoxObjectValueForItemAtIndex(const QComboBox* comboBox,
                                                                         int index) const = 0;
};

} // namespace sorrel

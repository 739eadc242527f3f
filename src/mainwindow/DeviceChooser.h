// The device chooser: the connected players in order of arrival, and the data source of the
// combo box that lists them.
#pragma once

#include "mainwindow/DeviceEntry.h"
#include "mainwindow/DeviceListDataSource.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QObject;

namespace sorrel {

class DeviceListModel;
class iMobileDevice;

class DeviceChooser : public DeviceListDataSource {
public:
    // Becomes the combo box's data source, with nothing selected; the combo box's model is a
    // child of modelParent.
    DeviceChooser(QComboBox& comboBox, QObject* modelParent);

    const std::vector<DeviceEntry>& connectedDevices() const { return devices; }

    int numberOfItemsInComboBox(const QComboBox* comboBox) const override;
    std::optional<std::string> comboBoxObjectValueForItemAtIndex(const QComboBox* comboBox,
                                                                 int index) const override;

    // Lists the player last, under the name; the selection stays as it was.
    void add(const std::shared_ptr<iMobileDevice>& device, std::string name,
             std::string folder = {}, bool folderCopy = false);
    // The player listed with its files at the folder, null when there is none.
    std::shared_ptr<iMobileDevice> deviceIn(const std::string& folder) const;
    // Whether the selected player is a volume that can be ejected.
    bool selectedIsEjectable() const;
    // Takes the player's entry off the list; false, and nothing changed, when it was not listed.
    // The player that was selected stays selected if it is still listed, else nothing is.
    bool remove(const std::shared_ptr<iMobileDevice>& device);

    // Reports a change of the selected index, as a choice of the user does.
    void selectItemAtIndex(int index);
    // The player at the index, or the selected one; null when there is none.
    std::shared_ptr<iMobileDevice> deviceAt(int index) const;
    std::shared_ptr<iMobileDevice> selectedDevice() const;
    // The name the player is listed under; absent when it is not listed.
    std::optional<std::string> nameOf(const std::shared_ptr<iMobileDevice>& device) const;
    // The name of the selected player, "" when none is selected.
    std::string selectedName() const;

private:
    // Reloads the items, the selected player kept selected if it is still listed.
    void reloadItems(const std::shared_ptr<iMobileDevice>& selected);

    QComboBox& box;
    DeviceListModel* model;
    std::vector<DeviceEntry> devices;
};

} // namespace sorrel

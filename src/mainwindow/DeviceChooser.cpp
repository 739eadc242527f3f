// The device chooser: the connected players in order of arrival, and the data source of the
// combo box that lists them.
#include "mainwindow/DeviceChooser.h"

#include "mainwindow/DeviceListModel.h"
#include "util/Translate.h"

#include <QComboBox>

#include <algorithm>
#include <utility>

namespace sorrel {

// Keeps the connected players in a list whose positions are also the rows of the combo box, so the
// box's current index looks up the selected player directly. Adding or removing a player changes
// the list, then resets the model, which asks back here for the count and the texts, and finally
// puts the selection back by player. The model holds a reference to this chooser but belongs to
// modelParent, so it must not be asked once the chooser is gone.
DeviceChooser::DeviceChooser(QComboBox& comboBox, QObject* modelParent)
    : box(comboBox)
    , model(new DeviceListModel(*this, &comboBox, modelParent))
{
    // Done in the body because setModel asks for the row count at once, and devices, declared
    // after model, exists only when the initializers are through.
    box.setModel(model);
    box.setCurrentIndex(-1);
}

int DeviceChooser::numberOfItemsInComboBox(const QComboBox* comboBox) const
{
    return comboBox == &box ? static_cast<int>(devices.size()) : 0;
}

std::optional<std::string>
DeviceChooser::comboBoxObjectValueForItemAtIndex(const QComboBox* comboBox, int index) const
{
    if (comboBox != &box || index < 0 || static_cast<size_t>(index) >= devices.size())
        return std::nullopt;
    const DeviceEntry& entry = devices[static_cast<size_t>(index)];
    // The count includes the entry itself, so 2 or more means a namesake. Two players called
    // "Music" show as "Music (/media/a)" and "Music (/media/b)"; one without a folder keeps the
    // bare name.
    const auto sameName =
        std::count_if(devices.begin(), devices.end(),
                      [&](const DeviceEntry& other) { return other.name == entry.name; });
    // Two players of the same name are told apart by where they are.
    if (sameName > 1 && !entry.folder.empty())
        return fill(translate("DeviceChooser", "%1 (%2)", "a player and its folder"),
                    {entry.name, entry.folder});
    return entry.name;
}

void DeviceChooser::add(const std::shared_ptr<iMobileDevice>& device, std::string name,
                        std::string folder, bool folderCopy)
{
    const auto selected = selectedDevice();
    devices.push_back({device, std::move(name), std::move(folder), folderCopy});
    reloadItems(selected);
}

std::shared_ptr<iMobileDevice> DeviceChooser::deviceIn(const std::string& folder) const
{
    for (const DeviceEntry& entry : devices) {
        // An empty folder matches nothing, otherwise it would find the first player listed without
        // one.
        if (!folder.empty() && entry.folder == folder)
            return entry.device;
    }
    return nullptr;
}

bool DeviceChooser::selectedIsEjectable() const
{
    const int index = box.currentIndex();
    if (index < 0 || static_cast<size_t>(index) >= devices.size())
        return false;
    return !devices[static_cast<size_t>(index)].folderCopy;
}

bool DeviceChooser::remove(const std::shared_ptr<iMobileDevice>& device)
{
    const auto found = std::find_if(devices.begin(), devices.end(), [&](const DeviceEntry& entry) {
        return entry.device == device;
    });
    if (found == devices.end())
        return false;
    // Read before the erase, which shifts the later entries: with row 2 selected and row 0
    // removed, the player is found again at row 1.
    const auto selected = selectedDevice();
    devices.erase(found);
    reloadItems(selected);
    return true;
}

void DeviceChooser::reloadItems(const std::shared_ptr<iMobileDevice>& selected)
{
    // Silences the box, not the model, so the box still follows the reset but nobody hears of the
    // index changing. A caller that removed the selected player has to look at selectedDevice()
    // itself.
    const QSignalBlocker quiet(&box);
    model->reload();
    int index = -1;
    for (size_t i = 0; i < devices.size(); ++i) {
        // A null selection matches no entry and leaves the index at -1.
        if (selected && devices[i].device == selected)
            index = static_cast<int>(i);
    }
    box.setCurrentIndex(index);
}

void DeviceChooser::selectItemAtIndex(int index)
{
    // Signals are not blocked here, so listeners hear of the new index; setting the current one
    // again emits nothing.
    box.setCurrentIndex(index);
}

std::shared_ptr<iMobileDevice> DeviceChooser::deviceAt(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= devices.size())
        return nullptr;
    return devices[static_cast<size_t>(index)].device;
}

std::shared_ptr<iMobileDevice> DeviceChooser::selectedDevice() const
{
    return deviceAt(box.currentIndex());
}

// The search runs to the end, so a player listed twice gives the name of its later entry.
std::optional<std::string> DeviceChooser::nameOf(const std::shared_ptr<iMobileDevice>& device) const
{
    std::optional<std::string> name;
    for (const DeviceEntry& entry : devices) {
        if (entry.device == device)
            name = entry.name;
    }
    return name;
}

std::string DeviceChooser::selectedName() const
{
    const int index = box.currentIndex();
    if (index < 0 || static_cast<size_t>(index) >= devices.size())
        return {};
    return devices[static_cast<size_t>(index)].name;
}

} // namespace sorrel

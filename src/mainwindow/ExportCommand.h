// File > Export List: asks where, in the user's documents under the player's name and the day,
// writes the table's rows as CSV there and says where it saved, or why it could not.
#pragma once

#include <string>

class QWidget;

namespace sorrel {

class TrackTableSource;

class ExportCommand {
public:
    static void run(QWidget& window, const TrackTableSource& table, const std::string& playerName);
};

} // namespace sorrel

// Remove Unlisted Files…: the question, the removal through the player's session behind the
// sheet, and the alert for what could not be removed.
#pragma once

#include "device/MusicFolders.h"

#include <string>
#include <vector>

class QWidget;

namespace sorrel {

struct DeletionReport;
class DeletionBar;
class PlayerSession;
class UnlistedFilesLine;

class UnlistedFilesCommand {
public:
    explicit UnlistedFilesCommand(QWidget& window);

    // Asks with the files, their sizes and their total; on Remove, removes them (backed up
    // first when the settings keep removed files) and says in the bar what went and what
    // stayed. Returns the files still on the line; the line's own files when the user declined.
    // removed tells whether anything ran.
    std::vector<UnlistedFile> run(PlayerSession& session, const UnlistedFilesLine& line,
                                  DeletionBar& bar, bool* removed = nullptr);
    // The files of the question, one a line with its size; past the first ten, how many more.
    static std::string fileList(const std::vector<UnlistedFile>& files, size_t shown = 10);

    // The files of the line that the removal kept and that are still there.
    static std::vector<UnlistedFile> filesLeft(const DeletionReport& report,
                                               const std::vector<UnlistedFile>& files);
    // The alert after the removal; "" when every file went.
    static std::string resultMessage(const DeletionReport& report, size_t fileCount);

private:
    bool confirm(const UnlistedFilesLine& line);

    QWidget& window;
};

} // namespace sorrel

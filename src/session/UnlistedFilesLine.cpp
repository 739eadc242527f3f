// Texts of the unlisted-files line and its confirmation.
#include "session/UnlistedFilesLine.h"

#include "finder/PlayerFileCheck.h"
#include "util/CellText.h"

#include <utility>

namespace sorrel {

void UnlistedFilesLine::setFiles(std::vector<UnlistedFile> files)
{
    unlisted = std::move(files);
    totalBytes = 0;
    for (const UnlistedFile& file : unlisted)
        totalBytes += file.size;
}

std::string UnlistedFilesLine::text() const
{
    return unlistedSummary(unlisted.size(), totalBytes);
}

std::string UnlistedFilesLine::confirmation() const
{
    const bool one = unlisted.size() == 1;
    return "Remove " + CellText::counted(unlisted.size(), "file", "files") + " (" +
           CellText::size(totalBytes) + ") that belong" + (one ? "s" : "") +
           " to no track from the player?";
}

} // namespace sorrel

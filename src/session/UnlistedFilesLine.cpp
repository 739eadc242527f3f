// Texts of the unlisted-files line and its confirmation.
#include "session/UnlistedFilesLine.h"

#include "finder/PlayerFileCheck.h"
#include "util/CellText.h"
#include "util/Translate.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace sorrel {

// Keeps the files and the sum of their sizes in step: both are replaced together here, and the two
// texts only read them, so they describe the last list set.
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
    // The plural form takes an int, so a larger count is capped before the cast.
    const int n = static_cast<int>(std::min<size_t>(unlisted.size(), INT_MAX));
    return fill(translate("UnlistedFilesLine",
                          "Remove %Ln files (%1) that belong to no track from the player?", nullptr,
                          n),
                {CellText::size(totalBytes)});
}

} // namespace sorrel

// What the unlisted-file removal leaves on the line and says afterwards.
#include "mainwindow/UnlistedFilesCommand.h"

#include "library/DeletionReport.h"

#include <gtest/gtest.h>

namespace sorrel {
namespace {

std::vector<std::string> pathsOf(const std::vector<UnlistedFile>& files)
{
    std::vector<std::string> paths;
    for (const UnlistedFile& file : files)
        paths.push_back(file.path);
    return paths;
}

TEST(UnlistedFilesCommand, TheLineKeepsWhatStayedAndTheAlertSaysWhy)
{
    const std::vector<UnlistedFile> files = {{"iPod_Control/Music/F00/A.mp3", 10, 1, 1},
                                             {"iPod_Control/Music/F00/B.mp3", 20, 1, 2},
                                             {"iPod_Control/Music/F01/C.mp3", 30, 1, 3}};
    struct Case {
        const char* name;
        DeletionReport report;
        std::vector<std::string> left;
        std::string message;
    };
    DeletionReport allGone;
    allGone.removedFiles = {
        {"", files[0].path, 10}, {"", files[1].path, 20}, {"", files[2].path, 30}};
    DeletionReport oneKept;
    oneKept.removedFiles = {{"", files[0].path, 10}};
    oneKept.keptFiles = {{"", files[1].path, FileKeptReason::CouldNotRemove, "Permission denied"},
                         {"", files[2].path, FileKeptReason::Missing, ""}};
    DeletionReport failed;
    failed.error = "the computer has too little space for the backup";
    const std::vector<Case> cases = {
        {"everything removed", allGone, {}, ""},
        // A file that went meanwhile leaves the line; one that could not be removed stays.
        {"one kept, one gone",
         oneKept,
         {files[1].path},
         "1 of 3 files were removed (10 bytes). Kept:\niPod_Control/Music/F00/B.mp3: could not be "
         "removed (Permission denied)\niPod_Control/Music/F01/C.mp3: missing"},
        // Nothing was touched, so every file is still there to be listed.
        {"refused", failed, pathsOf(files),
         "No file was removed: the computer has too little space for the backup"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pathsOf(UnlistedFilesCommand::filesLeft(c.report, files)), c.left) << c.name;
        EXPECT_EQ(UnlistedFilesCommand::resultMessage(c.report, files.size()), c.message) << c.name;
    }
}

} // namespace
} // namespace sorrel

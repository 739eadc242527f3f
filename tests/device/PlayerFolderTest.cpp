// What a folder holds as a player, and the one spelling of its path whichever way it is reached.
#include "device/PlayerFolder.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace sorrel {
namespace {

namespace fs = std::filesystem;

class PlayerFolderTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The temporary folder itself may lie behind a link: compare with its resolved form.
        base = fs::canonical(folder.path().toStdString());
        player = base / "IPOD";
        fs::create_directories(player / "iPod_Control/iTunes/iTunes Library.itlp");
        std::ofstream(player / PlayerFolder::libraryDatabase) << "a library";
    }

    QTemporaryDir folder;
    fs::path base;
    fs::path player;
};

TEST_F(PlayerFolderTest, EverySpellingOfAFolderGivesOnePath)
{
    fs::create_directory_symlink(player, base / "linked mount");
    fs::create_directories(base / "elsewhere");
    fs::create_directory_symlink("../IPOD", base / "elsewhere/relative link");

    const std::string spellings[] = {
        player.string(),
        player.string() + "/",
        player.string() + "//",
        player.string() + "/./iPod_Control/..",
        (base / "linked mount").string(),
        (base / "linked mount").string() + "/",
        (base / "elsewhere/relative link").string(),
    };
    for (const std::string& spelling : spellings) {
        const PlayerFolder examined = PlayerFolder::examine(spelling);
        EXPECT_EQ(examined.path(), player.string()) << spelling;
        EXPECT_TRUE(examined.isPlayer()) << spelling;
    }

    // A relative folder is taken from the working directory.
    const fs::path before = fs::current_path();
    fs::current_path(base / "elsewhere");
    EXPECT_EQ(PlayerFolder::normalPath("relative link"), player.string());
    EXPECT_EQ(PlayerFolder::normalPath("../IPOD/"), player.string());
    fs::current_path(before);
}

TEST_F(PlayerFolderTest, WhatIsMissingDecides)
{
    fs::create_directories(base / "empty");
    std::ofstream(base / "a file") << "not a folder";
    fs::create_directories(base / "control file");
    std::ofstream(base / "control file/iPod_Control") << "not a folder";
    fs::create_directories(base / "no library/iPod_Control/iTunes");
    fs::create_directory_symlink(base / "nowhere", base / "dangling");
    fs::create_directories(base / "older player/iPod_Control/iTunes");
    std::ofstream(base / "older player/iPod_Control/iTunes/iTunesDB") << "mhbd";
    std::ofstream(player / "iPod_Control/iTunes/iTunesDB") << "mhbd";

    using Verdict = PlayerFolder::Verdict;
    const struct {
        fs::path folder;
        Verdict verdict;
    } cases[] = {
        {player, Verdict::Player},
        {base / "missing", Verdict::Missing},
        {base / "missing/deeper/..", Verdict::Missing},
        {base / "dangling", Verdict::Missing},
        {base / "a file", Verdict::NotAFolder},
        {base / "empty", Verdict::NoControlFolder},
        {base / "control file", Verdict::NoControlFolder},
        {base / "no library", Verdict::NoLibrary},
        {base / "older player", Verdict::DesktopLibraryOnly},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlayerFolder::examine(c.folder.string()).verdict(), c.verdict) << c.folder;

    // Both front ends say why an older player is not cleaned in the same one sentence.
    const std::string older = (base / "older player").string();
    for (const auto wording : {PlayerFolder::Wording::Sentence, PlayerFolder::Wording::Clause})
        EXPECT_EQ(PlayerFolder::examine(older).refusal(older, wording),
                  "This player keeps its library only in iTunesDB, which Sorrel does not edit.");

    // A folder that cannot be resolved is still spelt absolute and normal.
    EXPECT_EQ(PlayerFolder::examine((base / "missing/deeper/../").string()).path(),
              (base / "missing").string());
}

} // namespace
} // namespace sorrel

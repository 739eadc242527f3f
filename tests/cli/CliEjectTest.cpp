// sorrel-cli eject on folders that are not a volume of their own: a clear refusal, exit 1,
// and nothing on them changed.
#include "CliProcess.h"
#include "FolderSnapshot.h"
#include "SampleDevice.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace sorrel::test {
namespace {

// Runs sorrel-cli eject as a child process on temporary folders and compares its messages word for
// word. One folder holds a sample player, one is empty and one does not exist; each gets its own
// refusal with exit code 1. For the sample player, a snapshot taken before the run must equal one
// taken after it.
TEST(CliEject, RefusesAFolderThatHoldsACopyAndSaysWhy)
{
    SampleDevice player;
    ASSERT_TRUE(player.ok());
    const auto before = FolderSnapshot::take(player.path());
    // Links in the temporary path are resolved first, so the expected message fits whether the
    // command prints the path as given or resolved.
    const std::string path = std::filesystem::canonical(player.path()).string();

    const CliRun run = CliProcess().run({QStringLiteral("eject"), QString::fromStdString(path)});
    ASSERT_FALSE(run.crashed);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "sorrel-cli: There is nothing to eject: " + path +
                           " is a folder that holds a copy of a player, not a player's own "
                           "volume. Its files have been written to disk.\n");
    EXPECT_EQ(FolderSnapshot::take(player.path()), before);
}

TEST(CliEject, RefusesWhatHoldsNoPlayerOrIsNotThere)
{
    QTemporaryDir empty;
    const std::string path = std::filesystem::canonical(empty.path().toStdString()).string();
    const CliProcess cli;

    const CliRun noPlayer = cli.run({QStringLiteral("eject"), QString::fromStdString(path)});
    EXPECT_EQ(noPlayer.exitCode, 1);
    EXPECT_EQ(noPlayer.err, "sorrel-cli: Cannot eject " + path +
                                ": it holds no player (there is no iPod_Control folder in it).\n");

    // The parent folder exists, so only the missing last part can lead to this message.
    const CliRun missing =
        cli.run({QStringLiteral("eject"), QString::fromStdString(path + "/gone")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err,
              "sorrel-cli: Cannot eject " + path + "/gone: there is no such folder.\n");
}

} // namespace
} // namespace sorrel::test

// The desktop application's copy of the library as the companion reports it: what it lists of
// the checked and the deleted tracks, what it lists beyond the player's library, and a copy
// that is never written by a scan, a clean or an undo.
#include "CliProcess.h"
#include "DesktopCopyWriter.h"
#include "SampleDevice.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace sorrel::test {
namespace {

namespace fs = std::filesystem;

// Output that is no JSON, or has no such key, gives an empty object here rather than a failure.
// number() then turns each absent count into -1, which no expected count equals.
QJsonObject desktopCopyOf(const CliRun& run)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(run.out))
        .object()
        .value(QStringLiteral("desktopCopy"))
        .toObject();
}

// Read in binary so that the comparison is byte for byte. A file that cannot be opened reads as an
// empty string, so a caller must rule that out before it compares two readings.
std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The default of -1 keeps an absent or non-numeric value apart from a reported 0, which several
// checks expect.
int number(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toInt(-1);
}

// The set is ordered, so these are the smallest pids: {3, 5, 7} with a count of 2 gives {3, 5}.
// The count must not exceed the set's size, or the iterator runs past its end.
std::vector<int64_t> firstOf(const std::set<int64_t>& pids, size_t count)
{
    return {pids.begin(), std::next(pids.begin(), static_cast<ptrdiff_t>(count))};
}

TEST(CliDesktopCopyTest, CountsTheCheckedTracksThatTheCopyListsAndThoseOnlyInIt)
{
    const std::set<int64_t> checked = SampleDevice::deletedByDefault();
    std::vector<int64_t> kept;
    for (const int64_t pid : SampleDevice::allPids()) {
        if (!checked.count(pid))
            kept.push_back(pid);
    }
    // firstOf() below takes two pids from this set.
    ASSERT_GE(checked.size(), 2u);
    // Held in a variable so that begin() and end() come from one and the same set.
    const std::set<int64_t> allPids = SampleDevice::allPids();
    const std::vector<int64_t> all(allPids.begin(), allPids.end());
    std::vector<int64_t> someAndStrangers = firstOf(checked, 2);
    // Three pids that the player must not have. With the two checked ones the copy lists five
    // tracks, of which 2 count as listsChecked and 3 as onlyInCopy.
    someAndStrangers.insert(someAndStrangers.end(), {-91, 92, 93});

    // In each case, listed is how many checked pids the copy holds, onlyInCopy how many of its
    // pids the player lacks, and line a part of the text report that must appear.
    const struct {
        const char* name;
        std::vector<int64_t> pids;
        bool compressed;
        int listed;
        int onlyInCopy;
        const char* line;
    } cases[] = {
        {"all", all, true, static_cast<int>(checked.size()), 0,
         "syncing will bring them back without their files."},
        {"some, and tracks the player lacks", someAndStrangers, false, 2, 3,
         "It lists 3 tracks that the player's library does not have."},
        {"none", kept, true, 0, 0, "Desktop copy of the library: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new player for each case, so that no copy written for an earlier case is still there.
        SampleDevice player;
        ASSERT_TRUE(player.ok());
        ASSERT_FALSE(fixtures::writeDesktopCopy(player.path(), {c.pids, c.compressed}).empty());
        const QString folder = QString::fromStdString(player.path());
        CliProcess cli;

        const CliRun json = cli.run({QStringLiteral("scan"), folder, QStringLiteral("--json")});
        ASSERT_EQ(json.exitCode, 0) << json.err;
        const QJsonObject copy = desktopCopyOf(json);
        EXPECT_TRUE(copy.value(QStringLiteral("found")).toBool());
        EXPECT_TRUE(copy.value(QStringLiteral("readable")).toBool());
        // The total includes the strangers: 5 in the second case, though the player has only two
        // of those tracks.
        EXPECT_EQ(number(copy, "tracks"), static_cast<int>(c.pids.size()));
        EXPECT_EQ(number(copy, "listsChecked"), c.listed);
        EXPECT_EQ(number(copy, "onlyInCopy"), c.onlyInCopy);

        const CliRun text = cli.run({QStringLiteral("scan"), folder});
        ASSERT_EQ(text.exitCode, 0) << text.err;
        EXPECT_NE(text.out.find(c.line), std::string::npos) << text.out;
        // The line expected in the last case is a general one, so only the absence of the warning
        // shows that no checked track was found in the copy.
        if (c.listed == 0) {
            EXPECT_EQ(text.out.find("syncing will bring"), std::string::npos) << text.out;
        }

        // Without --yes nothing is deleted, and the count must agree with the scan's. A run that
        // printed no report would give -1 and fail here.
        const CliRun dryRun = cli.run({QStringLiteral("clean"), folder, QStringLiteral("--json")});
        EXPECT_EQ(number(desktopCopyOf(dryRun), "listsChecked"), c.listed);
    }
}

TEST(CliDesktopCopyTest, APlayerWithoutACopyOrWithADamagedOneSaysSo)
{
    SampleDevice player;
    ASSERT_TRUE(player.ok());
    const QString folder = QString::fromStdString(player.path());
    CliProcess cli;
    const CliRun none = cli.run({QStringLiteral("scan"), folder, QStringLiteral("--json")});
    EXPECT_FALSE(desktopCopyOf(none).value(QStringLiteral("found")).toBool());
    // The count must be there as 0 even without a copy; left out, it would read as -1.
    EXPECT_EQ(number(desktopCopyOf(none), "listsChecked"), 0);

    fixtures::DesktopCopyLayout lying;
    lying.pids = {1, 2};
    // Two pids are listed while five extra tracks are claimed. The checks below want such a copy
    // found but not readable.
    lying.extraTracksClaimed = 5;
    fixtures::writeDesktopCopy(player.path(), lying);
    const CliRun damaged = cli.run({QStringLiteral("scan"), folder, QStringLiteral("--json")});
    // A damaged copy does not make the scan itself fail.
    ASSERT_EQ(damaged.exitCode, 0) << damaged.err;
    EXPECT_TRUE(desktopCopyOf(damaged).value(QStringLiteral("found")).toBool());
    EXPECT_FALSE(desktopCopyOf(damaged).value(QStringLiteral("readable")).toBool());
    // None of the listed tracks are counted from an unreadable copy: 0, not 2.
    EXPECT_EQ(number(desktopCopyOf(damaged), "tracks"), 0);
    const CliRun text = cli.run({QStringLiteral("scan"), folder});
    EXPECT_NE(text.out.find("The computer's copy of this library could not be read."),
              std::string::npos)
        << text.out;
}

TEST(CliDesktopCopyTest, ScanCleanAndUndoLeaveTheCopyAsItWas)
{
    // Each form gets its own player, because the clean changes the library.
    for (const bool compressed : {true, false}) {
        SCOPED_TRACE(compressed ? "iTunesCDB" : "iTunesDB");
        SampleDevice player;
        ASSERT_TRUE(player.ok());
        const std::set<int64_t> allPids = SampleDevice::allPids();
        const std::vector<int64_t> all(allPids.begin(), allPids.end());
        const std::string path = fixtures::writeDesktopCopy(player.path(), {all, compressed});
        const auto copyBefore = bytesOf(path);
        // Without this, a copy that could not be read would compare equal to itself at every step
        // below.
        ASSERT_FALSE(copyBefore.empty());
        const QString folder = QString::fromStdString(player.path());
        CliProcess cli;

        EXPECT_EQ(cli.run({QStringLiteral("scan"), folder}).exitCode, 0);
        EXPECT_EQ(bytesOf(path), copyBefore);
        const CliRun cleaned = cli.run(
            {QStringLiteral("clean"), folder, QStringLiteral("--yes"), QStringLiteral("--json")});
        ASSERT_EQ(cleaned.exitCode, 0) << cleaned.err;
        // The copy lists every track of the player, so each deleted one is counted.
        EXPECT_EQ(number(desktopCopyOf(cleaned), "listsDeleted"),
                  static_cast<int>(SampleDevice::deletedByDefault().size()));
        EXPECT_EQ(bytesOf(path), copyBefore);
        // After the clean the copy lists the deleted tracks that the library no longer has.
        const CliRun after = cli.run({QStringLiteral("scan"), folder, QStringLiteral("--json")});
        EXPECT_EQ(number(desktopCopyOf(after), "onlyInCopy"),
                  static_cast<int>(SampleDevice::deletedByDefault().size()));
        // The undo needs the clean before it, and the copy is compared after each of the steps
        // that could write to it.
        const CliRun undone = cli.run({QStringLiteral("undo"), folder, QStringLiteral("--yes")});
        EXPECT_EQ(undone.exitCode, 0) << undone.err;
        EXPECT_EQ(bytesOf(path), copyBefore);
    }
}

} // namespace
} // namespace sorrel::test

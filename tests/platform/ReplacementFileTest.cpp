// Tests of the file written in pieces that replaces another whole.
#include "platform/ReplacementFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace sorrel::test {
namespace {

namespace fs = std::filesystem;

// Checks a ReplacementFile on a real folder: text goes in piece by piece, the target keeps its old
// text until commit, and a writer that stops early leaves the folder as it was. Each test starts
// from a manifest.json holding "old" and judges the outcome on disk, by reading the target back
// and by counting the folder's entries, where a leftover temporary file would show.
std::string contentsOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

size_t entriesIn(const std::string& folder)
{
    return static_cast<size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

class ReplacementFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        target = folder.path().toStdString() + "/manifest.json";
        std::ofstream(target) << "old";
    }

    QTemporaryDir folder;
    std::string target;
};

TEST_F(ReplacementFileTest, PiecesOfEverySizeReplaceTheFileWhole)
{
    // Small pieces, one larger than the buffer, and pieces across its end.
    std::string expected;
    ReplacementFile file(target);
    std::string error;
    ASSERT_TRUE(file.open(error)) << error;
    for (const size_t size :
         {size_t{1}, size_t{7}, size_t{300'000}, size_t{200'000}, size_t{100'000}, size_t{3}}) {
        // The letter follows from the size, so the six pieces differ: 1 gives 'b', 7 'h', 300,000
        // 'm', 200,000 'i', 100,000 'e' and 3 'd'. A lost or swapped piece would change the text.
        const std::string piece(size, static_cast<char>('a' + size % 26));
        file.write(piece);
        expected += piece;
        EXPECT_EQ(contentsOf(target), "old"); // untouched until committed
    }
    ASSERT_TRUE(file.commit(error)) << error;
    EXPECT_EQ(contentsOf(target), expected);
    EXPECT_EQ(entriesIn(folder.path().toStdString()), 1u);
}

TEST_F(ReplacementFileTest, LeavesTheOldFileAndNoTemporaryWhenItStops)
{
    {
        // The inner scope destroys this writer before the folder is checked.
        ReplacementFile file(target);
        std::string error;
        ASSERT_TRUE(file.open(error)) << error;
        file.write("new text that is never committed");
    }
    EXPECT_EQ(contentsOf(target), "old");
    EXPECT_EQ(entriesIn(folder.path().toStdString()), 1u);

    // A folder that cannot take the temporary file, and a target in the way of the rename.
    ReplacementFile missing(folder.path().toStdString() + "/no/such/folder/manifest.json");
    std::string error;
    EXPECT_FALSE(missing.open(error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    const std::string occupied = folder.path().toStdString() + "/occupied";
    fs::create_directories(occupied + "/inside");
    ReplacementFile blocked(occupied);
    ASSERT_TRUE(blocked.open(error)) << error;
    blocked.write("text");
    EXPECT_FALSE(blocked.commit(error));
    EXPECT_NE(error.find("cannot rename"), std::string::npos) << error;
    // The two entries are manifest.json and the occupied folder. The blocked writer is still alive
    // here, so its failed commit has to clear the temporary file, not its destructor.
    EXPECT_EQ(entriesIn(folder.path().toStdString()), 2u);
}

} // namespace
} // namespace sorrel::test

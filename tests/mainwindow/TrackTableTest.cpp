// The track table over real search results: what the cells show, which cells take edits and
// where the edits go.
#include "AppHarness.h"
#include "DeviceBuilder.h"

#include "library/TrackMap.h"
#include "library/iPodLoader.h"
#include "mainwindow/AppController.h"
#include "mainwindow/TrackTableModel.h"

#include <QAbstractItemModel>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sorrel::test {
namespace {

using fixtures::DatabaseFile;
using fixtures::FixtureTrack;

// Builds one of a set of duplicates: the title is the same in each call and the other fields keep
// their defaults. The pid also sets the date, so pid 1 is added at 100 and pid 4 at 400, which
// settles which copy counts as the earliest.
FixtureTrack copy(int64_t pid, double durationMs)
{
    FixtureTrack made;
    made.pid = pid;
    made.title = "Cinnamon Girl";
    made.durationMs = durationMs;
    made.dateAdded = 100 * pid;
    return made;
}

class TrackTableTest : public testing::Test {
protected:
    void SetUp() override
    {
        player = harness.makeDevice(
            "Table nano", {copy(1, 3723000), copy(2, 59999), copy(3, 0), copy(4, 215000)});
        // A length the database does not know reads as 0.
        ASSERT_TRUE(harness.builder(player).exec(
            DatabaseFile::Library, "UPDATE item SET total_time_ms = NULL WHERE pid = 3"));
        harness.mount(player);
        harness.start();
        model = harness.controller().trackModel();
        ASSERT_EQ(model->rowCount(), 4);
    }

    // Looks the track up in the loader's map on each call, so a test sees the record as it stands
    // after an edit, not what the table shows.
    TrackRecordPtr record(const std::string& pid)
    {
        return harness.controller().deviceLoader()->allTracks()->find(pid);
    }
    QModelIndex cell(int row, const std::string& column)
    {
        return model->index(row, TrackTableModel::columnOf(column));
    }

    AppHarness harness;
    std::string player;
    // Belongs to the controller's side; it is set once the harness has started and is not deleted
    // here.
    QAbstractItemModel* model = nullptr;
};

TEST_F(TrackTableTest, DurationsShowAsMinutesAndSecondsOrHours)
{
    // 3723000 ms is 3723 s, or 1 h 2 min 3 s. 59999 ms is cut to 59 s, not rounded up to 1:00, and
    // 215000 ms gives 3:35.
    EXPECT_EQ(harness.columnTexts("duration"),
              (std::vector<std::string>{"1:02:03", "0:59", "0:00", "3:35"}));
}

TEST_F(TrackTableTest, NoRowsWhileLoadingEvenWithResults)
{
    harness.controller().finder().setIsloading(true);
    harness.controller().reloadTable();
    EXPECT_EQ(model->rowCount(), 0);
    // The results are still there; it is the loading flag that makes the model report no rows.
    EXPECT_EQ(harness.controller().tracks().size(), 4u);

    harness.controller().finder().setIsloading(false);
    harness.controller().reloadTable();
    EXPECT_EQ(model->rowCount(), 4);
}

TEST_F(TrackTableTest, UncheckingStoresFalseInTheRecordAndShowsIt)
{
    // The earliest added copy is kept.
    ASSERT_EQ(harness.checks(), (std::vector<bool>{false, true, true, true}));
    const std::string pid = harness.controller().tracks()[1];
    // Kept to show that an edit replaces the value under an existing key and neither adds, drops
    // nor reorders keys.
    const std::vector<TrackKey> keysBefore = record(pid)->keys();

    EXPECT_TRUE(model->setData(cell(1, "checked"), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(record(pid)->boolean(TrackKey::checked), std::optional<bool>(false));
    EXPECT_EQ(record(pid)->keys(), keysBefore);
    // Reloading makes the table ask for its values again, so the checks come from the record.
    harness.controller().reloadTable();
    EXPECT_EQ(harness.checks(), (std::vector<bool>{false, false, true, true}));

    EXPECT_TRUE(model->setData(cell(1, "checked"), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(record(pid)->boolean(TrackKey::checked), std::optional<bool>(true));
}

TEST_F(TrackTableTest, OtherColumnsTakeNoEdits)
{
    const std::string pid = harness.controller().tracks()[1];
    for (const char* column : {"title", "artist", "playCount", "duration", "added"}) {
        EXPECT_FALSE(model->setData(cell(1, column), QStringLiteral("typed"), Qt::EditRole))
            << column;
        EXPECT_FALSE(model->setData(cell(1, column), Qt::Unchecked, Qt::CheckStateRole)) << column;
    }
    // These calls go past the model straight to the table source, which must refuse the edit by
    // itself. The false sent to the title must not end up in the row's checked value either.
    harness.controller().trackTable().setObjectValue(TrackValue(std::string("typed")), "title", 1);
    harness.controller().trackTable().setObjectValue(TrackValue(false), "title", 1);
    EXPECT_EQ(record(pid)->text(TrackKey::title), std::optional<std::string_view>("Cinnamon Girl"));
    EXPECT_EQ(record(pid)->boolean(TrackKey::checked), std::optional<bool>(true));
}

TEST_F(TrackTableTest, RowsPastTheEndShowAndTakeNothing)
{
    TrackTableSource& controller = harness.controller().trackTable();
    // With four rows, 0 to 3, these are the row before the first, the first one past the end and
    // one far beyond it.
    for (int row : {-1, 4, 1000}) {
        EXPECT_FALSE(controller.objectValueForTableColumn("title", row).has_value()) << row;
        EXPECT_FALSE(controller.objectValueForTableColumn("duration", row).has_value()) << row;
        EXPECT_FALSE(controller.willDisplayCell("title", row).has_value()) << row;
        controller.setObjectValue(TrackValue(true), "checked", row);
    }
    // Row 0 is the one unchecked row, so a true written there by mistake, say for row -1, would
    // show.
    EXPECT_EQ(harness.checks(), (std::vector<bool>{false, true, true, true}));
}

TEST(TrackTableNames, NamelessPlayersAreListedAsNotAvailable)
{
    // An absent name and an empty one are listed alike, but a single space is kept: names are not
    // trimmed.
    const struct {
        std::optional<std::string> name;
        std::string listed;
    } cases[] = {{std::nullopt, "n/a"}, {"", "n/a"}, {" ", " "}, {"Bob's nano", "Bob's nano"}};
    for (const auto& c : cases)
        EXPECT_EQ(AppController::ValidString(c.name), c.listed) << c.name.value_or("(absent)");
}

} // namespace
} // namespace sorrel::test

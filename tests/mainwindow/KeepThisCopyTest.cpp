// Keep This Copy and the Quality column of the review window, offscreen over a fixture player.
#include "AppHarness.h"
#include "BandSongs.h"
#include "DeviceBuilder.h"

#include "mainwindow/AppController.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/TrackTableModel.h"
#include "mainwindow/TrackTableSource.h"
#include "mainwindow/TrackTableView.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QSettings>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sorrel::test {

namespace {

using fixtures::bandSong;
using fixtures::FixtureTrack;

// Alpha three times (12 played most; 13 sounds best), Beta twice with its most played copy 21
// lost, and Solo lost in no group. Rows: 11, 12, 13 | 21, 22 | lost: 21, 31.
std::vector<FixtureTrack> library()
{
    FixtureTrack a1 = bandSong("Alpha", 1, 11);
    a1.bitRate = 128;
    FixtureTrack a2 = bandSong("Alpha", 5, 12);
    a2.bitRate = 192;
    FixtureTrack a3 = bandSong("Alpha", 3, 13);
    a3.extension = "m4a";
    a3.bitRate = 320;
    FixtureTrack b1 = bandSong("Beta", 4, 21);
    b1.withFile = false;
    FixtureTrack b2 = bandSong("Beta", 1, 22);
    FixtureTrack solo = bandSong("Solo", 0, 31);
    solo.withFile = false;
    solo.withFormat = false;
    return {a1, a2, a3, b1, b2, solo};
}

const std::vector<bool> byPlays = {true, false, true, true, false, true, true};

class KeepThisCopyTest : public testing::Test {
protected:
    void SetUp() override
    {
        forgetRule();
        QLocale::setDefault(QLocale::c());
    }
    void TearDown() override
    {
        forgetRule();
        QLocale::setDefault(QLocale::system());
    }
    static void forgetRule()
    {
        QSettings store;
        store.remove(QStringLiteral("keepBy"));
        store.sync();
    }
    void start()
    {
        player = harness.makeDevice("Alice's nano", library());
        harness.mount(player);
        harness.start();
        model = harness.controller().trackModel();
    }
    void selectRow(int row)
    {
        QItemSelectionModel* selection = harness.window().tbTracks()->selectionModel();
        selection->clearSelection();
        selection->select(model->index(row, TrackTableModel::columnOf("title")),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    std::string toolTip(int row) const
    {
        return model->index(row, TrackTableModel::columnOf("artist"))
            .data(Qt::ToolTipRole)
            .toString()
            .toStdString();
    }

    AppHarness harness;
    std::string player;
    QAbstractItemModel* model = nullptr;
};

TEST_F(KeepThisCopyTest, KeepsTheRowAndChecksEveryOtherCopyOfItsGroup)
{
    start();
    ASSERT_EQ(harness.checks(), byPlays);
    MainWindow& window = harness.window();
    QAction* keep = window.actionKeepThisCopy();
    EXPECT_FALSE(keep->shortcut().isEmpty());
    const auto* tracksMenu = window.findChild<QMenu*>(QStringLiteral("menuTracks"));
    ASSERT_NE(tracksMenu, nullptr);
    EXPECT_TRUE(tracksMenu->actions().contains(keep));

    selectRow(2);
    ASSERT_TRUE(keep->isEnabled());
    keep->trigger();
    EXPECT_EQ(harness.checks(), (std::vector<bool>{true, true, false, true, false, true, true}));
    QCoreApplication::processEvents();
    EXPECT_EQ(window.txtSummary()->text().toStdString().rfind("5 of 7 tracks checked", 0), 0u)
        << window.txtSummary()->text().toStdString();
    // The rule's keeper no longer claims to be kept.
    EXPECT_EQ(toolTip(1), "The Band");

    // Again on the copy kept already, then on another: always exactly one unchecked copy.
    keep->trigger();
    EXPECT_EQ(harness.checks(), (std::vector<bool>{true, true, false, true, false, true, true}));
    selectRow(0);
    keep->trigger();
    EXPECT_EQ(harness.checks(), (std::vector<bool>{false, true, true, true, false, true, true}));

    // The user's marks, like clicks: a redraw of the table keeps them; Mark Automatically
    // gives the search's marks back.
    harness.controller().trackTable().reload();
    EXPECT_EQ(harness.checks(), (std::vector<bool>{false, true, true, true, false, true, true}));
    window.actionMarkAutomatically()->trigger();
    EXPECT_EQ(harness.checks(), byPlays);
}

TEST_F(KeepThisCopyTest, ALostRowOrARowOfNoGroupCannotBeKept)
{
    start();
    ASSERT_EQ(harness.checks(), byPlays);
    QAction* keep = harness.window().actionKeepThisCopy();
    TrackTableSource& rows = harness.controller().trackTable();
    // 3: Beta's lost copy in its group; 5 and 6: the lost tracks, which belong to no group.
    for (const int row : {3, 5, 6}) {
        SCOPED_TRACE(row);
        selectRow(row);
        EXPECT_FALSE(keep->isEnabled());
        EXPECT_FALSE(rows.canKeepOnlyRow(row));
        rows.keepOnlyRow(row);
        EXPECT_EQ(harness.checks(), byPlays);
    }
    selectRow(4);
    EXPECT_TRUE(keep->isEnabled());
    // Nothing selected, or two rows: nothing to act on.
    harness.window().tbTracks()->selectionModel()->clearSelection();
    EXPECT_FALSE(keep->isEnabled());
}

TEST_F(KeepThisCopyTest, TheQualityColumnAndTheRuleFromTheStore)
{
    {
        QSettings store;
        store.setValue(QStringLiteral("keepBy"), QStringLiteral("quality"));
        store.sync();
    }
    start();
    EXPECT_EQ(harness.columnTexts("quality"),
              (std::vector<std::string>{"128 kbps MP3", "192 kbps MP3", "320 kbps AAC",
                                        "320 kbps MP3", "320 kbps MP3", "320 kbps MP3", ""}));
    // Alpha keeps its best sounding copy; Beta keeps the one copy that has its file.
    EXPECT_EQ(harness.checks(), (std::vector<bool>{true, true, false, true, false, true, true}));
    EXPECT_EQ(toolTip(2),
              "kept: best quality (320 kbps AAC; the others 128 kbps MP3, 192 kbps MP3)");
    EXPECT_EQ(toolTip(4), "kept: the only copy with its file");
    const QModelIndex best = model->index(2, TrackTableModel::columnOf("quality"));
    const QModelIndex worst = model->index(0, TrackTableModel::columnOf("quality"));
    EXPECT_GT(best.data(TrackTableModel::SortRole).toLongLong(),
              worst.data(TrackTableModel::SortRole).toLongLong());
}

} // namespace
} // namespace sorrel::test

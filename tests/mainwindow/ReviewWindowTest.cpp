// The review window offscreen over a fixture player: the summary line, the flags, the bands,
// the tooltips, the readable values, the mark helpers, the row commands, the criteria command,
// the deletion bar, the errors, the first screen, the title, the window's place and the export.
#include "AppHarness.h"
#include "BandSongs.h"
#include "DeviceBuilder.h"
#include "LibraryRows.h"
#include "SorrelVersion.h"
#include "UrlCatcher.h"

#include "library/DeletionReport.h"
#include "library/iPodLoader.h"
#include "mainwindow/AppController.h"
#include "mainwindow/DeletionBar.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/TrackTableModel.h"
#include "mainwindow/TrackTableView.h"
#include "session/TrackListCsv.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFont>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace sorrel::test {

namespace {

using fixtures::FixtureTrack;

// Listed 11, 13 (Alpha: 13 has more plays and is kept), 12, 14 (Beta: 12 is kept).
// 14 has no statistics row: no play count, no rating.
std::vector<FixtureTrack> library()
{
    // The fixture is in pid order, unlike the table: index 3 is 14, which the table also lists
    // last, as row 3.
    std::vector<FixtureTrack> tracks = fixtures::twoSongsTwice();
    // The model shows 60 as three stars out of five, so a star is worth 20.
    for (FixtureTrack& track : tracks)
        track.rating = 60;
    FixtureTrack& unplayed = tracks[3];
    unplayed.playCount = std::nullopt;
    // Beta's other copy has a different extension, so the two match only while the extension is
    // left out of the criteria. The test that turns chkExt on depends on this.
    unplayed.extension = "m4a";
    // With no statistics row the play count shows as a dash and the stars as an empty text.
    unplayed.withStats = false;
    return tracks;
}

// Indexed by table row, not by pid: rows 0 and 3 (11 and 14) are marked for deletion, rows 1 and 2
// (13 and 12) are the kept copies.
const std::vector<bool> searchedChecks = {true, false, false, true};
const std::string noPlayer = "No player connected. Plug in a player in disk mode, or choose "
                             "File \u2192 Open Device Folder\u2026";

// SetUp only resets settings and locale; it does not start the application. A test calls start()
// for a window with the fixture player mounted, or harness.start() for one without a player.
class ReviewWindowTest : public testing::Test {
protected:
    // The default criteria, and numbers and month names that read the same everywhere.
    void SetUp() override
    {
        // Settings outlive a test, and one test here switches a criterion on in the dialog.
        // Clearing them on both sides keeps a test from inheriting or leaving behind another
        // search key.
        defaultCriteria();
        // The expected texts are fixed strings such as "4.0 MB", which a system locale with a
        // decimal comma would change.
        QLocale::setDefault(QLocale::c());
    }
    // Runs after a failed ASSERT in the test body too, so neither the criteria nor the C locale
    // leak into the next test.
    void TearDown() override
    {
        defaultCriteria();
        QLocale::setDefault(QLocale::system());
    }
    // Removes the keys instead of writing values, so the application falls back to its own
    // defaults and the test need not repeat them.
    static void defaultCriteria()
    {
        QSettings store;
        for (const char* key : {"useArtist", "useAlbum", "useExtension"})
            store.remove(QString::fromLatin1(key));
        // Writes the removals out at once instead of leaving them for a later turn of the event
        // loop.
        store.sync();
    }
    // Must run before cell(), setCheck(), flagged() or selectRows(), which need the model. A
    // failing ASSERT in here leaves only this helper; the test that called it carries on, which is
    // why the model is set before the check.
    void start()
    {
        player = harness.makeDevice("Alice's nano", library());
        // Mounted before the start, so the application finds the player as it comes up and runs
        // the first search by itself. That search accounts for the first criteria dialog the
        // responder counts.
        harness.mount(player);
        harness.start();
        model = harness.controller().trackModel();
        ASSERT_EQ(harness.checks(), searchedChecks);
    }
    // Columns are looked up by name, so the tests do not depend on their order in the table.
    QModelIndex cell(int row, const std::string& column) const
    {
        return model->index(row, TrackTableModel::columnOf(column));
    }
    // Writes through the model under the check role, so no mouse position or focus is involved.
    void setCheck(int row, bool on)
    {
        model->setData(cell(row, "checked"), on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    // The line as the user sees it once the edits of this turn of the event loop are drawn.
    std::string summary()
    {
        QCoreApplication::processEvents();
        return harness.window().txtSummary()->text().toStdString();
    }
    // True only when the artist cell is both bold and in the flag colour for its own background.
    // That colour differs between a banded row and a plain one, so the expected value is chosen by
    // whether the cell has a background. The title column would not do, as it has its own colour
    // and no band.
    bool flagged(int row) const
    {
        return cell(row, "artist").data(Qt::FontRole).value<QFont>().bold() &&
               cell(row, "artist").data(Qt::ForegroundRole).value<QColor>() ==
                   TrackTableModel::flagColourOn(
                       cell(row, "artist").data(Qt::BackgroundRole).isValid()
                           ? TrackTableModel::bandColour()
                           : QApplication::palette().color(QPalette::Base));
    }
    // Replaces the selection. Going through the selection model allows rows with gaps, such as 0,
    // 1 and 3; the Rows flag widens the title cell to its whole row.
    void selectRows(const std::vector<int>& rows)
    {
        QItemSelectionModel* selection = harness.window().tbTracks()->selectionModel();
        selection->clearSelection();
        for (int row : rows)
            selection->select(cell(row, "title"),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    AppHarness harness;
    std::string player;
    // Borrowed from the controller, and null until start() has run.
    QAbstractItemModel* model = nullptr;
};

TEST_F(ReviewWindowTest, TheSummaryFollowsEveryCheckAndFlagsAGroupThatWouldLoseEveryCopy)
{
    start();
    // Their library says 4,200,000 bytes each; what would be freed are their files on the
    // volume, 17 bytes each here.
    EXPECT_EQ(summary(), "2 of 4 tracks checked \u00b7 34 bytes to free \u00b7 2 groups");
    // Both groups still have an unchecked copy, so no row is flagged.
    for (int row = 0; row < 4; ++row)
        EXPECT_FALSE(flagged(row)) << row;

    // Row 1 is Alpha's kept copy and row 0 is checked already, so Alpha now has no copy left. Its
    // file adds 14 bytes: 34 + 14 = 48.
    setCheck(1, true);
    EXPECT_EQ(summary(), "3 of 4 tracks checked \u00b7 48 bytes to free \u00b7 2 groups \u00b7 "
                         "1 song would lose every copy");
    // The flag goes to both rows of the group, not just the one checked last; Beta keeps row 2 and
    // stays plain.
    EXPECT_TRUE(flagged(0));
    EXPECT_TRUE(flagged(1));
    EXPECT_FALSE(flagged(2));
    EXPECT_FALSE(flagged(3));

    // Rows 1 and 3 remain checked. Row 0 frees 14 bytes as row 1 does, so the total is back at 14
    // + 20 = 34.
    setCheck(0, false);
    EXPECT_EQ(summary(), "2 of 4 tracks checked \u00b7 34 bytes to free \u00b7 2 groups");
    // Row 1 is still checked but loses its flag, because row 0 now survives: the flag depends on
    // the group, not on the row's own check.
    EXPECT_FALSE(flagged(1));
    // The status text of the search stays as it was.
    EXPECT_EQ(harness.statusText(), "  4 duplicates, 0 losts found.");
}

TEST_F(ReviewWindowTest, EveryOtherGroupIsBandedOutsideTheTitleColumn)
{
    start();
    // Rows 0 and 1 are the first group and have no background at all; rows 2 and 3 are the second
    // and carry the band.
    for (const char* column : {"checked", "artist", "size", "location"}) {
        EXPECT_FALSE(cell(0, column).data(Qt::BackgroundRole).isValid()) << column;
        EXPECT_FALSE(cell(1, column).data(Qt::BackgroundRole).isValid()) << column;
        EXPECT_EQ(cell(2, column).data(Qt::BackgroundRole).value<QColor>(),
                  TrackTableModel::bandColour())
            << column;
        EXPECT_EQ(cell(3, column).data(Qt::BackgroundRole).value<QColor>(),
                  TrackTableModel::bandColour())
            << column;
    }
    // The title keeps the duplicates' blue in both groups, whether the row is banded or not.
    const std::vector<std::optional<std::string>> blue(4, std::string("#afd8ff"));
    EXPECT_EQ(harness.titleColours(), blue);
}

TEST_F(ReviewWindowTest, TheKeptCopyTellsWhyAndValuesReadWell)
{
    start();
    // 13 wins with 3 plays against 1, and 12 with 5 against a copy that has no count. The reason
    // is asked for in two different columns, as it replaces the value tooltip of a kept row.
    EXPECT_EQ(cell(1, "artist").data(Qt::ToolTipRole).toString().toStdString(),
              "kept: most plays (3)");
    EXPECT_EQ(cell(2, "title").data(Qt::ToolTipRole).toString().toStdString(),
              "kept: most plays (5)");
    // A row that is not kept shows its value as the tooltip, as a cut-off text needs.
    EXPECT_EQ(cell(0, "album").data(Qt::ToolTipRole).toString().toStdString(), "The Album");

    // Derived from the library's size, not from the small files on the volume: 4,200,000 /
    // 1,048,576 is about 4.005, shown as 4.0.
    EXPECT_EQ(harness.columnTexts("size"), std::vector<std::string>(4, "4.0 MB"));
    const std::string threeStars = "\u2605\u2605\u2605\u2606\u2606";
    EXPECT_EQ(harness.columnTexts("stars"),
              (std::vector<std::string>{threeStars, threeStars, threeStars, ""}));
    // The dash stands for a missing count, which must not look like a song played 0 times.
    EXPECT_EQ(harness.columnTexts("playCount"),
              (std::vector<std::string>{"1", "3", "5", "\u2013"}));
    // Sorting would see the numbers themselves.
    EXPECT_EQ(cell(0, "size").data(TrackTableModel::SortRole).toLongLong(), 4'200'000);
    EXPECT_EQ(cell(0, "stars").data(TrackTableModel::SortRole).toInt(), 60);
    EXPECT_EQ(cell(1, "playCount").data(TrackTableModel::SortRole).toInt(), 3);
    // No number at all for the missing count, so it stays distinct from 0 under the sort role too.
    EXPECT_FALSE(cell(3, "playCount").data(TrackTableModel::SortRole).isValid());
    EXPECT_EQ(cell(0, "duration").data(TrackTableModel::SortRole).toLongLong(), 215000);
}

TEST_F(ReviewWindowTest, MarkHelpersSetTheChecksAndTheSummaryFollows)
{
    start();
    MainWindow& window = harness.window();
    window.actionUnmarkAll()->trigger();
    EXPECT_EQ(harness.checks(), std::vector<bool>(4, false));
    // Unchecking changes the count and the bytes only; the groups come from the search and stay at
    // 2.
    EXPECT_EQ(summary(), "0 of 4 tracks checked \u00b7 0 bytes to free \u00b7 2 groups");

    window.actionMarkAutomatically()->trigger();
    EXPECT_EQ(harness.checks(), searchedChecks);

    // Row 2 is left out on purpose. Inverting turns rows 0 and 3 off and row 1 on, while row 2
    // stays unchecked; had the command ignored the selection, row 2 would be checked now.
    selectRows({0, 1, 3});
    window.actionInvertMarks()->trigger();
    EXPECT_EQ(harness.checks(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(summary(), "1 of 4 tracks checked \u00b7 14 bytes to free \u00b7 2 groups");

    // Brings back the search's own marks, whatever was changed by hand since.
    window.actionMarkAutomatically()->trigger();
    EXPECT_EQ(harness.checks(), searchedChecks);
    EXPECT_EQ(summary(), "2 of 4 tracks checked \u00b7 34 bytes to free \u00b7 2 groups");
}

TEST_F(ReviewWindowTest, RowCommandsActOnTheOneSelectedRowsFile)
{
    start();
    MainWindow& window = harness.window();
    UrlCatcher desktop;
    // Sends file URLs to the catcher's open slot, so the test records them and no player or file
    // manager is launched.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");

    // The commands need exactly one row; with two selected there is no single file to act on.
    selectRows({0, 1});
    EXPECT_FALSE(window.actionPlay()->isEnabled());
    EXPECT_FALSE(window.actionCopyLocation()->isEnabled());

    // Row 2 is track 12, whose path on the volume is looked up below.
    selectRows({2});
    ASSERT_TRUE(window.actionPlay()->isEnabled());
    const std::string file = harness.builder(player).audioPathOf(12);
    window.actionPlay()->trigger();
    window.actionShowInFolder()->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // Play opens the file itself and Show in Folder its parent directory, in the order they were
    // triggered.
    EXPECT_EQ(desktop.opened,
              (std::vector<std::string>{file, std::filesystem::path(file).parent_path()}));

    // The clipboard gets the same full path that Play opened.
    window.actionCopyLocation()->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), file);
}

TEST_F(ReviewWindowTest, MatchCriteriaSearchesAgainWithoutReadingThePlayer)
{
    start();
    // Holding the shared pointer keeps the old loader alive, so a new one could not turn up at the
    // same address and pass the comparison below.
    const std::shared_ptr<iPodLoader> loaderBefore = harness.controller().deviceLoader();
    // Called while the dialog is open, hence the active modal widget. The click toggles the box,
    // so it switches the extension on only because SetUp restored the defaults.
    harness.responder().onCriteriaDialog = [] {
        QApplication::activeModalWidget()->findChild<QCheckBox*>(QStringLiteral("chkExt"))->click();
    };
    ASSERT_TRUE(harness.window().actionMatchCriteria()->shortcut() ==
                QKeySequence(Qt::CTRL | Qt::Key_K));
    harness.window().actionMatchCriteria()->trigger();
    ASSERT_TRUE(harness.settle());
    // One dialog from the search at the start and one from this command.
    EXPECT_EQ(harness.responder().criteriaDialogs, 2);
    EXPECT_EQ(harness.controller().deviceLoader(), loaderBefore);
    // With the extension in the key only Alpha's two copies are alike.
    EXPECT_EQ(harness.controller().tracks(), (std::vector<std::string>{"11", "13"}));
    // Beta's copies differ in extension and drop out of the list, which leaves 11 to be freed, 14
    // bytes, and 13 kept.
    EXPECT_EQ(summary(), "1 of 2 tracks checked \u00b7 14 bytes to free \u00b7 1 group");
}

TEST_F(ReviewWindowTest, TheDeletionBarSaysWhatHappenedUntilClosedOrTheNextCommand)
{
    start();
    DeletionBar* bar = harness.window().deletionBar();
    EXPECT_FALSE(bar->isVisible());

    // A report made by hand and shown directly: nothing is deleted from the player, so sizes and
    // reasons can be chosen freely.
    DeletionReport report;
    for (int i = 0; i < 47; ++i)
        report.deletedIDs.push_back(std::to_string(i));
    // 600 + 12 = 612 MB in units of 1,048,576 bytes.
    report.removedFiles.push_back({"1", "iPod_Control/Music/F00/A.mp3", 600 * 1048576ULL});
    report.removedFiles.push_back({"2", "iPod_Control/Music/F00/B.mp3", 12 * 1048576ULL});
    // Three kept entries, but the message splits them: the first two count as files that stayed,
    // while Missing counts as a track that had no file.
    report.keptFiles.push_back(
        {"3", "iPod_Control/Music/F01/C.mp3", FileKeptReason::CouldNotRemove, "Permission denied"});
    report.keptFiles.push_back({"4", "../outside.mp3", FileKeptReason::OutsideMusicFolder, ""});
    report.keptFiles.push_back({"5", "iPod_Control/Music/F02/D.mp3", FileKeptReason::Missing, ""});
    harness.controller().showDeletionReport(report);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->message()->text().toStdString(),
              "Deleted 47 tracks and freed 612 MB. 2 files stayed on the player. 1 track had no "
              "file.");
    EXPECT_TRUE(bar->detailsButton()->isVisible());
    // Lines come in the order of keptFiles, and the text in brackets appears only for the entry
    // that carries one.
    EXPECT_EQ(bar->shownDetails(),
              "iPod_Control/Music/F01/C.mp3: could not be removed (Permission denied)\n"
              "../outside.mp3: outside the music folder\n"
              "iPod_Control/Music/F02/D.mp3: had no file");

    // Undo is the menu's command itself.
    QAction* undo = harness.window().undoLastDeletion();
    EXPECT_EQ(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    // Showing a report does not enable Undo by itself; the button takes its state from the menu's
    // action, which is enabled by hand next.
    EXPECT_FALSE(bar->undoButton()->isEnabled());
    undo->setEnabled(true);
    int undone = 0;
    QObject::connect(undo, &QAction::triggered, [&] { ++undone; });
    bar->undoButton()->click();
    EXPECT_EQ(undone, 1);

    bar->closeButton()->click();
    EXPECT_FALSE(bar->isVisible());

    // The singular form, and a size with one decimal: 7,785,504 / 1,048,576 is about 7.42, shown
    // as 7.4.
    DeletionReport one;
    one.deletedIDs = {"9"};
    one.removedFiles.push_back({"9", "iPod_Control/Music/F00/E.mp3", 7785504});
    harness.controller().showDeletionReport(one);
    EXPECT_EQ(bar->message()->text().toStdString(), "Deleted 1 track and freed 7.4 MB.");
    // Details lists what was deleted, also when every file went.
    EXPECT_TRUE(bar->detailsButton()->isVisible());
    // A command that has nothing to do with deleting is enough to close the bar.
    harness.window().actionUnmarkAll()->trigger();
    EXPECT_FALSE(bar->isVisible());

    // An error replaces the counts altogether. The sentence is built by a static function, so no
    // window is needed.
    DeletionReport failed;
    failed.error = "the player's library is damaged";
    EXPECT_EQ(DeletionBar::summaryOf(failed),
              "Nothing was deleted: the player's library is damaged");
}

TEST_F(ReviewWindowTest, AfterDeleteTheBarSaysWhatWasDeleted)
{
    start();
    // The search left rows 0 and 3 checked, so 11 and 14 go and the kept copies 12 and 13 remain.
    harness.window().btnDelete()->click();
    ASSERT_TRUE(harness.settle());
    ASSERT_EQ(fixtures::itemPids(player), (std::vector<int64_t>{12, 13}));
    DeletionBar* bar = harness.window().deletionBar();
    // The application loads and searches again after a deletion, and the bar outlives that; only
    // the Reload triggered further down closes it.
    EXPECT_TRUE(bar->isVisible());
    const std::string said = bar->message()->text().toStdString();
    // rfind with position 0 tests for a prefix, leaving the freed size open.
    EXPECT_EQ(said.rfind("Deleted 2 tracks and freed ", 0), 0u) << said;
    EXPECT_EQ(said.find("kept"), std::string::npos) << said;
    // The next command closes it.
    harness.window().actionReload()->trigger();
    ASSERT_TRUE(harness.settle());
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(ReviewWindowTest, AFailedLoadIsAnAlertThatNamesThePlayerAndTheReason)
{
    start();
    // The alert is raised directly, without having to make a real load fail. The controller adds
    // the quotation marks and the closing full stop.
    harness.controller().alertLoadFailed("Alice's nano",
                                         "the player's library is in use by another program");
    ASSERT_TRUE(harness.settle());
    EXPECT_EQ(harness.responder().alerts,
              (std::vector<std::string>{"The player \u201cAlice's nano\u201d could not be "
                                        "loaded: the player's library is in use by another "
                                        "program."}));
}

TEST_F(ReviewWindowTest, WithoutAPlayerTheWindowSaysSoAndOffersNothingToDo)
{
    // The harness is started without a mounted player, so the fixture's model stays null and
    // cell() must not be used here.
    harness.start();
    MainWindow& window = harness.window();
    EXPECT_EQ(window.tbTracks()->placeholderText().toStdString(), noPlayer);
    EXPECT_EQ(window.windowTitle().toStdString(), "Sorrel");
    for (QAction* command :
         {window.actionReload(), window.actionDelete(), window.actionMatchCriteria(),
          window.actionExportList(), window.actionMarkAutomatically(), window.actionPlay()})
        EXPECT_FALSE(command->isEnabled()) << command->text().toStdString();
    EXPECT_FALSE(window.btnReload()->isEnabled());
    EXPECT_FALSE(window.btnDelete()->isEnabled());
    // The line is empty without a player, not a row of zeros.
    EXPECT_EQ(summary(), "");
}

TEST_F(ReviewWindowTest, TheTitleNamesThePlayerAndAVanishedFolderLeavesTheChooser)
{
    // Starts with no player, then opens a plain folder. It was never mounted, so its later removal
    // sends no notice.
    harness.start();
    const std::string folder = harness.makeDevice("Bob's nano", library());
    ASSERT_TRUE(harness.controller().openDeviceFolder(folder));
    ASSERT_TRUE(harness.settle());
    MainWindow& window = harness.window();
    ASSERT_EQ(window.cmbDevices()->count(), 1);
    EXPECT_EQ(window.windowTitle().toStdString(), "Sorrel \u2014 Bob's nano");
    EXPECT_EQ(window.tbTracks()->placeholderText().toStdString(), "");
    EXPECT_TRUE(window.actionReload()->isEnabled());

    std::error_code error;
    // The error_code overload reports a failure through the next assertion instead of throwing.
    std::filesystem::remove_all(folder, error);
    ASSERT_FALSE(error);
    // Found by the periodic look, as no unmount ever comes.
    EXPECT_TRUE(AppHarness::waitUntil([&] { return window.cmbDevices()->count() == 0; }));
    // Title, placeholder and commands are checked only after the work set off by the removal has
    // finished.
    ASSERT_TRUE(harness.settle());
    EXPECT_EQ(window.windowTitle().toStdString(), "Sorrel");
    EXPECT_EQ(window.tbTracks()->placeholderText().toStdString(), noPlayer);
    EXPECT_FALSE(window.actionReload()->isEnabled());
    EXPECT_FALSE(window.actionDelete()->isEnabled());
}

TEST_F(ReviewWindowTest, ExportWritesTheTableAsCsv)
{
    start();
    QTemporaryDir scratch;
    const std::string path = scratch.filePath(QStringLiteral("list.csv")).toStdString();
    // An empty string means success; otherwise the result is the reason for the failure.
    EXPECT_EQ(harness.controller().trackTable().exportList(path), "");
    QFile written(QString::fromStdString(path));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Lines end in CR LF, so splitting at the line feed leaves a carriage return at the end of
    // each row and an empty sixth piece.
    const QList<QByteArray> lines = written.readAll().split('\n');
    ASSERT_EQ(lines.size(), 6); // a header, four rows, and the end of the last line
    // The review's columns come after the exported fields: the group, the kept copy, lost.
    EXPECT_EQ(lines[0], "pid,title,artist,album,ext,playCount,added,location,size,checked,format,"
                        "bitRate,sampleRate,group,kept,lost\r");
    const std::string location = harness.builder(player).locationOf(11);
    // The prefix stops after the hour, so minutes and seconds of the added time are not pinned.
    EXPECT_TRUE(lines[1].startsWith("11,Alpha,The Band,The Album,mp3,1,2001-01-01T00:"));
    // The size is written as plain bytes, not as "4.0 MB". Then follow the check, the format, the
    // two rates, group 1, and false for kept and lost.
    EXPECT_TRUE(lines[1].endsWith(",4200000,true,MP3,320,44100,1,false,false\r"))
        << lines[1].toStdString();
    // 13 is the copy Alpha keeps: unchecked, and true in the kept column.
    EXPECT_TRUE(lines[2].startsWith("13,Alpha,"));
    EXPECT_TRUE(lines[2].endsWith(",false,MP3,320,44100,1,true,false\r")) << lines[2].toStdString();
    EXPECT_TRUE(lines[4].endsWith(",2,false,false\r")) << lines[4].toStdString();
    // The empty field after m4a is the missing play count; the dash is for the table only.
    EXPECT_TRUE(lines[4].startsWith("14,Beta,The Band,The Album,m4a,,"));
    EXPECT_EQ(lines[5], "");

    // The folder "none" does not exist inside the scratch directory, so the file cannot be created
    // and a reason must come back.
    EXPECT_NE(harness.controller().trackTable().exportList(
                  scratch.filePath(QStringLiteral("none/x.csv")).toStdString()),
              "");
}

TEST(ExportFileName, IsThePlayersNameMadeSafeAndTheDay)
{
    // A slash becomes a dash, since it would otherwise split the name into folders. An empty name
    // or ".." gives no usable file name and falls back to "tracks". The day is passed in, so the
    // result does not depend on the clock.
    const struct {
        std::string player;
        std::string file;
    } cases[] = {
        {"Alice's nano", "Alice's nano 2026-12-18.csv"},
        {"AC/DC", "AC-DC 2026-12-18.csv"},
        {"..", "tracks 2026-12-18.csv"},
        {"", "tracks 2026-12-18.csv"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrackListCsv::fileName(c.player, "2026-12-18"), c.file) << c.player;
}

TEST_F(ReviewWindowTest, TheWindowRemembersItsPlaceAndTheAboutBoxItsVersion)
{
    harness.start();
    harness.window().resize(900, 520);
    // Closing stores the window's geometry. The second window has the size as soon as it is
    // constructed, without being shown.
    harness.window().close();
    MainWindow again;
    EXPECT_EQ(again.size(), QSize(900, 520));
    EXPECT_TRUE(MainWindow::aboutText().contains(QStringLiteral(SORREL_VERSION)));
    EXPECT_TRUE(MainWindow::aboutText().contains(QStringLiteral("GNU General Public License")));
}

TEST(MainWindowFit, AFrameIsMovedAndShrunkIntoTheAvailableArea)
{
    // Rectangles are x, y, width, height. A frame that fits keeps its size and moves only as far
    // as needed: at x 500 with width 600 in an area 800 wide it goes to 800 - 600 = 200, and
    // likewise 500 - 400 = 100 for y. The size shrinks only when it exceeds the area. Areas need
    // not begin at 0: a top edge of 24 or a second screen starting at 1920 bounds the position as
    // well.
    const struct {
        QRect frame;
        QRect available;
        QRect fitted;
    } cases[] = {
        // The window of the default size at scale 2 on a 1600x1000 screen: 800x500 points.
        {{100, 80, 1100, 668}, {0, 0, 800, 500}, {0, 0, 800, 500}},
        {{100, 80, 600, 400}, {0, 0, 800, 500}, {100, 80, 600, 400}},
        {{500, 300, 600, 400}, {0, 0, 800, 500}, {200, 100, 600, 400}},
        {{-300, -50, 600, 400}, {0, 24, 800, 476}, {0, 24, 600, 400}},
        {{2000, 100, 600, 400}, {1920, 0, 1280, 1024}, {2000, 100, 600, 400}},
        {{100, 100, 600, 400}, {1920, 0, 1280, 1024}, {1920, 100, 600, 400}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MainWindow::fitWithin(c.frame, c.available), c.fitted)
            << c.frame.x() << "," << c.frame.y() << " in " << c.available.x();
}

} // namespace
} // namespace sorrel::test

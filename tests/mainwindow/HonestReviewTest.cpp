// The review window over light and dark palettes and in the states that must say what they
// are: the contrast of every cell, the marks of kept and lost rows, Details of a deletion, a
// damaged library, an empty result and a player without a name.
#include "AppHarness.h"
#include "BandSongs.h"
#include "DeviceBuilder.h"

#include "library/DeletionReport.h"
#include "library/iPodLoader.h"
#include "mainwindow/AppController.h"
#include "mainwindow/DeletionBar.h"
#include "mainwindow/DeletionDetailsWindow.h"
#include "mainwindow/LibraryBanner.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/TrackTableModel.h"
#include "mainwindow/TrackTableView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTableView>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace sorrel::test {

namespace {

using fixtures::FixtureTrack;

// WCAG 2's relative luminance and contrast ratio, written out here from the definition.
double linear(double channel)
{
    // Takes a channel from 0 to 1, as QColor's redF() and its siblings give it. Near black the
    // curve is a straight line, above that a power: 53 of 255 is about 0.208 and comes out as
    // about 0.036.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}
// The three weights add up to 1, so black gives 0 and white gives 1. Alpha plays no part, so a
// caller has to check that the colour is opaque.
double luminance(const QColor& colour)
{
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}
// The lighter colour goes on top whichever argument it is, so the order of text and background
// does not matter. The result runs from 1 for equal colours to 21 for black on white (1.05 /
// 0.05); white on the dark palette's 53 grey gives about 12.3.
double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Base and AlternateBase must differ here, as the contrast test compares the band colour with
// Base. setColor() without a group sets active, inactive and disabled alike.
QPalette darkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(36, 36, 36));
    dark.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, Qt::white);
    return dark;
}

// Base (255) and AlternateBase (245) lie close together but are not equal, which the band check
// needs.
QPalette lightPalette()
{
    QPalette light;
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::AlternateBase, QColor(245, 245, 245));
    light.setColor(QPalette::Text, Qt::black);
    light.setColor(QPalette::Window, QColor(239, 239, 239));
    light.setColor(QPalette::WindowText, Qt::black);
    return light;
}

// Two groups (one of them losing every copy once all is checked), and a lost track.
std::vector<FixtureTrack> mixedLibrary()
{
    // The four tracks of the shared fixture plus one whose file is left out, so a test finds both
    // kept rows and a lost row in one table.
    std::vector<FixtureTrack> tracks = fixtures::twoSongsTwice();
    FixtureTrack lost;
    lost.title = "Gone";
    lost.artist = "Nobody";
    lost.withFile = false;
    tracks.push_back(lost);
    return tracks;
}

// Fixture for a player shown in the real window. A test calls start() with its tracks, or does the
// same steps itself when the library has to be changed on disk before it is mounted.
class HonestReviewTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Settings outlive a test run, so values stored under these keys are removed and the
        // removal is synced before the window is started.
        QSettings store;
        for (const char* key : {"useArtist", "useAlbum", "useExtension"})
            store.remove(QString::fromLatin1(key));
        store.sync();
        saved = QApplication::palette();
        // The expected texts hold English number forms such as "15,000" and "7.4 MB", which would
        // differ under another system locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        // Palette and default locale belong to the whole process; left changed, they would reach
        // the tests that run after this one.
        QApplication::setPalette(saved);
        QLocale::setDefault(QLocale::system());
    }
    // The player is mounted before the harness starts, so it is there from the beginning. The
    // model is fetched last, since it is taken from the running controller.
    void start(const std::string& name, const std::vector<FixtureTrack>& tracks)
    {
        player = harness.makeDevice(name, tracks);
        harness.mount(player);
        harness.start();
        model = harness.controller().trackModel();
    }
    LibraryBanner& banner() { return *harness.window().libraryBanner(); }

    AppHarness harness;
    std::string player;
    // Borrowed from the controller and null until start() has run; a test that mounts its player
    // by hand must not use it.
    QAbstractItemModel* model = nullptr;
    QPalette saved;
};

TEST_F(HonestReviewTest, EveryCellReadsOnItsBackgroundInALightAndADarkPalette)
{
    start("Alice's nano", mixedLibrary());
    ASSERT_GE(model->rowCount(), 5);
    // Every copy checked: the flag shows on a plain and on a banded group.
    for (int row = 0; row < model->rowCount(); ++row)
        model->setData(model->index(row, TrackTableModel::checkedColumn), Qt::Checked,
                       Qt::CheckStateRole);
    for (const auto& [name, palette] : std::vector<std::pair<const char*, QPalette>>{
             {"light", lightPalette()}, {"dark", darkPalette()}}) {
        SCOPED_TRACE(name);
        // The table is already loaded when the palette changes, so the colours read below have to
        // follow the palette in force and not the one at loading.
        QApplication::setPalette(palette);
        int flagged = 0;
        int fixed = 0;
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 1; column < model->columnCount(); ++column) {
                const QModelIndex cell = model->index(row, column);
                const QVariant background = cell.data(Qt::BackgroundRole);
                const QVariant foreground = cell.data(Qt::ForegroundRole);
                // An invalid role means that the cell sets no colour of its own; the palette's
                // colour then stands in, for the background here and for the text below.
                const QColor back = background.isValid() ? background.value<QColor>()
                                                         : palette.color(QPalette::Base);
                const QColor text = foreground.isValid() ? foreground.value<QColor>()
                                                         : palette.color(QPalette::Text);
                // The contrast formula ignores alpha, so a translucent background would give a
                // ratio that says nothing about what is seen.
                EXPECT_EQ(back.alpha(), 255) << row << "," << column;
                // 4.5 is the WCAG AA minimum for text of normal size.
                EXPECT_GE(contrast(text, back), 4.5)
                    << row << "," << column << " " << text.name().toStdString() << " on "
                    << back.name().toStdString();
                // Counts cells with a font of their own, and below it rows with a background of
                // their own, taken once per row at column 1. Both must be above zero, or the loop
                // could pass without having met a flagged or a coloured cell.
                flagged += cell.data(Qt::FontRole).isValid() ? 1 : 0;
                fixed += background.isValid() && column == 1 ? 1 : 0;
            }
        }
        EXPECT_GT(flagged, 0);
        EXPECT_GT(fixed, 0);
        // The band is seen: it differs from the base it alternates with.
        EXPECT_NE(TrackTableModel::bandColour(), palette.color(QPalette::Base));
    }
}

TEST_F(HonestReviewTest, KeptAndLostRowsCarryAnIconAndANameBesideTheirColour)
{
    start("Alice's nano", mixedLibrary());
    const int title = TrackTableModel::columnOf("title");
    int kept = 0;
    int lost = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex cell = model->index(row, title);
        const std::string name = cell.data(Qt::AccessibleDescriptionRole).toString().toStdString();
        // A cell without a decoration yields an invalid QVariant, which converts to a null icon,
        // so a missing mark and an empty one count alike. Icon and description must then come
        // together or not at all.
        const bool icon = !cell.data(Qt::DecorationRole).value<QIcon>().isNull();
        EXPECT_EQ(icon, !name.empty()) << row;
        kept += name == TrackTableModel::keeperName ? 1 : 0;
        lost += name == TrackTableModel::lostName ? 1 : 0;
        // The artist column tells nothing of that: the mark is in the title cell only.
        EXPECT_FALSE(model->index(row, title + 1).data(Qt::DecorationRole).isValid());
    }
    EXPECT_EQ(kept, 2); // one kept copy in each of the two groups
    EXPECT_EQ(lost, 1);
}

// The report is filled in by hand and handed to the controller, so the texts and tables can be
// checked at a size no fixture player has.
TEST_F(HonestReviewTest, DetailsListsTheDeletedTracksAndTheFilesThatStayedAndFitsTheScreen)
{
    start("Alice's nano", fixtures::twoSongsTwice());
    const iPodLoader& loader = *harness.controller().deviceLoader();
    DeletionReport report;
    // 15,000 deletions, most of them of tracks no longer loaded, and one file of each kind.
    for (int i = 0; i < 15'000; ++i)
        report.deletedIDs.push_back(i == 0 ? harness.controller().tracks()[1]
                                           : "9" + std::to_string(i));
    // 7785504 bytes divided by 1,048,576 is about 7.42, hence the "7.4 MB" expected in the message
    // and in the size column.
    report.removedFiles.push_back({report.deletedIDs[0], "iPod_Control/Music/F00/A.mp3", 7785504});
    report.keptFiles.push_back({"92", "iPod_Control/Music/F01/C.mp3",
                                FileKeptReason::CouldNotRemove, "Permission denied"});
    report.keptFiles.push_back({"93", "iPod_Control/Music/F02/D.mp3", FileKeptReason::Missing, ""});
    harness.controller().showDeletionReport(report, loader.allTracks().get());
    DeletionBar* bar = harness.window().deletionBar();
    // The two kept entries are counted apart: the one that could not be removed as a file that
    // stayed, the missing one as a track without a file.
    EXPECT_EQ(bar->message()->text().toStdString(),
              "Deleted 15,000 tracks and freed 7.4 MB. 1 file stayed on the player. 1 track had "
              "no file.");
    bar->detailsButton()->click();
    DeletionDetailsWindow* details = bar->detailsWindow();
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(details->isVisible());
    EXPECT_TRUE(details->isSizeGripEnabled());

    QTableView* deleted = details->deletedTable();
    ASSERT_EQ(deleted->model()->rowCount(), 15'000);
    EXPECT_EQ(deleted->model()->index(0, 0).data().toString().toStdString(), "Alpha");
    EXPECT_EQ(deleted->model()->index(0, 3).data().toString().toStdString(), "7.4 MB");
    // The second ID, "91", matches no loaded track, so the row falls back to the ID itself.
    EXPECT_EQ(deleted->model()->index(1, 0).data().toString().toStdString(), "track 91");
    QTableView* stayed = details->stayedTable();
    ASSERT_EQ(stayed->model()->rowCount(), 2);
    EXPECT_EQ(stayed->model()->index(0, 1).data().toString().toStdString(),
              "could not be removed (Permission denied)");
    EXPECT_EQ(stayed->model()->index(1, 1).data().toString().toStdString(), "had no file");

    // It fits the screen, and its lists scroll instead of growing.
    const QRect screen = details->screen()->availableGeometry();
    EXPECT_LE(details->frameGeometry().height(), screen.height());
    EXPECT_LE(details->frameGeometry().width(), screen.width());
    EXPECT_LT(deleted->height(), screen.height());
    // The wanted 760 by 560 exceeds the 640 by 480 screen, so each side becomes nine tenths of the
    // screen's: 576 and 432.
    EXPECT_EQ(DeletionDetailsWindow::fittingSize(QSize(760, 560), QRect(0, 0, 640, 480)),
              QSize(576, 432));

    details->copyButton()->click();
    const std::string copied = QGuiApplication::clipboard()->text().toStdString();
    // rfind() with position 0 can match at the very start alone, which makes this a prefix test.
    EXPECT_EQ(copied.rfind("Deleted\nTitle\tArtist\tAlbum\tSize\nAlpha\t", 0), 0u)
        << copied.substr(0, 80);
    EXPECT_NE(copied.find("iPod_Control/Music/F02/D.mp3\thad no file\n"), std::string::npos);
    details->close();
}

TEST_F(HonestReviewTest, ADamagedLibraryGetsABannerThatStaysAndDeleteSaysWhyItIsRefused)
{
    player = harness.makeDevice("Alice's nano", fixtures::twoSongsTwice());
    // A table that loading never reads, filled over several pages, and one of its pages broken.
    fixtures::DeviceBuilder& builder = harness.builder(player);
    const std::string library = builder.databasePath(fixtures::DatabaseFile::Library);
    ASSERT_TRUE(builder.exec(fixtures::DatabaseFile::Library,
                             "CREATE TABLE spare (x BLOB); "
                             "INSERT INTO spare VALUES (zeroblob(3000)), (zeroblob(3000)), "
                             "(zeroblob(3000)), (zeroblob(3000));"));
    int root = 0;
    int pageSize = 0;
    {
        // Opened read-only just to learn where the table's root page lies, and closed again before
        // the file is written to behind SQLite's back.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(library.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT rootpage, (SELECT page_size FROM pragma_page_size) "
                           "FROM sqlite_master WHERE name='spare'",
                           -1, &statement, nullptr);
        ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
        root = sqlite3_column_int(statement, 0);
        pageSize = sqlite3_column_int(statement, 1);
        sqlite3_finalize(statement);
        sqlite3_close_v2(db);
    }
    // Page 1 holds the database header and the schema; damage there could keep the library from
    // loading at all.
    ASSERT_GT(root, 1);
    {
        std::fstream file(library, std::ios::in | std::ios::out | std::ios::binary);
        // SQLite numbers pages from 1, so page 5 of 4096 bytes starts at 16384. Opening with both
        // in and out keeps the rest of the file as it is.
        file.seekp(static_cast<std::streamoff>(root - 1) * pageSize);
        // These bytes cover the page's header, whose first byte gives the page type; 0x7f is not a
        // valid type, so an integrity check has something to find.
        const std::string garbage(64, '\x7f');
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    // Mounted after the damage is written and the stream closed, so the load and the check both
    // see the broken file.
    harness.mount(player);
    harness.start();
    // The table comes first, the check behind it.
    EXPECT_EQ(harness.controller().tracks().size(), 4u);
    // The check may still be running once the tracks are there, so its outcome is waited for
    // before the banner is read.
    ASSERT_TRUE(AppHarness::waitUntil([&] { return !banner().isChecking(); }));
    EXPECT_TRUE(banner().isVisible());
    EXPECT_EQ(banner().message()->text().toStdString(), LibraryBanner::damagedText);
    EXPECT_FALSE(banner().check().ok);
    EXPECT_EQ(banner().check().file, "Library.itdb");
    EXPECT_FALSE(banner().check().finding.empty());
    EXPECT_TRUE(banner().detailsButton()->isVisibleTo(&banner()));
    EXPECT_FALSE(harness.window().actionDelete()->isEnabled());
    EXPECT_FALSE(harness.window().btnDelete()->isEnabled());
    EXPECT_EQ(harness.window().btnDelete()->toolTip().toStdString(), LibraryBanner::damagedText);
    // The status line keeps the search's text.
    EXPECT_EQ(harness.statusText(), "  4 duplicates, 0 losts found.");

    // A mark command leaves it; another player shown takes it away, and a late result of a
    // check of the earlier library lands nowhere.
    harness.window().actionUnmarkAll()->trigger();
    EXPECT_TRUE(banner().isVisible());
    // The generation is noted before forget(), so that the call to checkFinished() below carries
    // the number of a library no longer shown and must change nothing.
    const uint64_t earlier = banner().shownGeneration();
    banner().forget();
    banner().checkFinished(earlier, banner().check());
    EXPECT_FALSE(banner().isVisible());
    EXPECT_TRUE(banner().deleteRefusal().empty());
}

TEST_F(HonestReviewTest, NoDuplicatesSaysSoInTheTableAndANamelessPlayerIsNamedByItsFolder)
{
    std::vector<FixtureTrack> tracks = fixtures::twoSongsTwice();
    // Titles "Song 0" to "Song 3" leave no two tracks alike, so the search finds no group although
    // four tracks are loaded.
    for (size_t i = 0; i < tracks.size(); ++i)
        tracks[i].title = "Song " + std::to_string(i);
    start("", tracks);
    ASSERT_TRUE(harness.controller().tracks().empty());
    EXPECT_EQ(model->rowCount(), 0);
    EXPECT_EQ(harness.window().tbTracks()->placeholderText().toStdString(),
              "No duplicates among 4 tracks.");
    // The status line is the search's: empty when nothing was found.
    EXPECT_EQ(harness.statusText(), "");
    EXPECT_FALSE(banner().isVisible());
    const std::string folder = std::filesystem::path(player).filename().string();
    // The folder is the last part of the mount path and stands where the player's name would be.
    EXPECT_EQ(harness.window().windowTitle().toStdString(), "Sorrel \u2014 " + folder);
}

} // namespace
} // namespace sorrel::test

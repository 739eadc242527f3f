// The window in the user's language: this program runs once under LANG=de_DE.UTF-8 and once
// under LANG=fr_FR.UTF-8 (see tests/CMakeLists.txt). Its menus, status and summary lines, an
// alert and the criteria dialog speak that language, and at the window's default size every
// label, button and menu title has the room its text needs.
#include "AppHarness.h"
#include "DeviceBuilder.h"

#include "mainwindow/MainWindow.h"
#include "mainwindow/TrackTableView.h"
#include "mainwindow/UndoCommand.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QScreen>
#include <QTableView>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sorrel::test {
namespace {

using fixtures::FixtureTrack;

struct Language {
    QLocale::Language language;
    // The menu bar's titles, in their order.
    std::vector<std::string> menus;
    std::string status;
    std::string summary;
    std::string noUndoAlert;
    std::string criteriaTitle;
};

const std::vector<Language>& languages()
{
    static const std::vector<Language> all = {
        {QLocale::German,
         {"&Datei", "&Player", "&Titel", "&Hilfe"},
         "  Duplikate: 4, verlorene Titel: 0.",
         "2 von 4 Titeln ausgewählt \u00b7 28 Byte freizugeben \u00b7 2 Gruppen",
         "Auf \u201eBea's nano\u201c gibt es kein L\u00f6schen r\u00fcckg\u00e4ngig zu machen.",
         "Vergleichskriterien"},
        {QLocale::French,
         {"&Fichier", "&Baladeur", "&Morceaux", "&Aide"},
         "  Doublons : 4, morceaux perdus : 0.",
         "2 sur 4 morceaux coch\u00e9s \u00b7 28 octets \u00e0 lib\u00e9rer \u00b7 2 groupes",
         "Il n\u2019y a aucune suppression \u00e0 annuler sur \u00ab Bea's nano \u00bb.",
         "Crit\u00e8res de comparaison"},
    };
    return all;
}

// The language this run was started in, from LANG as the desktop session sets it.
const Language* current()
{
    for (const Language& language : languages()) {
        if (QLocale().language() == language.language)
            return &language;
    }
    return nullptr;
}

FixtureTrack song(const std::string& title, int32_t playCount)
{
    FixtureTrack made;
    made.title = title;
    made.playCount = playCount;
    return made;
}

std::string plain(QString text)
{
    return text.remove(QLatin1Char('&')).toStdString();
}

// The texts of the widgets under root that would not show whole: a label or a button narrower
// than its text (a button than its size hint, which holds its text, margins and icon).
std::vector<std::string> cutOff(const QWidget& root)
{
    std::vector<std::string> cut;
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        // A wrapping label takes the lines it needs; rich text is laid out by its document.
        if (!label->isVisibleTo(&root) || label->text().isEmpty() || label->wordWrap() ||
            Qt::mightBeRichText(label->text()))
            continue;
        const int needed =
            label->fontMetrics().horizontalAdvance(QString::fromStdString(plain(label->text())));
        if (needed > label->contentsRect().width())
            cut.push_back(plain(label->text()) + " (" + std::to_string(needed) + " > " +
                          std::to_string(label->contentsRect().width()) + ")");
    }
    for (const QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&root) || button->text().isEmpty())
            continue;
        const int needed = std::max(
            button->sizeHint().width(),
            button->fontMetrics().horizontalAdvance(QString::fromStdString(plain(button->text()))));
        if (needed > button->width())
            cut.push_back(plain(button->text()) + " (" + std::to_string(needed) + " > " +
                          std::to_string(button->width()) + ")");
    }
    return cut;
}

class WindowLanguageTest : public testing::Test {
protected:
    void SetUp() override
    {
        language = current();
        ASSERT_NE(language, nullptr)
            << "started under neither German nor French: " << QLocale().name().toStdString();
        harness.responder().onCriteriaDialog = [this] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            criteriaTitle = dialog->windowTitle().toStdString();
            criteriaCut = cutOff(*dialog);
        };
        player = harness.makeDevice(
            "Bea's nano", {song("Wave", 3), song("Wave", 1), song("Tide", 2), song("Tide", 0)});
        harness.mount(player);
        harness.start();
    }

    const Language* language = nullptr;
    AppHarness harness;
    std::string player;
    std::string criteriaTitle;
    std::vector<std::string> criteriaCut;
};

TEST_F(WindowLanguageTest, MenusStatusSummaryAndCriteriaAreInTheLanguage)
{
    std::vector<std::string> menus;
    for (const QAction* action : harness.window().menuBar()->actions())
        menus.push_back(action->text().toStdString());
    EXPECT_EQ(menus, language->menus);
    EXPECT_EQ(harness.statusText(), language->status);
    EXPECT_EQ(harness.window().txtSummary()->text().toStdString(), language->summary);
    EXPECT_EQ(criteriaTitle, language->criteriaTitle);
}

TEST_F(WindowLanguageTest, AnAlertIsInTheLanguage)
{
    auto* undo = harness.window().findChild<QAction*>(QLatin1String(UndoCommand::actionName));
    ASSERT_NE(undo, nullptr);
    // Without a backup the command is off; its alert is what a stale menu would bring up.
    undo->setEnabled(true);
    undo->trigger();
    ASSERT_TRUE(harness.settle());
    EXPECT_EQ(harness.responder().alerts, std::vector<std::string>{language->noUndoAlert});
}

TEST_F(WindowLanguageTest, NothingIsCutOffAtTheDefaultSize)
{
    const MainWindow& window = harness.window();
    EXPECT_EQ(cutOff(window), std::vector<std::string>{});
    EXPECT_EQ(criteriaCut, std::vector<std::string>{});

    // Every menu title has its place in the bar (none moved into the overflow button), and
    // every menu fits on the screen.
    const QMenuBar* bar = window.menuBar();
    for (QAction* action : bar->actions()) {
        const QRect place = bar->actionGeometry(action);
        EXPECT_FALSE(place.isEmpty()) << plain(action->text());
        EXPECT_LE(place.right(), bar->rect().right()) << plain(action->text());
        EXPECT_GE(place.width(), bar->fontMetrics().horizontalAdvance(
                                     QString::fromStdString(plain(action->text()))))
            << plain(action->text());
        if (const QMenu* menu = action->menu()) {
            EXPECT_LE(menu->sizeHint().width(), window.screen()->availableGeometry().width())
                << plain(action->text());
        }
    }

    // The column titles, and the placeholder of the player list.
    const QHeaderView* header = window.tbTracks()->horizontalHeader();
    for (int section = 0; section < header->count(); ++section) {
        if (header->isSectionHidden(section))
            continue;
        const QString title =
            header->model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_GE(header->sectionSize(section), header->fontMetrics().horizontalAdvance(title))
            << title.toStdString();
    }
    const QComboBox* players = window.cmbDevices();
    EXPECT_GE(players->width(), players->fontMetrics().horizontalAdvance(players->currentText()))
        << players->currentText().toStdString();
}

} // namespace
} // namespace sorrel::test

// The match criteria dialog over a sandboxed settings store, driven as a user would, offscreen.
#include "settingswindow/FilterController.h"
#include "progresssheet/ActivityController.h"
#include "settings/Settings.h"

#include "main/TestEnvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace sorrel {
namespace {

// The boxes the user sees, read while the dialog is up.
struct Boxes {
    // The cases below expect the title box checked but disabled, so the user cannot take the title
    // out of the match. Both defaults are the opposite, so a read that did not happen fails the
    // test.
    bool title = false;
    bool titleEnabled = true;
    bool artist = false;
    bool album = false;
    bool extension = false;
    bool loose = false;
    bool length = false;
};

// The cast gives null both when no modal widget is active and when the active one is not a dialog.
QDialog* modalDialog()
{
    return qobject_cast<QDialog*>(QApplication::activeModalWidget());
}

// Searches the dialog's descendants by object name and type. The result is null when none fits,
// and callers use it at once, so names used here have to follow those in the dialog.
template <typename Widget> Widget* child(QDialog* dialog, const char* name)
{
    return dialog->findChild<Widget*>(QString::fromLatin1(name));
}

Boxes readBoxes(QDialog* dialog)
{
    Boxes boxes;
    boxes.title = child<QCheckBox>(dialog, "chkTitle")->isChecked();
    boxes.titleEnabled = child<QCheckBox>(dialog, "chkTitle")->isEnabled();
    boxes.artist = child<QCheckBox>(dialog, "chkArtist")->isChecked();
    boxes.album = child<QCheckBox>(dialog, "chkAlbum")->isChecked();
    boxes.extension = child<QCheckBox>(dialog, "chkExt")->isChecked();
    boxes.loose = child<QCheckBox>(dialog, "chkLoose")->isChecked();
    boxes.length = child<QCheckBox>(dialog, "chkLength")->isChecked();
    return boxes;
}

// Shows the dialog; once it is up, user() acts on it and must end it by pressing OK.
void showAndAct(const std::function<void(QDialog*)>& user)
{
    // The timer is queued first because Show does not return until the dialog is ended. With zero
    // delay it fires once the dialog's own event loop runs, so user acts while Show is still
    // waiting.
    QTimer::singleShot(0, qApp, [user] {
        QDialog* dialog = modalDialog();
        ASSERT_NE(dialog, nullptr) << "no modal dialog";
        user(dialog);
    });
    FilterController::Show();
}

void pressOkay(QDialog* dialog)
{
    child<QPushButton>(dialog, "btnOkay")->click();
}

class FilterControllerTest : public testing::Test {
protected:
    // The store outlives a test, so it is emptied before and after: a leftover value would pass
    // for a stored choice in the next test.
    void SetUp() override { clearStore(); }
    void TearDown() override
    {
        clearStore();
        // The placement test registers a window that is local to its body, so the pointer is
        // dropped before another test shows the dialog.
        ActivityController::setMainWindow(nullptr);
    }
    // Removes the keys instead of writing defaults, since an absent key is itself a case under
    // test. A key that a test here stores belongs in this list.
    static void clearStore()
    {
        QSettings store;
        for (const char* key : {"useArtist", "useAlbum", "useExtension", "looseMatch", "useLength",
                                "keepBy", "useSound", "soundOnly"})
            store.remove(QString::fromLatin1(key));
        store.sync();
    }
};

TEST_F(FilterControllerTest, OpensWithTheStoredCriteria)
{
    struct Case {
        const char* name;
        // Absent and stored false differ: with nothing stored, artist and album show as checked,
        // while a stored false shows them unchecked.
        std::optional<bool> artist, album, extension, loose, length; // absent: nothing stored
        Boxes expected;
    };
    // Expected values follow the field order of Boxes. In the mixed case artist, album and length
    // come from the store, while extension and loose are absent and fall back to unchecked.
    const Case cases[] = {
        {"empty store", {}, {}, {}, {}, {}, {true, false, true, true, false, false, false}},
        {"all stored",
         false,
         false,
         true,
         true,
         true,
         {true, false, false, false, true, true, true}},
        {"mixed", true, false, {}, {}, true, {true, false, true, false, false, false, true}},
        {"loose only", {}, {}, {}, true, false, {true, false, true, true, false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearStore();
        Settings& settings = Settings::settings();
        if (c.artist)
            settings.setUseArtist(*c.artist);
        if (c.album)
            settings.setUseAlbum(*c.album);
        if (c.extension)
            settings.setUseExtension(*c.extension);
        if (c.loose)
            settings.setLooseMatch(*c.loose);
        if (c.length)
            settings.setUseLength(*c.length);
        Boxes seen;
        showAndAct([&](QDialog* dialog) {
            seen = readBoxes(dialog);
            pressOkay(dialog);
        });
        EXPECT_EQ(seen.title, c.expected.title);
        EXPECT_EQ(seen.titleEnabled, c.expected.titleEnabled);
        EXPECT_EQ(seen.artist, c.expected.artist);
        EXPECT_EQ(seen.album, c.expected.album);
        EXPECT_EQ(seen.extension, c.expected.extension);
        EXPECT_EQ(seen.loose, c.expected.loose);
        EXPECT_EQ(seen.length, c.expected.length);
    }
}

TEST_F(FilterControllerTest, LeavesTheUsersChoiceInTheStore)
{
    // From an empty store album starts checked, so its click turns it off, while extension, loose
    // and length start unchecked and turn on. Artist is not clicked and keeps its default of true.
    showAndAct([](QDialog* dialog) {
        child<QCheckBox>(dialog, "chkAlbum")->click();
        child<QCheckBox>(dialog, "chkExt")->click();
        child<QCheckBox>(dialog, "chkLoose")->click();
        child<QCheckBox>(dialog, "chkLength")->click();
        pressOkay(dialog);
    });
    EXPECT_TRUE(Settings::settings().useArtist());
    EXPECT_FALSE(Settings::settings().useAlbum());
    EXPECT_TRUE(Settings::settings().useExtension());
    EXPECT_TRUE(Settings::settings().looseMatch());
    EXPECT_TRUE(Settings::settings().useLength());
    // A store made later (a later run) reads the same.
    Settings later;
    EXPECT_TRUE(later.useArtist());
    EXPECT_FALSE(later.useAlbum());
    EXPECT_TRUE(later.useExtension());
    EXPECT_TRUE(later.looseMatch());
    EXPECT_TRUE(later.useLength());
    // The file on disk holds the toggled boxes, not only the process's copy of it.
    EXPECT_EQ(test::storedOnDisk(QStringLiteral("useAlbum")), QVariant(false));
    EXPECT_EQ(test::storedOnDisk(QStringLiteral("useExtension")), QVariant(true));
    EXPECT_EQ(test::storedOnDisk(QStringLiteral("looseMatch")), QVariant(true));
    EXPECT_EQ(test::storedOnDisk(QStringLiteral("useLength")), QVariant(true));

    // The second showing checks the way back, from the store to the boxes.
    Boxes nextShowing;
    showAndAct([&](QDialog* dialog) {
        nextShowing = readBoxes(dialog);
        pressOkay(dialog);
    });
    EXPECT_TRUE(nextShowing.artist);
    EXPECT_FALSE(nextShowing.album);
    EXPECT_TRUE(nextShowing.extension);
    EXPECT_TRUE(nextShowing.loose);
    EXPECT_TRUE(nextShowing.length);

    // Unchecking is stored too.
    showAndAct([](QDialog* dialog) {
        // Loose is checked by now, so this click clears it. Length must stay true, which shows
        // that storing one box leaves another as it was.
        child<QCheckBox>(dialog, "chkLoose")->click();
        pressOkay(dialog);
    });
    EXPECT_FALSE(Settings::settings().looseMatch());
    EXPECT_TRUE(Settings::settings().useLength());
}

// The keeper rule sits under the check boxes, shows the stored word and stores the choice.
TEST_F(FilterControllerTest, TheKeeperRuleShowsAndStoresItsWord)
{
    // The stored word and the shown label are separate texts. Nothing stored and an unknown word
    // such as loudest both fall back to Most played.
    const struct {
        const char* stored; // nullptr: nothing stored
        const char* shown;
    } cases[] = {
        {nullptr, "Most played"}, {"quality", "Best quality"}, {"rating", "Highest rated"},
        {"plays", "Most played"}, {"loudest", "Most played"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "nothing");
        clearStore();
        if (c.stored)
            Settings::settings().setKeepBy(c.stored);
        QString shown;
        showAndAct([&](QDialog* dialog) {
            shown = child<QComboBox>(dialog, "cmbKeepBy")->currentText();
            pressOkay(dialog);
        });
        EXPECT_EQ(shown.toStdString(), c.shown);
    }

    clearStore();
    std::vector<QString> choices;
    bool underTheBoxes = false;
    showAndAct([&](QDialog* dialog) {
        auto* rule = child<QComboBox>(dialog, "cmbKeepBy");
        for (int i = 0; i < rule->count(); ++i)
            choices.push_back(rule->itemText(i));
        // Both positions are mapped to the dialog's coordinates, since a widget's own y is
        // relative to its parent and the two need not share one.
        underTheBoxes = rule->mapTo(dialog, QPoint()).y() >
                        child<QCheckBox>(dialog, "chkLength")->mapTo(dialog, QPoint()).y();
        // Index 1 is Best quality, stored as the word quality. Setting the index in code emits
        // currentIndexChanged but not activated, so the dialog cannot depend on activated to learn
        // of the choice.
        rule->setCurrentIndex(1);
        pressOkay(dialog);
    });
    EXPECT_EQ(choices,
              (std::vector<QString>{QStringLiteral("Most played"), QStringLiteral("Best quality"),
                                    QStringLiteral("Highest rated")}));
    EXPECT_TRUE(underTheBoxes);
    EXPECT_EQ(Settings::settings().keepBy(), "quality");
    EXPECT_EQ(test::storedOnDisk(QStringLiteral("keepBy")), QVariant(QStringLiteral("quality")));
}

// The dialog shows defaults for absent keys, and OK must not turn them into stored values. The
// keys are checked through QSettings itself, because the getters would give the default in either
// case.
TEST_F(FilterControllerTest, OkayWithoutChangesWritesNothing)
{
    showAndAct(pressOkay);
    QSettings store;
    EXPECT_FALSE(store.contains(QStringLiteral("useArtist")));
    EXPECT_FALSE(store.contains(QStringLiteral("useAlbum")));
    EXPECT_FALSE(store.contains(QStringLiteral("useExtension")));
    EXPECT_FALSE(store.contains(QStringLiteral("looseMatch")));
    EXPECT_FALSE(store.contains(QStringLiteral("useLength")));
    EXPECT_FALSE(store.contains(QStringLiteral("keepBy")));
}

TEST_F(FilterControllerTest, OnlyOkayEndsTheDialog)
{
    // The start values are the failing ones, so a handler that did not run cannot pass the test.
    bool visibleAfterEscape = false;
    bool visibleAfterCloseRequest = false;
    bool visibleAfterReturn = true;
    showAndAct([&](QDialog* dialog) {
        // A key press goes to the focused widget and, if ignored there, up through its parents to
        // the dialog, as with a real keyboard. Without a focused widget the dialog gets it
        // directly.
        QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(focus, &escape);
        visibleAfterEscape = dialog->isVisible();
        // This asks for closing as a window manager would; the dialog has to refuse and stay
        // visible.
        dialog->close();
        visibleAfterCloseRequest = dialog->isVisible();
        // Return presses the default button, OK.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(dialog, &enter);
        visibleAfterReturn = dialog->isVisible();
        // If Return did not end the dialog, OK is pressed so that Show returns and the failure is
        // reported instead of the test hanging.
        if (visibleAfterReturn)
            pressOkay(dialog);
    });
    EXPECT_TRUE(visibleAfterEscape);
    EXPECT_TRUE(visibleAfterCloseRequest);
    EXPECT_FALSE(visibleAfterReturn);
}

TEST_F(FilterControllerTest, OffersNoCloseMinimiseOrMaximiseButton)
{
    Qt::WindowFlags flags;
    showAndAct([&](QDialog* dialog) {
        flags = dialog->windowFlags();
        pressOkay(dialog);
    });
    // CustomizeWindowHint turns off Qt's default window hints, so just the ones set remain: a
    // title bar without the buttons tested below.
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    for (const Qt::WindowType button : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                        Qt::WindowMaximizeButtonHint, Qt::WindowSystemMenuHint})
        EXPECT_FALSE(flags.testFlag(button)) << Qt::WindowFlags(button).toInt();
}

TEST_F(FilterControllerTest, IsPlacedOverTheMainWindow)
{
    QWidget mainWindow;
    mainWindow.setGeometry(40, 60, 900, 500);
    mainWindow.show();
    ActivityController::setMainWindow(&mainWindow);
    QRect placed;
    showAndAct([&](QDialog* dialog) {
        placed = dialog->frameGeometry();
        pressOkay(dialog);
    });
    const QRect frame = mainWindow.frameGeometry();
    // The dialog's top lies 78 below the top of the main window's frame, and it is centred across:
    // with a frame 900 wide and a dialog 400 wide, its left edge is 250 in.
    EXPECT_EQ(placed.top(), frame.top() + 78);
    EXPECT_EQ(placed.left(), frame.left() + (frame.width() - placed.width()) / 2);
}

// The comparison of sound is off until chosen, and each box is stored on its own.
TEST_F(FilterControllerTest, TheSoundBoxesStartOffAndKeepTheChoice)
{
    const struct {
        const char* box;
        bool sound;
        bool soundOnly;
    } cases[] = {{"chkSound", true, false}, {"chkSoundOnly", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        clearStore();
        bool soundShown = true;
        bool soundOnlyShown = true;
        showAndAct([&](QDialog* dialog) {
            soundShown = child<QCheckBox>(dialog, "chkSound")->isChecked();
            soundOnlyShown = child<QCheckBox>(dialog, "chkSoundOnly")->isChecked();
            // One box is clicked per row and the other must stay off, which would catch the two
            // sharing a key.
            child<QCheckBox>(dialog, c.box)->click();
            pressOkay(dialog);
        });
        EXPECT_FALSE(soundShown);
        EXPECT_FALSE(soundOnlyShown);
        Settings later;
        EXPECT_EQ(later.useSound(), c.sound);
        EXPECT_EQ(later.soundOnly(), c.soundOnly);
        showAndAct([&](QDialog* dialog) {
            soundShown = child<QCheckBox>(dialog, "chkSound")->isChecked();
            soundOnlyShown = child<QCheckBox>(dialog, "chkSoundOnly")->isChecked();
            pressOkay(dialog);
        });
        EXPECT_EQ(soundShown, c.sound);
        EXPECT_EQ(soundOnlyShown, c.soundOnly);
    }
}

} // namespace
} // namespace sorrel

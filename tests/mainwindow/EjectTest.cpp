// Player > Eject Player in the main window: what it lets go of first, what it ejects, what the
// user is told, and the chooser afterwards.
#include "AppHarness.h"
#include "BandSongs.h"
#include "DeviceBuilder.h"

#include "mainwindow/AppController.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/TrackTableModel.h"
#include "mainwindow/TrackTableView.h"
#include "platform/MainThread.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace sorrel::test {
namespace {

using fixtures::FixtureTrack;
using Outcome = VolumeEject::Outcome;

std::vector<FixtureTrack> library()
{
    return {fixtures::bandSong("Alpha", 1, 11), fixtures::bandSong("Alpha", 3, 12)};
}

// Stands in for the system's eject: notes what it was asked and what the window still held,
// and unmounts the volume, as UDisks2 does, when it succeeds.
struct FakeEject {
    struct Call {
        std::string mountPath;
        bool loaderWasGone;
        int rowsShown;
    };

    AppController::Ejector ejector(AppHarness& harness, VolumeEject::Result answer)
    {
        return [this, &harness, answer](const std::string& mountPath) {
            // Runs on the eject's worker while the main thread shows the sheet; the window's
            // state is read there.
            std::lock_guard<std::mutex> guard(lock);
            calls.push_back({mountPath, harness.controller().deviceLoader() == nullptr,
                             harness.controller().trackTable().numberOfRowsInTableView()});
            if (answer.ok())
                postToMainThread([&harness, mountPath] { harness.unmount(mountPath); });
            return answer;
        };
    }

    std::mutex lock;
    std::vector<Call> calls;
};

class EjectTest : public testing::Test {
protected:
    void SetUp() override
    {
        first = harness.makeDevice("Alice's nano", library());
        second = harness.makeDevice("Bob's nano", library());
        harness.mount(first);
        harness.mount(second);
        harness.start();
        ASSERT_EQ(harness.controller().connectedDevices().size(), 2u);
        ASSERT_EQ(harness.controller().trackModel()->rowCount(), 2);
        // The players found at start are announced from threads of their own, in no set order:
        // the one chosen is the one listed first.
        if (harness.window().cmbDevices()->currentText().toStdString() == "Bob's nano") {
            std::swap(first, second);
            std::swap(firstName, secondName);
        }
        ASSERT_EQ(harness.window().cmbDevices()->currentText().toStdString(), firstName);
    }

    std::vector<std::string> chooserItems()
    {
        std::vector<std::string> items;
        for (int i = 0; i < harness.window().cmbDevices()->count(); ++i)
            items.push_back(harness.window().cmbDevices()->itemText(i).toStdString());
        return items;
    }

    AppHarness harness;
    FakeEject eject;
    std::string first;
    std::string second;
    std::string firstName = "Alice's nano";
    std::string secondName = "Bob's nano";
};

TEST_F(EjectTest, ThePlayerMenuHasEjectPlayerOnControlE)
{
    QAction* action = harness.window().actionEject();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text().toStdString(), "&Eject Player");
    EXPECT_EQ(action->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    EXPECT_TRUE(action->isEnabled());
    QMenu* menu = harness.window().menuBar()->findChild<QMenu*>(QStringLiteral("menuPlayer"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title().toStdString(), "&Player");
    EXPECT_TRUE(menu->actions().contains(action));
}

TEST_F(EjectTest, EjectsThePlayerWhichThenLeavesTheChooser)
{
    const std::string told = first + " has been ejected and can now be unplugged.";
    harness.controller().setEjector(eject.ejector(harness, {Outcome::Ejected, told, {}, {}, {}}));

    harness.window().actionEject()->trigger();
    ASSERT_TRUE(harness.settle());

    ASSERT_EQ(eject.calls.size(), 1u);
    EXPECT_EQ(eject.calls[0].mountPath, first);
    // The loader holds no file open: the table stays until the volume has gone.
    EXPECT_FALSE(eject.calls[0].loaderWasGone);
    EXPECT_EQ(eject.calls[0].rowsShown, 2);
    EXPECT_EQ(harness.responder().alerts, std::vector<std::string>{told});
    // As on any unmount: the player goes, and the one left is chosen and loaded.
    EXPECT_EQ(chooserItems(), std::vector<std::string>{secondName});
    EXPECT_EQ(harness.window().cmbDevices()->currentText().toStdString(), secondName);
    EXPECT_EQ(harness.responder().criteriaDialogs, 2);

    // The last player ejected leaves nothing to eject.
    harness.controller().setEjector(eject.ejector(harness, {Outcome::Ejected, told, {}, {}, {}}));
    harness.window().actionEject()->trigger();
    ASSERT_TRUE(harness.settle());
    ASSERT_EQ(eject.calls.size(), 2u);
    EXPECT_EQ(eject.calls[1].mountPath, second);
    EXPECT_TRUE(chooserItems().empty());
    EXPECT_EQ(harness.window().cmbDevices()->placeholderText().toStdString(), "No Device");
    EXPECT_FALSE(harness.window().actionEject()->isEnabled());
}

TEST_F(EjectTest, AFailedEjectSaysWhyAndLeavesTheTableAndItsMarks)
{
    harness.window().actionMarkAutomatically()->trigger();
    harness.window().tbTracks()->selectAll();
    harness.window().actionInvertMarks()->trigger();
    const std::vector<bool> before = harness.checks();
    const std::string told = first +
                             " could not be unmounted: target is busy. Close what uses files on "
                             "it and try again.";
    harness.controller().setEjector(eject.ejector(harness, {Outcome::Failed, told, {}, {}, {}}));

    harness.window().actionEject()->trigger();
    ASSERT_TRUE(harness.settle());

    ASSERT_EQ(eject.calls.size(), 1u);
    EXPECT_EQ(harness.responder().alerts, std::vector<std::string>{told});
    EXPECT_EQ(chooserItems(), (std::vector<std::string>{firstName, secondName}));
    EXPECT_EQ(harness.controller().trackModel()->rowCount(), 2);
    EXPECT_EQ(harness.checks(), before);
    EXPECT_EQ(harness.responder().criteriaDialogs, 1);
}

TEST_F(EjectTest, AnOpenedFolderIsSelectedShownByItsFolderAndHasNothingToEject)
{
    const std::string copy = harness.makeDevice(firstName, library());
    ASSERT_TRUE(harness.controller().openDeviceFolder(copy));
    ASSERT_TRUE(harness.settle());
    const std::string copyPath = std::filesystem::canonical(copy).string();

    // Two entries named alike are told apart by their folders.
    EXPECT_EQ(chooserItems(), (std::vector<std::string>{firstName + " (" + first + ")", secondName,
                                                        firstName + " (" + copyPath + ")"}));
    EXPECT_EQ(harness.window().cmbDevices()->currentIndex(), 2);
    EXPECT_FALSE(harness.window().actionEject()->isEnabled());

    // Opening it again selects it again, from another player.
    harness.window().cmbDevices()->setCurrentIndex(1);
    ASSERT_TRUE(harness.settle());
    EXPECT_TRUE(harness.window().actionEject()->isEnabled());
    ASSERT_TRUE(harness.controller().openDeviceFolder(copy));
    ASSERT_TRUE(harness.settle());
    EXPECT_EQ(harness.window().cmbDevices()->currentIndex(), 2);
}

} // namespace
} // namespace sorrel::test

// The window's alerts on its main failure paths look like what they say: an error has the
// error icon, a refusal the warning icon, a plain report the information icon; the text is
// one sentence and the system's own words wait under Details.
#include "AppHarness.h"
#include "BandSongs.h"
#include "DeviceBuilder.h"

#include "mainwindow/AppController.h"

#include <QMessageBox>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace sorrel::test {
namespace {

TEST(AlertKinds, EachFailurePathsAlertHasTheIconOfWhatItSays)
{
    const struct Case {
        const char* name;
        // Runs on the player's folder before it is mounted.
        std::function<void(fixtures::DeviceBuilder&)> prepare;
        // Runs once the window shows the player.
        std::function<void(AppHarness&, const std::string& player)> act;
        QMessageBox::Icon icon;
        std::string text;
        std::string details; // part of them; "" when there are none
    } cases[] = {
        {"Delete with nothing checked",
         {},
         [](AppHarness& harness, const std::string&) {
             harness.controller().trackTable().unmarkAll();
             harness.controller().OnDelete(nullptr);
         },
         QMessageBox::Warning,
         "No checked track to be deleted.",
         ""},
        {"a folder that holds no player",
         {},
         [](AppHarness& harness, const std::string& player) {
             harness.controller().openDeviceFolder(player + "/iPod_Control/Music");
         },
         QMessageBox::Warning,
         "",
         ""},
        {"Undo without a deletion to undo",
         {},
         [](AppHarness& harness, const std::string&) {
             harness.controller().OnUndoLastDeletion(nullptr);
         },
         QMessageBox::Information,
         "There is no deletion to undo on \u201cAlice's nano\u201d.",
         ""},
        {"a library that is not a database",
         [](fixtures::DeviceBuilder& builder) {
             std::ofstream(builder.databasePath(fixtures::DatabaseFile::Library),
                           std::ios::trunc | std::ios::binary)
                 << std::string(8192, 'x');
         },
         {},
         QMessageBox::Critical,
         // Its name is in the library that cannot be read.
         "The player \u201cn/a\u201d could not be loaded: the player's library is damaged or "
         "is not a library database.",
         "Library.itdb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppHarness harness;
        const std::string player = harness.makeDevice("Alice's nano", fixtures::twoSongsTwice());
        if (c.prepare)
            c.prepare(harness.builder(player));
        harness.mount(player);
        harness.start();
        if (c.act) {
            c.act(harness, player);
            ASSERT_TRUE(harness.settle());
        }

        const ModalResponder& said = harness.responder();
        ASSERT_EQ(said.alerts.size(), 1u);
        EXPECT_EQ(said.alertIcons.front(), c.icon);
        if (!c.text.empty()) {
            EXPECT_EQ(said.alerts.front(), c.text);
        }
        if (c.details.empty()) {
            EXPECT_EQ(said.alertDetails.front(), "");
        } else {
            EXPECT_NE(said.alertDetails.front().find(c.details), std::string::npos)
                << said.alertDetails.front();
        }
    }
}

} // namespace
} // namespace sorrel::test

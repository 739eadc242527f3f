// The device chooser and the queue that holds device events back while a flow runs, each alone.
#include "mainwindow/DeviceChooser.h"
#include "device/iPodDevice.h"
#include "mainwindow/DeviceEventQueue.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sorrel::test {
namespace {

// Exercises the event queue and the device chooser directly, with no application around them. An
// idle queue hands an event straight to its callback; while a flow runs or other events wait, it
// holds the event until the event loop drains it or takePending takes it, so these tests pump the
// loop by hand to choose the moment. The chooser tests fill a bare combo box and watch its
// signals. Players are told apart by pointer, so two made from one path are different.
std::shared_ptr<iMobileDevice> player(const std::string& mountPath)
{
    return std::make_shared<iPodDevice>(mountPath);
}

using Kind = DeviceEventQueue::Kind;

// The callback captures this, so a Recorder must stay where it was built. The list is declared
// before the queue so that it exists before, and outlasts, the queue that writes to it.
struct Recorder {
    // Raw pointers serve only for comparing identity; they do not keep a player alive.
    std::vector<std::pair<Kind, iMobileDevice*>> handled;
    DeviceEventQueue queue{[this](const DeviceEventQueue::Event& event) {
        handled.emplace_back(event.kind, event.device.get());
    }};
};

TEST(DeviceEventQueueTest, EventsDuringAFlowRunInOrderOnceItHasReturned)
{
    Recorder recorder;
    const auto first = player("/media/first");
    const auto second = player("/media/second");
    {
        // Flows nest by scope: the queue stays busy until the outermost one is destroyed.
        const DeviceEventQueue::Flow outer(recorder.queue);
        {
            const DeviceEventQueue::Flow inner(recorder.queue);
            recorder.queue.arrived({Kind::Connected, first});
        }
        // The inner step is over, but the flow is still running.
        recorder.queue.arrived({Kind::Disconnected, first});
        // Running the event loop in the middle of a flow must not let the waiting events through.
        QCoreApplication::processEvents();
        EXPECT_TRUE(recorder.queue.isBusy());
        EXPECT_TRUE(recorder.handled.empty());
    }
    // Behind those that wait, even with no flow running.
    recorder.queue.arrived({Kind::Connected, second});
    // Busy refers to a running flow, not to waiting events: it is false here while three still
    // wait.
    EXPECT_FALSE(recorder.queue.isBusy());
    EXPECT_EQ(recorder.queue.pendingCount(), 3u);
    EXPECT_TRUE(recorder.handled.empty()) << "handled inside the call that ended the flow";

    QCoreApplication::processEvents();
    const std::vector<std::pair<Kind, iMobileDevice*>> expected{{Kind::Connected, first.get()},
                                                                {Kind::Disconnected, first.get()},
                                                                {Kind::Connected, second.get()}};
    EXPECT_EQ(recorder.handled, expected);
    EXPECT_EQ(recorder.queue.pendingCount(), 0u);

    // Nothing runs or waits now, so the fourth event is handled inside this call, with no pass
    // through the event loop.
    recorder.queue.arrived({Kind::Disconnected, second});
    EXPECT_EQ(recorder.handled.size(), 4u) << "an idle queue hands an event on at once";
}

TEST(DeviceEventQueueTest, ACommandTakesTheWaitingEventsAtOnce)
{
    Recorder recorder;
    // With nothing waiting, the answer is false and a command may go ahead.
    EXPECT_FALSE(recorder.queue.takePending());
    {
        const DeviceEventQueue::Flow flow(recorder.queue);
        recorder.queue.arrived({Kind::Connected, player("/media/one")});
        // Still waiting for the flow: a command aimed at the window is dropped all the same.
        EXPECT_TRUE(recorder.queue.takePending());
        EXPECT_TRUE(recorder.handled.empty());
    }
    // With the flow over, the same call hands the event on before it returns, without waiting for
    // the event loop.
    EXPECT_TRUE(recorder.queue.takePending());
    EXPECT_EQ(recorder.handled.size(), 1u);
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.handled.size(), 1u) << "the drain from the event loop finds nothing left";
}

TEST(DeviceEventQueueTest, ADrainAfterTheQueueHasGoneDoesNothing)
{
    // On the heap, so that the queue can be destroyed while an event waits and its drain is still
    // to come.
    auto recorder = std::make_unique<Recorder>();
    {
        const DeviceEventQueue::Flow flow(recorder->queue);
        recorder->queue.arrived({Kind::Connected, player("/media/one")});
    }
    recorder.reset();
    // There is no expectation to check: the test passes if the late drain does not touch the
    // destroyed queue.
    QCoreApplication::processEvents();
}

struct ChooserTest : ::testing::Test {
    QComboBox box;
    QObject modelOwner;
    // Built from the two members above, so it has to be declared after them.
    DeviceChooser chooser{box, &modelOwner};

    // Reads the combo box and not the chooser, so the tests see what a user would see.
    std::vector<std::string> items() const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < box.count(); ++i)
            texts.push_back(box.itemText(i).toStdString());
        return texts;
    }
};

TEST_F(ChooserTest, ListsPlayersInOrderOfArrivalAndKeepsTheSelection)
{
    const auto first = player("/media/first");
    const auto second = player("/media/second");
    QSignalSpy changes(&box, &QComboBox::currentIndexChanged);
    chooser.add(first, "Alice's nano");
    // Adding a player does not select it; the choice is a separate step.
    EXPECT_EQ(box.currentIndex(), -1);
    chooser.selectItemAtIndex(0);
    chooser.add(second, "n/a");

    EXPECT_EQ(items(), (std::vector<std::string>{"Alice's nano", "n/a"}));
    EXPECT_EQ(chooser.selectedDevice(), first);
    EXPECT_EQ(chooser.selectedName(), "Alice's nano");
    EXPECT_EQ(changes.count(), 1) << "only the choice reports a change";
    EXPECT_EQ(chooser.nameOf(second), std::optional<std::string>("n/a"));
    EXPECT_EQ(chooser.numberOfItemsInComboBox(&box), 2);
    QComboBox other;
    // The chooser answers for its own box alone: another box has no items, and an index past the
    // end has no value.
    EXPECT_EQ(chooser.numberOfItemsInComboBox(&other), 0);
    EXPECT_FALSE(chooser.comboBoxObjectValueForItemAtIndex(&other, 0).has_value());
    EXPECT_FALSE(chooser.comboBoxObjectValueForItemAtIndex(&box, 2).has_value());

    EXPECT_TRUE(chooser.remove(first));
    EXPECT_EQ(items(), (std::vector<std::string>{"n/a"}));
    EXPECT_EQ(box.currentIndex(), -1) << "the selected player went, so nothing is selected";
    // Still 1: the selection fell to -1 without the box reporting a change.
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(ChooserTest, ARemovalOfAnUnlistedPlayerChangesNothing)
{
    const auto listed = player("/media/listed");
    chooser.add(listed, "Bob's nano");
    chooser.selectItemAtIndex(0);
    // Both spies are created after the setup, so their counts start from a settled list.
    QSignalSpy changes(&box, &QComboBox::currentIndexChanged);
    QSignalSpy resets(box.model(), &QAbstractItemModel::modelReset);

    // A player of the same mount path is another player: identity counts, not contents.
    EXPECT_FALSE(chooser.remove(player("/media/listed")));
    EXPECT_EQ(items(), (std::vector<std::string>{"Bob's nano"}));
    EXPECT_EQ(chooser.selectedDevice(), listed);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(resets.count(), 0);
}

} // namespace
} // namespace sorrel::test

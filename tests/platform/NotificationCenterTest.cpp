// Tests of the notification centre: who hears a post, in which order, on which thread.
#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <thread>
#include <vector>

namespace sorrel {
namespace {

// Checks NotificationCenter by adding observers, posting, and comparing what the callbacks
// recorded. The callbacks capture locals of their test by reference, so those locals must exist
// for as long as a post can reach the callback. Tests build a centre of their own, which takes its
// observers with it, except the last, which uses the process-wide centre and has to remove its
// observer itself.
TEST(NotificationCenterTest, DeliversByNameToObserversInTheOrderAdded)
{
    NotificationCenter center;
    std::vector<std::string> heard;
    center.addObserver("a", [&](const Notification&) { heard.push_back("first a"); });
    center.addObserver("b", [&](const Notification&) { heard.push_back("b"); });
    const auto second =
        center.addObserver("a", [&](const Notification&) { heard.push_back("second a"); });

    center.post("a");
    EXPECT_EQ(heard, (std::vector<std::string>{"first a", "second a"}));

    heard.clear();
    // Removal goes by the id addObserver returned, not by name, so the first observer of "a" stays
    // and hears the next post.
    center.removeObserver(second);
    center.post("a");
    center.post("c");
    EXPECT_EQ(heard, std::vector<std::string>{"first a"});
}

TEST(NotificationCenterTest, HandsOverNameSenderAndPayload)
{
    NotificationCenter center;
    const int sender = 0;
    Notification received;
    // The copy outlives the callback, so the fields can be checked after post has returned.
    center.addObserver("msg", [&](const Notification& n) { received = n; });
    // The text is wrapped as std::string on purpose: a bare literal would be stored as const
    // char*, and the any_cast below would throw.
    center.post("msg", &sender, {{"device", std::any(std::string("pod"))}});
    EXPECT_EQ(received.name, "msg");
    EXPECT_EQ(received.sender, &sender);
    ASSERT_EQ(received.userInfo.size(), 1u);
    EXPECT_EQ(std::any_cast<std::string>(received.userInfo.at("device")), "pod");
}

TEST(NotificationCenterTest, AnObserverWithASenderHearsOnlyThatSender)
{
    NotificationCenter center;
    const int one = 1;
    const int two = 2;
    std::vector<const void*> fromOne;
    std::vector<const void*> fromAny;
    center.addObserver(
        "msg", [&](const Notification& n) { fromOne.push_back(n.sender); }, &one);
    center.addObserver("msg", [&](const Notification& n) { fromAny.push_back(n.sender); });
    center.post("msg", &one);
    center.post("msg", &two);
    // A post without a sender carries null, which must not match the observer bound to one.
    center.post("msg");
    EXPECT_EQ(fromOne, std::vector<const void*>{&one});
    EXPECT_EQ(fromAny, (std::vector<const void*>{&one, &two, nullptr}));
}

TEST(NotificationCenterTest, DeliversOnThePostingThreadBeforePostReturns)
{
    NotificationCenter center;
    std::thread::id heardOn;
    center.addObserver("msg", [&](const Notification&) { heardOn = std::this_thread::get_id(); });
    std::thread::id postedOn;
    bool heardBeforeReturn = false;
    std::thread poster([&] {
        postedOn = std::this_thread::get_id();
        center.post("msg");
        // A default thread id equals no running thread, so this is true only if the callback
        // already ran, and on this thread.
        heardBeforeReturn = heardOn == postedOn;
    });
    poster.join();
    EXPECT_TRUE(heardBeforeReturn);
    EXPECT_NE(heardOn, std::this_thread::get_id());
}

TEST(NotificationCenterTest, ObserversMayChangeTheListWhileAPostRuns)
{
    NotificationCenter center;
    std::vector<std::string> heard;
    // Declared ahead of the callback, which reads it by reference: the id is known only after
    // addObserver returns.
    NotificationCenter::ObserverId self = 0;
    self = center.addObserver("msg", [&](const Notification&) {
        heard.push_back("once");
        center.removeObserver(self);
        center.addObserver("msg", [&](const Notification&) { heard.push_back("added"); });
    });
    center.post("msg"); // the observer added here first hears the next post
    EXPECT_EQ(heard, std::vector<std::string>{"once"});
    center.post("msg");
    EXPECT_EQ(heard, (std::vector<std::string>{"once", "added"}));
}

TEST(NotificationCenterTest, TheDefaultCentreIsOneForTheProcess)
{
    EXPECT_EQ(&NotificationCenter::defaultCenter(), &NotificationCenter::defaultCenter());
    bool heard = false;
    const auto id = NotificationCenter::defaultCenter().addObserver(
        msgFinishLoadingTracks, [&](const Notification&) { heard = true; });
    std::thread([] { NotificationCenter::defaultCenter().post(msgFinishLoadingTracks); }).join();
    // The callback refers to a local flag, so it must not stay in a centre that outlives this
    // test.
    NotificationCenter::defaultCenter().removeObserver(id);
    EXPECT_TRUE(heard);
}

} // namespace
} // namespace sorrel

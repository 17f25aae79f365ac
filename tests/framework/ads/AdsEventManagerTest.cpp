// The ad event hub: every notify reaches its own event's subscribers with its argument as given,
// subscriptions are multicast and survive changes made during a raise, changes from several
// threads at once are all kept, and the ad controller listens only while it is enabled.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "AdWorld.h"
#include "framework/ads/AdsEventManager.h"

namespace {

using M = AdsEventManager;

// One row of the table that the first two tests walk. `name` labels a failure and is compared with
// the recorded line, so it must be the same text that the row hands to Recorder.
struct Notify {
    const char* name;
    std::function<void()> raise;
    // Subscribes a recorder that writes "<name>" or "<name> <argument>" to `heard`.
    std::function<void(std::vector<std::string>& heard)> listen;
};

// One template serves events with and without an argument. The fold adds a space and the value for
// each argument, so -37 gives "recived_reward -37", while an empty pack leaves the bare name.
template <class... Args>
std::function<void(std::vector<std::string>&)> Recorder(AdsEvent<Args...>& event, const char* name) {
    // The event is held by reference, so the subscription lands on the hub's own event and not on
    // a copy. `name` stays a plain pointer, which is why the rows pass string literals.
    return [&event, name](std::vector<std::string>& heard) {
        // The delegate is a temporary and no copy is kept here, so the fixture's clearing takes it
        // out again, not `-=`. It writes through a reference, so `heard` must live through every
        // raise.
        event += AdsDelegate<Args...>([&heard, name](Args... args) {
            std::string line = name;
            ((line += " " +
                      [](const auto& a) {
                          // `if constexpr` drops the branch that does not fit the type. Without it
                          // the int argument would also have to compile as `std::string(a)`, which
                          // it cannot.
                          if constexpr (std::is_arithmetic_v<std::decay_t<decltype(a)>>) return std::to_string(a);
                          else return std::string(a);
                      }(args)),
             ...);
            heard.push_back(line);
        });
    };
}

// Building the table subscribes nothing; that happens when a row's `listen` is called. The
// arguments fixed here are repeated in the expected lines of the first test, so change both
// together.
std::vector<Notify> AllNotifies() {
    return {
        {"ads_initilized", [] { M::NotifyOnAdsInitilization(); }, Recorder(M::e_ads_initilized, "ads_initilized")},
        {"showbanner", [] { M::NotifyOnShowinngBaanner(); }, Recorder(M::e_showbanner, "showbanner")},
        {"hidebaner", [] { M::NotifyHideBanner(); }, Recorder(M::e_hidebaner, "hidebaner")},
        {"load_interstial", [] { M::NotifyLoadInterstial(); }, Recorder(M::e_load_interstial, "load_interstial")},
        {"interstial_close", [] { M::NotifyCloseInterstial(); }, Recorder(M::e_interstial_close, "interstial_close")},
        {"rewarded_lodded", [] { M::NotifyOnRewaerdedLodded(); }, Recorder(M::e_rewarded_lodded, "rewarded_lodded")},
        {"show_rewarded", [] { M::NotifyShowRewarded(); }, Recorder(M::e_show_rewarded, "show_rewarded")},
        {"rewarded_canceled", [] { M::NotifyRewardedCanceled(); },
         Recorder(M::e_rewarded_canceled, "rewarded_canceled")},
        {"ads_removed", [] { M::NotifyOnRemoveAds(); }, Recorder(M::e_ads_removed, "ads_removed")},
        {"recived_reward", [] { M::NotifyRewwrdDistriButed(-37); }, Recorder(M::e_recived_reward, "recived_reward")},
        {"bannder_failed", [] { M::NotifyOnBannerFailed("NoFill: banner"); },
         Recorder(M::e_bannder_failed, "bannder_failed")},
        {"rewarder_failed", [] { M::NotifyOnRewardedFailed(""); }, Recorder(M::e_rewarder_failed, "rewarder_failed")},
    };
}

// The hub's events are static and outlive a test. Clearing before and after keeps a handler of one
// test, which may point at its dead locals, from running in the next.
class Hub : public ::testing::Test {
protected:
    void SetUp() override { M::ClearAllForTests(); }
    void TearDown() override { M::ClearAllForTests(); }
};

}  // namespace

TEST_F(Hub, EachNotifyReachesOnlyItsOwnEventWithItsArgumentUnchanged) {
    const std::vector<Notify> notifies = AllNotifies();
    // Guards the table itself: a row lost from it would otherwise just go untested.
    ASSERT_EQ(notifies.size(), 12u);
    std::vector<std::string> heard;
    // All recorders write to the same vector, so a notify that also reached a foreign event would
    // leave a second line and fail the comparison below.
    for (const Notify& n : notifies) n.listen(heard);
    // Nobody listens to the interstitial-failed event's raise; a subscriber there hears nothing.
    M::e_interstal_failed +=
        M::AdFailEvent([&heard](const std::string& e) { heard.push_back("interstal_failed " + e); });
    for (const Notify& n : notifies) {
        SCOPED_TRACE(n.name);
        heard.clear();
        n.raise();
        std::string expected = n.name;
        if (std::string(n.name) == "recived_reward") expected += " -37";
        if (std::string(n.name) == "bannder_failed") expected += " NoFill: banner";
        // The argument is the empty string, so just the separating space follows the name.
        if (std::string(n.name) == "rewarder_failed") expected += " ";
        EXPECT_EQ(heard, std::vector<std::string>{expected});
    }
}

TEST_F(Hub, RaisingWithoutSubscribersDoesNothing) {
    // No `listen` is called here, so each raise meets an empty event and must simply return.
    for (const Notify& n : AllNotifies()) n.raise();
    EXPECT_FALSE(M::e_show_rewarded.HasSubscribers());
}

TEST_F(Hub, ASubscriberLeavingDuringARaiseDoesNotStopTheOthers) {
    std::vector<std::string> heard;
    // `second` is declared ahead of `first` because the lambda names it, and filled in afterwards.
    // Both are captured by reference, so the unsubscribing uses the values they hold when the
    // raise runs.
    M::AdsDelegateEvents second;
    M::AdsDelegateEvents first = [&] {
        heard.push_back("first");
        M::e_rewarded_lodded -= first;
        M::e_rewarded_lodded -= second;
    };
    second = [&] { heard.push_back("second"); };
    M::e_rewarded_lodded += first;
    M::e_rewarded_lodded += second;
    M::NotifyOnRewaerdedLodded();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"})) << "the raise under way keeps its list";
    M::NotifyOnRewaerdedLodded();
    // Both handlers left during the first raise, so the second adds nothing and the size stays 2.
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(Hub, OneHandlerSubscribedTwiceRunsTwiceAndOneUnsubscribeRemovesOne) {
    int calls = 0;
    const M::RewardedEvents handler = [&calls](int) { ++calls; };
    // Handlers are matched by identity, not by code: a copy of `handler` matches it, `lookalike`
    // does not. The counts follow: 2 after two subscriptions, 3 once one is removed, and still 3
    // when none is left.
    const M::RewardedEvents lookalike = [&calls](int) { ++calls; };
    M::e_recived_reward += handler;
    M::e_recived_reward += handler;
    M::NotifyRewwrdDistriButed(1);
    EXPECT_EQ(calls, 2);
    M::e_recived_reward -= lookalike;  // a different handler made from the same code
    M::e_recived_reward -= handler;
    M::NotifyRewwrdDistriButed(1);
    EXPECT_EQ(calls, 3);
    M::e_recived_reward -= handler;
    M::NotifyRewwrdDistriButed(1);
    EXPECT_EQ(calls, 3);
}

TEST_F(Hub, ChangesFromSeveralThreadsAtOnceAreAllKept) {
    constexpr int kThreads = 4, kEach = 250;
    std::atomic<int> calls{0};
    std::vector<std::vector<M::AdsDelegateEvents>> handlers(kThreads);
    for (auto& list : handlers) {
        // Each handler is a delegate of its own, so every later `-=` has exactly one entry to
        // remove.
        for (int i = 0; i < kEach; ++i) list.emplace_back([&calls] { ++calls; });
    }
    // Each thread reads its own list, so the event is the one thing they contend for. Joining
    // before the return means the counts below are taken when all 4 * 250 = 1000 changes are done.
    auto run = [&](auto change) {
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                for (const auto& h : handlers[t]) change(h);
            });
        }
        for (auto& th : threads) th.join();
    };
    run([](const M::AdsDelegateEvents& h) { M::e_ads_removed += h; });
    EXPECT_EQ(M::e_ads_removed.SubscriberCount(), static_cast<std::size_t>(kThreads * kEach));
    M::NotifyOnRemoveAds();
    EXPECT_EQ(calls.load(), kThreads * kEach);
    run([](const M::AdsDelegateEvents& h) { M::e_ads_removed -= h; });
    EXPECT_EQ(M::e_ads_removed.SubscriberCount(), 0u);
}

TEST_F(Hub, TheAdControllerAnswersTheHubOnlyWhileEnabled) {
    adtest::AdWorld w;
    AdControllerMax* c = w.Start();
    // The SDK starts after 0.5 s, so 0.6 s (36 frames) is enough for the expected line to say
    // `True`.
    w.Run(0.6);
    const std::string line = "Rewarded ads_Initilized = True , ads_Removed=False";
    M::NotifyShowRewarded();
    EXPECT_EQ(w.Count(line), 1);
    c->Object().SetActive(false);
    M::NotifyShowRewarded();
    EXPECT_EQ(w.Count(line), 1);
    c->Object().SetActive(true);
    M::NotifyShowRewarded();
    EXPECT_EQ(w.Count(line), 2);
    // The banner events switch the controller's flag both ways.
    M::NotifyOnShowinngBaanner();
    EXPECT_TRUE(c->isBannerShowing);
    M::NotifyHideBanner();
    EXPECT_FALSE(c->isBannerShowing);
}

TEST_F(Hub, TheAdControllerRaisesInitialisedAndRewardedLoaded) {
    // The world's constructor clears the hub, so it must come before the subscriptions below; the
    // other way round they would be wiped.
    adtest::AdWorld w;
    std::vector<std::string> heard;
    const M::AdsDelegateEvents onInit = [&heard] { heard.push_back("initialised"); };
    const M::AdsDelegateEvents onLoaded = [&heard] { heard.push_back("rewarded loaded"); };
    M::e_ads_initilized += onInit;
    M::e_rewarded_lodded += onLoaded;
    AdControllerMax* c = w.Start();
    c->m_first_app_open = true;
    w.Run(0.6);
    EXPECT_EQ(heard, std::vector<std::string>{"initialised"});
    // A load takes one second, so none can be finished at 0.6 s. The rewarded event has to come
    // within these 14 s, and exactly once.
    w.Run(14.0);
    EXPECT_EQ(heard, (std::vector<std::string>{"initialised", "rewarded loaded"}));
}

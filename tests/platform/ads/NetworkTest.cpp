// The local ad network against a manual clock: initialisation, fill and failure drawn from a
// seed, load latency, show failures, the order of a shown ad's events, rewards, the close
// control's countdown, and what the card does to the game underneath it.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "AdTestWorld.h"
#include "engine/core/Log.h"
#include "engine/ui/TextLabel.h"
#include "platform/ads/AdCard.h"

using adstest::World;
using platform::AdErrorCode;
using platform::AdFormat;
using platform::AdNetworkConfig;
using Lines = std::vector<std::string>;

namespace {

// Runs a function once, inside the frame (where destroys wait for the end of the frame).
struct OnceInFrame : engine::Component {
    std::function<void()> fn;
    void OnUpdate() override {
        // fn is emptied before the call, so later frames find nothing to run, and the function
        // being run is held by f.
        if (auto f = std::exchange(fn, nullptr)) f();
    }
};

// The outcome of `count` loads of one format, one after the other.
Lines LoadOutcomes(World& w, AdFormat f, int count) {
    Lines out;
    for (int i = 0; i < count; ++i) {
        w.ads->LoadAd(f, "unit");
        // Outlasts Quick's latency of one second, so the answer is in the log before it is taken.
        // A config with slower loads would give missing lines here.
        w.Run(1.1);
        for (auto& line : w.events.Take()) out.push_back(line);
        // A loaded ad has to be used up, because loading a unit that is ready raises no event and
        // the result would come out short. The events of showing and closing are dropped, so the
        // result holds load outcomes alone.
        if (w.ads->IsAdReady(f, "unit")) {
            w.ads->ShowAd(f, "unit");
            w.Step();
            w.ads->CloseShownAd();
            w.Step();
            w.events.Take();
        }
    }
    return out;
}

AdNetworkConfig HalfFill(std::uint64_t seed) {
    AdNetworkConfig c = adstest::Quick(seed);
    for (auto& f : c.formats) {
        f.fillRate = 0.5;
        // Two codes leave the seed two things to decide: whether a load fails, and how.
        f.failureCodes = {AdErrorCode::NoFill, AdErrorCode::NetworkTimeout};
    }
    return c;
}

}  // namespace

TEST(LocalAdNetwork, InitialisesAfterItsDelayOnceWithEventAndCallback) {
    AdNetworkConfig c = adstest::Quick();
    c.initDelay = 2.0;
    World w(c);
    int callbacks = 0;
    w.ads->InitializeSdk([&] { ++callbacks; });
    w.ads->InitializeSdk([&] { ++callbacks; });  // joins the running attempt
    // Stops at 1.9 seconds, and the next run ends at 2.1, so the two checks lie on either side of
    // the 2.0 second delay.
    w.Run(1.9);
    EXPECT_FALSE(w.ads->IsInitialized());
    EXPECT_TRUE(w.events.lines.empty());
    w.Run(0.2);
    EXPECT_TRUE(w.ads->IsInitialized());
    // Two calls shared one attempt: the event comes once, but each caller's callback runs.
    EXPECT_EQ(w.events.Take(), Lines{"sdk:initialized"});
    EXPECT_EQ(callbacks, 2);
    // Once the network is up, another call neither raises the event nor runs its callback. The
    // three seconds that follow would be enough for a second start to show itself.
    w.ads->InitializeSdk([&] { ++callbacks; });
    w.Run(3.0);
    EXPECT_TRUE(w.events.lines.empty());
    EXPECT_EQ(callbacks, 2);
}

TEST(LocalAdNetwork, InitialisationFailureLeavesEveryCallRefused) {
    AdNetworkConfig c = adstest::Quick();
    c.initFails = true;
    c.initErrorCode = AdErrorCode::NetworkTimeout;
    World w(c);
    bool called = false;
    w.ads->InitializeSdk([&] { called = true; });
    w.Run(1.0);
    EXPECT_FALSE(w.ads->IsInitialized());
    // The callback stands for success only; a failure is told through the event.
    EXPECT_FALSE(called);
    EXPECT_EQ(w.events.Take(), Lines{"sdk:initFailed NetworkTimeout"});

    w.ads->LoadAd(AdFormat::Interstitial, "i");
    w.ads->ShowAd(AdFormat::Rewarded, "r");
    EXPECT_TRUE(w.events.lines.empty()) << "events never arrive inside the call";
    // The refusals were posted by the calls above and are delivered by this frame, in the order of
    // the calls.
    w.Step();
    EXPECT_EQ(w.events.Take(),
              (Lines{"interstitial:loadFailed NotInitialized", "rewarded:displayFailed NotInitialized"}));
    // A failed start may be tried again.
    w.ads->InitializeSdk();
    // The second failure event shows that the first attempt had ended and a new one ran, as a call
    // that joins a running attempt adds no event.
    w.Run(1.0);
    EXPECT_EQ(w.events.Take(), Lines{"sdk:initFailed NetworkTimeout"});
}

TEST(LocalAdNetwork, ANetworkThatComesUpLateFailsItsFirstStartsThenWorks) {
    AdNetworkConfig c = adstest::Quick();
    // Counts failed starts and not seconds: the first two attempts fail, and the third succeeds
    // with no change to the config.
    c.initFailAttempts = 2;
    World w(c);
    for (int attempt = 1; attempt <= 2; ++attempt) {
        w.ads->InitializeSdk();
        // Each attempt has its own 0.5 second delay, so every start needs a run of its own before
        // the next one.
        w.Run(0.6);
        EXPECT_EQ(w.events.Take(), Lines{"sdk:initFailed NoNetwork"}) << attempt;
    }
    w.ads->InitializeSdk();
    w.Run(0.6);
    EXPECT_EQ(w.events.Take(), Lines{"sdk:initialized"});
    EXPECT_TRUE(w.ads->IsInitialized());
}

TEST(LocalAdNetwork, LoadLatencyIsHonouredOnTheClock) {
    AdNetworkConfig c = adstest::Quick();
    // Equal ends make this latency exactly two seconds, while the app-open one is drawn from a
    // range and can only be checked at its limits.
    c.Format(AdFormat::Rewarded).minLatency = c.Format(AdFormat::Rewarded).maxLatency = 2.0;
    c.Format(AdFormat::AppOpen).minLatency = 3.0;
    c.Format(AdFormat::AppOpen).maxLatency = 4.0;
    World w(c);
    w.Initialize();
    w.ads->LoadAd(AdFormat::Rewarded, "r");
    w.ads->LoadAd(AdFormat::AppOpen, "a");
    // Both loads start together. The checks fall at 1.95, 2.05, 2.95 and 4.05 seconds: just before
    // and after the rewarded ad's 2.0, then just outside the app-open range of 3 to 4.
    w.Run(1.95);
    EXPECT_FALSE(w.ads->IsAdReady(AdFormat::Rewarded, "r"));
    EXPECT_TRUE(w.events.lines.empty());
    w.Run(0.1);
    EXPECT_TRUE(w.ads->IsAdReady(AdFormat::Rewarded, "r"));
    EXPECT_EQ(w.events.Take(), Lines{"rewarded:loaded"});
    w.Run(0.9);  // 2.95 s: below the range's low end
    EXPECT_FALSE(w.ads->IsAdReady(AdFormat::AppOpen, "a"));
    w.Run(1.1);
    EXPECT_TRUE(w.ads->IsAdReady(AdFormat::AppOpen, "a"));
    EXPECT_EQ(w.events.Take(), Lines{"appOpen:loaded"});
}

TEST(LocalAdNetwork, FillAndFailureFollowTheSeedPerFormat) {
    std::vector<Lines> runs;
    // The first two runs must agree and the third must differ; without the third, a network that
    // ignored its seed would pass.
    for (std::uint64_t seed : {5u, 5u, 6u}) {
        World w(HalfFill(seed));
        w.Initialize();
        Lines all;
        // Sixteen loads for each of three formats give 48 lines in a run.
        for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
            for (auto& l : LoadOutcomes(w, f, 16)) all.push_back(l);
        }
        runs.push_back(all);
    }
    EXPECT_EQ(runs[0], runs[1]) << "the same seed gives the same fills and failures";
    EXPECT_NE(runs[0], runs[2]);
    // These outcomes are expected from seed 5 and the way draws are made now. Changing how many
    // draws a load takes, or their order, can make one of them go missing.
    for (const char* want :
         {"interstitial:loaded", "interstitial:loadFailed NoFill", "interstitial:loadFailed NetworkTimeout",
          "rewarded:loaded", "appOpen:loadFailed NoFill"}) {
        EXPECT_NE(std::find(runs[0].begin(), runs[0].end(), want), runs[0].end()) << want;
    }

    // One format's draws do not shift when another format loads in between.
    Lines alone, mixed;
    {
        World w(HalfFill(5));
        w.Initialize();
        alone = LoadOutcomes(w, AdFormat::Interstitial, 10);
    }
    {
        World w(HalfFill(5));
        w.Initialize();
        // The rewarded results are thrown away; the loads are there to use up draws. If the
        // formats shared one random sequence, the interstitial results after them would be shifted
        // and differ from those in alone.
        LoadOutcomes(w, AdFormat::Rewarded, 5);
        mixed = LoadOutcomes(w, AdFormat::Interstitial, 10);
    }
    EXPECT_EQ(alone, mixed);
}

TEST(LocalAdNetwork, FillRateBoundsAndScriptedOutcomes) {
    AdNetworkConfig c = adstest::Quick();
    c.Format(AdFormat::Interstitial).fillRate = 0.0;
    // With a single code in the list the failure is the same on each load, whatever the seed.
    c.Format(AdFormat::Interstitial).failureCodes = {AdErrorCode::NetworkError};
    c.Format(AdFormat::Rewarded).fillRate = 0.0;
    // An empty optional means a fill. With a fill rate of 0, the load in the middle can succeed
    // only because the script overrides the rate.
    c.Format(AdFormat::Rewarded).outcomes = {AdErrorCode::NoFill, std::nullopt, AdErrorCode::InternalError};
    World w(c);
    w.Initialize();
    EXPECT_EQ(LoadOutcomes(w, AdFormat::Interstitial, 3), Lines(3, "interstitial:loadFailed NetworkError"));
    // This format keeps the default fill rate of 1.0, so the zeros set for the other two do not
    // spread to it.
    EXPECT_EQ(LoadOutcomes(w, AdFormat::AppOpen, 3), Lines(3, "appOpen:loaded"));
    // The script plays first; the fill rate takes over after it.
    EXPECT_EQ(LoadOutcomes(w, AdFormat::Rewarded, 5),
              (Lines{"rewarded:loadFailed NoFill", "rewarded:loaded", "rewarded:loadFailed InternalError",
                     "rewarded:loadFailed NoFill", "rewarded:loadFailed NoFill"}));
}

TEST(LocalAdNetwork, EachLoadRequestIsAnsweredOnce) {
    World w;
    w.Initialize();
    w.ads->LoadAd(AdFormat::Interstitial, "i");
    // The first request is half way through its second, so the next call comes while it is still
    // loading.
    w.Run(0.5);
    w.ads->LoadAd(AdFormat::Interstitial, "i");  // still loading: the running request answers
    w.Run(1.0);
    EXPECT_EQ(w.events.Take(), Lines{"interstitial:loaded"});
    // Already loaded: it stays ready and is not told again, so one ad is never counted twice.
    w.ads->LoadAd(AdFormat::Interstitial, "i");
    // Longer than a whole load, so a new request would have answered by now.
    w.Run(1.5);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(w.events.lines.empty()) << w.events.lines.front();
    EXPECT_TRUE(w.ads->IsAdReady(AdFormat::Interstitial, "i"));
    // Ad units are apart: another unit has nothing loaded.
    EXPECT_FALSE(w.ads->IsAdReady(AdFormat::Interstitial, "other"));
}

TEST(LocalAdNetwork, ShowFailuresAreReportedAsDisplayFailed) {
    AdNetworkConfig c = adstest::Quick();
    // A rate of 1.0 makes each show of this format fail, so the seed does not matter.
    c.Format(AdFormat::AppOpen).displayFailureRate = 1.0;
    World w(c);
    w.Initialize();
    // Nothing was loaded for this unit, so the show has no ad to use.
    w.ads->ShowAd(AdFormat::Interstitial, "i");
    w.Step();
    EXPECT_EQ(w.events.Take(), Lines{"interstitial:displayFailed AdNotReady"});
    EXPECT_FALSE(w.ads->IsShowingAd());

    w.Ready(AdFormat::AppOpen);
    w.ads->ShowAd(AdFormat::AppOpen, "unit");
    w.Step();
    EXPECT_EQ(w.events.Take(), Lines{"appOpen:displayFailed DisplayFailed"});
    EXPECT_FALSE(w.ads->IsAdReady(AdFormat::AppOpen, "unit")) << "a failed show uses the ad up";

    w.Ready(AdFormat::Interstitial);
    // The interstitial loaded just before stays ready while this one loads, which leaves two ads
    // waiting at once.
    w.Ready(AdFormat::Rewarded);
    w.ads->ShowAd(AdFormat::Interstitial, "unit");
    // Called before any frame has passed: the first ad counts as showing as soon as ShowAd
    // returns, although its events are still to come.
    w.ads->ShowAd(AdFormat::Rewarded, "unit");
    w.Step();
    EXPECT_EQ(w.events.Take(),
              (Lines{"interstitial:displayed", "interstitial:revenue", "rewarded:displayFailed AdAlreadyShowing"}));
    EXPECT_TRUE(w.ads->IsAdReady(AdFormat::Rewarded, "unit")) << "the refused ad stays loaded";
    ASSERT_NE(w.ads->ShownAd(), nullptr);
    EXPECT_EQ(w.ads->ShownAd()->format, AdFormat::Interstitial);
}

TEST(LocalAdNetwork, InterstitialReportsDisplayedRevenueThenHidden) {
    World w;
    w.Ready(AdFormat::Interstitial, "i");
    w.ads->ShowAd(AdFormat::Interstitial, "i", "level_end");
    // The ad is used up inside ShowAd itself, before the frame that reports it as displayed.
    EXPECT_FALSE(w.ads->IsAdReady(AdFormat::Interstitial, "i"));
    w.Step();
    EXPECT_EQ(w.events.Take(), (Lines{"interstitial:displayed", "interstitial:revenue"}));
    ASSERT_NE(w.ads->ShownAd(), nullptr);
    EXPECT_EQ(w.ads->ShownAd()->placement, "level_end");
    EXPECT_GT(w.ads->ShownAd()->revenue, 0.0);
    // The call to action reports a click and leaves the ad up.
    w.Tap(w.ads->ShownCard()->CallToActionScreenPoint());
    EXPECT_EQ(w.events.Take(), Lines{"interstitial:clicked"});
    EXPECT_TRUE(w.ads->IsShowingAd());
    // Far beyond the ad's own length, to show that the end of an interstitial does not close it.
    w.Run(20);
    EXPECT_TRUE(w.ads->IsShowingAd()) << "an interstitial waits on its end card to be closed";
    EXPECT_TRUE(w.events.lines.empty());
    // The state changes inside the call, so the second call finds nothing to close and returns
    // false. The hidden event still waits for the next frame.
    EXPECT_TRUE(w.ads->CloseShownAd());
    EXPECT_FALSE(w.ads->CloseShownAd());
    w.Step();
    EXPECT_EQ(w.events.Take(), Lines{"interstitial:hidden"});
}

TEST(LocalAdNetwork, RewardOnlyWhenWatchedToTheEndAndOnlyOnce) {
    AdNetworkConfig c = adstest::Quick();
    auto& r = c.Format(AdFormat::Rewarded);
    // Ten seconds of ad with a close control after four leaves a stretch, from 4 to 10 seconds, in
    // which the ad can be closed but the reward is not yet earned.
    r.adDuration = 10;
    r.skipAfter = 4;
    r.rewardAmount = 25;
    r.rewardLabel = "Gems";
    World w(c);

    // Watched to the end, then closed: one reward, before hidden.
    w.Ready(AdFormat::Rewarded);
    w.ads->ShowAd(AdFormat::Rewarded, "unit");
    // The checks at 9.9 and 10.1 seconds lie on either side of the ad's end. The reward comes at
    // that end, while the ad is still up, and does not wait for the close.
    w.Run(9.9);
    EXPECT_EQ(w.events.Take(), (Lines{"rewarded:displayed", "rewarded:revenue"}));
    w.Run(0.2);
    EXPECT_EQ(w.events.Take(), Lines{"rewarded:reward 25 Gems"});
    w.Run(5);
    EXPECT_TRUE(w.events.lines.empty()) << "the reward is reported once";
    // Holds a point only when the control answers a tap, so it must be checked before it is used.
    auto close = w.ads->CloseControlScreenPoint();
    ASSERT_TRUE(close);
    w.Tap(*close);
    EXPECT_EQ(w.events.Take(), Lines{"rewarded:hidden"});

    // Closed with its control after the skip time but before the end: hidden without reward.
    w.Ready(AdFormat::Rewarded);
    w.ads->ShowAd(AdFormat::Rewarded, "unit");
    // Past the skip time of 4 seconds and short of the end at 10.
    w.Run(5);
    ASSERT_TRUE(w.ads->CloseControlScreenPoint());
    w.Tap(*w.ads->CloseControlScreenPoint());
    // Carries the clock past the point where the reward would have come, so a timer left running
    // after the close would be noticed.
    w.Run(10);
    EXPECT_EQ(w.events.Take(), (Lines{"rewarded:displayed", "rewarded:revenue", "rewarded:hidden"}));

    // Dismissed by a script halfway: no reward either.
    w.Ready(AdFormat::Rewarded);
    w.ads->ShowAd(AdFormat::Rewarded, "unit");
    w.Run(2);
    // A script is not held to the countdown: at 2 seconds the control is still locked, yet this
    // call closes the ad.
    EXPECT_TRUE(w.ads->CloseShownAd());
    w.Run(10);
    EXPECT_EQ(w.events.Take(), (Lines{"rewarded:displayed", "rewarded:revenue", "rewarded:hidden"}));
}

TEST(LocalAdNetwork, CloseControlAppearsOnlyAfterTheCountdown) {
    World w;  // interstitials: close after 5 of 8 seconds
    w.Ready(AdFormat::Interstitial);
    w.ads->ShowAd(AdFormat::Interstitial, "unit");
    w.Step();
    platform::AdCard* card = w.ads->ShownCard();
    ASSERT_NE(card, nullptr);
    // The card gives the position even while the control is locked, whereas the network's function
    // of the same name gives no point until it answers. The early tap below needs the position.
    const engine::Vec2 where = card->CloseControlScreenPoint();
    EXPECT_GT(where.x, 900);
    EXPECT_LT(where.y, 200);
    // The label rounds the time left upwards: after one frame about 4.98 seconds remain and it
    // reads 5. Three seconds later about 1.98 remain and it reads 2.
    EXPECT_EQ(card->countdownLabel->Text(), "5");
    w.Run(3.0);
    EXPECT_EQ(card->countdownLabel->Text(), "2");
    EXPECT_FALSE(w.ads->CloseControlScreenPoint());
    w.Tap(where);  // the control is there but does not answer yet
    // Ends at about 4.5 seconds, still locked; the next 0.6 seconds carry it past 5.
    w.Run(1.5);
    EXPECT_TRUE(w.ads->IsShowingAd());
    w.Run(0.6);
    ASSERT_TRUE(w.ads->CloseControlScreenPoint());
    EXPECT_FALSE(card->countdown->ActiveSelf());
    w.Tap(*w.ads->CloseControlScreenPoint());
    EXPECT_FALSE(w.ads->IsShowingAd());
    // The log has not been taken since the show, so the single hidden event also proves that the
    // early tap had no effect.
    EXPECT_EQ(w.events.Take(), (Lines{"interstitial:displayed", "interstitial:revenue", "interstitial:hidden"}));

    // App-open ads may be left at once, also through their "Continue to app" control.
    w.Ready(AdFormat::AppOpen);
    w.ads->ShowAd(AdFormat::AppOpen, "unit");
    w.Step();
    EXPECT_TRUE(w.ads->CloseControlScreenPoint());
    auto* cont = w.ads->ShownCard()->Object().FindChild("ContinueToApp");
    ASSERT_NE(cont, nullptr);
    w.Tap(engine::LayoutRect::WorldToScreenPoint(nullptr, engine::LayoutRect::Of(*cont)->WorldPosition()));
    EXPECT_FALSE(w.ads->IsShowingAd());
}

TEST(LocalAdNetwork, TheCardHasTheKeyboardBackClosesOnceAllowedAndTabWalksItsControls) {
    World w;  // interstitials: close after 5 of 8 seconds
    int gameKeys = 0;
    int backKeys = 0;
    engine::InputRouter& input = engine::InputRouter::Instance();
    // The comma counts the key and then returns true.
    const int handler = input.AddKeyHandler([&gameKeys](const engine::KeyEvent&) { return ++gameKeys, true; }, 10);
    const int back = input.onBackKey.AddListener([&backKeys] { ++backKeys; });
    // Queues one key event and runs the frame that delivers it, so the result can be checked right
    // after.
    auto press = [&](engine::Key key, bool shift = false) {
        input.QueueKey({key, true, shift});
        w.Step();
    };
    w.Ready(AdFormat::Interstitial);
    w.ads->ShowAd(AdFormat::Interstitial, "unit");
    w.Step();
    platform::AdCard* card = w.ads->ShownCard();
    ASSERT_NE(card, nullptr);
    // The order matters to the checks below, which use index 0 for the close control and index 1
    // for the call to action.
    ASSERT_EQ(card->focusStops.size(), 2u) << "the close control and the call to action";

    for (engine::Key k : {engine::Key::Escape, engine::Key::A, engine::Key::Enter, engine::Key::Digit1}) press(k);
    EXPECT_TRUE(w.ads->IsShowingAd()) << "the back key waits for the close control";
    // The card keeps even the keys it has no use for, so neither the game's handler nor the
    // back-key listener hears of them.
    EXPECT_EQ(gameKeys, 0);
    EXPECT_EQ(backKeys, 0);

    // Until the close control is allowed the call to action is the only stop.
    press(engine::Key::Tab);
    EXPECT_EQ(card->Focused(), card->focusStops[1].button.Get());
    EXPECT_TRUE(card->focusStops[1].ring->ActiveSelf());
    press(engine::Key::Enter);
    // The key is handled in the frame that press runs; the click event it causes is given one more
    // frame to arrive.
    w.Step();
    EXPECT_EQ(w.events.Take(), (Lines{"interstitial:displayed", "interstitial:revenue", "interstitial:clicked"}));
    // Together with the frames already run this passes the five second countdown, so the close
    // control joins the Tab order.
    w.Run(5.0);
    press(engine::Key::Tab);
    EXPECT_EQ(card->Focused(), card->focusStops[0].button.Get()) << "round the end to the close control";
    EXPECT_FALSE(card->focusStops[1].ring->ActiveSelf());
    // With shift the walk goes backwards, and from the first stop it goes round to the last.
    press(engine::Key::Tab, true);
    EXPECT_EQ(card->Focused(), card->focusStops[1].button.Get());

    press(engine::Key::Escape);
    EXPECT_FALSE(w.ads->IsShowingAd());
    w.Step();
    EXPECT_EQ(w.events.Take(), Lines{"interstitial:hidden"});
    EXPECT_EQ(gameKeys, 0);
    EXPECT_EQ(backKeys, 0) << "the Escape that closed the ad is not the game's back key too";
    press(engine::Key::A);
    press(engine::Key::Escape);
    EXPECT_EQ(gameKeys, 2) << "with the ad gone the keys are the game's again";
    // The router outlives this test and both listeners refer to its local counters, so they have
    // to be taken off before those are gone.
    input.RemoveKeyHandler(handler);
    input.onBackKey.RemoveListener(back);
}

TEST(LocalAdNetwork, CardBlocksInputAndPausesGameTimeThenRestoresBoth) {
    World w;
    w.Ready(AdFormat::Interstitial);
    // A tap without an ad must reach the button first, or the blocked taps below would prove
    // nothing.
    w.Tap(World::ScreenCentre());
    EXPECT_EQ(w.gameClicks, 1);

    // A scale other than the usual 1 shows that the network puts back what it found and does not
    // just reset it. 0.5 is exact in binary, so it can be compared without a tolerance.
    engine::Time::SetTimeScale(0.5f);
    w.ads->ShowAd(AdFormat::Interstitial, "unit");
    const double before = engine::Time::Now();
    w.Run(2.0);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(engine::Time::Now(), before) << "game time stands still under the ad";
    EXPECT_EQ(engine::Time::Delta(), 0.0f);
    // At about two seconds the close control is still locked, so none of these taps can end the ad
    // by chance.
    for (engine::Vec2 p : {World::ScreenCentre(), engine::Vec2{100, 1800}, engine::Vec2{1000, 1000}}) w.Tap(p);
    EXPECT_EQ(w.gameClicks, 1) << "nothing under the card takes a touch";

    w.ads->CloseShownAd();
    w.Step();
    EXPECT_EQ(w.eng.TimeState().timeScale, 0.5) << "the scale comes back exactly";
    w.Tap(World::ScreenCentre());
    EXPECT_EQ(w.gameClicks, 2);
}

TEST(LocalAdNetwork, ACardTakenDownByOthersEndsTheShow) {
    World w;
    // All three ways run in one World, so each pass also checks that an ad can be shown after the
    // previous card was taken down.
    for (const char* how : {"destroy card", "destroy canvas", "deactivate canvas"}) {
        SCOPED_TRACE(how);
        w.Ready(AdFormat::Rewarded);
        w.ads->ShowAd(AdFormat::Rewarded, "unit");
        w.Run(1.0);
        platform::AdCard* card = w.ads->ShownCard();
        ASSERT_NE(card, nullptr);
        // Read before anything is destroyed, because the card may not be asked for its parent
        // afterwards.
        engine::SceneObject* canvas = card->Object().Parent();
        if (std::string(how) == "destroy card") card->GetScene().Destroy(&card->Object());
        if (std::string(how) == "destroy canvas") canvas->GetScene().Destroy(canvas);
        if (std::string(how) == "deactivate canvas") canvas->SetActive(false);
        // A destroyed object goes at the end of the frame, and the hidden event that follows from
        // it needs a further frame. One step would be too few.
        w.Step();
        w.Step();
        EXPECT_FALSE(w.ads->IsShowingAd());
        EXPECT_EQ(w.eng.TimeState().timeScale, 1.0);
        // The ad had run for only one second, so it ends with hidden and without a reward.
        EXPECT_EQ(w.events.Take(), (Lines{"rewarded:displayed", "rewarded:revenue", "rewarded:hidden"}));
        // The clicks add up over the passes, so the check compares with the count just before the
        // tap.
        const int clicks = w.gameClicks;
        w.Tap(World::ScreenCentre());
        EXPECT_EQ(w.gameClicks, clicks + 1) << "input is free again";
    }
    // The next ad still shows, on a fresh canvas where the old one went.
    w.Ready(AdFormat::Interstitial);
    w.ads->ShowAd(AdFormat::Interstitial, "unit");
    w.Step();
    EXPECT_TRUE(w.ads->IsShowingAd());
    EXPECT_EQ(w.events.Take(), (Lines{"interstitial:displayed", "interstitial:revenue"}));
}

TEST(LocalAdNetwork, ALateReportFromAnOldCardDoesNotEndTheNextAd) {
    World w;
    w.Ready(AdFormat::Interstitial);
    w.Ready(AdFormat::Rewarded);
    w.ads->ShowAd(AdFormat::Interstitial, "unit");
    w.Step();
    // Within one frame: the card is destroyed by someone else, the ad closed, the next one shown;
    // the old card only reports going at the end of that frame.
    w.eng.ActiveScene().CreateObject("Driver")->AddComponent<OnceInFrame>()->fn = [&] {
        // Taken while the first ad is still shown; after the next ShowAd the network would give
        // the new card.
        platform::AdCard* old = w.ads->ShownCard();
        old->GetScene().Destroy(&old->Object());
        // The destroyed card is still there until the frame ends, so the network counts the ad as
        // showing and this call is the one that closes it.
        EXPECT_TRUE(w.ads->CloseShownAd());
        w.ads->ShowAd(AdFormat::Rewarded, "unit");
    };
    w.Step();
    w.Step();
    EXPECT_TRUE(w.ads->IsShowingAd());
    ASSERT_NE(w.ads->ShownAd(), nullptr);
    EXPECT_EQ(w.ads->ShownAd()->format, AdFormat::Rewarded);
    // Had the old card's report been taken for the new one's, game time would be running again.
    EXPECT_EQ(w.eng.TimeState().timeScale, 0.0);
    // One hidden event for the interstitial, from the close; the late report adds none for either
    // ad.
    EXPECT_EQ(w.events.Take(), (Lines{"interstitial:displayed", "interstitial:revenue", "interstitial:hidden",
                                      "rewarded:displayed", "rewarded:revenue"}));
}

TEST(LocalAdNetwork, ShownAdSurvivesASceneLoad) {
    World w;
    w.eng.Loader().Register("Next", [](engine::Scene& s) { s.CreateObject("NextRoot"); });
    w.Ready(AdFormat::AppOpen);
    w.ads->ShowAd(AdFormat::AppOpen, "unit");
    w.Step();
    // The World's game canvas and button belong to the scene that is being replaced, so the test
    // does not tap or use them from here on.
    w.eng.Loader().Load("Next");
    w.Run(0.5);
    // Makes sure the scene really changed; otherwise the ad's survival would mean nothing.
    EXPECT_EQ(w.eng.Loader().ActiveName(), "Next");
    EXPECT_TRUE(w.ads->IsShowingAd());
    EXPECT_NE(w.ads->ShownCard(), nullptr);
    EXPECT_TRUE(w.ads->CloseShownAd());
}

TEST(LocalAdNetwork, BannerShowsAStripWithoutStoppingTheGame) {
    World w;
    w.Initialize();
    w.ads->CreateBanner("b", platform::BannerPosition::BottomCenter, engine::Color::Black());
    // No LoadAd is needed for a banner: creating it starts the load, which takes the same second
    // as the other formats.
    w.Run(1.1);
    EXPECT_EQ(w.events.Take(), Lines{"banner:loaded"});
    w.ads->ShowAd(AdFormat::Banner, "b");
    w.Step();
    EXPECT_EQ(w.events.Take(), (Lines{"banner:displayed", "banner:revenue"}));
    EXPECT_TRUE(w.ads->IsBannerShowing("b"));
    EXPECT_EQ(w.eng.TimeState().timeScale, 1.0);
    // IsShowingAd speaks of full-screen ads only; banners have their own question, asked by unit.
    EXPECT_FALSE(w.ads->IsShowingAd());
    w.Tap(World::ScreenCentre());
    EXPECT_EQ(w.gameClicks, 1);
    // Centred and 90 pixels above the bottom edge of the 1920 pixel screen, which lies on the
    // strip.
    w.Tap({540, 1830});
    EXPECT_EQ(w.events.Take(), Lines{"banner:clicked"});
    w.ads->HideBanner("b");
    w.Step();
    EXPECT_EQ(w.events.Take(), Lines{"banner:hidden"});
    EXPECT_FALSE(w.ads->IsBannerShowing("b"));
}

TEST(LocalAdNetwork, DestroyedWhileShowingGivesTheGameBack) {
    World w;
    w.Ready(AdFormat::Interstitial);
    engine::Time::SetTimeScale(0.75f);
    w.ads->ShowAd(AdFormat::Interstitial, "unit");
    // Leaves a load under way when the network is destroyed, one second before it would answer.
    w.ads->LoadAd(AdFormat::Rewarded, "unit");
    w.Step();
    // The SDK is registered through a plain pointer that does not own it, so the destructor has to
    // clear it or Current would point to a dead object.
    platform::AdSdk::SetCurrent(w.ads.get());
    w.ads.reset();
    EXPECT_EQ(platform::AdSdk::Current(), nullptr) << "a destroyed SDK is not left installed";
    w.Run(2.0);  // the pending load and the posted events find no network and do nothing
    EXPECT_DOUBLE_EQ(w.eng.TimeState().timeScale, 0.75);
    // The ad's canvas lives in the persistent scene, which scene loads do not clear, so the
    // network has to remove it itself.
    EXPECT_EQ(w.eng.PersistentScene().Find("AdNetworkCanvas"), nullptr);
    w.Tap(World::ScreenCentre());
    EXPECT_EQ(w.gameClicks, 1);
}

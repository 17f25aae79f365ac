// The splash bar and its way on, the scene actions, the review prompt and the hidden cheat spot.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "AdWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "framework/ads/InAppReview.h"
#include "framework/ads/LoadNewScene.h"
#include "framework/ads/SplashProgress.h"
#include "kit/GameWorld.h"
#include "menus/CheatButton.h"
#include "platform/review/LocalReviewService.h"

using adtest::AdWorld;
using adtest::Quick;

namespace {

// Handles that StartSplash gives back. The objects belong to the active scene of the AdWorld
// passed in, so the pointers are good only while that world and its scene live.
struct Splash {
    SplashProgress* progress = nullptr;
    engine::Image* bar = nullptr;
    engine::SceneObject* loading = nullptr;
};

// The controller as the splash makes it, then the bar. With `quiet` the first app-open ad does
// not show itself (an ad on screen stops game time, and the bar with it).
Splash StartSplash(AdWorld& w, float waitTime, bool quiet = true, platform::AdNetworkConfig config = Quick()) {
    AdControllerMax* c = w.Start(std::move(config));
    if (quiet) c->m_first_app_open = true;
    engine::Scene& scene = w.eng->ActiveScene();
    Splash s;
    s.loading = scene.CreateObject("Loading");
    engine::SceneObject* barObject = scene.CreateObject("Bar");
    engine::LayoutRect::Ensure(*barObject).SetSizeDelta({700, 40});
    s.bar = barObject->AddComponent<engine::Image>();
    s.bar->SetType(engine::ImageType::Filled);
    s.bar->SetFillMethod(engine::FillMethod::Horizontal);
    // Starts the bar empty, so that any amount read later was written by SplashProgress.
    s.bar->SetFillAmount(0.0f);
    engine::SceneObject* object = scene.CreateObject("Splash");
    s.progress = object->AddComponent<SplashProgress>();
    // The fields are filled in after AddComponent but before StartSplash's caller steps a frame,
    // so the component's first frame already finds its bar, its loading object and its wait.
    s.progress->progress = s.bar;
    s.progress->loading = s.loading;
    s.progress->waitTime = waitTime;
    return s;
}

// Counts the log lines that begin with the fill message. rfind with position 0 matches only at the
// start of a line, and the resulting bool adds 0 or 1.
int FillLines(const AdWorld& w) {
    int n = 0;
    for (const auto& line : w.Lines()) n += line.rfind("progress.fillAmount = ", 0) == 0;
    return n;
}

}  // namespace

// The fill time is 15 s whatever waitTime says. At 30 frames a second that is 450 steps and at 60
// it is 900, so the loop stops one step short and the step after it must complete the bar.
TEST(Splash, TheBarIsFullAfterExactlyFifteenSecondsAtThirtyAndSixtyFramesASecond) {
    for (const int fps : {30, 60}) {
        SCOPED_TRACE(fps);
        AdWorld w;
        // A wait of 20 s lies beyond the 15 s run and its one extra frame, so the end of the wait
        // cannot interfere with the count.
        const Splash s = StartSplash(w, 20.0f);
        const int frames = 15 * fps;
        const double dt = 1.0 / fps;
        for (int i = 1; i < frames; ++i) {
            w.eng->StepFixed(dt);
            if (i == frames / 2) {
                EXPECT_NEAR(s.bar->FillAmount(), 0.5f, 1e-4f) << "it fills evenly";
            }
        }
        EXPECT_LT(s.bar->FillAmount(), 1.0f) << "not before 15 s";
        // One step short, the bar stands at 1 - 1/frames; the bound allows half a step more for
        // rounding. At 30 frames a second that is 449/450 = 0.9978 against a limit of 0.9967.
        EXPECT_GT(s.bar->FillAmount(), 1.0f - 1.5f / frames);
        w.eng->StepFixed(dt);
        // Compared without tolerance: rounding gathered over hundreds of steps must not leave the
        // bar just under or over 1.
        EXPECT_EQ(s.bar->FillAmount(), 1.0f);
        EXPECT_EQ(FillLines(w), frames);
        EXPECT_TRUE(w.Logged("progress.fillAmount = 1"));
        w.eng->StepFixed(dt);
        EXPECT_EQ(FillLines(w), frames) << "a full bar stops";
    }
}

TEST(Splash, WithAdsRemovedItSaysProgressReturnEveryFrameAndNeverMovesOnByItself) {
    AdWorld w;
    // Set before StartSplash, so the controller and the bar both start with ads already removed.
    engine::Preferences::SetInt("remove_ads", 1);
    const Splash s = StartSplash(w, 3.0f, false);
    w.Frame();  // its first frame
    EXPECT_FALSE(s.bar->Object().ActiveSelf());
    EXPECT_FALSE(s.loading->ActiveSelf());
    // Drops what the first frame logged, so the counts below cover the 12 s run alone.
    w.log->Sink().Clear();
    w.Run(12.0);
    // 12 s at 60 frames a second is 720 frames with one line each. The 3 s wait passes four times
    // over in that span, yet no scene is loaded.
    EXPECT_EQ(w.Count("progress return"), 720);
    EXPECT_EQ(FillLines(w), 0);
    EXPECT_TRUE(w.loads.empty());
    EXPECT_FALSE(w.ads->IsShowingAd());

    // Its own animation moves it on instead.
    LoadNewScene* loader = s.progress->Object().AddComponent<LoadNewScene>();
    // The name passed in is not the one loaded: with ads removed the action goes to Main_Grid.
    loader->_LoadScene("anything");
    w.Frame();
    EXPECT_EQ(w.loads, std::vector<std::string>{"Main_Grid"});
}

TEST(Splash, AWaitShorterThanTheAppOpenLoadMovesOnAndTheLateAdDoesNotShowItself) {
    AdWorld w;
    platform::AdNetworkConfig config = Quick();
    // Equal bounds pin the load to 6 s, twice the 3 s wait, so the wait must run out first.
    config.Format(platform::AdFormat::AppOpen).minLatency = config.Format(platform::AdFormat::AppOpen).maxLatency = 6.0;
    StartSplash(w, 3.0f, false, std::move(config));
    w.Run(3.1);
    EXPECT_EQ(w.loads, std::vector<std::string>{"Main_Grid"});
    EXPECT_TRUE(w.Logged("After 10 sec load to scene"));
    // StartSplash was called with quiet false and left this flag alone, so it was raised by the
    // code under test. It is the same flag the helper uses to keep the first ad from showing
    // itself.
    EXPECT_TRUE(AdControllerMax::Instance()->m_first_app_open);
    // Brings the run to 9.1 s, well past the 6 s load, so the ad arrives after the scene change.
    w.Run(6.0);
    EXPECT_TRUE(w.Logged("AppOpen loaded"));
    EXPECT_FALSE(w.ads->IsShowingAd());
    EXPECT_EQ(w.loads.size(), 1u);
}

TEST(Splash, WithTheAppOpenAdLoadedTheBarLeavesTheSceneChangeToIt) {
    AdWorld w;
    const Splash s = StartSplash(w, 30.0f);
    w.Run(2.0);
    // A precondition of the test: were the ad not loaded yet, LoadScene would be tried on its
    // other path, the one that moves on without an ad.
    ASSERT_TRUE(AdControllerMax::Instance()->isAppopenLoaded);
    // Called directly instead of waiting out the 30 s. The scene must stay, since with an ad ready
    // the change is left to the ad.
    s.progress->LoadScene();
    w.Frame();
    EXPECT_TRUE(w.loads.empty());
    EXPECT_FALSE(w.Logged("After 10 sec load to scene"));
}

TEST(Splash, SceneActionsLoadOnlyWithAdsRemovedAndTellThatPlayStarted) {
    AdWorld w;
    AdControllerMax* c = w.Start();
    auto* loader = w.eng->ActiveScene().CreateObject("Actions")->AddComponent<LoadNewScene>();
    // Ads are not removed here, so the same call that loads Main_Grid in the remove_ads test has
    // to do nothing.
    loader->_LoadScene("Main_Grid");
    w.Frame();
    EXPECT_TRUE(w.loads.empty());
    loader->_GameStarted();
    EXPECT_TRUE(c->m_game_started);
    EXPECT_TRUE(w.Logged("Game Started"));
}

TEST(Review, OnlyAndroidAsksTheStoreAndAnErrorIsLoggedByName) {
    struct Case {
        const char* platform;
        platform::ReviewErrorCode error;
        int prompts;
        std::vector<std::string> lines;
    };
    // Other platforms return before logging anything. Android logs the request first, so a failing
    // store gives two lines and no prompt.
    const Case cases[] = {
        {"desktop", platform::ReviewErrorCode::NoError, 0, {}},
        {"ios", platform::ReviewErrorCode::NoError, 0, {}},
        {"android", platform::ReviewErrorCode::NoError, 1, {"Requested Review"}},
        {"android",
         platform::ReviewErrorCode::StoreNotFound,
         0,
         {"Requested Review", "ERROR REQUESTING REVIEW  StoreNotFound"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.platform) + " " + platform::ReviewErrorCodeName(k.error));
        AdWorld w;
        w.Services({{"platform", {{"name", k.platform}}}});
        platform::LocalReviewOptions options;
        options.delayMs = 0;
        options.requestError = k.error;
        auto store = std::make_shared<platform::LocalReviewService>(options);
        int shown = 0;
        store->SetPromptHandler([&shown] { ++shown; });
        platform::ReviewService::SetDefault(store);
        w.Boot();
        auto* review = w.eng->ActiveScene().CreateObject("Review")->AddComponent<InAppReview>();
        EXPECT_EQ(InAppReview::Instance(), review);
        w.Frame();
        w.log->Sink().Clear();
        review->RequestInAppReview();
        // Stops at the first prompt or error. Desktop and ios produce neither, so they use up the
        // 2 s limit, which gives an unwanted prompt time to appear.
        w.RunUntil([&] { return shown > 0 || w.log->Sink().ContainsSubstring("ERROR"); }, 2.0);
        // A little longer, to catch a second prompt or a stray log line after the first result.
        w.Run(0.2);
        EXPECT_EQ(shown, k.prompts);
        EXPECT_EQ(w.Lines(), k.lines);
        // The handler holds a reference to this round's `shown`, so the store must not stay the
        // default once the round ends.
        platform::ReviewService::SetDefault(nullptr);
    }
}

TEST(Cheat, TheFifteenthPressRevealsTheButtonAndTheCountStartsAgain) {
    lexitest::GameWorld g;
    // Three levels leave room for the two level increases at the end of the test.
    g.packs = {lexitest::Pack("P", {lexitest::Category("c", {lexitest::ListLevel("a", "TEA", {"TEA"}),
                                                             lexitest::ListLevel("b", "TEA", {"TEA"}),
                                                             lexitest::ListLevel("c", "TEA", {"TEA"})})})};
    g.Start();
    engine::Scene& scene = g.eng->ActiveScene();
    engine::SceneObject* button = scene.CreateObject("CheatButton");
    button->SetActive(false);
    auto* cheat = scene.CreateObject("CheatSpot")->AddComponent<Lexiweave::CheatButton>();
    cheat->cheatButton = button;
    EXPECT_EQ(cheat->cheatUnlockedCount, 15);

    // The second round shows that the count really restarts: it again takes fourteen presses
    // without effect and a fifteenth that reveals the button.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (int i = 1; i < 15; ++i) cheat->CheatButtonPressedOnce();
        EXPECT_FALSE(button->ActiveSelf());
        EXPECT_EQ(cheat->buttonCounter, 14);
        cheat->CheatButtonPressedOnce();
        EXPECT_TRUE(button->ActiveSelf());
        EXPECT_EQ(cheat->buttonCounter, 0);
        button->SetActive(false);  // hidden again by the screen it sits on
    }

    const int before = g.gc->LastCompletedLevelNumber();
    // The save text from before the cheats. The level number must move by two while this text
    // stays the same.
    const std::string saved = g.SaveText();
    cheat->CheatButtonIncreaseLevel();
    cheat->CheatButtonIncreaseLevel();
    EXPECT_EQ(g.gc->LastCompletedLevelNumber(), before + 2);
    EXPECT_EQ(g.SaveText(), saved) << "saved only with the next save of the game record";
}

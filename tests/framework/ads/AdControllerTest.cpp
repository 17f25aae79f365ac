// The ad controller against the local ad network with scripted fills and failures: start-up and
// its waits, the keys per platform, the retry budgets, the gates of every show request, the saved
// ads-removed switch, the rewarded callbacks, the app-open ad on the splash and on resume.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "AdWorld.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "framework/ads/AdBuildConfig.h"
#include "platform/ads/AdInfo.h"

using adtest::AdWorld;
using adtest::Failing;
using adtest::Quick;
using platform::AdFormat;

namespace {

// Started as a run that begins on the main scene: the first app-open ad does not show itself,
// so it stays out of the way of the other formats.
AdControllerMax* StartQuiet(AdWorld& w, platform::AdNetworkConfig config = Quick()) {
    // The flag can be set after Start returns because the SDK needs about half a second of scene
    // time to come up, and no time has run yet. Set after the first app-open ad had loaded, it
    // would come too late.
    AdControllerMax* c = w.Start(std::move(config));
    c->m_first_app_open = true;
    return c;
}

// A file that can't be opened gives an empty string, since the failed stream puts nothing into the
// buffer. A missing file therefore shows up as a failed comparison in the caller.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

// The first part looks at what Start alone has done, before any scene time passes; the second runs
// the clock past the SDK start at about 0.5 s.
TEST(AdController, DesktopStartUpKeepsEveryIdEmptyAndStillStartsTheSdk) {
    AdWorld w;
    AdControllerMax* c = w.Start();
    const auto lines = w.Lines();
    // Fatal, because the next lines index the first three entries.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("userId = ", 0), 0u);
    // The user id itself is new in each run, so only its length of 32 characters after the prefix
    // is checked.
    EXPECT_EQ(lines[0].size(), std::string("userId = ").size() + 32) << lines[0];
    EXPECT_EQ(lines[1], "Save Manager Refrence Set");
    EXPECT_EQ(lines[2], "Json Null");
    for (const std::string* id : {&c->max_Sdk_Key, &c->interstial_Ad_Id, &c->rewarded_Ad_Id, &c->app_open_id,
                                  &c->banner_Ad_Id, &c->rewarded_Interstial_Ad_Id}) {
        EXPECT_TRUE(id->empty()) << *id;
    }
    EXPECT_EQ(AdControllerMax::Instance(), c);
    EXPECT_EQ(&c->Object().GetScene(), &w.eng->PersistentScene()) << "the controller outlives its scene";
    EXPECT_FALSE(c->ads_Initilized);

    w.Run(0.6);
    EXPECT_TRUE(c->ads_Initilized);
    EXPECT_TRUE(w.ads->IsInitialized());
    EXPECT_FALSE(w.ads->HasSdkKey()) << "initialised with the empty key";
    EXPECT_TRUE(w.ads->IsMuted());
    // Find gives a position in the log, so ready + 1 asks for the two lines to be neighbours with
    // nothing logged between them.
    const int ready = w.Find("You Can Load Ads From Here");
    ASSERT_GE(ready, 0);
    EXPECT_EQ(w.Find("SDK INITILIZED START INITILIZATION OF ADS"), ready + 1);
}

// The waits follow each other from the SDK start at about 0.5 s: interstitial at 0.5 + 7 = 7.5 s,
// rewarded at 7.5 + 5 = 12.5 s. Each step stops about 0.2 s before or after such a moment, to
// catch a load that comes early as well as one that comes late.
TEST(AdController, AppOpenLoadsAtOnceInterstitialSevenSecondsLaterRewardedFiveAfterThat) {
    AdWorld w;
    StartQuiet(w);
    w.Run(0.6);  // initialised at about 0.5 s
    w.Run(1.0);
    EXPECT_TRUE(w.Logged("AppOpen loaded"));
    EXPECT_TRUE(AdControllerMax::Instance()->isAppopenLoaded);

    w.Run(5.7);  // 7.3 s
    EXPECT_FALSE(w.Logged("Now Loading interstial"));
    w.Run(0.4);  // 7.7 s
    EXPECT_EQ(w.Count("Now Loading interstial"), 1);
    EXPECT_EQ(w.Count("Loading Interstial"), 1);
    // The rewarded load is announced when its five-second wait begins, right after the
    // interstitial load, and is logged again when it really starts. Count compares whole lines,
    // which is why "Loading Rewarded" is still 0 here although "Now Loading Rewarded" is in the
    // log.
    const int announced = w.Find("Now Loading Rewarded");
    EXPECT_GT(announced, w.Find("Loading Interstial"));
    EXPECT_EQ(w.Count("Loading Rewarded"), 0);

    w.Run(4.6);  // 12.3 s
    EXPECT_EQ(w.Count("Loading Rewarded"), 0);
    w.Run(0.4);  // 12.7 s
    EXPECT_EQ(w.Count("Loading Rewarded"), 1);
    w.Run(1.0);
    EXPECT_TRUE(AdControllerMax::Instance()->isRewardedAddLodded);
    EXPECT_EQ(w.Details("evnt_ad_rewarded"), std::vector<std::string>{"ad_rewarded/loaded"});
    EXPECT_EQ(w.Details("evnt_ad_interstitial"), std::vector<std::string>{"ad_interstitial/loaded"});
}

TEST(AdController, AFailedSdkStartIsTriedAgainAtLongerWaitsUntilItWorks) {
    AdWorld w;
    platform::AdNetworkConfig config = Quick();
    config.initFailAttempts = 2;
    AdControllerMax* c = StartQuiet(w, config);
    w.Run(0.6);  // the first start fails at 0.5 s
    EXPECT_FALSE(c->ads_Initilized);
    EXPECT_TRUE(w.Logged("[AdControllerMax] The ad SDK could not start (NoNetwork); trying again in 5 s"));
    w.Run(5.6);  // the second, at about 6 s, fails too and waits twice as long
    EXPECT_FALSE(c->ads_Initilized);
    EXPECT_TRUE(w.Logged("[AdControllerMax] The ad SDK could not start (NoNetwork); trying again in 10 s"));
    // The clock is at 15.7 s, still inside the ten-second wait that began at about 6 s.
    w.Run(9.5);
    EXPECT_FALSE(c->ads_Initilized);
    w.Run(1.0);  // the third, at about 16.5 s, works and the ads start loading as at a first start
    EXPECT_TRUE(c->ads_Initilized);
    EXPECT_EQ(w.Count("You Can Load Ads From Here"), 1);
    // An app-open load takes about a second, so one that starts at 16.5 s is in by 17.5 s; the
    // clock now reads 17.8 s.
    w.Run(1.1);
    EXPECT_TRUE(c->isAppopenLoaded);
    // The wait doubles with each failure, 5 s and then 10 s; a line with 20 s would mean a third
    // failure.
    EXPECT_FALSE(w.Logged("[AdControllerMax] The ad SDK could not start (NoNetwork); trying again in 20 s"));
}

TEST(AdController, ARewardedAdLoadedWhileTheLastOnePlayedIsReportedOnceAndOfferedAgainAfterTheClose) {
    AdWorld w;
    AdControllerMax* c = StartQuiet(w);
    w.Run(14.0);
    ASSERT_TRUE(c->isRewardedAddLodded);
    int offers = 0;
    AdsEventManager::AdsDelegateEvents onLoaded = [&offers] { ++offers; };
    // Subscribed after the first ad has loaded, so that load isn't counted and offers starts from
    // the second ad.
    AdsEventManager::e_rewarded_lodded += onLoaded;
    bool closed = false;
    c->ShowRewardedAd([&closed] { closed = true; }, nullptr);
    w.Run(10.0);  // played to its end at 8 s; the next ad has loaded meanwhile
    EXPECT_EQ(offers, 1);
    ASSERT_TRUE(w.ads->CloseShownAd());
    w.Run(0.1);
    EXPECT_TRUE(closed);
    // The close asks for an ad that is there already: it is offered again (a button that hid at
    // the close comes back), but the network's "loaded" was reported once.
    EXPECT_EQ(offers, 2);
    EXPECT_TRUE(c->isRewardedAddLodded);
    const auto details = w.Details("evnt_ad_rewarded");
    EXPECT_EQ(std::count(details.begin(), details.end(), "ad_rewarded/loaded"), 2) << "the first ad and the second";
    // The event is shared by the whole program and the listener refers to a local variable, so it
    // has to be taken off before the test returns. Keeping it in a named variable lets the same
    // listener be handed to both += and -=.
    AdsEventManager::e_rewarded_lodded -= onLoaded;
}

// The same build file, with both mobile key sets, is given to three platforms. Desktop is among
// them to show that its ids stay empty even when keys are there to be taken.
TEST(AdController, MobilePlatformsTakeTheirOwnKeysFromTheBuildConfiguration) {
    struct Case {
        const char* platform;
        std::string sdk, interstitial, rewarded, appOpen;
    };
    // Both keys are 86 characters long; the iOS one ends in a hyphen so that a character other
    // than a letter is carried through too.
    const std::string androidKey(86, 'a'), iosKey = std::string(85, 'I') + "-";
    const Case cases[] = {
        {"android", androidKey, "00000000000000a1", "00000000000000a2", "00000000000000a3"},
        {"ios", iosKey, "00000000000000b1", "00000000000000b2", "00000000000000b3"},
        {"desktop", "", "", "", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.platform);
        AdWorld w;
        const nlohmann::json build = {{"android",
                                       {{"maxSdkKey", androidKey},
                                        {"interstialKey", "00000000000000a1"},
                                        {"rewardedKey", "00000000000000a2"},
                                        {"app_open", "00000000000000a3"}}},
                                      {"ios",
                                       {{"maxSdkKey", iosKey},
                                        {"interstialKey", "00000000000000b1"},
                                        {"rewardedKey", "00000000000000b2"},
                                        {"app_open", "00000000000000b3"}}}};
        w.Write("ads_build.json", build.dump());
        // The build keys are read through the resource root while the controller starts, so the
        // root points at the test's own folder just for that long. It is global state and is set
        // back below, before anything else looks for the real resources.
        engine::Resources::SetRoot(w.dir.string());
        w.Services({{"platform", {{"name", k.platform}}}});
        AdControllerMax* c = w.Start();
        engine::Resources::SetRoot(LEXIWEAVE_RESOURCES_DIR);
        EXPECT_EQ(c->max_Sdk_Key, k.sdk);
        EXPECT_EQ(c->interstial_Ad_Id, k.interstitial);
        EXPECT_EQ(c->rewarded_Ad_Id, k.rewarded);
        EXPECT_EQ(c->app_open_id, k.appOpen);
        EXPECT_TRUE(c->banner_Ad_Id.empty());
        // On desktop the expected key is empty, so this line asks for no key there and for one on
        // both mobile platforms.
        EXPECT_EQ(w.ads->HasSdkKey(), !k.sdk.empty());
        EXPECT_EQ(c->maxSdkKey_Android, androidKey) << "both key sets are filled whatever the platform";
        EXPECT_EQ(c->app_open_IOS, "00000000000000b3");
        w.Run(2.0);
        EXPECT_TRUE(w.Logged("AppOpen loaded")) << "ads load under the platform's own ids";
    }
}

// A badly formed key is reported in the log but still kept as it was read; loading doesn't replace
// or drop it.
TEST(AdController, BuildKeysOfTheWrongFormAreReported) {
    AdWorld w;
    // The ad-unit id is wrong in two ways: it has 15 characters where the valid one below has 16,
    // and some of them are not hex digits.
    w.Write("ads_build.json", R"({"android":{"maxSdkKey":"short","interstialKey":"NOT-HEX-0000000"}})");
    engine::Resources::SetRoot(w.dir.string());
    const AdBuildConfig config = AdBuildConfig::Load();
    engine::Resources::SetRoot(LEXIWEAVE_RESOURCES_DIR);
    EXPECT_EQ(config.android.maxSdkKey, "short");
    EXPECT_TRUE(w.log->Sink().ContainsSubstring("The android SDK key in ads_build.json is not 86 letters"));
    EXPECT_TRUE(w.log->Sink().ContainsSubstring("ad-unit id 'NOT-HEX-0000000'"));
    EXPECT_TRUE(AdBuildConfig::IsAdUnitId("0123456789abcdef"));
    // The same sixteen digits with capitals are refused: an ad-unit id is lower-case hex.
    EXPECT_FALSE(AdBuildConfig::IsAdUnitId("0123456789ABCDEF"));
    // The length is right at 86, so it is the underscore that makes this key fail.
    EXPECT_FALSE(AdBuildConfig::IsSdkKey(std::string(85, 'a') + "_"));
}

// A load takes about a second and a retry waits five, so failures come six seconds apart: 8.5,
// 14.5, 20.5, 26.5, 32.5 and 38.5 s. Five of them are followed by a retry, the sixth by none.
TEST(AdController, InterstitialRetriesAfterFailuresOneToFiveOnlyAndAShowLoadsAgainWithoutAReset) {
    AdWorld w;
    // Six failures in a row at start-up, a seventh for the show afterwards, then fills.
    AdControllerMax* c = StartQuiet(w, Failing(AdFormat::Interstitial, 7));
    // A sixth retry would have started at 43.5 s, so stopping at 45 s would show it as a seventh
    // load.
    w.Run(45.0);  // the sixth failure lands at about 38.5 s
    EXPECT_EQ(w.Count("Interstitial failed to load with error code: NoFill"), 6);
    EXPECT_EQ(w.Count("Failed So Wait Few Min And Load Again"), 5);
    EXPECT_EQ(w.Count("Loading Interstial"), 6);
    // The failure that gets no retry leaves this counter at 5. The rewarded counter behaves
    // differently: it also counts the failure that ends its budget.
    EXPECT_EQ(c->interstitialRetryAttempt, 5);
    // This flag is true while a retry wait is pending; false here means the sixth failure started
    // none.
    EXPECT_FALSE(c->m_runiing);
    EXPECT_EQ(w.Details("evnt_ad_interstitial"), std::vector<std::string>(6, "ad_interstitial/NoFill"));
    const auto events = w.Analytics();
    const auto failure = std::find_if(events.begin(), events.end(), [](const nlohmann::json& e) {
        return e.value("event", "") == "evnt_ad_interstitial";
    });
    // Fatal, because the iterator is dereferenced next.
    ASSERT_NE(failure, events.end());
    EXPECT_EQ(failure->at("params").value("evnt_type", ""), "custom_ad_event");

    EXPECT_FALSE(c->ShowInterstitial());
    EXPECT_TRUE(w.Logged("Interstial Ad not ready"));
    EXPECT_EQ(w.Count("Loading Interstial"), 7) << "a show request starts a fresh load";
    // The seventh load fails after about a second, and a retry would follow five seconds later;
    // ten seconds leave room to see one if it came.
    w.Run(10.0);
    EXPECT_EQ(w.Count("Interstitial failed to load with error code: NoFill"), 7);
    EXPECT_EQ(c->interstitialRetryAttempt, 5) << "the counter is not reset by a show request";
    EXPECT_EQ(w.Count("Loading Interstial"), 7) << "and its budget stays spent";

    // The scripted failures are used up, so the eighth load fills. It is the successful load that
    // sets the counter back to 0, not the request.
    c->ShowInterstitial();
    w.Run(1.5);
    EXPECT_TRUE(w.Logged("Interstitial loaded"));
    EXPECT_EQ(c->interstitialRetryAttempt, 0);
}

TEST(AdController, ASecondInterstitialFailureDuringAWaitStartsNoSecondWait) {
    AdWorld w;
    AdControllerMax* c = StartQuiet(w, Failing(AdFormat::Interstitial, 3));
    w.Run(9.0);  // first failure at about 8.5 s; its wait runs until about 13.5 s
    ASSERT_EQ(c->interstitialRetryAttempt, 1);
    ASSERT_TRUE(c->m_runiing);
    c->ShowInterstitial();  // not ready: loads now, and that load fails at about 10 s
    w.Run(1.5);
    // The second failure is counted and logs its waiting line although no new wait begins, so the
    // log line alone doesn't prove a wait. The number of loads below does.
    EXPECT_EQ(c->interstitialRetryAttempt, 2);
    EXPECT_EQ(w.Count("Failed So Wait Few Min And Load Again"), 2);
    // Had the failure at 10 s started its own wait, that would have reloaded at 15 s and made four
    // loads by now instead of three.
    w.Run(5.5);  // 16 s: only the first wait has reloaded (at 13.5 s, failing at 14.5 s)
    EXPECT_EQ(w.Count("Loading Interstial"), 3) << "start-up, the show, one reload";
    EXPECT_EQ(c->interstitialRetryAttempt, 3);
    w.Run(6.0);  // the third failure's wait reloads at about 19.5 s, which fills
    EXPECT_EQ(w.Count("Loading Interstial"), 4);
    EXPECT_TRUE(w.Logged("Interstitial loaded"));
}

// The rewarded budget is one smaller than the interstitial one: five failures, four retries. The
// sixth scripted failure is kept for the show request made after the budget is spent.
TEST(AdController, RewardedRetriesAfterFailuresOneToFourOnly) {
    AdWorld w;
    AdControllerMax* c = StartQuiet(w, Failing(AdFormat::Rewarded, 6));
    w.Run(45.0);  // first load at 12.5 s, failures at 13.5, 19.5, 25.5, 31.5 and 37.5 s
    EXPECT_EQ(w.Count("Rewarded ad failed to load with error code: NoFill"), 5);
    EXPECT_EQ(w.Count("Loading Rewarded"), 5);
    EXPECT_EQ(c->rewardedRetryAttempt, 5);
    EXPECT_EQ(w.Details("evnt_ad_rewarded"), std::vector<std::string>(5, "ad_rewarded/failed"));
    EXPECT_FALSE(c->isRewardedAddLodded);

    c->ShowRewardedAd();
    EXPECT_TRUE(w.Logged("Rewarded Ad not ready"));
    // The show's load fails at about 46 s and a retry would start at 51 s; the clock stops at 53
    // s, so it would have been counted.
    w.Run(8.0);
    EXPECT_EQ(w.Count("Loading Rewarded"), 6) << "the show's load, and no retry after its failure";
    c->ShowRewardedAd();
    w.Run(1.5);
    EXPECT_TRUE(c->isRewardedAddLodded);
    EXPECT_EQ(c->rewardedRetryAttempt, 0);
}

// Start is used without the quiet flag, so the failure meets a run that is still on the splash.
// Play is marked as started before any time passes, well ahead of the failure at about 1.5 s.
TEST(AdController, AFailedAppOpenLoadIsNotRetriedAndLeavesTheSplashUnlessPlayStarted) {
    for (const bool started : {false, true}) {
        SCOPED_TRACE(started ? "after play started" : "before play");
        AdWorld w;
        AdControllerMax* c = w.Start(Failing(AdFormat::AppOpen, 1));
        if (started) c->_GameStart();
        int failures = 0;
        // Counted at the network's own event, apart from the controller's log, so a repeated load
        // would be seen even if the controller logged nothing about it.
        w.ads->Events(AdFormat::AppOpen).onLoadFailed.AddListener([&](const std::string&, const platform::AdError&) {
            ++failures;
        });
        w.Run(12.0);
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(w.Count("AppOpen Failed"), 1);
        EXPECT_EQ(w.Count("AppOpen Failed Limit Exided"), 1);
        EXPECT_FALSE(w.Logged("AppOpen loaded"));
        EXPECT_EQ(c->m_open_ad_atempt, 1);
        // The failure uses up the first app-open turn, whether play has started or not.
        EXPECT_TRUE(c->m_first_app_open);
        EXPECT_EQ(w.Details("evnt_ad_appopen"), std::vector<std::string>{"ad_appopen/NoFill"});
        EXPECT_EQ(w.loads, started ? std::vector<std::string>{} : std::vector<std::string>{"Main_Grid"});
    }
}

TEST(AdController, EveryShowRequestIsRefusedBeforeTheSdkStartsAndWhenAdsAreRemoved) {
    struct Case {
        bool initialised;
        bool removed;
        const char* gates;
    };
    // The fourth combination, initialised and not removed, is left out because it is the one that
    // lets a request through.
    const Case cases[] = {{false, false, "ads_Initilized = False , ads_Removed=False"},
                          {false, true, "ads_Initilized = False , ads_Removed=True"},
                          {true, true, "ads_Initilized = True , ads_Removed=True"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.gates);
        AdWorld w;
        AdControllerMax* c = StartQuiet(w);
        // The last format, rewarded, is in at about 13.5 s. With every ad ready, the removed
        // switch is the one reason left for a refusal.
        if (k.initialised) w.Run(14.0);  // every format has loaded
        c->ads_Removed = k.removed;
        // The start-up lines are cleared so that the whole log can be compared with the six lines
        // of the three requests, in order.
        w.log->Sink().Clear();
        EXPECT_FALSE(c->ShowInterstitial());
        c->ShowAppOpenAd();
        c->ShowRewardedAd();
        EXPECT_EQ(w.Lines(), (std::vector<std::string>{
                                 std::string("Interstitial ") + k.gates, "ADS NOT INITILIZED OR ADS HAS BEEN REMOVED",
                                 std::string("open ad ") + k.gates, "ADS NOT INITILIZED OR ADS HAS BEEN REMOVED",
                                 std::string("Rewarded ") + k.gates, "ADS NOT INITILIZED OR ADS HAS BEEN REMOVED"}));
        // Time runs on in case a refused request had only put its ad off.
        w.Run(0.5);
        EXPECT_FALSE(w.ads->IsShowingAd());
    }
}

// Either source is enough to remove the ads. The middle case has them disagree: the record says
// false, the preference 1, and the preference wins.
TEST(AdController, AdsRemovedComesBackFromTheSaveRecordOrThePreference) {
    struct Case {
        const char* name;
        const char* save;  // the save file, or null for none
        int preference;
        bool removed;
        std::vector<std::string> lines;  // after "Save Manager Refrence Set"
    };
    const Case cases[] = {
        {"record",
         R"({"mobile_ads_manager":{"ads_removed":true}})",
         0,
         true,
         {R"({"ads_removed":true})", "ads_Removed = True"}},
        {"preference",
         R"({"mobile_ads_manager":{"ads_removed":false}})",
         1,
         true,
         {R"({"ads_removed":false})", "ads_Removed = False", "remove ad true"}},
        {"neither", nullptr, 0, false, {"Json Null"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        AdWorld w;
        if (k.save) w.Write("save.json", k.save);
        // Written in every case, 0 included, and before Start, which reads it. Otherwise the last
        // case could pick up the 1 from the one before.
        engine::Preferences::SetInt("remove_ads", k.preference);
        AdControllerMax* c = w.Start();
        EXPECT_EQ(c->ads_Removed, k.removed);
        const auto lines = w.Lines();
        ASSERT_GE(lines.size(), 2 + k.lines.size());
        // The first two lines, the user id and the save manager line, are the same for all cases
        // and are skipped. The size check above keeps the range inside the log.
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 2 + k.lines.size()), k.lines);
        // The save text must carry the combined result, not the record as read: in the preference
        // case a stored false is written back as true.
        EXPECT_NE(Tallowcraft::SaveManager::Instance()->BuildSaveText().find(
                      std::string(R"("mobile_ads_manager":{"ads_removed":)") + (k.removed ? "true" : "false") + "}"),
                  std::string::npos);
        EXPECT_TRUE(w.Logged("Saving Here"));
    }
}

TEST(AdController, RemovingAdsOnceCallsItsListenerAndTheRecordIsWrittenOnceAcrossSceneLoads) {
    AdWorld w;
    AdControllerMax* c = StartQuiet(w);
    int removed = 0;
    c->e_OnRemovingAds = [&removed] { ++removed; };
    // Called twice on purpose: both calls log the line that ends in a space, but only the first
    // removes anything and reaches the listener.
    c->RemoveAds();
    c->RemoveAds();
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(w.Count("Removing ads now "), 2);
    EXPECT_EQ(w.Count("Removing ads"), 1);
    EXPECT_EQ(w.Count("RemoveAds: Ads already removed"), 1);

    // The main scene comes with its own save manager and its own controller, which reads the
    // stale record (no record at all), finds the first controller in place and goes.
    w.eng->Loader().Load("Main_Grid");
    w.Run(0.1);
    EXPECT_EQ(AdControllerMax::Instance(), c);
    EXPECT_EQ(w.eng->FindAll<AdControllerMax>(true).size(), 1u);
    Tallowcraft::SaveManager::Instance()->Save();
    const std::string text = ReadAll(w.File("save.json"));
    EXPECT_EQ(text, R"({"mobile_ads_manager":{"ads_removed":true}})") << "one record, the live one";

    // A second load, because a record left behind by each scene's save manager or controller would
    // pile up and show as a longer file.
    w.eng->Loader().Load("Main_Grid");
    w.Run(0.1);
    Tallowcraft::SaveManager::Instance()->Save();
    EXPECT_EQ(ReadAll(w.File("save.json")), R"({"mobile_ads_manager":{"ads_removed":true}})");
}

// The reward arrives while the ad is still on screen, at its end after 8 s, and the close is a
// separate answer later. A caller therefore gets two answers, in that order, and must not take the
// first as the end of the ad.
TEST(AdController, ARewardedAdWatchedToTheEndAnswersTheCallbackRewardedThenClosedAndForgetsIt) {
    AdWorld w;
    AdControllerMax* c = StartQuiet(w);
    w.Run(14.0);
    ASSERT_TRUE(c->isRewardedAddLodded);
    std::vector<int> distributed;
    AdsEventManager::RewardedEvents onReward = [&distributed](int amount) { distributed.push_back(amount); };
    AdsEventManager::e_recived_reward += onReward;

    using Outcome = AdControllerMax::RewardedOutcome;
    std::vector<Outcome> answers;
    c->ShowRewardedAd([&answers](Outcome b) { answers.push_back(b); });
    EXPECT_TRUE(w.Logged("Showin Rewarded"));
    // The flag drops as soon as the ad is taken for showing, before it has played.
    EXPECT_FALSE(c->isRewardedAddLodded);
    w.Run(8.5);  // the ad has played to its end
    EXPECT_EQ(answers, std::vector<Outcome>{Outcome::Rewarded});
    EXPECT_EQ(distributed, std::vector<int>{20});
    EXPECT_TRUE(w.Logged("Reward Recived"));
    ASSERT_TRUE(w.ads->CloseShownAd());
    w.Run(0.1);
    EXPECT_EQ(answers, (std::vector<Outcome>{Outcome::Rewarded, Outcome::Closed}));
    // The callback is kept until the close and then let go; if it stayed, the next ad would answer
    // it as well.
    EXPECT_FALSE(static_cast<bool>(c->cb));

    // A button's request later on does not reach the claw game's callback.
    w.Run(1.5);
    ASSERT_TRUE(c->isRewardedAddLodded);
    int granted = 0, closed = 0;
    // With two arguments the close callback comes first and the reward callback second. This form
    // goes past the stored single callback, which is why answers keeps its two entries below.
    EXPECT_TRUE(c->ShowRewardedAd([&closed] { ++closed; }, [&granted](int amount) { granted += amount; }));
    w.Run(8.5);
    w.ads->CloseShownAd();
    w.Run(0.1);
    EXPECT_EQ(answers.size(), 2u);
    EXPECT_EQ(granted, 20) << "credited once, from the reward";
    EXPECT_EQ(closed, 1);
    // The shared reward event fires for both ads, whichever form of request showed them.
    EXPECT_EQ(distributed, (std::vector<int>{20, 20}));
    const auto details = w.Details("evnt_ad_rewarded");
    EXPECT_EQ(std::count(details.begin(), details.end(), "ad_rewarded/dismissed"), 2);
    AdsEventManager::e_recived_reward -= onReward;
}

TEST(AdController, ARewardedAdClosedEarlyGrantsNothing) {
    AdWorld w;
    AdControllerMax* c = StartQuiet(w);
    w.Run(14.0);
    int granted = 0, closed = 0;
    EXPECT_TRUE(c->ShowRewardedAd([&closed] { ++closed; }, [&granted](int amount) { granted += amount; }));
    // An ad pays at its end, 8 s in, so closing at 5.5 s gives the close callback without the
    // reward one.
    w.Run(5.5);  // the close control is up, the ad not over
    w.ads->CloseShownAd();
    w.Run(0.1);
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(w.Logged("Rewarded ad received reward"));
}

TEST(AdController, ACallbackRequestThatCanShowNothingIsAnsweredAtOnce) {
    struct Case {
        const char* name;
        double runFirst;  // seconds before the request
        bool removed;
        const char* line;
    };
    // Before the SDK starts; after, with ads removed; after, with no rewarded ad loaded yet.
    const Case cases[] = {{"not initialised", 0.0, false, "ADS NOT INITILIZED"},
                          {"ads removed", 14.0, true, "ADS NOT INITILIZED OR ADS HAS BEEN REMOVED"},
                          {"not ready", 2.0, false, "Rewarded Ad not ready"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        AdWorld w;
        AdControllerMax* c = StartQuiet(w);
        w.Run(k.runFirst);
        c->ads_Removed = k.removed;
        using Outcome = AdControllerMax::RewardedOutcome;
        std::vector<Outcome> answers;
        c->ShowRewardedAd([&answers](Outcome b) { answers.push_back(b); });
        // Checked with no time run since the request: the answer comes from inside the call
        // itself.
        EXPECT_EQ(answers, std::vector<Outcome>{Outcome::NotShown}) << "the caller is not left waiting";
        EXPECT_TRUE(w.Logged(k.line));
        EXPECT_FALSE(static_cast<bool>(c->cb));
        // Whatever ad comes later is not this request's.
        c->ads_Removed = false;
        w.Run(14.0);
        // A plain request with no callback plays an ad to its end and closes it. A callback left
        // over from the refused request would get Rewarded and Closed here, making three answers.
        c->ShowRewardedAd();
        w.Run(8.5);
        w.ads->CloseShownAd();
        w.Run(0.1);
        EXPECT_EQ(answers.size(), 1u);
    }
}

// The return value tells whether the SDK was ready, not whether an ad is on screen: with ads
// removed the call gives true and shows nothing. Callers must wait for a callback before they
// grant anything.
TEST(AdController, TheTwoCallbackRequestIsFalseOnlyBeforeTheSdkStartsAndKeepsNothingWhenNothingShows) {
    AdWorld w;
    AdControllerMax* c = StartQuiet(w);
    int granted = 0;
    auto grant = [&granted](int amount) { granted += amount; };
    EXPECT_FALSE(c->ShowRewardedAd(nullptr, grant));
    w.Run(14.0);
    c->ads_Removed = true;
    EXPECT_TRUE(c->ShowRewardedAd(nullptr, grant)) << "true with ads removed";
    EXPECT_FALSE(w.ads->IsShowingAd());
    c->ads_Removed = false;

    // An ad that someone else asks for later does not pay the earlier request.
    AdsEventManager::NotifyShowRewarded();
    ASSERT_TRUE(w.ads->IsShowingAd());
    w.Run(8.5);
    w.ads->CloseShownAd();
    w.Run(0.1);
    EXPECT_EQ(granted, 0);
}

TEST(AdController, ResumingBeforePlayShowsTheAppOpenAdAndClosingItLoadsMainGridAgain) {
    AdWorld w;
    AdControllerMax* c = StartQuiet(w);
    w.Run(2.0);
    ASSERT_TRUE(c->isAppopenLoaded);
    // Going into the pause shows nothing; it is the return from it that does.
    w.eng->SetPaused(true);
    EXPECT_FALSE(w.Logged("Paush Status False So Showing App Open"));
    w.eng->SetPaused(false);
    EXPECT_TRUE(w.Logged("Paush Status False So Showing App Open"));
    ASSERT_TRUE(w.ads->IsShowingAd());
    EXPECT_EQ(w.ads->ShownAd()->format, AdFormat::AppOpen);
    w.ads->CloseShownAd();
    w.Run(0.1);
    EXPECT_EQ(w.loads, std::vector<std::string>{"Main_Grid"});
    EXPECT_TRUE(w.log->Sink().ContainsSubstring("Open ad dismissed event = AdInfo{"));
    EXPECT_EQ(w.Details("evnt_ad_appopen"),
              (std::vector<std::string>{"ad_appopen/loaded", "ad_appopen/displayed", "ad_appopen/dismissed"}));

    // After play has started, closing it only loads the next one.
    w.Run(1.5);
    c->_GameStart();
    EXPECT_TRUE(w.Logged("Game Started"));
    // No pause comes before this one: the controller acts on the resume message itself, without
    // checking that a pause went ahead of it.
    w.eng->SetPaused(false);
    ASSERT_TRUE(w.ads->IsShowingAd());
    w.ads->CloseShownAd();
    w.Run(1.5);
    // Still the one load from before play started, so this close changed no scene.
    EXPECT_EQ(w.loads.size(), 1u);
    EXPECT_TRUE(w.ads->IsAdReady(AdFormat::AppOpen, c->app_open_id));
}

TEST(AdController, TheFirstAppOpenAdShowsItselfASecondAfterItLoadsAndItsClosingLeavesTheSplash) {
    AdWorld w;
    AdControllerMax* c = w.Start();
    w.Run(1.6);  // loaded at about 1.5 s
    ASSERT_TRUE(c->isAppopenLoaded);
    // The load sets the flag before the ad is shown; the display follows a second later, at about
    // 2.5 s.
    EXPECT_TRUE(c->m_first_app_open);
    EXPECT_FALSE(w.ads->IsShowingAd());
    w.Run(1.0);
    ASSERT_TRUE(w.ads->IsShowingAd());
    EXPECT_EQ(w.ads->ShownAd()->format, AdFormat::AppOpen);
    EXPECT_TRUE(w.loads.empty());
    w.ads->CloseShownAd();
    w.Run(0.1);
    EXPECT_EQ(w.loads, std::vector<std::string>{"Main_Grid"});
    // Long enough for the next ad to load and for another one-second delay to pass, so a second
    // showing by itself would be seen.
    w.Run(3.0);
    EXPECT_FALSE(w.ads->IsShowingAd()) << "the next app-open ad waits for a resume";
}

TEST(AdController, AnAppOpenAdThatCannotBeDisplayedStillLeavesTheSplash) {
    AdWorld w;
    platform::AdNetworkConfig config = Quick();
    // A rate of 1 makes each app-open display fail, while the load before it still works.
    config.Format(AdFormat::AppOpen).displayFailureRate = 1.0;
    w.Start(std::move(config));
    // The ad loads at about 1.5 s and the display is tried at about 2.5 s. The close never comes
    // here, so the failure itself has to lead on to the main scene.
    w.Run(3.0);
    EXPECT_TRUE(w.Logged("AppOpen failed to display with error code: DisplayFailed"));
    EXPECT_EQ(w.loads, std::vector<std::string>{"Main_Grid"});
}

TEST(AdController, AShownInterstitialIsReportedAndPaysAnImpressionWithSixParametersInOrder) {
    AdWorld w;
    AdControllerMax* c = StartQuiet(w);
    // The interstitial is asked for at 7.5 s and is in at about 8.5 s.
    w.Run(9.0);
    EXPECT_TRUE(c->ShowInterstitial());
    EXPECT_TRUE(w.Logged("Interstitial ads_Initilized = True , ads_Removed=False"));
    EXPECT_TRUE(w.Logged("Showing Interstial"));
    ASSERT_TRUE(w.ads->IsShowingAd());
    w.Run(6.0);
    w.ads->CloseShownAd();
    w.Run(0.1);
    EXPECT_TRUE(w.Logged("Interstitial dismissed"));
    EXPECT_FALSE(c->isInterstitialDismissed) << "the load that follows the close clears it at once";
    EXPECT_EQ(
        w.Details("evnt_ad_interstitial"),
        (std::vector<std::string>{"ad_interstitial/loaded", "ad_interstitial/displayed", "ad_interstitial/dismissed"}));

    // The file is searched as text because the order of the parameters matters, and a parsed
    // nlohmann::json object would sort its keys by name.
    const std::string text = ReadAll(w.File("analytics.jsonl"));
    const auto at = text.find(R"("event":"evnt_ad_impression")");
    ASSERT_NE(at, std::string::npos) << text;
    // Cut to this one event, up to the end of its line, so that keys of later events can't be
    // found by mistake.
    const std::string line = text.substr(at, text.find('\n', at) - at);
    std::size_t last = 0;
    // The ad source and the value are matched by key alone, as what they hold isn't fixed by the
    // test. The unit name is empty because this is a desktop run, which has no ids.
    for (const char* key : {"\"ad_platform\":\"LocalAdNetwork\"", "\"ad_source\":\"", "\"ad_unit_name\":\"\"",
                            "\"ad_format\":\"INTER\"", "\"value\":", "\"currency\":\"USD\""}) {
        const auto p = line.find(key);
        ASSERT_NE(p, std::string::npos) << key << " in " << line;
        // Each key must be found further along than the one before. Starting from 0 is enough,
        // since the line begins with the event name.
        EXPECT_GT(p, last) << key << " out of order in " << line;
        last = p;
    }
    EXPECT_EQ(line.find("evnt_type"), std::string::npos) << "sent as it is, not through the event wrapper";
}

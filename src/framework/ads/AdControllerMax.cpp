#include "framework/ads/AdControllerMax.h"

#include <algorithm>
#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Preferences.h"
#include "framework/ads/AdBuildConfig.h"
#include "framework/ads/AdsEventManager.h"
#include "framework/ads/CustomAd.h"
#include "framework/ads/CustomWaiting.h"
#include "framework/ads/FreeGamesButton.h"
#include "framework/ads/RunningPlatform.h"
#include "framework/foundation/SaveManager.h"
#include "framework/services/AnalyticsLogEvent.h"
#include "platform/ads/AdSdk.h"
#include "platform/cloud/Analytics.h"
#include "platform/device/DeviceId.h"

using platform::AdError;
using platform::AdFormat;
using platform::AdInfo;
using platform::AdReward;

namespace {

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

std::string Gates(const char* what, bool initialised, bool removed) {
    return std::string(what) + " ads_Initilized = " + TrueFalse(initialised) + " , ads_Removed=" + TrueFalse(removed);
}

constexpr const char* kNotReadyOrRemoved = "ADS NOT INITILIZED OR ADS HAS BEEN REMOVED";

// Interstitial loads are retried while the failures before this one number at most this many.
constexpr int kInterstitialRetryLimit = 4;
// Rewarded loads are retried while the failures so far stay below this.
constexpr int kRewardedAttemptLimit = 5;
// App-open loads are never retried: one attempt.
constexpr int kAppOpenAttemptLimit = 1;
constexpr int kReloadWaitMs = 5000;
constexpr int kInterstitialStartWaitMs = 7000;
constexpr int kRewardedStartWaitMs = 5000;
// A failed start of the SDK is tried again after this wait, doubled after each failure up to the
// longest: a network that comes up late still gets its ads, and one that never does is not
// asked every few seconds for the whole run.
constexpr int kSdkRetryFirstMs = 5000;
constexpr int kSdkRetryLongestMs = 80000;

}  // namespace

// ---------------------------------------------------------------- creation

AdControllerMax::AdControllerMax() {
    const AdBuildConfig config = AdBuildConfig::Load();
    maxSdkKey_IOS = config.ios.maxSdkKey;
    maxSdkKey_Android = config.android.maxSdkKey;
    interstialKey_IOS = config.ios.interstialKey;
    interstialKey_Android = config.android.interstialKey;
    rewardedKey_IOS = config.ios.rewardedKey;
    rewardedKey_Android = config.android.rewardedKey;
    app_open_IOS = config.ios.app_open;
    app_open_Android = config.android.app_open;
    reardeddBannerKey_IOS = config.ios.reardeddBannerKey;
    reardeddBannerKey_Android = config.android.reardeddBannerKey;
    bannerKey_IOS = config.ios.bannerKey;
    bannerKey_Android = config.android.bannerKey;
}

// A copy carries the designer values; what ties a controller to the SDK, the save file and the
// hub is made anew when the copy is created.
AdControllerMax::AdControllerMax(const AdControllerMax& other)
    : engine::Component(other), Tallowcraft::ISaveable(other), maxSdkKey_IOS(other.maxSdkKey_IOS),
      maxSdkKey_Android(other.maxSdkKey_Android), interstialKey_IOS(other.interstialKey_IOS),
      interstialKey_Android(other.interstialKey_Android), rewardedKey_IOS(other.rewardedKey_IOS),
      rewardedKey_Android(other.rewardedKey_Android), app_open_IOS(other.app_open_IOS),
      app_open_Android(other.app_open_Android), reardeddBannerKey_IOS(other.reardeddBannerKey_IOS),
      reardeddBannerKey_Android(other.reardeddBannerKey_Android), bannerKey_IOS(other.bannerKey_IOS),
      bannerKey_Android(other.bannerKey_Android), reward_Value(other.reward_Value) {}

void AdControllerMax::OnCreate() {
    userId = platform::DeviceId::Get();
    engine::Log::Info("userId = " + userId);
    _SaveManagerRefrence();
    checkRemoveAds();

    if (AdControllerMax* first = Instance(); first && first != this) {
        // The first controller stays. This one goes a step later: it may be in the middle of
        // being added to its object (or its scene of being built), where freeing it at once would
        // pull the object out from under the caller.
        engine::Ref<engine::SceneObject> self(&Object());
        engine::Engine::Current().Dispatch().Post([self] {
            if (engine::SceneObject* object = self.Get()) object->GetScene().Destroy(object);
        });
        return;
    }
    instance = this;
    hubShowBanner_ = AdsDelegate<>([self = engine::Ref<AdControllerMax>(this)] {
        if (self) self->ShowBanner();
    });
    hubHideBanner_ = AdsDelegate<>([self = engine::Ref<AdControllerMax>(this)] {
        if (self) self->HideBanner();
    });
    hubShowRewarded_ = AdsDelegate<>([self = engine::Ref<AdControllerMax>(this)] {
        if (self) self->ShowRewardedAd();
    });
    SetupKeys();
    InitilizeAdSdk();
    if (Object().Parent() == nullptr) {
        Object().KeepAcrossScenes();
    } else {
        engine::Log::Warning(
            "[AdControllerMax] The ad controller is not on a root object, so it cannot outlive its scene");
    }
}

void AdControllerMax::OnEnable() {
    if (IsDestroyed() || instance.Get() != this || hubSubscribed_) return;
    AdsEventManager::e_showbanner += hubShowBanner_;
    AdsEventManager::e_hidebaner += hubHideBanner_;
    AdsEventManager::e_show_rewarded += hubShowRewarded_;
    hubSubscribed_ = true;
}

void AdControllerMax::OnDisable() {
    if (hubSubscribed_) {
        AdsEventManager::e_showbanner -= hubShowBanner_;
        AdsEventManager::e_hidebaner -= hubHideBanner_;
        AdsEventManager::e_show_rewarded -= hubShowRewarded_;
        hubSubscribed_ = false;
    }
    // Routines end with the object's activity; a reload wait that was cut off is not running.
    m_runiing = false;
}

void AdControllerMax::OnDestroy() { listeners_.RemoveAll(); }

void AdControllerMax::SdkListeners::RemoveAll() {
    // The SDK may have gone before the controller (it uninstalls itself when destroyed).
    if (sdk != nullptr && platform::AdSdk::Current() == sdk) {
        for (auto& remove : removers) remove();
    }
    removers.clear();
    sdk = nullptr;
}

platform::AdSdk* AdControllerMax::Sdk() const { return platform::AdSdk::Current(); }

template <class Event, class Handler>
void AdControllerMax::Listen(Event& event, Handler handler) {
    const int id = event.AddListener(std::move(handler));
    listeners_.removers.push_back([&event, id] { event.RemoveListener(id); });
}

void AdControllerMax::_SaveManagerRefrence() {
    if (!Tallowcraft::SaveManager::Exists()) return;
    engine::Log::Info("Save Manager Refrence Set");
    // One record of the controller goes in the file, the first controller's, whose switch is the
    // live one. It may have been registered with an earlier scene's save manager only, so a
    // controller made by a later scene registers the first one with the present manager.
    AdControllerMax* first = Instance();
    (first != nullptr && first != this ? first : this)->KeepRecordWith(*Tallowcraft::SaveManager::Instance());
    LoadSave();
}

void AdControllerMax::KeepRecordWith(Tallowcraft::SaveManager& saveManager) {
    if (savedBy_.Get() == &saveManager) return;
    saveManager.Register(*this);
    savedBy_ = &saveManager;
}

bool AdControllerMax::LoadSave() {
    if (!Tallowcraft::SaveManager::Exists()) return false;
    static const Tallowcraft::RecordShape kShape{{"ads_removed", Tallowcraft::RecordShape::Kind::Bool}};
    const Tallowcraft::JsonNode record = Tallowcraft::SaveManager::Instance()->LoadSave(*this, kShape);
    if (!record.Exists()) {
        engine::Log::Info("Json Null");
        return false;
    }
    engine::Log::Info(record.Raw()->dump());
    ads_Removed = record["ads_removed"].AsBool();
    engine::Log::Info(std::string("ads_Removed = ") + TrueFalse(ads_Removed));
    return true;
}

Tallowcraft::SaveMap AdControllerMax::Save() {
    engine::Log::Info("Saving Here");
    Tallowcraft::SaveMap record;
    record.Add("ads_removed", ads_Removed);
    return record;
}

void AdControllerMax::checkRemoveAds() {
    if (engine::Preferences::GetInt("remove_ads") == 1) {
        ads_Removed = true;
        engine::Log::Info("remove ad true");
    }
}

void AdControllerMax::SetupKeys() {
    switch (RunningPlatformInfo::Current()) {
        case RunningPlatform::IOS:
            max_Sdk_Key = maxSdkKey_IOS;
            interstial_Ad_Id = interstialKey_IOS;
            rewarded_Ad_Id = rewardedKey_IOS;
            app_open_id = app_open_IOS;
            break;
        case RunningPlatform::Android:
            max_Sdk_Key = maxSdkKey_Android;
            interstial_Ad_Id = interstialKey_Android;
            rewarded_Ad_Id = rewardedKey_Android;
            app_open_id = app_open_Android;
            break;
        case RunningPlatform::Desktop: break;
    }
}

void AdControllerMax::InitilizeAdSdk() {
    platform::AdSdk* sdk = Sdk();
    if (sdk == nullptr) {
        engine::Log::Warning("[AdControllerMax] No ad SDK is installed; no ads will load in this run");
        return;
    }
    listeners_.sdk = sdk;
    Listen(sdk->onSdkInitialized, [self = engine::Ref<AdControllerMax>(this)] {
        if (self) self->OnSdkInitialized();
    });
    Listen(sdk->onSdkInitializationFailed, [self = engine::Ref<AdControllerMax>(this)](const AdError& e) {
        if (self) self->OnSdkInitializationFailed(e);
    });
    sdk->SetSdkKey(max_Sdk_Key);
    sdk->InitializeSdk();
}

void AdControllerMax::OnSdkInitializationFailed(const AdError& error) {
    if (ads_Initilized) return;
    int waitMs = kSdkRetryFirstMs;
    for (int i = 0; i < sdkStartFailures_ && waitMs < kSdkRetryLongestMs; ++i) waitMs *= 2;
    waitMs = std::min(waitMs, kSdkRetryLongestMs);
    ++sdkStartFailures_;
    engine::Log::Warning("[AdControllerMax] The ad SDK could not start (" + error.CodeName() + "); trying again in " +
                         std::to_string(waitMs / 1000) + " s");
    StartRoutine(RetrySdkStart(waitMs));
}

engine::Routine AdControllerMax::RetrySdkStart(int waitMs) {
    co_await CustomWaiting::_Waiter(waitMs);
    if (platform::AdSdk* sdk = Sdk(); sdk != nullptr && !ads_Initilized) sdk->InitializeSdk();
}

void AdControllerMax::OnSdkInitialized() {
    engine::Log::Info("You Can Load Ads From Here");
    ads_Initilized = true;
    AdsEventManager::NotifyOnAdsInitilization();
    if (platform::AdSdk* sdk = Sdk()) sdk->SetMuted(true);
    engine::Log::Info("SDK INITILIZED START INITILIZATION OF ADS");
    InitilizedAppOpen();
    StartRoutine(_WaitAndLoadOtherAds());
}

engine::Routine AdControllerMax::_WaitAndLoadOtherAds() {
    co_await CustomWaiting::_Waiter(kInterstitialStartWaitMs);
    engine::Log::Info("Now Loading interstial");
    InitializeInterstitialAds();
    engine::Log::Info("Now Loading Rewarded");
    co_await CustomWaiting::_Waiter(kRewardedStartWaitMs);
    InitializeRewardedAds();
}

void AdControllerMax::Report(const std::string& name, const std::string& type, const std::string& detail) const {
    if (AnalyticsLogEvent* analytics = AnalyticsLogEvent::Instance()) analytics->LogEventWith(name, type, detail);
}

void AdControllerMax::LoadScene(const std::string& name) const {
    try {
        engine::Engine::Current().Loader().Load(name);
    } catch (const std::exception& e) {
        engine::Log::Error("[AdControllerMax] Cannot load the scene " + name + ": " + e.what());
    }
}

// ---------------------------------------------------------------- interstitial

void AdControllerMax::InitializeInterstitialAds() {
    platform::AdSdk* sdk = Sdk();
    if (sdk == nullptr) return;
    auto& events = sdk->Events(AdFormat::Interstitial);
    const engine::Ref<AdControllerMax> self(this);
    Listen(events.onLoaded, [self](const AdInfo& ad) {
        if (self) self->OnInterstitialLoaded(ad);
    });
    Listen(events.onLoadFailed, [self](const std::string&, const AdError& e) {
        if (self) self->OnInterstitialLoadFailed(e);
    });
    Listen(events.onDisplayFailed, [self](const AdInfo&, const AdError& e) {
        if (self) self->OnInterstitialDisplayFailed(e);
    });
    Listen(events.onHidden, [self](const AdInfo& ad) {
        if (self) self->OnInterstitialHidden(ad);
    });
    Listen(events.onRevenuePaid, [self](const AdInfo& ad) {
        if (self) self->OnRevenuePaid(ad);
    });
    LoadInterstitial();
}

void AdControllerMax::LoadInterstitial() {
    engine::Log::Info("Loading Interstial");
    isInterstitialDismissed = false;
    if (platform::AdSdk* sdk = Sdk()) sdk->LoadAd(AdFormat::Interstitial, interstial_Ad_Id);
}

void AdControllerMax::OnInterstitialLoaded(const AdInfo&) {
    engine::Log::Info("Interstitial loaded");
    Report("ad_interstitial", "ad_event", "ad_interstitial/loaded");
    interstitialRetryAttempt = 0;
}

void AdControllerMax::OnInterstitialLoadFailed(const AdError& error) {
    const std::string code = error.CodeName();
    engine::Log::Info("Interstitial failed to load with error code: " + code);
    Report("ad_interstitial", "custom_ad_event", "ad_interstitial/" + code);
    if (interstitialRetryAttempt > kInterstitialRetryLimit) return;
    ++interstitialRetryAttempt;
    engine::Log::Info("Failed So Wait Few Min And Load Again");
    WaitAndReLoadInterstial();
}

void AdControllerMax::WaitAndReLoadInterstial() {
    if (m_runiing) return;
    m_runiing = true;
    StartRoutine(ReloadInterstitialAfterWait());
}

engine::Routine AdControllerMax::ReloadInterstitialAfterWait() {
    co_await CustomWaiting::_Waiter(kReloadWaitMs);
    LoadInterstitial();
    m_runiing = false;
}

void AdControllerMax::OnInterstitialDisplayFailed(const AdError& error) {
    engine::Log::Info("Interstitial failed to display with error code: " + error.CodeName());
    LoadInterstitial();
}

void AdControllerMax::OnInterstitialHidden(const AdInfo&) {
    engine::Log::Info("Interstitial dismissed");
    Report("ad_interstitial", "ad_event", "ad_interstitial/dismissed");
    isInterstitialDismissed = true;
    LoadInterstitial();
}

bool AdControllerMax::ShowInterstitial() {
    engine::Log::Info(Gates("Interstitial", ads_Initilized, ads_Removed));
    if (!ads_Initilized || ads_Removed) {
        engine::Log::Info(kNotReadyOrRemoved);
        return false;
    }
    platform::AdSdk* sdk = Sdk();
    if (sdk != nullptr && sdk->IsAdReady(AdFormat::Interstitial, interstial_Ad_Id)) {
        engine::Log::Info("Showing Interstial");
        Report("ad_interstitial", "ad_event", "ad_interstitial/displayed");
        sdk->ShowAd(AdFormat::Interstitial, interstial_Ad_Id);
        return true;
    }
    engine::Log::Info("Interstial Ad not ready");
    if (CustomAd* house = CustomAd::Instance()) house->callCustomAd();
    LoadInterstitial();
    return false;
}

// ---------------------------------------------------------------- rewarded

void AdControllerMax::InitializeRewardedAds() {
    platform::AdSdk* sdk = Sdk();
    if (sdk == nullptr) return;
    auto& events = sdk->Events(AdFormat::Rewarded);
    const engine::Ref<AdControllerMax> self(this);
    Listen(events.onLoaded, [self](const AdInfo& ad) {
        if (self) self->OnRewardedLoaded(ad);
    });
    Listen(events.onLoadFailed, [self](const std::string&, const AdError& e) {
        if (self) self->OnRewardedLoadFailed(e);
    });
    Listen(events.onDisplayFailed, [self](const AdInfo&, const AdError& e) {
        if (self) self->OnRewardedDisplayFailed(e);
    });
    Listen(events.onDisplayed, [self](const AdInfo& ad) {
        if (self) self->OnRewardedDisplayed(ad);
    });
    Listen(events.onClicked, [self](const AdInfo& ad) {
        if (self) self->OnRewardedClicked(ad);
    });
    Listen(events.onRewardReceived, [self](const AdInfo& ad, const AdReward&) {
        if (self) self->OnRewardedReward(ad);
    });
    Listen(events.onHidden, [self](const AdInfo& ad) {
        if (self) self->OnRewardedHidden(ad);
    });
    Listen(events.onRevenuePaid, [self](const AdInfo& ad) {
        if (self) self->OnRevenuePaid(ad);
    });
    LoadRewardedAd();
}

void AdControllerMax::LoadRewardedAd() {
    engine::Log::Info("Loading Rewarded");
    platform::AdSdk* sdk = Sdk();
    if (sdk == nullptr) return;
    sdk->LoadAd(AdFormat::Rewarded, rewarded_Ad_Id);
    if (!sdk->IsAdReady(AdFormat::Rewarded, rewarded_Ad_Id)) return;
    // Loaded already (it came while the last ad played): the SDK reports no second "loaded", so
    // the offer is renewed here instead, a step later as a load's answer would come. A button
    // that hid itself as the last ad closed shows the ready one again.
    engine::Engine::Current().Dispatch().Post([self = engine::Ref<AdControllerMax>(this)] {
        platform::AdSdk* now = self ? self->Sdk() : nullptr;
        if (now == nullptr || !now->IsAdReady(AdFormat::Rewarded, self->rewarded_Ad_Id)) return;
        self->isRewardedAddLodded = true;
        AdsEventManager::NotifyOnRewaerdedLodded();
    });
}

void AdControllerMax::AnswerCallback(RewardedOutcome outcome) {
    if (!cb) return;
    // Taken out first: the callback may ask for another ad, which registers a new one.
    Callback answer = std::move(cb);
    cb = nullptr;
    answer(outcome);
}

void AdControllerMax::DropRewardedRequest() {
    e_OnRewardAdClosed = nullptr;
    e_onRewardGrantedCallback = nullptr;
}

void AdControllerMax::OnRewardedLoaded(const AdInfo&) {
    engine::Log::Info("Rewarded ad loaded");
    Report("ad_rewarded", "ad_event", "ad_rewarded/loaded");
    rewardedRetryAttempt = 0;
    isRewardedAddLodded = true;
    AdsEventManager::NotifyOnRewaerdedLodded();
}

void AdControllerMax::OnRewardedLoadFailed(const AdError& error) {
    // A request waiting for an ad hears that none came. While an ad of its own is on screen it
    // waits for that ad's end instead.
    if (!rewardedShowing_) AnswerCallback(RewardedOutcome::NotShown);
    ++rewardedRetryAttempt;
    engine::Log::Info("Rewarded ad failed to load with error code: " + error.CodeName());
    Report("ad_rewarded", "ad_event", "ad_rewarded/failed");
    if (rewardedRetryAttempt < kRewardedAttemptLimit) StartRoutine(RewardedLoadAgain());
}

engine::Routine AdControllerMax::RewardedLoadAgain() {
    co_await CustomWaiting::_Waiter(kReloadWaitMs);
    LoadRewardedAd();
}

void AdControllerMax::OnRewardedDisplayFailed(const AdError& error) {
    rewardedShowing_ = false;
    AnswerCallback(RewardedOutcome::NotShown);
    DropRewardedRequest();
    engine::Log::Info("Rewarded ad failed to display with error code: " + error.CodeName());
    Report("ad_rewarded", "ad_event", "ad_rewarded/displayed");
    LoadRewardedAd();
}

void AdControllerMax::OnRewardedDisplayed(const AdInfo&) { engine::Log::Info("Rewarded ad displayed"); }

void AdControllerMax::OnRewardedClicked(const AdInfo&) {
    engine::Log::Info("Rewarded ad clicked");
    Report("ad_rewarded", "ad_event", "ad_rewarded/clicked");
}

void AdControllerMax::OnRewardedReward(const AdInfo&) {
    engine::Log::Info("Rewarded ad received reward");
    if (cb) cb(RewardedOutcome::Rewarded);
    RewardCoins();
}

void AdControllerMax::RewardCoins() {
    engine::Log::Info("Reward Recived");
    AdsEventManager::NotifyRewwrdDistriButed(reward_Value);
    // One grant per ad: the callback is taken before it runs, so a second reward report of the
    // same ad finds nothing to call.
    if (RewardAdGrantedEvent granted = std::move(e_onRewardGrantedCallback)) {
        e_onRewardGrantedCallback = nullptr;
        granted(reward_Value);
    }
    LoadRewardedAd();
}

void AdControllerMax::OnRewardedHidden(const AdInfo&) {
    rewardedShowing_ = false;
    engine::Log::Info("Rewarded ad dismissed");
    AnswerCallback(RewardedOutcome::Closed);
    Report("ad_rewarded", "ad_event", "ad_rewarded/dismissed");
    LoadRewardedAd();
    AdEvent closed = std::move(e_OnRewardAdClosed);
    DropRewardedRequest();
    if (closed) closed();
}

bool AdControllerMax::TryShowRewardedAd() {
    engine::Log::Info(Gates("Rewarded", ads_Initilized, ads_Removed));
    if (!ads_Initilized || ads_Removed) {
        engine::Log::Info(kNotReadyOrRemoved);
        return false;
    }
    platform::AdSdk* sdk = Sdk();
    if (sdk != nullptr && sdk->IsAdReady(AdFormat::Rewarded, rewarded_Ad_Id)) {
        isRewardedAddLodded = false;
        engine::Log::Info("Showin Rewarded");
        rewardedShowing_ = true;
        sdk->ShowAd(AdFormat::Rewarded, rewarded_Ad_Id);
        return true;
    }
    engine::Log::Info("Rewarded Ad not ready");
    LoadRewardedAd();
    return false;
}

void AdControllerMax::ShowRewardedAd() { TryShowRewardedAd(); }

void AdControllerMax::ShowRewardedAd(Callback callback) {
    cb = std::move(callback);
    bool shown = false;
    if (ads_Initilized) {
        shown = TryShowRewardedAd();
    } else {
        engine::Log::Info("ADS NOT INITILIZED");
    }
    // No ad will come of this request, so its caller must not wait for one.
    if (!shown) AnswerCallback(RewardedOutcome::NotShown);
}

bool AdControllerMax::ShowRewardedAd(AdEvent onClosedCallback, RewardAdGrantedEvent onRewardGrantedCallback) {
    if (!ads_Initilized) return false;
    // The callbacks belong to the ad this request shows; a request that shows nothing leaves
    // none behind to fire for a later ad that someone else asked for.
    if (!TryShowRewardedAd()) return true;
    if (onClosedCallback) e_OnRewardAdClosed = std::move(onClosedCallback);
    if (onRewardGrantedCallback) e_onRewardGrantedCallback = std::move(onRewardGrantedCallback);
    return true;
}

// ---------------------------------------------------------------- app-open

void AdControllerMax::InitilizedAppOpen() {
    platform::AdSdk* sdk = Sdk();
    if (sdk == nullptr) return;
    auto& events = sdk->Events(AdFormat::AppOpen);
    const engine::Ref<AdControllerMax> self(this);
    Listen(events.onHidden, [self](const AdInfo& ad) {
        if (self) self->OnAppOpenHidden(ad);
    });
    Listen(events.onLoaded, [self](const AdInfo& ad) {
        if (self) self->OnAppOpenLoaded(ad);
    });
    Listen(events.onLoadFailed, [self](const std::string&, const AdError& e) {
        if (self) self->OnAppOpenLoadFailed(e);
    });
    Listen(events.onRevenuePaid, [self](const AdInfo& ad) {
        if (self) self->OnRevenuePaid(ad);
    });
    // An app-open ad that cannot be displayed must not keep the game on the splash screen, where
    // it is the only way on once it has loaded: it counts as closed at once.
    Listen(events.onDisplayFailed, [self](const AdInfo&, const AdError& e) {
        if (!self) return;
        engine::Log::Info("AppOpen failed to display with error code: " + e.CodeName());
        if (!self->m_game_started) self->LoadScene("Main_Grid");
    });
    sdk->LoadAd(AdFormat::AppOpen, app_open_id);
}

void AdControllerMax::OnAppOpenLoaded(const AdInfo&) {
    engine::Log::Info("AppOpen loaded");
    isAppopenLoaded = true;
    Report("ad_appopen", "ad_event", "ad_appopen/loaded");
    if (!m_first_app_open) {
        m_first_app_open = true;
        ScheduleCall(
            "ShowAppOpenAd", [this] { ShowAppOpenAd(); }, 1.0f);
    }
}

void AdControllerMax::OnAppOpenLoadFailed(const AdError& error) {
    const std::string code = error.CodeName();
    engine::Log::Info("AppOpen Failed");
    Report("ad_appopen", "custom_ad_event", "ad_appopen/" + code);
    ++m_open_ad_atempt;
    if (m_open_ad_atempt < kAppOpenAttemptLimit) {
        if (platform::AdSdk* sdk = Sdk()) sdk->LoadAd(AdFormat::AppOpen, app_open_id);
        return;
    }
    m_first_app_open = true;
    engine::Log::Info("AppOpen Failed Limit Exided");
    if (!m_game_started) LoadScene("Main_Grid");
}

void AdControllerMax::OnAppOpenHidden(const AdInfo& ad) {
    engine::Log::Info("Open ad dismissed event = " + ad.ToString());
    Report("ad_appopen", "ad_event", "ad_appopen/dismissed");
    if (!m_game_started) LoadScene("Main_Grid");
    if (platform::AdSdk* sdk = Sdk()) sdk->LoadAd(AdFormat::AppOpen, app_open_id);
}

void AdControllerMax::ShowAppOpenAd() {
    engine::Log::Info(Gates("open ad", ads_Initilized, ads_Removed));
    if (!ads_Initilized || ads_Removed) {
        engine::Log::Info(kNotReadyOrRemoved);
        return;
    }
    if (isInterstitialDismissed) {
        engine::Log::Info("Interstital already loaded");
        return;
    }
    if (isCustomAdSeen) {
        isCustomAdSeen = false;
        engine::Log::Info("Custom ad already seen");
        return;
    }
    platform::AdSdk* sdk = Sdk();
    if (sdk != nullptr && sdk->IsAdReady(AdFormat::AppOpen, app_open_id)) {
        Report("ad_appopen", "ad_event", "ad_appopen/displayed");
        sdk->ShowAd(AdFormat::AppOpen, app_open_id);
        return;
    }
    engine::Log::Info("Loading App Open Id");
    if (FreeGamesButton::Exists()) {
        FreeGamesButton* list = FreeGamesButton::Instance();
        if (list->isInstallBtnClick) {
            list->isInstallBtnClick = false;
            isCustomAdSeen = true;
        }
    }
    if (CustomAd* house = CustomAd::Instance()) house->callCustomAd();
    if (sdk != nullptr) sdk->LoadAd(AdFormat::AppOpen, app_open_id);
}

void AdControllerMax::OnPause(bool paused) {
    if (paused || instance.Get() != this) return;
    engine::Log::Info("Paush Status False So Showing App Open");
    ShowAppOpenAd();
}

// ---------------------------------------------------------------- revenue

void AdControllerMax::OnRevenuePaid(const AdInfo& ad) {
    platform::AdSdk* sdk = Sdk();
    platform::Analytics::Default().LogEvent("evnt_ad_impression",
                                            {{"ad_platform", sdk != nullptr ? sdk->MediationName() : std::string()},
                                             {"ad_source", ad.networkName},
                                             {"ad_unit_name", ad.adUnitId},
                                             {"ad_format", platform::FormatLabel(ad.format)},
                                             {"value", ad.revenue},
                                             {"currency", std::string("USD")}});
}

// ---------------------------------------------------------------- banner

void AdControllerMax::InitializeBannerAds() {
    platform::AdSdk* sdk = Sdk();
    if (sdk == nullptr) return;
    auto& events = sdk->Events(AdFormat::Banner);
    Listen(events.onLoaded, [](const AdInfo&) { engine::Log::Info("Banner ad loaded"); });
    Listen(events.onLoadFailed, [](const std::string&, const AdError& e) {
        engine::Log::Info("Banner ad failed to load with error code: " + e.CodeName());
    });
    Listen(events.onClicked, [](const AdInfo&) { engine::Log::Info("Banner ad clicked"); });
    Listen(events.onRevenuePaid, [](const AdInfo&) { engine::Log::Info("Banner ad revenue paid"); });
    sdk->CreateBanner(banner_Ad_Id, platform::BannerPosition::BottomCenter, engine::Color::Black());
}

void AdControllerMax::ShowBanner() {
    if (isBannerShowing) return;
    if (platform::AdSdk* sdk = Sdk()) sdk->ShowAd(AdFormat::Banner, banner_Ad_Id);
    isBannerShowing = true;
}

void AdControllerMax::HideBanner() {
    if (platform::AdSdk* sdk = Sdk()) sdk->HideBanner(banner_Ad_Id);
    isBannerShowing = false;
}

// ---------------------------------------------------------------- the rest

void AdControllerMax::RemoveAds() {
    engine::Log::Info("Removing ads now ");
    if (ads_Removed) {
        engine::Log::Info("RemoveAds: Ads already removed");
        return;
    }
    engine::Log::Info("Removing ads");
    ads_Removed = true;
    if (e_OnRemovingAds) e_OnRemovingAds();
}

void AdControllerMax::_GameStart() {
    m_game_started = true;
    engine::Log::Info("Game Started");
}

#pragma once
// The ad controller: starts the ad SDK, keeps one interstitial, one rewarded and one app-open ad
// loaded, shows them on request behind their gates, retries failed loads, reports every ad
// milestone to analytics and keeps the ads-removed switch in the save file.
//
// It is created in the first scene and survives every later one; a controller made by a later
// scene finds the first in place and removes itself. While the game still stands on the splash
// screen the controller also decides when to leave it: the first app-open ad is shown there, and
// its closing (or its failure to load) loads "Main_Grid".
//
// Every SDK event arrives on the main thread; the waits between loads run on the unscaled clock
// as routines of this component, so nothing else waits for them.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/ads/AdsEvent.h"
#include "framework/foundation/ISaveable.h"

namespace platform {
class AdSdk;
struct AdInfo;
struct AdError;
struct AdReward;
enum class AdFormat;
}  // namespace platform

namespace Tallowcraft {
class SaveManager;
}

class AdControllerMax : public engine::Component, public Tallowcraft::ISaveable {
public:
    using AdEvent = std::function<void()>;
    using RewardAdGrantedEvent = std::function<void(int rewardAmount)>;
    // What a rewarded request with a result callback hears: Rewarded when its ad grants the
    // reward, then Closed when the ad is dismissed; NotShown alone when no ad can be shown or
    // the ad fails.
    enum class RewardedOutcome { NotShown, Rewarded, Closed };
    using Callback = std::function<void(RewardedOutcome outcome)>;

    static constexpr const char* kSaveId = "mobile_ads_manager";

    // Fills both key sets from the build configuration; the active settings stay empty.
    AdControllerMax();
    AdControllerMax(const AdControllerMax& other);

    // The key sets of the two mobile platforms (build configuration).
    std::string maxSdkKey_IOS, maxSdkKey_Android;
    std::string interstialKey_IOS, interstialKey_Android;
    std::string rewardedKey_IOS, rewardedKey_Android;
    std::string app_open_IOS, app_open_Android;
    std::string reardeddBannerKey_IOS, reardeddBannerKey_Android, bannerKey_IOS, bannerKey_Android;

    // The active settings, chosen by SetupKeys.
    std::string max_Sdk_Key;
    std::string interstial_Ad_Id;
    std::string rewarded_Ad_Id;
    std::string rewarded_Interstial_Ad_Id;
    std::string banner_Ad_Id;
    std::string app_open_id;

    int reward_Value = 0;  // designer-set
    bool ads_Initilized = false;
    bool ads_Removed = false;
    bool isRewardedAddLodded = false;
    bool isBannerShowing = false;
    int interstitialRetryAttempt = 0;
    bool m_runiing = false;
    int rewardedRetryAttempt = 0;
    int m_open_ad_atempt = 0;
    bool m_game_started = false;
    AdEvent e_OnRewardAdClosed;
    AdEvent e_OnRemovingAds;
    RewardAdGrantedEvent e_onRewardGrantedCallback;
    bool m_first_app_open = false;
    std::string userId;
    bool isAppopenLoaded = false;
    bool isCustomAdSeen = false;
    bool isInterstitialDismissed = false;
    Callback cb;

    static AdControllerMax* Instance() { return instance.Get(); }

    // True when an interstitial was shown.
    bool ShowInterstitial();
    void ShowRewardedAd();
    // The callback hears NotShown when no ad can be shown or it fails, Rewarded when the reward
    // is granted and Closed when the ad closes; it is dropped after its last answer.
    void ShowRewardedAd(Callback callback);
    // False only when the SDK is not initialised. The two callbacks (null ones are skipped)
    // belong to the ad this request shows and are dropped when that ad is gone.
    bool ShowRewardedAd(AdEvent onClosedCallback, RewardAdGrantedEvent onRewardGrantedCallback);
    bool HasRewardedAd() const { return isRewardedAddLodded; }
    void ShowAppOpenAd();
    void _GameStart();
    void RemoveAds();
    void checkRemoveAds();
    void _SaveManagerRefrence();

    // The saved record {"ads_removed": bool}.
    std::string SaveId() const override { return kSaveId; }
    Tallowcraft::SaveMap Save() override;
    // False when the save file holds no record of this controller.
    bool LoadSave();

    void SetupKeys();
    void InitilizeAdSdk();
    void InitializeInterstitialAds();
    void LoadInterstitial();
    void InitializeRewardedAds();
    void LoadRewardedAd();
    void InitilizedAppOpen();
    void InitializeBannerAds();
    void ShowBanner();
    void HideBanner();

    // The SDK the controller talks to (the installed one); none before the app installs one.
    platform::AdSdk* Sdk() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnPause(bool paused) override;

    // Forgets the controller in place (tests build many worlds in one process).
    static void ResetInstanceForTests() { instance = nullptr; }

private:
    // The SDK's listeners of this controller, removed again when it goes. Copies of the
    // component start with none.
    struct SdkListeners {
        platform::AdSdk* sdk = nullptr;
        std::vector<std::function<void()>> removers;
        SdkListeners() = default;
        SdkListeners(const SdkListeners&) {}
        SdkListeners& operator=(const SdkListeners&) = delete;
        void RemoveAll();
    };

    void OnSdkInitialized();
    void OnSdkInitializationFailed(const platform::AdError& error);
    engine::Routine RetrySdkStart(int waitMs);
    engine::Routine _WaitAndLoadOtherAds();
    void WaitAndReLoadInterstial();
    engine::Routine ReloadInterstitialAfterWait();
    engine::Routine RewardedLoadAgain();
    // The argument-less request; true when an ad was handed to the SDK to show.
    bool TryShowRewardedAd();
    void RewardCoins();
    // Gives the callback-style request its last answer and drops it.
    void AnswerCallback(RewardedOutcome outcome);
    void DropRewardedRequest();

    void OnInterstitialLoaded(const platform::AdInfo& ad);
    void OnInterstitialLoadFailed(const platform::AdError& error);
    void OnInterstitialDisplayFailed(const platform::AdError& error);
    void OnInterstitialHidden(const platform::AdInfo& ad);
    void OnRewardedLoaded(const platform::AdInfo& ad);
    void OnRewardedLoadFailed(const platform::AdError& error);
    void OnRewardedDisplayFailed(const platform::AdError& error);
    void OnRewardedDisplayed(const platform::AdInfo& ad);
    void OnRewardedClicked(const platform::AdInfo& ad);
    void OnRewardedReward(const platform::AdInfo& ad);
    void OnRewardedHidden(const platform::AdInfo& ad);
    void OnAppOpenLoaded(const platform::AdInfo& ad);
    void OnAppOpenLoadFailed(const platform::AdError& error);
    void OnAppOpenHidden(const platform::AdInfo& ad);
    void OnRevenuePaid(const platform::AdInfo& ad);

    // Subscribes a handler of this controller to an SDK event of the format.
    template <class Event, class Handler>
    void Listen(Event& event, Handler handler);
    void Report(const std::string& name, const std::string& type, const std::string& detail) const;
    void LoadScene(const std::string& name) const;
    // Registers this controller with a save manager it is not registered with yet.
    void KeepRecordWith(Tallowcraft::SaveManager& saveManager);

    SdkListeners listeners_;
    engine::Ref<Tallowcraft::SaveManager> savedBy_;
    // The rewarded ad handed to the SDK has not gone yet.
    bool rewardedShowing_ = false;
    bool hubSubscribed_ = false;
    int sdkStartFailures_ = 0;
    // The hub's handlers of this controller, made when it is created; the kept copies unsubscribe.
    AdsDelegate<> hubShowBanner_, hubHideBanner_, hubShowRewarded_;

    static inline engine::Ref<AdControllerMax> instance;
};

#pragma once
// The ad event hub: static events through which screens and buttons hear from the ad controller
// (and ask it for banners or rewarded ads) without holding a reference to it. Nothing lives in an
// instance; the component type exists so a scene may carry it.
//
//   AdsEventManager::e_rewarded_lodded += onLoaded;   // onLoaded: an AdsDelegateEvents kept by the caller
//   AdsEventManager::NotifyOnRewaerdedLodded();
//   AdsEventManager::e_rewarded_lodded -= onLoaded;
//
// Notify methods pass their argument on unchanged and do nothing when no one listens.

#include <string>

#include "engine/core/Component.h"
#include "framework/ads/AdsEvent.h"

class AdsEventManager : public engine::Component {
public:
    using AdsDelegateEvents = AdsDelegate<>;
    using RewardedEvents = AdsDelegate<int /*m_reward_amount*/>;
    using AdFailEvent = AdsDelegate<const std::string& /*m_error*/>;

    static inline AdsEvent<> e_ads_initilized;
    static inline AdsEvent<> e_showbanner;
    static inline AdsEvent<> e_hidebaner;
    static inline AdsEvent<> e_load_interstial;
    static inline AdsEvent<> e_interstial_close;
    static inline AdsEvent<> e_rewarded_lodded;
    static inline AdsEvent<> e_show_rewarded;
    static inline AdsEvent<> e_rewarded_canceled;
    static inline AdsEvent<> e_ads_removed;
    static inline AdsEvent<int> e_recived_reward;
    static inline AdsEvent<const std::string&> e_bannder_failed;
    // Nothing raises it; it is part of the hub all the same.
    static inline AdsEvent<const std::string&> e_interstal_failed;
    static inline AdsEvent<const std::string&> e_rewarder_failed;

    static void NotifyOnAdsInitilization() { e_ads_initilized.Raise(); }
    static void NotifyOnShowinngBaanner() { e_showbanner.Raise(); }
    static void NotifyHideBanner() { e_hidebaner.Raise(); }
    static void NotifyLoadInterstial() { e_load_interstial.Raise(); }
    static void NotifyCloseInterstial() { e_interstial_close.Raise(); }
    static void NotifyOnRewaerdedLodded() { e_rewarded_lodded.Raise(); }
    static void NotifyShowRewarded() { e_show_rewarded.Raise(); }
    static void NotifyRewardedCanceled() { e_rewarded_canceled.Raise(); }
    static void NotifyOnRemoveAds() { e_ads_removed.Raise(); }
    static void NotifyRewwrdDistriButed(int rewarde_amount) { e_recived_reward.Raise(rewarde_amount); }
    static void NotifyOnBannerFailed(const std::string& error) { e_bannder_failed.Raise(error); }
    static void NotifyOnRewardedFailed(const std::string& error) { e_rewarder_failed.Raise(error); }

    // Drops every subscription of every event (tests build many worlds in one process).
    static void ClearAllForTests();
};

#pragma once
// The ad-mediation SDK as the game sees it: a key, an initialisation with a callback, a mute
// switch, and per format load / is-ready / show with the events each ad goes through.
//
// Every call and every event happens on the engine's main thread. Events are never raised
// inside the call that caused them; they arrive on a later step of the frame loop, in the order
// things happened. A full-screen ad reports
//     displayed -> revenue paid -> [clicked ...] -> [reward received] -> hidden
// and a failed show reports display failed only. Each load request is answered by the next
// loaded or load-failed event of its ad unit, except a request for an ad unit whose ad is loaded
// already: that ad stays ready (IsAdReady) and is not reported a second time.

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/UIEvent.h"
#include "platform/ads/AdError.h"
#include "platform/ads/AdFormat.h"
#include "platform/ads/AdInfo.h"

namespace platform {

enum class BannerPosition { BottomCenter, TopCenter };

// The events of one format. Subscribing returns an id for RemoveListener.
struct AdFormatEvents {
    engine::UIEvent<const AdInfo&> onLoaded;
    engine::UIEvent<const std::string& /*adUnitId*/, const AdError&> onLoadFailed;
    engine::UIEvent<const AdInfo&> onDisplayed;
    engine::UIEvent<const AdInfo&, const AdError&> onDisplayFailed;
    engine::UIEvent<const AdInfo&> onClicked;
    engine::UIEvent<const AdInfo&> onHidden;
    engine::UIEvent<const AdInfo&> onRevenuePaid;
    // Rewarded ads only: raised once when the ad has been watched to the end.
    engine::UIEvent<const AdInfo&, const AdReward&> onRewardReceived;
};

class AdSdk {
public:
    virtual ~AdSdk();

    // The SDK the game talks to, installed by the app at start-up (none until then). An SDK that
    // is destroyed while installed uninstalls itself.
    static AdSdk* Current();
    static void SetCurrent(AdSdk* sdk);

    // Raised once when initialisation succeeds, or each time an attempt fails.
    engine::UIEvent<> onSdkInitialized;
    engine::UIEvent<const AdError&> onSdkInitializationFailed;

    AdFormatEvents& Events(AdFormat format) { return events_[FormatIndex(format)]; }

    // The name the game reports as the mediation platform of its impressions.
    virtual std::string MediationName() const = 0;

    virtual void SetSdkKey(const std::string& key) = 0;
    // Starts initialisation; onInitialized (when given) runs right after onSdkInitialized.
    // A second call while initialising or after success does nothing; after a failure it tries again.
    virtual void InitializeSdk(std::function<void()> onInitialized = {}) = 0;
    virtual bool IsInitialized() const = 0;

    virtual void SetMuted(bool muted) = 0;
    virtual bool IsMuted() const = 0;

    virtual void LoadAd(AdFormat format, const std::string& adUnitId) = 0;
    virtual bool IsAdReady(AdFormat format, const std::string& adUnitId) const = 0;
    // Full-screen formats take the whole screen until closed; a banner shows its strip.
    virtual void ShowAd(AdFormat format, const std::string& adUnitId, const std::string& placement = "") = 0;

    // Sets where a banner goes and its background, and starts loading it.
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position, engine::Color background) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;

protected:
    AdFormatEvents events_[4];
};

}  // namespace platform

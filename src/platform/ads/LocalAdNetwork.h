#pragma once
// The ad-mediation SDK served by a local ad network: loads fill or fail after a delay as its
// settings say, with every random choice drawn from a seeded generator, and full-screen ads are
// real cards in the game's window with a countdown and a close control.
//
// While a full-screen ad shows, its card sits on a canvas above every other (kept across scene
// loads), takes every touch, and the game's time stands still; closing the ad puts the time
// scale back to exactly what it was. A rewarded ad reports its reward once, when it has played
// to its end; closing it earlier reports hidden without a reward. If the card disappears by
// any other way (its objects destroyed or deactivated), the show ends as if it had been closed.
//
// The network belongs to one engine and must not outlive it. Everything runs on the main thread:
// delays are routines on the engine's unscaled clock, events go through the main-thread queue.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "platform/ads/AdNetworkConfig.h"
#include "platform/ads/AdSdk.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace platform {

class AdCard;
class AdBanner;

class LocalAdNetwork : public AdSdk {
public:
    // The canvas of the cards draws above every canvas of the game.
    static constexpr int kCanvasSortingOrder = 30000;

    LocalAdNetwork(engine::Engine& engine, AdNetworkConfig config);
    ~LocalAdNetwork() override;
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    // AdSdk
    std::string MediationName() const override { return "LocalAdNetwork"; }
    void SetSdkKey(const std::string& key) override { sdkKey_ = key; }
    void InitializeSdk(std::function<void()> onInitialized = {}) override;
    bool IsInitialized() const override { return initialized_; }
    void SetMuted(bool muted) override { muted_ = muted; }
    bool IsMuted() const override { return muted_; }
    void LoadAd(AdFormat format, const std::string& adUnitId) override;
    bool IsAdReady(AdFormat format, const std::string& adUnitId) const override;
    void ShowAd(AdFormat format, const std::string& adUnitId, const std::string& placement = "") override;
    void CreateBanner(const std::string& adUnitId, BannerPosition position, engine::Color background) override;
    void HideBanner(const std::string& adUnitId) override;

    // --- What scripts and tests see. ---
    const AdNetworkConfig& Config() const { return config_; }
    std::uint64_t Seed() const { return seed_; }
    bool HasSdkKey() const { return !sdkKey_.empty(); }
    bool IsShowingAd() const { return showing_.has_value(); }
    // The full-screen ad on screen, if any.
    const AdInfo* ShownAd() const { return showing_ ? &showing_->ad : nullptr; }
    AdCard* ShownCard() const;
    bool IsBannerShowing(const std::string& adUnitId) const;
    // Closes the full-screen ad on screen at once, as its close control would; a rewarded ad
    // keeps its reward only if it had already played to its end. False when no ad shows.
    bool CloseShownAd();
    // The close control of the shown ad in screen pixels (y down), once it takes a tap.
    std::optional<engine::Vec2> CloseControlScreenPoint() const;

private:
    struct Slot {
        enum class State { Idle, Loading, Ready } state = State::Idle;
        AdInfo ad;                       // the loaded ad, or the one on its way
        std::optional<AdError> failure;  // set while loading when the load will fail
        std::uint64_t ticket = 0;
    };
    struct FormatState {
        std::mt19937_64 rng;
        std::size_t scripted = 0;  // outcomes used from the settings' list
        std::map<std::string, Slot> slots;
    };
    struct Showing {
        std::uint64_t serial = 0;  // so a late report from an earlier card cannot end this show
        AdFormat format;
        AdInfo ad;
        engine::Ref<AdCard> card;
        double savedTimeScale = 1.0;
        bool rewarded = false;
    };
    struct Banner {
        BannerPosition position{};
        engine::Color background = engine::Color::Black();
        AdInfo ad;  // the ad on the strip while it shows
        engine::Ref<AdBanner> view;
    };

    using Anchor = std::weak_ptr<LocalAdNetwork*>;

    FormatState& State(AdFormat f) { return formats_[FormatIndex(f)]; }
    double Draw(AdFormat f);  // uniform in [0, 1)
    void After(double seconds, std::function<void(LocalAdNetwork&)> then);
    // Runs fn on the main thread at the next drain of the engine's queue, while this network lives.
    void Deliver(std::function<void(LocalAdNetwork&)> fn);
    void FinishInit();
    void FinishLoad(AdFormat format, const std::string& adUnitId, std::uint64_t ticket);
    void FailShow(AdFormat format, const std::string& adUnitId, const std::string& placement, AdErrorCode code,
                  const std::string& why);
    void ShowBanner(const std::string& adUnitId, const std::string& placement);
    // cardGoing: the card itself reports that it is being disabled or destroyed.
    void EndShow(std::uint64_t serial, bool cardGoing);
    void RewardIfWatched(std::uint64_t serial);
    // The canvas everything is drawn on, made on first use (again if it was destroyed).
    engine::SceneObject& Canvas();
    float PixelsPerUnit();
    float SafeInset(bool top);

    engine::Engine& engine_;
    AdNetworkConfig config_;
    std::uint64_t seed_ = 0;
    std::shared_ptr<LocalAdNetwork*> self_;
    std::string sdkKey_;
    bool initialized_ = false;
    bool initializing_ = false;
    int initAttempts_ = 0;
    bool muted_ = false;
    std::vector<std::function<void()>> initCallbacks_;
    FormatState formats_[4];
    std::uint64_t nextTicket_ = 1;
    std::size_t lastProduct_ = static_cast<std::size_t>(-1);
    std::optional<Showing> showing_;
    std::map<std::string, Banner> banners_;
    engine::Ref<engine::SceneObject> canvas_;
};

}  // namespace platform

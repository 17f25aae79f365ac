/*
 * Plays an ad network inside the process: scripted outcomes or seeded random draws decide how each
 * load ends, and ads appear as scene objects on a canvas of its own. A load takes its slot through
 * Loading to Ready, or back to Idle on failure; a full-screen show uses the slot up, while a
 * banner's stays Ready. At most one full-screen ad is up, recorded in showing_, and game time
 * stands still until EndShow. Timed steps go through After and events through Deliver; both hold a
 * weak anchor, so work still pending when the network is destroyed does nothing.
 */
#include "platform/ads/LocalAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Screen.h"
#include "platform/ads/AdBanner.h"
#include "platform/ads/AdCard.h"
#include "platform/ads/AdProductCatalog.h"

namespace platform {

namespace {

// The demand sources that fill our requests, as a mediation SDK reports them.
const char* const kNetworks[] = {"Harbor Exchange", "Quillfire Mobile", "Lanternfly Ads"};

// Spreads nearby inputs far apart, so consecutive format indices give unrelated seeds. The
// unsigned arithmetic is meant to wrap, and since each step can be undone, two different inputs
// never give the same output.
std::uint64_t SplitMix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::string Message(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::NoFill: return "No ad is available for this request";
        case AdErrorCode::NetworkError: return "The ad request failed on the network";
        case AdErrorCode::NetworkTimeout: return "The ad request timed out";
        case AdErrorCode::NoNetwork: return "There is no network connection";
        case AdErrorCode::InternalError: return "The ad network had an internal error";
        default: return "The ad request failed";
    }
}

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references would dangle after the wait. The anchor is locked only after the wait, so a network
// destroyed meanwhile is not touched.
engine::Routine Delay(std::weak_ptr<LocalAdNetwork*> anchor, double seconds,
                      std::function<void(LocalAdNetwork&)> then) {
    co_await engine::WaitRealtime(static_cast<float>(seconds));
    if (auto self = anchor.lock()) then(**self);
}

}  // namespace

LocalAdNetwork::LocalAdNetwork(engine::Engine& engine, AdNetworkConfig config)
    : engine_(engine), config_(std::move(config)), self_(std::make_shared<LocalAdNetwork*>(this)) {
    // A configured seed makes the draws repeatable. Otherwise two 32-bit random values fill the
    // upper and lower half, and the result is logged so that the same seed can be configured
    // later.
    seed_ = config_.seed ? *config_.seed
                         : (static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
    if (!config_.seed) engine::Log::Info("[LocalAdNetwork] Random seed " + std::to_string(seed_));
    // One generator per format, so the fill of one format does not depend on how often another loaded.
    const std::uint64_t base = SplitMix(seed_);
    for (AdFormat f : kAllAdFormats) {
        State(f).rng.seed(SplitMix(base + 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(FormatIndex(f) + 1)));
    }
}

LocalAdNetwork::~LocalAdNetwork() {
    // A live canvas means the engine is still there to be tidied; otherwise it is gone already.
    if (showing_) {
        if (AdCard* card = showing_->card.Get()) {
            card->Detach();
            engine_.TimeState().timeScale = showing_->savedTimeScale;
        }
    }
    if (engine::SceneObject* root = canvas_.Get()) root->GetScene().Destroy(root);
    // Dropping the holder lets the anchors in queued events and delays expire, so work that comes
    // due later finds no network to call.
    self_.reset();
}

// Keeps the top 53 bits and scales them into 0 up to but not including 1, so a fill rate of 1
// always fills and 0 never does. Each call advances the format's generator: adding, removing or
// reordering draws changes what a given seed produces.
double LocalAdNetwork::Draw(AdFormat f) { return static_cast<double>(State(f).rng() >> 11) * 0x1.0p-53; }

void LocalAdNetwork::After(double seconds, std::function<void(LocalAdNetwork&)> then) {
    engine_.Routines().Start(nullptr, Delay(Anchor(self_), seconds, std::move(then)));
}

// The anchor is checked when the posted function runs, not when it is posted. Callers capture
// copies of the ad and error, because the slot may have been reset or loaded anew by then.
void LocalAdNetwork::Deliver(std::function<void(LocalAdNetwork&)> fn) {
    engine_.Dispatch().Post([anchor = Anchor(self_), fn = std::move(fn)] {
        if (auto self = anchor.lock()) fn(**self);
    });
}

// ---------------------------------------------------------------- initialisation

void LocalAdNetwork::InitializeSdk(std::function<void()> onInitialized) {
    // After success a call returns before its callback is stored, so that callback is not run.
    // During an attempt the callback joins the waiting ones, but no second attempt starts.
    if (initialized_) return;
    if (onInitialized) initCallbacks_.push_back(std::move(onInitialized));
    if (initializing_) return;
    initializing_ = true;
    After(config_.initDelay, [](LocalAdNetwork& n) { n.FinishInit(); });
}

void LocalAdNetwork::FinishInit() {
    initializing_ = false;
    // Attempts count from 1: with initFailAttempts at 2 the first two fail and the third succeeds,
    // unless initFails is set, which fails them all.
    ++initAttempts_;
    if (config_.initFails || initAttempts_ <= config_.initFailAttempts) {
        // Callbacks belong to the attempt they waited for, so a retry has to pass its callback
        // again.
        initCallbacks_.clear();
        const AdError error{config_.initErrorCode, "The ad network could not start: " + Message(config_.initErrorCode)};
        engine::Log::Warning("[LocalAdNetwork] Initialisation failed: " + error.CodeName());
        Deliver([error](LocalAdNetwork& n) { n.onSdkInitializationFailed.Invoke(error); });
        return;
    }
    // Set before the event goes out, so loads are already accepted when the listeners and
    // callbacks run.
    initialized_ = true;
    Deliver([callbacks = std::move(initCallbacks_)](LocalAdNetwork& n) {
        n.onSdkInitialized.Invoke();
        for (const auto& cb : callbacks) cb();
    });
    // A moved-from vector has unspecified contents; clearing it makes it surely empty.
    initCallbacks_.clear();
}

// ---------------------------------------------------------------- loading

void LocalAdNetwork::LoadAd(AdFormat format, const std::string& adUnitId) {
    if (!initialized_) {
        const AdError error{AdErrorCode::NotInitialized, "The ad network has not been initialised"};
        Deliver(
            [format, adUnitId, error](LocalAdNetwork& n) { n.Events(format).onLoadFailed.Invoke(adUnitId, error); });
        return;
    }
    FormatState& st = State(format);
    Slot& slot = st.slots[adUnitId];
    // One request per ad unit at a time: a second one is answered by the first one's result. An
    // ad that is loaded already stays as it is and is not reported again: its "loaded" has been
    // told, and a second one would count one ad twice.
    if (slot.state == Slot::State::Loading || slot.state == Slot::State::Ready) return;

    const AdFormatSettings& s = config_.Format(format);
    // The result is settled now and kept in the slot; FinishLoad only acts on it once the latency
    // has passed.
    slot.failure.reset();
    // Scripted outcomes come first, one per accepted load, shared by all ad units of the format;
    // an entry without a code means a fill. Once they run out the fill rate decides: at 0.8 a draw
    // of 0.85 fails and 0.3 fills.
    if (st.scripted < s.outcomes.size()) {
        if (auto code = s.outcomes[st.scripted++]) slot.failure = AdError{*code, Message(*code)};
    } else if (Draw(format) >= s.fillRate) {
        const std::size_t n = s.failureCodes.size();
        // With three codes a draw of 0.5 gives 1.5 and so index 1; min keeps the index inside the
        // list. An empty list makes no further draw.
        const AdErrorCode code =
            n ? s.failureCodes[std::min(n - 1, static_cast<std::size_t>(Draw(format) * static_cast<double>(n)))]
              : AdErrorCode::NoFill;
        slot.failure = AdError{code, Message(code)};
    }
    // Failures take their time as well. Between 0.5 and 1.5 seconds a draw of 0.25 gives 0.75.
    const double latency = s.minLatency + Draw(format) * (s.maxLatency - s.minLatency);

    // Marks this request, so FinishLoad can tell it from another one of the same slot. Shows take
    // their serials from the same counter.
    slot.ticket = nextTicket_++;
    slot.ad = AdInfo{};
    slot.ad.adUnitId = adUnitId;
    slot.ad.format = format;
    if (!slot.failure) {
        // The catalogue must hold at least one product: with 0, count - 1 would wrap around and %
        // count would divide by zero.
        const std::size_t count = AdProductCatalog::Count();
        std::size_t product = std::min(count - 1, static_cast<std::size_t>(Draw(format) * static_cast<double>(count)));
        // The same product twice in a row looks broken; the next one serves as well.
        if (product == lastProduct_) product = (product + 1) % count;
        // Shared by all formats, so a banner's product also steers the next rewarded ad away from
        // it. Products therefore depend on the order of loads across formats, even though the
        // draws do not.
        lastProduct_ = product;
        slot.ad.productIndex = static_cast<int>(product);
        slot.ad.revenue = s.minRevenue + Draw(format) * (s.maxRevenue - s.minRevenue);
        // The 3 is the length of kNetworks and the 2 its last index, so both must follow the list.
        // A draw of 0.4 gives 1.2 and picks index 1.
        slot.ad.networkName = kNetworks[std::min<std::size_t>(2, static_cast<std::size_t>(Draw(format) * 3))];
        slot.ad.creativeId = "lan-" + FormatKey(format) + "-" + std::to_string(slot.ticket);
    }
    slot.state = Slot::State::Loading;
    After(latency,
          [format, adUnitId, ticket = slot.ticket](LocalAdNetwork& n) { n.FinishLoad(format, adUnitId, ticket); });
}

void LocalAdNetwork::FinishLoad(AdFormat format, const std::string& adUnitId, std::uint64_t ticket) {
    auto it = State(format).slots.find(adUnitId);
    // Only the request the slot is still waiting for may finish it; a call with an older ticket
    // changes nothing.
    if (it == State(format).slots.end() || it->second.ticket != ticket || it->second.state != Slot::State::Loading)
        return;
    Slot& slot = it->second;
    if (slot.failure) {
        // The slot is Idle before the event arrives, so a listener can ask for the next load
        // straight from onLoadFailed.
        slot.state = Slot::State::Idle;
        const AdError error = *slot.failure;
        Deliver(
            [format, adUnitId, error](LocalAdNetwork& n) { n.Events(format).onLoadFailed.Invoke(adUnitId, error); });
        return;
    }
    slot.state = Slot::State::Ready;
    const AdInfo ad = slot.ad;
    Deliver([ad](LocalAdNetwork& n) { n.Events(ad.format).onLoaded.Invoke(ad); });
}

bool LocalAdNetwork::IsAdReady(AdFormat format, const std::string& adUnitId) const {
    if (!initialized_) return false;
    const auto& slots = formats_[FormatIndex(format)].slots;
    auto it = slots.find(adUnitId);
    return it != slots.end() && it->second.state == Slot::State::Ready;
}

// ---------------------------------------------------------------- showing

void LocalAdNetwork::FailShow(AdFormat format, const std::string& adUnitId, const std::string& placement,
                              AdErrorCode code, const std::string& why) {
    AdInfo ad;
    ad.adUnitId = adUnitId;
    ad.format = format;
    ad.placement = placement;
    const AdError error{code, why};
    Deliver([ad, error](LocalAdNetwork& n) { n.Events(ad.format).onDisplayFailed.Invoke(ad, error); });
}

void LocalAdNetwork::ShowAd(AdFormat format, const std::string& adUnitId, const std::string& placement) {
    if (format == AdFormat::Banner) {
        ShowBanner(adUnitId, placement);
        return;
    }
    if (!initialized_) {
        FailShow(format, adUnitId, placement, AdErrorCode::NotInitialized, "The ad network has not been initialised");
        return;
    }
    // Refusals up to the readiness check return before the slot is touched, so an ad turned away
    // because another is showing stays Ready for later.
    if (showing_) {
        FailShow(format, adUnitId, placement, AdErrorCode::AdAlreadyShowing, "Another ad is on the screen");
        return;
    }
    if (!IsAdReady(format, adUnitId)) {
        FailShow(format, adUnitId, placement, AdErrorCode::AdNotReady, "No ad has loaded for this ad unit");
        return;
    }
    Slot& slot = State(format).slots[adUnitId];
    // A copy, because the slot is emptied below while the card hooks and events still need the ad.
    AdInfo ad = slot.ad;
    ad.placement = placement;
    // A shown ad is used up, whether or not it makes it to the screen.
    slot.state = Slot::State::Idle;
    slot.ad = AdInfo{};
    const AdFormatSettings& s = config_.Format(format);
    // A rate of 0 makes no draw, so it leaves the format's random sequence as it was.
    if (s.displayFailureRate > 0 && Draw(format) < s.displayFailureRate) {
        const AdError error{AdErrorCode::DisplayFailed, "The ad could not be displayed"};
        Deliver([ad, error](LocalAdNetwork& n) { n.Events(ad.format).onDisplayFailed.Invoke(ad, error); });
        return;
    }

    AdCardContent content;
    content.format = format;
    content.product = static_cast<std::size_t>(std::max(ad.productIndex, 0));
    content.duration = s.adDuration;
    content.skipAfter = s.skipAfter;
    content.rewardText = std::to_string(s.rewardAmount) + " " + s.rewardLabel;
    content.muted = muted_;
    engine::SceneObject& canvas = Canvas();
    AdCard* card = AdCard::Build(canvas, content, PixelsPerUnit(), SafeInset(true));
    const Anchor anchor(self_);
    // Names this one show. The hooks carry it back, so a late call from an earlier card cannot end
    // or reward a newer ad.
    const std::uint64_t serial = nextTicket_++;
    card->onClose = [anchor, serial] {
        if (auto self = anchor.lock()) (*self)->EndShow(serial, false);
    };
    // Passes true because the card is already on its way out, and EndShow then leaves its active
    // state alone.
    card->onGone = [anchor, serial] {
        if (auto self = anchor.lock()) (*self)->EndShow(serial, true);
    };
    card->onFinished = [anchor, serial] {
        if (auto self = anchor.lock()) (*self)->RewardIfWatched(serial);
    };
    card->onClick = [anchor, ad] {
        if (auto self = anchor.lock())
            (*self)->Deliver([ad](LocalAdNetwork& n) { n.Events(ad.format).onClicked.Invoke(ad); });
    };

    Showing shown;
    shown.serial = serial;
    shown.format = format;
    shown.ad = ad;
    shown.card = card;
    // The game's time stands still under the ad; the exact scale comes back when it closes.
    shown.savedTimeScale = engine_.TimeState().timeScale;
    engine_.TimeState().timeScale = 0.0;
    // On record before the events run, so a listener of onDisplayed can already close the ad
    // through CloseShownAd.
    showing_ = std::move(shown);
    // Apart, so a listener that throws on one does not cost the game the other.
    Deliver([ad](LocalAdNetwork& n) { n.Events(ad.format).onDisplayed.Invoke(ad); });
    Deliver([ad](LocalAdNetwork& n) { n.Events(ad.format).onRevenuePaid.Invoke(ad); });
}

void LocalAdNetwork::RewardIfWatched(std::uint64_t serial) {
    // Pays at most once per show, and only while that show is on record: a finish that arrives
    // after EndShow earns nothing.
    if (!showing_ || showing_->serial != serial || showing_->format != AdFormat::Rewarded || showing_->rewarded) return;
    showing_->rewarded = true;
    const AdFormatSettings& s = config_.Format(AdFormat::Rewarded);
    const AdReward reward{s.rewardLabel, s.rewardAmount};
    const AdInfo ad = showing_->ad;
    Deliver([ad, reward](LocalAdNetwork& n) { n.Events(AdFormat::Rewarded).onRewardReceived.Invoke(ad, reward); });
}

void LocalAdNetwork::EndShow(std::uint64_t serial, bool cardGoing) {
    // The first ending wins. When the close control is followed by the card going away, the second
    // call finds no matching show and raises no second hidden event.
    if (!showing_ || showing_->serial != serial) return;
    Showing shown = std::move(*showing_);
    // Cleared before the card is touched, so a hook set off by the steps below comes back to an
    // empty record and returns.
    showing_.reset();
    // Restored whether or not the card still exists, or the game would stay frozen after a card
    // was destroyed from elsewhere.
    engine_.TimeState().timeScale = shown.savedTimeScale;
    if (AdCard* card = shown.card.Get()) {
        card->Detach();
        // Off at once, so it takes no further touch. It goes from the main-thread queue: this may
        // run inside the card's own hooks, and outside a frame a destroy frees the objects at once.
        if (!cardGoing) card->Object().SetActive(false);
        // Checked again when the posted function runs, as the object may have been destroyed by
        // then.
        engine::Ref<engine::SceneObject> object(&card->Object());
        engine_.Dispatch().Post([object] {
            if (engine::SceneObject* o = object.Get()) o->GetScene().Destroy(o);
        });
    }
    const AdInfo ad = shown.ad;
    Deliver([ad](LocalAdNetwork& n) { n.Events(ad.format).onHidden.Invoke(ad); });
}

bool LocalAdNetwork::CloseShownAd() {
    if (!showing_) return false;
    // Takes the same path as the close control, so onHidden follows. A rewarded ad closed before
    // its end gets no reward, because its show is off the record.
    EndShow(showing_->serial, false);
    return true;
}

AdCard* LocalAdNetwork::ShownCard() const { return showing_ ? showing_->card.Get() : nullptr; }

std::optional<engine::Vec2> LocalAdNetwork::CloseControlScreenPoint() const {
    AdCard* card = ShownCard();
    if (!card || !card->CloseVisible()) return std::nullopt;
    return card->CloseControlScreenPoint();
}

// ---------------------------------------------------------------- banners

void LocalAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition position, engine::Color background) {
    // Position and background are only stored here and read when ShowBanner builds a view; a
    // banner already on screen keeps its look until it is hidden and shown again.
    Banner& b = banners_[adUnitId];
    b.position = position;
    b.background = background;
    LoadAd(AdFormat::Banner, adUnitId);
}

void LocalAdNetwork::ShowBanner(const std::string& adUnitId, const std::string& placement) {
    const AdFormat format = AdFormat::Banner;
    if (!initialized_) {
        FailShow(format, adUnitId, placement, AdErrorCode::NotInitialized, "The ad network has not been initialised");
        return;
    }
    if (!IsAdReady(format, adUnitId)) {
        FailShow(format, adUnitId, placement, AdErrorCode::AdNotReady, "No banner has loaded for this ad unit");
        return;
    }
    // A banner loaded through LoadAd alone has no entry yet and gets a default one here.
    Banner& b = banners_[adUnitId];
    // A banner already up stays as it is: no second view, no events, and the new placement is not
    // taken over.
    if (b.view) return;
    // Copied without using up the slot, so a banner that is hidden and shown again brings back the
    // same ad without another load.
    b.ad = State(format).slots[adUnitId].ad;
    b.ad.placement = placement;
    const bool top = b.position == BannerPosition::TopCenter;
    AdBanner* view = AdBanner::Build(Canvas(), static_cast<std::size_t>(std::max(b.ad.productIndex, 0)), b.position,
                                     b.background, PixelsPerUnit(), SafeInset(top));
    const AdInfo ad = b.ad;
    view->onClick = [anchor = Anchor(self_), ad] {
        if (auto self = anchor.lock())
            (*self)->Deliver([ad](LocalAdNetwork& n) { n.Events(AdFormat::Banner).onClicked.Invoke(ad); });
    };
    b.view = view;
    // A full-screen ad stays above the banner.
    if (AdCard* card = ShownCard()) card->Object().SetAsLastSibling();
    Deliver([ad](LocalAdNetwork& n) { n.Events(AdFormat::Banner).onDisplayed.Invoke(ad); });
    Deliver([ad](LocalAdNetwork& n) { n.Events(AdFormat::Banner).onRevenuePaid.Invoke(ad); });
}

void LocalAdNetwork::HideBanner(const std::string& adUnitId) {
    auto it = banners_.find(adUnitId);
    if (it == banners_.end()) return;
    AdBanner* view = it->second.view.Get();
    if (!view) return;
    view->GetScene().Destroy(&view->Object());
    // Cleared at once rather than when the object is finally freed, so IsBannerShowing says no and
    // ShowBanner can build a new view right away.
    it->second.view = nullptr;
    const AdInfo ad = it->second.ad;
    Deliver([ad](LocalAdNetwork& n) { n.Events(AdFormat::Banner).onHidden.Invoke(ad); });
}

bool LocalAdNetwork::IsBannerShowing(const std::string& adUnitId) const {
    auto it = banners_.find(adUnitId);
    return it != banners_.end() && it->second.view;
}

// ---------------------------------------------------------------- the canvas

engine::SceneObject& LocalAdNetwork::Canvas() {
    // Empty before the first use and after the object has been destroyed; either way a new canvas
    // is built below.
    engine::SceneObject* root = canvas_.Get();
    if (!root) {
        root = engine_.PersistentScene().CreateObject("AdNetworkCanvas");
        engine::LayoutRect::Ensure(*root);
        auto* canvas = root->AddComponent<engine::Canvas>();
        canvas->sortingOrder = kCanvasSortingOrder;
        root->AddComponent<engine::CanvasScaler>();
        canvas_ = root;
    }
    // Whoever switched it off also took the last card down; the next ad needs it on.
    if (!root->ActiveSelf()) root->SetActive(true);
    // The screen may have changed size since the last ad; the card is laid out for the present one.
    if (auto* scaler = root->GetComponent<engine::CanvasScaler>()) scaler->Handle();
    if (auto* canvas = root->GetComponent<engine::Canvas>()) canvas->ApplyPlacement();
    return *root;
}

float LocalAdNetwork::PixelsPerUnit() {
    // Going through Canvas() creates the canvas if needed and refreshes its scale for the present
    // screen first. The fallback of 1 keeps SafeInset from dividing by zero.
    auto* canvas = Canvas().GetComponent<engine::Canvas>();
    return canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f;
}

float LocalAdNetwork::SafeInset(bool top) {
    const engine::Rect safe = engine::Screen::SafeArea();
    // Heights count from the bottom of the screen. On a 2000 px screen with the safe area from 60
    // to 1900 and 2 px per unit, the top inset is 100 / 2 = 50 units and the bottom one 30.
    const float px = top ? static_cast<float>(engine::Screen::Height()) - safe.yMax() : safe.yMin();
    return std::max(0.0f, px) / PixelsPerUnit();
}

}  // namespace platform

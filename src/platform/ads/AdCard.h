#pragma once
// The full-screen ad: the advertised product on a card, a countdown, and a close control that
// appears once the ad may be left. The card's backdrop covers the whole screen and takes every
// touch, so nothing below it can be pressed while it shows.
//
// The card only plays and reports; the network decides what a close or a finished ad means.
// Time runs on the unscaled clock, because the game's own time stands still under an ad.
//
// While it shows, the card has the keyboard too, as an ad's own screen has it on a phone: the
// back key (Escape) closes it once the close control is allowed, Tab, Shift+Tab and the arrows
// walk its controls with a ring of its own (the game's ring is drawn under the card), Enter
// presses the one in focus, and no key reaches the game under it.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/InputRouter.h"
#include "platform/ads/AdFormat.h"

namespace engine {
class Button;
class LayoutRect;
class SceneObject;
class TextLabel;
class Image;
}  // namespace engine

namespace platform {

struct AdCardContent {
    AdFormat format = AdFormat::Interstitial;
    std::size_t product = 0;
    double duration = 8.0;   // seconds until the ad has been watched to the end
    double skipAfter = 5.0;  // seconds until the close control appears
    std::string rewardText;  // "20 Coins" (rewarded ads)
    bool muted = false;
};

class AdCard : public engine::Component {
public:
    // Above every key handler of the game, so nothing under the card sees a key while it shows.
    static constexpr int kKeyPriority = 1'000'000;

    // A control the keyboard can focus; its ring (inactive while it is not in focus) is a child.
    struct FocusStop {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::SceneObject> ring;
    };

    // Builds a card filling `parent` (a full-screen rect). pixelsPerUnit is the canvas's scale,
    // so the pictures are drawn at the size they show; topInset keeps the top row clear of a
    // notch (layout units).
    static AdCard* Build(engine::SceneObject& parent, const AdCardContent& content, float pixelsPerUnit,
                         float topInset);

    // Raised by the card: the close control was used (only once allowed), the call to action was
    // pressed, the ad has played to its end (once), or the card went away before it was closed.
    std::function<void()> onClose;
    std::function<void()> onClick;
    std::function<void()> onFinished;
    std::function<void()> onGone;

    const AdCardContent& Content() const { return content_; }
    double Elapsed() const;
    double CloseAt() const;
    bool CloseAllowed() const { return Elapsed() + 1e-6 >= CloseAt(); }
    bool Finished() const { return finished_; }
    // Whether the close control currently shows its cross (and takes a tap).
    bool CloseVisible() const;
    // The centre of the close control in screen pixels (y down).
    engine::Vec2 CloseControlScreenPoint() const;
    engine::Vec2 CallToActionScreenPoint() const;
    // The close control's tap: closes when allowed, otherwise does nothing.
    void RequestClose();
    // Stops every report; the network calls it before it takes the card down itself.
    void Detach();

    // What a key does while the card shows; every key is the card's (true).
    bool HandleKey(const engine::KeyEvent& key);
    // The control in focus, or none (before the first Tab, or a close control not yet allowed).
    engine::Button* Focused() const;

    void OnEnable() override;
    void OnDisable() override;
    void VisitRefs(engine::RefVisitor& v) override;

    // Built by Build; kept here so the playback can update them.
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::LayoutRect> closeRect;
    engine::Ref<engine::SceneObject> countdown;
    engine::Ref<engine::TextLabel> countdownLabel;
    engine::Ref<engine::SceneObject> cross;
    engine::Ref<engine::LayoutRect> progressFill;
    engine::Ref<engine::TextLabel> rewardLabel;
    engine::Ref<engine::Image> rewardPill;
    engine::Ref<engine::LayoutRect> callToAction;
    // In reading order: the close control, the call to action, "Continue to app".
    std::vector<FocusStop> focusStops;

private:
    engine::Routine Play();
    void Refresh();
    // The stops a key can go to now (the close control only once it takes a tap).
    std::vector<std::size_t> OpenStops() const;
    void FocusStopAt(std::size_t index);

    AdCardContent content_;
    double startedAt_ = -1.0;
    bool finished_ = false;
    bool ended_ = false;
    std::size_t focused_ = static_cast<std::size_t>(-1);
    int keyHandler_ = 0;
};

}  // namespace platform

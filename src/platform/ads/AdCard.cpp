/*
 * Lays out a full-screen ad and runs its playback. Build creates the objects and leaves Refs to
 * the changing ones in the card; OnEnable then starts the clock, the routine and the key handler.
 * Play calls Refresh once a frame, and Refresh works out the progress bar, countdown, close
 * control and reward text from the elapsed time, so no separate counters have to be kept in step.
 * Two flags keep the reports single: finished_ marks an ad played to its end, ended_ one that was
 * closed, detached or disabled. What follows from a report is left to the callbacks.
 */
#include "platform/ads/AdCard.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "platform/ads/AdPainter.h"
#include "platform/ads/AdProductCatalog.h"
#include "platform/ads/AdUiParts.h"

namespace platform {

using engine::Color;
using engine::Image;
using engine::LayoutRect;
using engine::SceneObject;
using engine::TextAnchor;
using engine::TextLabel;
using engine::Vec2;

using namespace adui;

namespace {

constexpr float kPanelWidth = 940.0f;
constexpr float kPanelHeight = 1160.0f;
constexpr float kTopRow = 100.0f;      // centre of the top row below the screen's top edge
constexpr float kTopReserve = 190.0f;  // what the top row takes
constexpr float kFooter = 160.0f;
constexpr Color kInk = Color::FromHex(0x1F2430);

// Drawn in a square of 100 units whatever px is. The name carries the pixel size, so each size has
// a name of its own.
std::shared_ptr<const engine::Picture> CrossIcon(int px) {
    return AdPainter::Once("ads/cross_" + std::to_string(px), px, px, 100.0f, [](AdPainter& p) {
        p.Line({24, 24}, {76, 76}, 11, Color::White());
        p.Line({76, 24}, {24, 76}, 11, Color::White());
    });
}

// The muted state is part of the name too, because the two drawings differ: a cross beside the
// speaker when muted, otherwise two sound waves of two strokes each.
std::shared_ptr<const engine::Picture> SpeakerIcon(int px, bool muted) {
    return AdPainter::Once("ads/speaker_" + std::to_string(px) + (muted ? "_muted" : ""), px, px, 100.0f,
                           [muted](AdPainter& p) {
                               p.RoundedRect({12, 38, 18, 24}, 3, Color::White());
                               p.Polygon({{26, 38}, {52, 16}, {52, 84}, {26, 62}}, Color::White());
                               if (muted) {
                                   p.Line({64, 36}, {88, 64}, 8, Color::White());
                                   p.Line({88, 36}, {64, 64}, 8, Color::White());
                               } else {
                                   p.Line({64, 38}, {68, 50}, 7, Color::White());
                                   p.Line({68, 50}, {64, 62}, 7, Color::White());
                                   p.Line({76, 28}, {84, 50}, 7, Color::White());
                                   p.Line({84, 50}, {76, 72}, 7, Color::White());
                               }
                           });
}

// The keyboard's ring of a control of the card, which the card then walks.
void AddFocusRing(AdCard& card, SceneObject& control, float radius, float ppu) {
    // The control must already have its Button, which is looked up here. The order of these calls
    // is the order in which the stops are stored, and Build relies on it.
    SceneObject* ring = FocusRing(control, radius, ppu);
    card.focusStops.push_back({control.GetComponent<engine::Button>(), ring});
}

// The stars show the rating rounded to a whole number, the text shows one decimal: 4.6 gives five
// gold stars and "4.6", 4.4 gives four gold, one grey and "4.4". The clamp keeps the two loops at
// five stars together, even for a rating outside 0 to 5.
std::string RatingLine(const AdProduct& p) {
    const int full = std::clamp(static_cast<int>(std::lround(p.rating)), 0, 5);
    char score[8];
    std::snprintf(score, sizeof score, "%.1f", p.rating);
    std::string stars = "<color=#F5B301>";
    for (int i = 0; i < full; ++i) stars += "\u2605";
    stars += "</color><color=#D5D8DE>";
    for (int i = full; i < 5; ++i) stars += "\u2605";
    return stars + "</color>  " + score + "   \u00B7   " + p.byline;
}

// A fresh card's panel: the product's picture, name, rating, caption and call to action.
void BuildPanel(AdCard& card, SceneObject& root, const AdProduct& product, std::size_t index, float ppu, float panelY,
                float panelScale) {
    // The panel's children are laid out in full-size units and shrunk by the panel's local scale,
    // so their pictures need the pixel density times that scale. At ppu 2 and scale 0.5 the
    // 860-unit picture is drawn 860 pixels wide, not 1720.
    const float pp = ppu * panelScale;
    // The shadow is a sibling of the panel, not a child, so the panel's scale does not reach it:
    // sizes and offset are multiplied by hand and the pictures use plain ppu. The extra 90 units
    // leave 45 on each side.
    SceneObject* shadow = Centered(root, "PanelShadow", {0, panelY - 18 * panelScale},
                                   {(kPanelWidth + 90) * panelScale, (kPanelHeight + 90) * panelScale});
    auto* shadowImg = shadow->AddComponent<Image>();
    const Vec2 shadowSize = LayoutRect::Ensure(*shadow).SizeDelta();
    shadowImg->SetPicture(AdPainter::Shadow(Px(shadowSize.x, ppu), Px(shadowSize.y, ppu), Px(60 * panelScale, ppu),
                                            Px(45 * panelScale, ppu)));
    shadowImg->SetColor(Color::Black().WithAlpha(0.45f));

    SceneObject* panel = Centered(root, "Panel", {0, panelY}, {kPanelWidth, kPanelHeight});
    LayoutRect::Ensure(*panel).SetLocalScale({panelScale, panelScale});
    Plate(*panel, 48, Color::White(), pp);

    const Vec2 top{0.5f, 1.0f};
    SceneObject* art = Node(*panel, "Picture", top, top, {0, -40}, {860, 600});
    auto* artImg = art->AddComponent<Image>();
    artImg->SetPicture(AdProductCatalog::Art(index, Px(860, pp), Px(600, pp), Px(34, pp)));

    SceneObject* name = Node(*panel, "Name", top, top, {0, -668}, {860, 86});
    Label(*name, product.name, 62, kInk, true);
    SceneObject* rating = Node(*panel, "Rating", top, top, {0, -758}, {860, 50});
    Label(*rating, RatingLine(product), 32, Color::FromHex(0x6B7280), false);
    SceneObject* caption = Node(*panel, "Caption", top, top, {0, -826}, {800, 124});
    Label(*caption, product.caption, 36, Color::FromHex(0x3D4350), false, TextAnchor::UpperCenter);

    const Vec2 bottom{0.5f, 0.0f};
    SceneObject* cta = Node(*panel, "CallToAction", bottom, bottom, {0, 44}, {820, 150});
    Plate(*cta, 75, product.accent, pp);
    auto* ctaButton = cta->AddComponent<engine::Button>();
    ctaButton->onClick.AddListener([ref = engine::Ref<AdCard>(&card)] {
        if (AdCard* c = ref.Get(); c && c->onClick) c->onClick();
    });
    SceneObject* ctaText = Centered(*cta, "Text", {0, 0}, {800, 150});
    Label(*ctaText, product.callToAction, 52, Color::White(), true);
    // Kept for Refresh, which pulses this rect, and for CallToActionScreenPoint.
    card.callToAction = &LayoutRect::Ensure(*cta);
    AddFocusRing(card, *cta, 75, pp);
}

}  // namespace

// The parent needs its final height before this call, since the panel's scale and place are worked
// out from it once and not again later. The callbacks are still unset when the card is returned.
AdCard* AdCard::Build(SceneObject& parent, const AdCardContent& content, float ppu, float topInset) {
    SceneObject* root = parent.GetScene().CreateObject("AdCard", &parent);
    LayoutRect& rootRect = LayoutRect::Ensure(*root);
    rootRect.Stretch();
    // Added first so the card exists before any of its parts can report to it.
    AdCard* card = root->AddComponent<AdCard>();
    card->content_ = content;
    // The close control can't wait past the end: 30 seconds on a 15-second ad become 15. The inner
    // max keeps the upper bound at 0 or more, as std::clamp requires bounds in order.
    card->content_.skipAfter = std::clamp(content.skipAfter, 0.0, std::max(content.duration, 0.0));

    const AdProduct& product = AdProductCatalog::At(content.product);
    auto* backdrop = root->AddComponent<Image>();
    backdrop->SetPicture(AdPainter::Gradient(product.backdropTop, product.backdropBottom));
    backdrop->raycastTarget = true;  // the backdrop takes every touch the card's controls do not

    // The panel gets the space between the top row and the footer, and shrinks but does not grow
    // to fit. A height of 1080 without inset leaves 730, so the scale is 730 / 1160, about 0.63; a
    // height of 1920 leaves 1570 and the scale stops at 1.
    const float height = LayoutRect::Ensure(parent).Height();
    const float avail = height - topInset - kTopReserve - kFooter;
    const float panelScale = std::clamp(avail / kPanelHeight, 0.3f, 1.0f);
    // The middle of that free space, measured from the screen's centre. The height cancels out:
    // without inset it is (160 - 190) / 2 = -15, and an inset of 60 makes it -45.
    const float panelY = ((height * 0.5f - topInset - kTopReserve) + (-height * 0.5f + kFooter)) * 0.5f;
    BuildPanel(*card, *root, product, content.product, ppu, panelY, panelScale);

    // Playback progress along the top edge.
    SceneObject* track = Node(*root, "Progress", {0, 1}, {0.5f, 1}, {0, -topInset}, {0, 10});
    LayoutRect& trackRect = LayoutRect::Ensure(*track);
    trackRect.SetAnchors({0, 1}, {1, 1});
    track->AddComponent<Image>()->SetColor(Color::White().WithAlpha(0.16f));
    SceneObject* fill = track->GetScene().CreateObject("Fill", track);
    LayoutRect& fillRect = LayoutRect::Ensure(*fill);
    // Both anchors start at the left edge with no extra width, so the bar is empty. Refresh moves
    // the right anchor to the played fraction, which makes that fraction the bar's width at any
    // screen size.
    fillRect.SetAnchors({0, 0}, {0, 1});
    fillRect.SetSizeDelta({0, 0});
    fill->AddComponent<Image>()->SetColor(Color::White().WithAlpha(0.9f));
    card->progressFill = &fillRect;

    // Measured down from the top edge, hence negative: an inset of 60 puts the row at -160.
    const float row = -(topInset + kTopRow);
    SceneObject* badge = Node(*root, "AdBadge", {0, 1}, {0, 0.5f}, {44, row}, {96, 60});
    Plate(*badge, 14, Color::FromHex(0xFFC933), ppu);
    Label(*Centered(*badge, "Text", {0, 0}, {96, 60}), "Ad", 36, kInk, true);

    // For the other formats rewardPill and rewardLabel stay empty, which is why Refresh tests them
    // before use.
    if (content.format == AdFormat::Rewarded) {
        SceneObject* pill = Node(*root, "RewardPill", {0, 1}, {0, 0.5f}, {160, row}, {520, 76});
        card->rewardPill = Plate(*pill, 38, Color::Black().WithAlpha(0.45f), ppu);
        card->rewardLabel = Label(*Centered(*pill, "Text", {0, 0}, {500, 76}), "", 34, Color::White(), false);
    }

    // Shows the muted state the content came with; it has no button and is not a focus stop.
    SceneObject* mute = Node(*root, "Sound", {1, 1}, {0.5f, 0.5f}, {-240, row}, {88, 88});
    Plate(*mute, 44, Color::Black().WithAlpha(0.45f), ppu);
    Centered(*mute, "Icon", {0, 0}, {52, 52})
        ->AddComponent<Image>()
        ->SetPicture(SpeakerIcon(Px(52, ppu), content.muted));

    SceneObject* close = Node(*root, "Close", {1, 1}, {0.5f, 0.5f}, {-100, row}, {116, 116});
    Plate(*close, 58, Color::Black().WithAlpha(0.5f), ppu);
    auto* ring = Centered(*close, "Ring", {0, 0}, {116, 116})->AddComponent<Image>();
    ring->SetPicture(AdPainter::Once("ads/ring_" + std::to_string(Px(116, ppu)), Px(116, ppu), Px(116, ppu), 116.0f,
                                     [](AdPainter& p) {
                                         p.Ring({58, 58}, 54, 4, Color::White());
                                     }));
    ring->SetColor(Color::White().WithAlpha(0.8f));
    auto* closeButton = close->AddComponent<engine::Button>();
    // A control that is not yet allowed keeps its look; it just does not answer.
    closeButton->colors.disabledColor = closeButton->colors.normalColor;
    closeButton->onClick.AddListener([ref = engine::Ref<AdCard>(card)] {
        if (AdCard* c = ref.Get()) c->RequestClose();
    });
    card->closeButton = closeButton;
    card->closeRect = &LayoutRect::Ensure(*close);
    // The countdown and the cross share the centre of the close control, and Refresh shows one or
    // the other.
    SceneObject* count = Centered(*close, "Countdown", {0, 0}, {116, 116});
    card->countdownLabel = Label(*count, "", 46, Color::White(), true);
    card->countdown = count;
    SceneObject* x = Centered(*close, "Cross", {0, 0}, {56, 56});
    x->AddComponent<Image>()->SetPicture(CrossIcon(Px(56, ppu)));
    card->cross = x;
    // BuildPanel has already stored the call to action, so this stop lands second. The rotation
    // below swaps the first two and leaves "Continue to app" third; it needs both to be there, and
    // a new stop added before this line would upset it.
    AddFocusRing(*card, *close, 58, ppu);

    if (content.format == AdFormat::AppOpen) {
        SceneObject* cont = Node(*root, "ContinueToApp", {0.5f, 0}, {0.5f, 0.5f}, {0, kFooter * 0.5f}, {600, 100});
        Plate(*cont, 50, Color::White().WithAlpha(0.16f), ppu);
        auto* b = cont->AddComponent<engine::Button>();
        b->onClick.AddListener([ref = engine::Ref<AdCard>(card)] {
            if (AdCard* c = ref.Get()) c->RequestClose();
        });
        Label(*Centered(*cont, "Text", {0, 0}, {600, 100}), "Continue to app  \u203A", 38, Color::White(), true);
        AddFocusRing(*card, *cont, 50, ppu);
    } else {
        SceneObject* footer = Node(*root, "Sponsored", {0.5f, 0}, {0.5f, 0.5f}, {0, kFooter * 0.5f}, {600, 60});
        Label(*footer, "Sponsored", 30, Color::White().WithAlpha(0.6f), false);
    }

    // Reading order, top down: the close control (built after the panel) comes first.
    std::rotate(card->focusStops.begin(), card->focusStops.begin() + 1, card->focusStops.begin() + 2);
    // Brings the cross, the countdown and the labels into their proper state before the caller
    // gets the card, without waiting for the routine.
    card->Refresh();
    return card;
}

// Zero until the card has first been enabled, so a card just built does not count as watched.
double AdCard::Elapsed() const { return startedAt_ < 0 ? 0.0 : engine::Time::Realtime() - startedAt_; }

double AdCard::CloseAt() const { return std::min(content_.skipAfter, content_.duration); }

// Reads what is on screen, which Refresh sets, while CloseAllowed asks the clock; the two can
// differ until the next Refresh.
bool AdCard::CloseVisible() const { return cross && cross->ActiveSelf(); }

engine::Vec2 AdCard::CloseControlScreenPoint() const {
    if (!closeRect) return {};
    return LayoutRect::WorldToScreenPoint(nullptr, closeRect->WorldPosition());
}

engine::Vec2 AdCard::CallToActionScreenPoint() const {
    if (!callToAction) return {};
    return LayoutRect::WorldToScreenPoint(nullptr, callToAction->WorldPosition());
}

// The close control, the back key and "Continue to app" all end here. ended_ is set before the
// callback runs, so a second request does nothing, and if onClose takes the card down, OnDisable
// does not report onGone as well.
void AdCard::RequestClose() {
    if (ended_ || !CloseAllowed()) return;
    ended_ = true;
    if (onClose) onClose();
}

// Setting ended_ keeps OnDisable and Refresh from reporting, and the cleared callbacks silence the
// buttons. It also lets go of whatever the callbacks had captured.
void AdCard::Detach() {
    ended_ = true;
    onClose = onClick = onFinished = onGone = nullptr;
}

// Returns positions in focusStops, in ascending order, not positions among the open ones, so the
// result can be passed to FocusStopAt.
std::vector<std::size_t> AdCard::OpenStops() const {
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < focusStops.size(); ++i) {
        const engine::Button* b = focusStops[i].button.Get();
        if (b && b->IsActiveAndEnabled() && b->IsInteractable()) open.push_back(i);
    }
    return open;
}

// Lights the ring at the index and puts out the others. The largest size_t matches no stop, so
// passing it clears the focus.
void AdCard::FocusStopAt(std::size_t index) {
    focused_ = index;
    for (std::size_t i = 0; i < focusStops.size(); ++i) {
        if (SceneObject* ring = focusStops[i].ring.Get(); ring && ring->ActiveSelf() != (i == index)) {
            ring->SetActive(i == index);
        }
    }
}

// The remembered stop may have been disabled or destroyed since it got the focus; then there is
// nothing to press and the result is null.
engine::Button* AdCard::Focused() const {
    if (focused_ >= focusStops.size()) return nullptr;
    engine::Button* b = focusStops[focused_].button.Get();
    return b && b->IsActiveAndEnabled() && b->IsInteractable() ? b : nullptr;
}

bool AdCard::HandleKey(const engine::KeyEvent& key) {
    using engine::Key;
    switch (key.key) {
        case Key::Escape:
        case Key::Back:
            // The back key is the close control's: it does nothing until the ad may be left.
            RequestClose();
            return true;
        case Key::Tab:
        case Key::Left:
        case Key::Right:
        case Key::Up:
        case Key::Down: {
            const std::vector<std::size_t> open = OpenStops();
            if (!open.empty()) FocusStopAt(engine::RingStepAmong(open, focused_, engine::StepsBackwards(key)));
            return true;
        }
        case Key::Enter:
        case Key::Space:
            // Without a focused control the key does nothing, yet it still counts as handled.
            if (engine::Button* b = Focused()) b->Press();
            return true;
        default:
            // Letters, digits and the rest would play the game under the card.
            return true;
    }
}

// The start time is taken on the first enabling alone, so a later one carries on with the same
// clock, and the time spent disabled counts as elapsed. A keyHandler_ of 0 means none is
// registered, which prevents a second registration.
void AdCard::OnEnable() {
    if (startedAt_ < 0) startedAt_ = engine::Time::Realtime();
    StartRoutine(Play());
    if (keyHandler_ == 0) {
        keyHandler_ = engine::InputRouter::Instance().AddKeyHandler(
            [self = engine::Ref<AdCard>(this)](const engine::KeyEvent& k) { return self && self->HandleKey(k); },
            kKeyPriority);
    }
}

// The handler goes first, before the early return below, so keys reach the game again however the
// card ended.
void AdCard::OnDisable() {
    if (keyHandler_ != 0) {
        engine::InputRouter::Instance().RemoveKeyHandler(keyHandler_);
        keyHandler_ = 0;
    }
    // Taken down by something other than its close control: whoever waits for the ad to end
    // must still hear of it, or the game would stay covered and paused.
    if (ended_) return;
    // Set before the callback, so that nothing onGone sets off can report the end again.
    ended_ = true;
    if (onGone) onGone();
}

void AdCard::VisitRefs(engine::RefVisitor& v) {
    v(closeButton)(closeRect)(countdown)(countdownLabel)(cross)(progressFill)(rewardLabel)(rewardPill)(callToAction);
}

// The loop has no end of its own: it goes on after the ad has finished, which keeps the call to
// action pulsing.
engine::Routine AdCard::Play() {
    for (;;) {
        Refresh();
        co_await engine::NextFrame();
    }
}

void AdCard::Refresh() {
    const double t = Elapsed();
    // The floor avoids a division by zero for an ad of no length: at time 0 the bar is empty, a
    // moment later full.
    const double duration = std::max(content_.duration, 1e-6);
    if (progressFill) {
        const float done = static_cast<float>(std::clamp(t / duration, 0.0, 1.0));
        if (progressFill->AnchorMax().x != done) progressFill->SetAnchorMax({done, 1});
    }
    const bool allowed = CloseAllowed();
    if (cross && cross->ActiveSelf() != allowed) cross->SetActive(allowed);
    if (countdown && countdown->ActiveSelf() == allowed) countdown->SetActive(!allowed);
    // The button must be updated before the focus test below, because Focused looks at whether it
    // can be pressed. A focused control that stops answering loses its ring.
    if (closeButton) closeButton->interactable = allowed;
    if (focused_ < focusStops.size() && !Focused()) FocusStopAt(static_cast<std::size_t>(-1));
    // Rounds up, so 4.8 seconds left read 5 and the last second reads 1, not 0. The small amount
    // taken off stops a rounding error such as 4.0000001 from showing as 5.
    if (!allowed && countdownLabel) {
        countdownLabel->SetText(std::to_string(static_cast<int>(std::ceil(CloseAt() - t - 1e-6))));
    }
    if (rewardLabel && !finished_) {
        // At the very end the rounding gives 0 while finished_ is still false; the lower limit
        // shows 1 until the block below replaces the text.
        const int left = std::max(1, static_cast<int>(std::ceil(content_.duration - t - 1e-6)));
        rewardLabel->SetText("Reward in " + std::to_string(left) + " s");
    }
    if (callToAction) {
        // A gentle pulse draws the eye to the button, as real ads do.
        const float k = 1.0f + 0.025f * static_cast<float>(std::sin(t * 2.0 * 3.14159265 / 1.4));
        // One swing takes 1.4 seconds and runs from 0.975 to 1.025 of full size: at 0.35 seconds
        // the sine is 1 and the scale 1.025.
        callToAction->SetLocalScale({k, k});
    }
    // The startedAt_ test stops an ad of no length from finishing before its clock runs. finished_
    // is set first, so the report goes out at most once, and an ad already ended changes its label
    // but reports nothing.
    if (!finished_ && startedAt_ >= 0 && t + 1e-6 >= content_.duration) {
        finished_ = true;
        if (rewardLabel) rewardLabel->SetText("\u2713  Reward earned: " + content_.rewardText);
        if (rewardPill) rewardPill->SetColor(Color::FromHex(0x2FA36B));
        if (!ended_ && onFinished) onFinished();
    }
}

}  // namespace platform

/*
 * Builds the banner as a tree of scene objects and returns the component that reports taps on it.
 * The strip carries the background and the button, and an ad of fixed size sits in its middle. The
 * call to action there is a plate and a text with no button of its own, so the strip's listener
 * answers for it and passes the tap to onClick, which the caller sets once Build has returned.
 */
#include "platform/ads/AdBanner.h"

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "platform/ads/AdProductCatalog.h"
#include "platform/ads/AdSdk.h"
#include "platform/ads/AdUiParts.h"

namespace platform {

using engine::Color;
using engine::LayoutRect;
using engine::SceneObject;
using engine::TextAnchor;
using engine::Vec2;
using namespace adui;

namespace {
constexpr float kHeight = 180.0f;
}

AdBanner* AdBanner::Build(SceneObject& parent, std::size_t index, BannerPosition position, Color background, float ppu,
                          float edgeInset) {
    const bool top = position == BannerPosition::TopCenter;
    const float y = top ? 1.0f : 0.0f;
    SceneObject* root = Node(parent, "AdBanner", {0.5f, y}, {0.5f, y}, {0, top ? -edgeInset : edgeInset}, {0, kHeight});
    // With the anchors at both side edges, the width of 0 means no difference from the parent's
    // width, so the strip spans it.
    LayoutRect::Ensure(*root).SetAnchors({0, y}, {1, y});
    AdBanner* banner = root->AddComponent<AdBanner>();
    root->AddComponent<engine::Image>()->SetColor(background);
    auto* button = root->AddComponent<engine::Button>();
    button->onClick.AddListener([ref = engine::Ref<AdBanner>(banner)] {
        // Holds a Ref, not a pointer: a tap does nothing once the banner is gone or while onClick
        // is unset.
        if (AdBanner* b = ref.Get(); b && b->onClick) b->onClick();
    });

    const AdProduct& product = AdProductCatalog::At(index);
    SceneObject* ad = Centered(*root, "Ad", {0, 0}, {1020, 156});
    Plate(*ad, 22, Color::White(), ppu);
    SceneObject* icon = Node(*ad, "Icon", {0, 0.5f}, {0, 0.5f}, {34, 0}, {128, 128});
    icon->AddComponent<engine::Image>()->SetPicture(AdProductCatalog::Icon(index, Px(128, ppu)));
    Label(*Node(*ad, "Name", {0, 0.5f}, {0, 0.5f}, {184, 24}, {540, 56}), product.name, 40, Color::FromHex(0x1F2430),
          true, TextAnchor::MiddleLeft);
    // to_string writes six decimals, so 4.7 becomes 4.700000 and its first three characters give
    // 4.7.
    Label(*Node(*ad, "Byline", {0, 0.5f}, {0, 0.5f}, {184, -28}, {540, 44}),
          product.byline + "   \u2605 " + std::to_string(product.rating).substr(0, 3), 28, Color::FromHex(0x6B7280),
          false, TextAnchor::MiddleLeft);
    SceneObject* cta = Node(*ad, "CallToAction", {1, 0.5f}, {1, 0.5f}, {-18, 0}, {250, 92});
    Plate(*cta, 46, product.accent, ppu);
    Label(*Centered(*cta, "Text", {0, 0}, {240, 92}), product.callToAction, 30, Color::White(), true);
    SceneObject* badge = Node(*ad, "AdBadge", {0, 1}, {0, 1}, {0, 0}, {52, 34});
    Plate(*badge, 8, Color::FromHex(0xFFC933), ppu);
    Label(*Centered(*badge, "Text", {0, 0}, {52, 34}), "Ad", 22, Color::FromHex(0x1F2430), true);
    return banner;
}

}  // namespace platform

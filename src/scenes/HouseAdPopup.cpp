/*
 * Builds the full-screen card that promotes another app, and returns the ad component that runs
 * it. The component sits on the canvas root, while everything visible hangs under one popup object
 * that starts switched off. The builder gives the component the icon, name label and popup object
 * to work with, and the buttons and the back key call back into it through a Ref.
 */
#include "scenes/HouseAdPopup.h"

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "framework/ads/CustomAd.h"
#include "framework/ads/HouseAdKeys.h"
#include "framework/ads/RetriveDocumentData.h"
#include "platform/ads/AdPainter.h"
#include "platform/ads/AdUiParts.h"
#include "scenes/OverlayParts.h"

namespace Lexiweave {

using namespace engine;
namespace adui = platform::adui;
using OverlayParts::Fill;
using OverlayParts::Plate;
using OverlayParts::Text;

namespace {

const Color kCard = Color::FromHex(0xFBF8F2);
const Color kInk = Color::FromHex(0x2B2D42);
const Color kMuted = Color::FromHex(0x6E76A3);
const Color kInstall = Color::FromHex(0x47AB6C);
const Color kBand = Color::FromHex(0x4A3F9C);

// The icon shown until the promoted app's own picture has arrived: a rounded tile with a star.
std::shared_ptr<const Picture> PlaceholderIcon() {
    // The tile fills the whole 256 square. The star's outer radius of 78 around x = 128 keeps it
    // at least 50 from the left and right edges.
    return platform::AdPainter::Once("houseads/placeholder", 256, 256, 256, [](platform::AdPainter& p) {
        p.RoundedRect({0, 0, 256, 256}, 56,
                      platform::AdPaint(Color::FromHex(0x8C7BE6), Color::FromHex(0x4A3F9C), 0, 256));
        p.Star({128, 132}, 78, 34, 5, Color::FromHex(0xF6C453));
    });
}

// Takes the handler by value and moves it into the listener, so each lambda can be passed directly
// with its own type.
template <class F>
Button* MakeButton(SceneObject& o, F onClick) {
    auto* button = o.AddComponent<Button>();
    button->onClick.AddListener(std::move(onClick));
    return button;
}

}  // namespace

// Call once the scene can take new objects. Children are added from back to front, and the
// references are handed to the ad before the popup is switched off.
CustomAd* BuildHouseAds(Scene& scene) {
    SceneObject* root = OverlayParts::Canvas(scene, "HouseAds", kHouseAdSortingOrder);
    root->AddComponent<RetriveDocumentData>();
    auto* ad = root->AddComponent<CustomAd>();
    const Ref<CustomAd> adRef(ad);

    // The whole screen is covered, so nothing of the game below can be pressed while it shows.
    SceneObject* popup = Fill(*root, "CustomAdPopup");
    auto* dim = popup->AddComponent<Image>();
    // An alpha of 0.72 lets 28 percent of the game's picture show through.
    dim->SetColor(Color{0.02f, 0.02f, 0.08f, 0.72f});
    dim->raycastTarget = true;

    SceneObject* card = adui::Centered(*popup, "Card", {0, 0}, {860, 1120});
    SceneObject* shadow = Fill(*card, "Shadow");
    // The shadow is 40 larger than the card, 20 on each side. Moved down by 14, it shows 6 above
    // the card and 34 below.
    LayoutRect::Of(*shadow)->SetSizeDelta({40, 40});
    LayoutRect::Of(*shadow)->SetAnchoredPosition({0, -14});
    Plate(*shadow, 70, Color{0, 0, 0, 0.45f}, false, 22);
    Plate(*Fill(*card, "Face"), 56, kCard, true);

    // Hung by its top edge 34 below the card's top. The radius of 42 is half the height of 84,
    // which makes the ends fully round.
    SceneObject* band = adui::Node(*card, "Band", {0.5f, 1}, {0.5f, 1}, {0, -34}, {640, 84});
    Plate(*band, 42, kBand);
    Text(*Fill(*band, "Caption"), "YOU MIGHT ALSO LIKE", 38, Color::White(), true);

    SceneObject* iconObj = adui::Centered(*card, "Icon", {0, 170}, {380, 380});
    SceneObject* iconShadow = Fill(*iconObj, "Shadow");
    LayoutRect::Of(*iconShadow)->SetSizeDelta({30, 30});
    LayoutRect::Of(*iconShadow)->SetAnchoredPosition({0, -12});
    Plate(*iconShadow, 90, Color{0, 0, 0, 0.3f}, false, 18);
    auto* icon = Fill(*iconObj, "Picture")->AddComponent<Image>();
    icon->raycastTarget = false;
    // A picture that is not square keeps its proportions inside the 380 square.
    icon->SetPreserveAspect(true);
    // The ad keeps the placeholder as well as showing it, so the icon is never blank at the start.
    ad->placeholderIcon = PlaceholderIcon();
    icon->SetPicture(ad->placeholderIcon);

    SceneObject* nameObj = adui::Centered(*card, "AppName", {0, -110}, {780, 100});
    // Empty until the promoted app's name is known; the ad gets this label below.
    TextLabel* name = Text(*nameObj, "", 66, kInk, true);
    Text(*adui::Centered(*card, "Byline", {0, -190}, {780, 60}), "Free game \u00B7 by the makers of Lexiweave", 34,
         kMuted, false);

    SceneObject* install = adui::Centered(*card, "InstallButton", {0, -380}, {580, 150});
    Plate(*install, 75, kInstall, true);
    Text(*Fill(*install, "Caption"), "INSTALL", 58, Color::White(), true);
    MakeButton(*install, [adRef] {
        if (adRef) adRef->OnClickInstall();
    });

    // Centred 20 inside the card's top right corner. With a radius of 60 it sticks out 40 past
    // both edges, and being made after the card's other parts it draws over them.
    SceneObject* close = adui::Node(*card, "CloseButton", {1, 1}, {0.5f, 0.5f}, {-20, -20}, {120, 120});
    Plate(*close, 0, kInk, true, 0, RoundedPlate::Shape::Disc);
    Text(*Fill(*close, "Cross"), "\u00D7", 80, Color::White(), true);
    MakeButton(*close, [adRef] {
        if (adRef) adRef->hideCustomAdPopup();
    });

    // The keyboard: the back key closes it, Tab walks its close and install controls.
    auto* keys = popup->AddComponent<HouseAdKeys>();
    // Pairs a control's button with a focus ring, so MakeButton must already have run on that
    // control. The radius matches the control's rounding: 60 for the disc of 120, 75 for the
    // button 150 high.
    const auto stop = [](SceneObject& control, float radius) {
        return HouseAdKeys::Stop{control.GetComponent<Button>(), adui::FocusRing(control, radius, 1.0f)};
    };
    keys->stops = {stop(*close, 60), stop(*install, 75)};
    keys->onBack = [adRef] {
        if (adRef) adRef->hideCustomAdPopup();
    };

    ad->icon = icon;
    ad->appName = name;
    ad->customAdPopup = popup;
    // Only the popup object goes off. The ad component on the root stays active, while the key
    // handling on the popup is switched off with it.
    popup->SetActive(false);
    return ad;
}

}  // namespace Lexiweave

#include "scenes/SplashScene.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "framework/ads/AdControllerMax.h"
#include "framework/ads/LoadNewScene.h"
#include "framework/ads/RetriveDocumentData.h"
#include "framework/ads/SplashProgress.h"
#include "framework/foundation/SaveManager.h"
#include "framework/services/ServicesInit.h"
#include "framework/ui/ProceduralArt.h"
#include "framework/ui/RoundedPlate.h"
#include "platform/ads/AdUiParts.h"
#include "scenes/HouseAdPopup.h"
#include "scenes/OverlayParts.h"
#include "scenes/ServicesSetup.h"

namespace Lexiweave {

using namespace engine;
namespace adui = platform::adui;
using OverlayParts::Fill;
using OverlayParts::Plate;
using OverlayParts::Text;

namespace {

// ------------------------------------------------------------------ designer values

const Color kSkyTop = Color::FromHex(0x4A3F9C);
const Color kSkyBottom = Color::FromHex(0x1C2657);
const Color kWheel = Color::FromHex(0xFBF8F2);
const Color kWheelLetter = Color::FromHex(0x2B2D42);
const Color kPicked = Color::FromHex(0xF2A93B);
const Color kTrack{0.05f, 0.06f, 0.2f, 0.55f};
const Color kBar = Color::FromHex(0xF6C453);
const Color kShadow{0.05f, 0.04f, 0.15f, 0.35f};

// Coins granted by a watched rewarded ad.
constexpr int kRewardCoins = 20;
// The splash's own animation ends here; with ads removed that is when the game moves on.
constexpr float kIntroSeconds = 2.0f;
// The emblem's wheel: its letters, clockwise from the top, and the swipe drawn across them
// (W, E, A, V, E).
constexpr const char* kWheelLetters[] = {"W", "L", "E", "V", "A", "E"};
constexpr int kPickedLetters[] = {0, 2, 4, 3, 5};

// A text over a soft dark copy of itself, so it reads on the sky.
void ShadowedText(SceneObject& parent, const char* name, Vec2 pos, Vec2 size, const std::string& text, int fontSize) {
    SceneObject* box = adui::Centered(parent, name, pos, size);
    SceneObject* shadow = Fill(*box, "Shadow");
    LayoutRect::Of(*shadow)->SetAnchoredPosition({0, -8});
    Text(*shadow, text, fontSize, kShadow, true);
    Text(*Fill(*box, "Text"), text, fontSize, Color::White(), true);
}

// A letter wheel as the game's emblem: a plate with six letters around it and a swipe whose line
// joins the letters it has picked.
SceneObject* BuildEmblem(SceneObject& parent) {
    constexpr float kDiameter = 560;
    constexpr float kLetterRadius = 190;
    SceneObject* emblem = adui::Centered(parent, "Emblem", {0, 40}, {kDiameter + 80, kDiameter + 80});
    Plate(*emblem, 0, Color::White(), false, 40, RoundedPlate::Shape::ShadowedDisc);
    auto* wheel = emblem->GetComponent<RoundedPlate>();
    wheel->drop = 14;
    wheel->discColor = kWheel;
    wheel->shadowColor = Color{0, 0, 0, 0.45f};
    wheel->Refresh();

    auto letterPos = [](int i) {
        const float a = static_cast<float>(M_PI / 2 - i * 2 * M_PI / 6);
        return Vec2{kLetterRadius * std::cos(a), kLetterRadius * std::sin(a)};
    };
    // The swipe's line under the picked letters: a bar from each picked letter to the next.
    for (std::size_t k = 0; k + 1 < std::size(kPickedLetters); ++k) {
        const Vec2 a = letterPos(kPickedLetters[k]);
        const Vec2 b = letterPos(kPickedLetters[k + 1]);
        const Vec2 mid = (a + b) * 0.5f;
        const float length = Vec2::Distance(a, b);
        SceneObject* line = adui::Centered(*emblem, "Line", mid, {length, 30});
        LayoutRect::Of(*line)->SetRotation(static_cast<float>(std::atan2(b.y - a.y, b.x - a.x) * 180.0 / M_PI));
        Plate(*line, 15, kPicked.WithAlpha(0.85f));
    }
    for (int i = 0; i < 6; ++i) {
        const bool picked =
            std::find(std::begin(kPickedLetters), std::end(kPickedLetters), i) != std::end(kPickedLetters);
        SceneObject* letter = adui::Centered(*emblem, "Letter", letterPos(i), {136, 136});
        if (picked) Plate(*letter, 0, kPicked, false, 0, RoundedPlate::Shape::Disc);
        Text(*Fill(*letter, "Glyph"), kWheelLetters[i], 88, picked ? Color::White() : kWheelLetter, true);
    }
    return emblem;
}

struct Bar {
    SceneObject* loading = nullptr;
    Image* fill = nullptr;
};

Bar BuildBar(SceneObject& parent) {
    Bar bar;
    SceneObject* track = adui::Node(parent, "ProgressBar", {0.5f, 0}, {0.5f, 0.5f}, {0, 330}, {760, 44});
    Plate(*track, 22, kTrack);
    SceneObject* fillObj = Fill(*track, "Fill");
    LayoutRect::Of(*fillObj)->SetSizeDelta({-12, -12});
    bar.fill = Plate(*fillObj, 16, kBar);
    bar.fill->SetType(ImageType::Filled);
    bar.fill->SetFillMethod(FillMethod::Horizontal);
    bar.fill->SetFillOrigin(0);
    bar.fill->SetFillAmount(0.0f);

    bar.loading = adui::Node(parent, "Loading", {0.5f, 0}, {0.5f, 0.5f}, {0, 420}, {600, 70});
    Text(*bar.loading, "Loading\u2026", 44, Color{1, 1, 1, 0.8f}, false);
    return bar;
}

void BuildKeptServices(Scene& scene) {
    // The save file's record of the ad controller is read at its creation, so the save manager
    // comes first. This one belongs to the splash; the main scene makes its own.
    scene.CreateObject("SaveManager")->AddComponent<Tallowcraft::SaveManager>();
    ServicesInit& services = AddServices(scene);
    AddAdController(scene, true);
    BuildHouseAds(scene);
    // The house ads read their collection once the services are up (the fifth ready listener).
    services.servicesInitilize.AddListener([] {
        if (RetriveDocumentData::Exists()) RetriveDocumentData::Instance()->OnServicesInit();
    });
}

}  // namespace

AdControllerMax* AddAdController(Scene& scene, bool onSplash) {
    SceneObject* object = scene.CreateObject("Ads");
    object->SetActive(false);
    auto* ads = object->AddComponent<AdControllerMax>();
    ads->reward_Value = kRewardCoins;
    object->SetActive(true);
    if (!onSplash && AdControllerMax::Instance() == ads) ads->m_first_app_open = true;
    return ads;
}

void BuildSplashScene(Scene& scene) {
    BuildKeptServices(scene);

    SceneObject* root = OverlayParts::Canvas(scene, "SplashCanvas");

    auto* sky = Fill(*root, "Background")->AddComponent<Image>();
    sky->SetPicture(ProceduralArt::Backdrop(kSkyTop, kSkyBottom));
    sky->raycastTarget = false;

    SceneObject* intro = Fill(*root, "Intro");
    ShadowedText(*intro, "Title", {0, 560}, {1000, 200}, "Lexiweave", 150);
    SceneObject* tagline = adui::Centered(*intro, "Tagline", {0, 440}, {1000, 70});
    Text(*tagline, "Weave letters into words", 46, Color{1, 1, 1, 0.78f}, false);
    BuildEmblem(*intro);

    const Bar bar = BuildBar(*root);
    SceneObject* controller = scene.CreateObject("SplashController", root);
    auto* progress = controller->AddComponent<SplashProgress>();
    progress->progress = bar.fill;
    progress->loading = bar.loading;
    progress->waitTime = kSplashWaitSeconds;
    auto* loader = controller->AddComponent<LoadNewScene>();

    // The title rises in; at the end of the intro the game moves on when ads are removed.
    auto* anim = intro->AddComponent<Animator>();
    const Ref<LoadNewScene> loaderRef(loader);
    anim->AddState("Intro", AnimationClip("SplashIntro")
                                .Key("", AnimProperty::Alpha, 0.0f, 0.0f)
                                .Key("", AnimProperty::Alpha, 0.5f, 1.0f, Ease::OutCubic)
                                .Key("", AnimProperty::PositionY, 0.0f, -40.0f)
                                .Key("", AnimProperty::PositionY, 0.6f, 0.0f, Ease::OutCubic)
                                .Length(kIntroSeconds)
                                .Event(kIntroSeconds, "_LoadScene", [loaderRef](Animator&) {
                                    if (loaderRef) loaderRef->_LoadScene("Main_Grid");
                                }));
    anim->SetDefaultState("Intro");
    anim->Play("Intro");
}

}  // namespace Lexiweave

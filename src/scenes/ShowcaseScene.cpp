/*
 * Assembles one screen that shows the engine's widgets at work. A few helpers turn positions and
 * sizes into rect specs and create labels and panel images, and BuildShowcaseScene uses them to
 * place the widgets from top to bottom under a single canvas. After that the screen is driven by
 * the tap button, whose listener counts taps, rewrites the caption, plays a sound and sets off a
 * burst of stars. The lists page is added last, since it has to cover the other widgets and looks
 * up the canvas's back-key component.
 */
#include "scenes/ShowcaseScene.h"

#include <memory>
#include <string>

#include "engine/anim/ParticleEffect.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ClipMask.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Picture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/VerticalLayout.h"
#include "framework/ui/QuitOnBackKey.h"
#include "scenes/ShowcaseLists.h"

namespace Lexiweave {

using namespace engine;

namespace {

// Designer values of the showcase, in layout units of the 1080 x 1920 reference screen.
const Color kBackground = Color::FromHex(0x1E2A44);
const Color kTitle = Color::FromHex(0xFFFFFF);
const Color kSubtitle = Color::FromHex(0xAFC3E6);
// One colour for each of the five letter tiles, picked by the tile's index, so a longer word needs
// more colours here.
const Color kTileColors[] = {Color::FromHex(0xF2B134), Color::FromHex(0xED553B), Color::FromHex(0x47AB6C),
                             Color::FromHex(0x3CA2C8), Color::FromHex(0x9B5DE5)};
const Color kPanel = Color::FromHex(0xF4F1EA);
const Color kRowText = Color::FromHex(0x2B2D42);
const Color kButton = Color::FromHex(0xED553B);
// Nine words; the content height and the row loop below both use a literal 9, so the three change
// together.
const char* const kWords[] = {"ARC", "CAR", "CART", "TRACE", "CRATE", "REACT", "CATER", "CARET", "RECAST"};

SceneObject* UiObject(Scene& scene, const std::string& name, SceneObject* parent, RectSpec spec) {
    SceneObject* obj = scene.CreateObject(name, parent);
    LayoutRect::Ensure(*obj).SetSpec(spec);
    return obj;
}

RectSpec Centered(Vec2 position, Vec2 size) {
    RectSpec s;
    s.anchoredPosition = position;
    s.sizeDelta = size;
    return s;
}

// The pivot stays at RectSpec's default, so fromTop is the distance from the parent's top edge to
// the pivot, not to the object's own top.
RectSpec TopCentered(float fromTop, Vec2 size) {
    RectSpec s;
    s.anchorMin = s.anchorMax = {0.5f, 1.0f};
    s.anchoredPosition = {0, -fromTop};
    s.sizeDelta = size;
    return s;
}

// A caller can turn this into a margin by making sizeDelta negative, as the list's viewport does.
RectSpec Stretched() {
    RectSpec s;
    s.anchorMin = {0, 0};
    s.anchorMax = {1, 1};
    s.sizeDelta = {0, 0};
    return s;
}

TextLabel* Label(SceneObject* obj, const std::string& text, int size, Color color, TextAnchor align) {
    auto* label = obj->AddComponent<TextLabel>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(align);
    label->raycastTarget = false;
    return label;
}

// Loads and slices the picture on first use and then returns the shared copy. After a failed load
// it returns null, and the next call tries again.
std::shared_ptr<const Picture> Panel() {
    static std::shared_ptr<const Picture> sliced;
    if (!sliced) {
        if (auto p = Picture::Load("images/showcase/panel")) sliced = Picture::WithBorder(*p, 20, 20, 20, 20);
    }
    return sliced;
}

Image* PanelImage(SceneObject* obj, Color color) {
    auto* img = obj->AddComponent<Image>();
    img->SetPicture(Panel());
    img->SetType(ImageType::Sliced);
    img->SetColor(color);
    return img;
}

// Zero taps give "Tap me", one gives "Tapped 1 time", and two give "Tapped 2 times".
std::string TapCaption(int taps) {
    if (taps == 0) return "Tap me";
    return "Tapped " + std::to_string(taps) + (taps == 1 ? " time" : " times");
}

}  // namespace

void BuildShowcaseScene(Scene& scene) {
    SceneObject* root = scene.CreateObject("ShowcaseCanvas");
    LayoutRect::Ensure(*root);
    root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.0f;
    // Has to be on this object before AddShowcaseLists runs, which fetches it from the canvas so
    // that the lists page can switch it off while open.
    root->AddComponent<QuitOnBackKey>();

    auto* background = UiObject(scene, "Background", root, Stretched())->AddComponent<Image>();
    background->SetColor(kBackground);
    background->raycastTarget = false;

    Label(UiObject(scene, "Title", root, TopCentered(130, {1000, 110})), "Lexiweave engine", 72, kTitle,
          TextAnchor::MiddleCenter);
    Label(UiObject(scene, "Subtitle", root, TopCentered(225, {1000, 60})), "text, pictures, layouts, sound", 38,
          kSubtitle, TextAnchor::MiddleCenter);

    // A row of letter tiles placed by a horizontal layout.
    SceneObject* tiles = UiObject(scene, "Tiles", root, Centered({0, 560}, {900, 170}));
    auto* row = tiles->AddComponent<HorizontalLayout>();
    row->SetSpacing(22);
    row->SetChildControlSize(true, true);
    // The layout decides the final tile size: 900 less four gaps of 22 leaves 812, or 162.4 for
    // each of the five, in place of the 160 given below.
    row->SetChildForceExpand(true, true);
    const char* letters = "WEAVE";
    for (int i = 0; i < 5; ++i) {
        // Names come from the letters, so the two E tiles are both called "TileE"; the name does
        // not identify a tile.
        SceneObject* tile = UiObject(scene, std::string("Tile") + letters[i], tiles, Centered({}, {160, 170}));
        PanelImage(tile, kTileColors[i]);
        Label(UiObject(scene, "Letter", tile, Stretched()), std::string(1, letters[i]), 96, Color::White(),
              TextAnchor::MiddleCenter);
    }

    // Three stars: a picture at its own aspect ratio.
    for (int i = 0; i < 3; ++i) {
        // The index puts the centres at -220, 0 and 220, so the stars are even around the middle.
        auto* star =
            UiObject(scene, "Star" + std::to_string(i), root, Centered({-220.0f + 220.0f * i, 330}, {150, 150}))
                ->AddComponent<Image>();
        star->SetPicture(std::string("images/showcase/star"));
        star->SetPreserveAspect(true);
        star->raycastTarget = false;
    }

    // A nine-sliced panel holding a clipped, scrollable list of words.
    SceneObject* panel = UiObject(scene, "ListPanel", root, Centered({0, -130}, {760, 520}));
    PanelImage(panel, kPanel);
    RectSpec viewSpec = Stretched();
    // A margin of 30 on each side: the 760 x 520 panel leaves a 700 x 460 view.
    viewSpec.sizeDelta = {-60, -60};
    SceneObject* viewport = UiObject(scene, "Viewport", panel, viewSpec);
    viewport->AddComponent<ClipMask>();
    auto* hit = viewport->AddComponent<Image>();  // takes the drags that scroll the list
    hit->SetColor(kPanel);
    RectSpec contentSpec;
    contentSpec.anchorMin = {0, 1};
    contentSpec.anchorMax = {1, 1};
    contentSpec.pivot = {0.5f, 1};
    // The height is fixed, as no fitter is used here: nine rows of 96 make 864, which is 404 more
    // than the view shows and so the distance the list can scroll.
    contentSpec.sizeDelta = {0, 9 * 96.0f};
    SceneObject* content = UiObject(scene, "Content", viewport, contentSpec);
    auto* column = content->AddComponent<VerticalLayout>();
    column->SetChildControlSize(true, true);
    column->SetChildForceExpand(true, true);
    column->SetPadding({28, 28, 0, 0});
    for (int i = 0; i < 9; ++i) {
        SceneObject* rowObj = UiObject(scene, std::string("Word_") + kWords[i], content, Centered({}, {700, 96}));
        Label(rowObj, std::to_string(i + 1) + ".  " + kWords[i], 54, kRowText, TextAnchor::MiddleLeft);
    }
    auto* scroll = viewport->AddComponent<ScrollView>();
    scroll->content = Ref<LayoutRect>(&LayoutRect::Ensure(*content));
    scroll->viewport = Ref<LayoutRect>(&LayoutRect::Ensure(*viewport));

    // The button: counts taps in its caption and plays a short sound.
    SceneObject* buttonObj = UiObject(scene, "TapButton", root, Centered({0, -600}, {600, 150}));
    PanelImage(buttonObj, kButton);
    auto* button = buttonObj->AddComponent<Button>();
    auto* caption = Label(UiObject(scene, "Caption", buttonObj, Stretched()), TapCaption(0), 60, Color::White(),
                          TextAnchor::MiddleCenter);
    auto* sound = buttonObj->AddComponent<AudioSource>();
    sound->SetClip(SoundClip::Load("showcase-tap"));

    // A burst of stars from the button on every tap.
    auto* burst = UiObject(scene, "TapBurst", buttonObj, Centered({0, 40}, {10, 10}))->AddComponent<ParticleEffect>();
    burst->raycastTarget = false;
    // The effect waits for the tap listener. With looping off and no steady emission, a play gives
    // just the one burst of 24 stars at its start.
    burst->playOnAwake = false;
    burst->looping = false;
    burst->duration = 1.0f;
    burst->emissionRate = 0.0f;
    burst->bursts = {{0.0f, 24}};
    burst->emitterSize = {400, 40};
    burst->startLifetime = {0.6f, 1.0f};
    burst->startSpeed = {350, 700};
    burst->startSize = {40, 72};
    burst->startRotation = {0, 360};
    burst->direction = 90;
    burst->spread = 100;
    // Pulls the stars back down within their life: one sent straight up at 700 stops rising after
    // 700 / 1400 = 0.5 seconds.
    burst->gravity = {0, -1400};
    // Stars stay opaque for the first 70 percent of their life and then fade out, so they do not
    // vanish abruptly.
    burst->alphaOverLifetime = Curve({{0, 1}, {0.7f, 1}, {1, 0}});
    burst->picture = Picture::Load("images/showcase/star");

    Ref<TextLabel> captionRef(caption);
    Ref<AudioSource> soundRef(sound);
    Ref<ParticleEffect> burstRef(burst);
    // The count is shared and lives as long as the listener. Copies of the lambda use the same
    // number, and a scene built again starts from zero.
    auto taps = std::make_shared<int>(0);
    button->onClick.AddListener([captionRef, soundRef, burstRef, taps] {
        // Counts before the caption is written, so the first tap reads "Tapped 1 time". Each ref
        // is checked on its own, so a missing widget does not stop the others.
        ++*taps;
        if (captionRef) captionRef->SetText(TapCaption(*taps));
        if (soundRef) soundRef->Play();
        if (burstRef) burstRef->Play();
    });

    AddShowcaseLists(*root);
}

}  // namespace Lexiweave

/*
 * Builds the level-complete, settings and message popups as trees of objects in code. Each builder
 * dims the screen, puts the popup component on the root, lays out a card, and hands the widgets
 * the popup has to change later to that component's fields. Buttons call back into the popup
 * through a Ref. The root is switched off as the last step, so a finished popup stays hidden until
 * it is shown. Object names are part of the wiring: animation clips find "Card" and "Burst" by
 * name, and BuildSettings finds its rows the same way.
 */
#include "scenes/MenuPopups.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Scene.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Slider.h"
#include "framework/ui/CoverCrop.h"
#include "framework/ui/FilledSliderImage.h"
#include "framework/ui/ProceduralArt.h"
#include "framework/ui/ScreenManager.h"
#include "framework/ui/ToggleSlider.h"
#include "framework/ui/UnderlineText.h"
#include "menus/LevelCompletePopup.h"
#include "scenes/SceneKit.h"

namespace Lexiweave::MenuPopups {

using namespace engine;
using namespace SceneKit;
namespace Art = ProceduralArt;

namespace {

// The card's alpha in "LevelCompleteIn" also takes 0.25 to reach 1, so the dimmed screen and the
// card fade in at the same pace.
constexpr float kPopupFade = 0.25f;
const Color kBand = Color::FromHex(0x5B4BC4);

}  // namespace

// The dim is added before anything else so that the card, added later, is drawn over it. The popup
// is returned so that the call can wrap the creation of the root.
SceneObject* Backdrop(Scene& scene, SceneObject* popup) {
    Pic(Fill(scene, "Dim", popup), nullptr, kDim, true);
    return popup;
}

// The name "Card" is fixed because the clips in BuildLevelComplete address the card by it. There y
// must also match the height those clips rest at.
SceneObject* Card(Scene& scene, SceneObject* popup, Vec2 size, float y) {
    SceneObject* card = Ui(scene, "Card", popup, size, {0, y});
    // Over the dimmed screen a darker rim is depth enough; a soft shadow the card's size would
    // cost the software renderer a second card's worth of blending every frame.
    PlateLip(scene, card, 56, 14, Color::FromHex(0xC9C4B8));
    SlicedPlate(Fill(scene, "Face", card), 56, kTileLight, true);
    return card;
}

void TitleBand(Scene& scene, SceneObject* card, float width, const std::string& title) {
    // Anchored to the card's top edge: 150 tall with its centre 75 below that edge, the band
    // starts flush with the top and ends 150 down.
    SceneObject* band = Ui(scene, "Band", card, {width, 150}, {0, -75}, {0.5f, 1});
    // The plate rounds all four corners by 56. The foot added next is 56 tall with its centre 28
    // above the band's bottom, so it covers exactly the height of the two lower corners and
    // squares them off.
    Plate(band, 56, kBand);
    // The band's lower edge is straight where it meets the card.
    Pic(Ui(scene, "Foot", band, {width, 56}, {0, 28}, {0.5f, 0}), nullptr, kBand);
    Bold(Label(Fill(scene, "Title", band), title, 62, Color::White()));
}

namespace {

// P must be a Tallowcraft::Popup or derive from it. These are shared defaults, set at once so that
// a builder can override them afterwards, as BuildSettings does with the animation type.
template <class P>
P* PopupOn(SceneObject* obj) {
    auto* popup = obj->AddComponent<P>();
    popup->animDuration = kPopupFade;
    popup->animType = Tallowcraft::Popup::AnimType::Fade;
    popup->canAndroidBackClosePopup = true;
    return popup;
}

// Bursts of colour above the card, one after another, for as long as the popup is open.
void Fireworks(Scene& scene, SceneObject* parent) {
    const Color colours[] = {Color::FromHex(0xFFD24A), Color::FromHex(0xFF6B8A), Color::FromHex(0x6BE0FF),
                             Color::FromHex(0x9CFF7A)};
    const Vec2 places[] = {{-300, 640}, {320, 700}, {-40, 820}, {260, 520}};
    // The count must match the entries of both colours and places, which are indexed by i.
    for (int i = 0; i < 4; ++i) {
        SceneObject* obj = Ui(scene, "Burst" + std::to_string(i), parent, {10, 10}, places[i]);
        auto* fx = obj->AddComponent<ParticleEffect>();
        fx->looping = true;
        fx->duration = 1.6f;
        fx->emissionRate = 0.0f;
        // With the emission rate at 0, particles come only from this burst of 34. The start times
        // are 0.15, 0.53, 0.91 and 1.29, all within the 1.6 loop, so the order holds on every
        // round; a fifth burst would fall at 1.67, past the loop's end.
        fx->bursts = {{0.15f + 0.38f * i, 34}};
        fx->startLifetime = {0.7f, 1.1f};
        fx->startSpeed = {260, 520};
        fx->startSize = {12, 22};
        fx->spread = 360;
        fx->gravity = {0, -420};
        fx->startColor = colours[i];
        fx->colorOverLifetime = {{0.0f, Color::White()}, {0.3f, Color::White()}, {1.0f, Color{1, 1, 1, 1}}};
        // Times run over a particle's life from 0 to 1: one that lives 1 second stays opaque for
        // 0.55 seconds and has faded out when it ends.
        fx->alphaOverLifetime = Curve({{0, 1}, {0.55f, 1}, {1, 0}});
        fx->sizeOverLifetime = Curve({{0, 1}, {1, 0.4f}});
        fx->picture = Art::Disc(32);
    }
}

}  // namespace

// ------------------------------------------------------------------ level complete

LevelCompletePopup* BuildLevelComplete(Scene& scene, SceneObject* parent) {
    SceneObject* root = Backdrop(scene, Fill(scene, "LevelCompletePopup", parent));
    auto* popup = PopupOn<LevelCompletePopup>(root);
    // The back key closes it as the back button would not: the game then goes back a screen.
    popup->canAndroidBackClosePopup = true;

    SceneObject* fireworks = Fill(scene, "Fireworks", root);
    Fireworks(scene, fireworks);
    // AddSound searches below this object for the particle effects to give sounds to, so the
    // bursts have to stay its children.
    popup->fireworks = fireworks;

    const float w = 920, h = 1250;
    SceneObject* card = Card(scene, root, {w, h}, 20);
    // One alpha for the card with all it holds, which the Alpha keys on "Card" in the clips below
    // fade.
    card->AddComponent<GroupAlpha>();

    // The category's picture across the top, its lower part darkened under the captions.
    SceneObject* photo = Ui(scene, "Picture", card, {w - 48, 460}, {0, -254}, {0.5f, 1});
    popup->backgroundImage = Pic(photo, Art::Backdrop(kSkyTop, kSkyBottom), Color::White());
    photo->AddComponent<CoverCrop>()->verticalBias = 0.62f;
    SceneObject* shade = Ui(scene, "Shade", photo, {w - 48, 260}, {0, 0}, {0.5f, 0});
    // With the pivot at its bottom the shade stands on the picture's lower edge and covers the
    // lower 260 of 460. With a centred pivot half of it would hang below the picture.
    LayoutRect::Of(*shade)->SetPivot({0.5f, 0});
    Pic(shade, Art::VerticalGradient(Color{0, 0, 0, 0}, Color{0.02f, 0.02f, 0.1f, 0.7f}), Color::White());
    SceneObject* packLine = Ui(scene, "PackName", photo, {760, 50}, {0, 196}, {0.5f, 0});
    popup->packNameText = FittedLabel(packLine, "", 36, Color{1, 1, 1, 0.85f});
    SceneObject* levelLine = Ui(scene, "LevelLine", photo, {800, 84}, {0, 130}, {0.5f, 0});
    popup->levelText = Bold(FittedLabel(levelLine, "", 64, Color::White()));

    // The passport stamp where the picture meets the card, in the pack's colour.
    SceneObject* passport = Ui(scene, "Passport", card, {180, 180}, {0, -484}, {0.5f, 1});
    // The last number given to Fill grows the parent's box on each side, or shrinks it when
    // negative. On the 180 passport the rim is 192 across, the halo 180, the globe 144 and the
    // ring 124, drawn from the back to the front.
    Round(Fill(scene, "Rim", passport, 6), RoundedPlate::Shape::Disc, kTileLight);
    popup->passportColorOverlay =
        Round(Fill(scene, "Halo", passport), RoundedPlate::Shape::Disc, Color{1, 1, 1, 0.35f});
    popup->passportGlobe = Round(Fill(scene, "Globe", passport, -18), RoundedPlate::Shape::Disc, Color::White());
    Round(Fill(scene, "Ring", passport, -28), RoundedPlate::Shape::Ring, Color{1, 1, 1, 0.6f}, false, 4);
    SceneObject* plane = Fill(scene, "Plane", passport);
    LayoutRect::Of(*plane)->SetAnchoredPosition({0, -4});
    Label(plane, "\u2708", 78, Color::White());
    popup->passportHolder = passport;

    // The game points.
    // Taller than the line: room for the points to grow with the text size.
    SceneObject* points = Ui(scene, "Points", card, {500, 124}, {0, -640}, {0.5f, 1});
    Label(Ui(scene, "Star", points, {90, 124}, {-90, 4}), "\u2605", 72, kGold);
    SceneObject* value = Ui(scene, "Value", points, {300, 124}, {-30, 0});
    // The pivot fixes the left edge at -30, so a longer number grows to the right. The star's box
    // ends at -45 and is never pushed or covered.
    LayoutRect::Of(*value)->SetPivot({0, 0.5f});
    popup->gamePointsText = Bold(Label(value, "0", 72, kPanelText, TextAnchor::MiddleLeft));

    // The category's progress with its prize at the end of the bar.
    SceneObject* progress = Ui(scene, "CategoryProgress", card, {560, 60}, {-400, -735}, {0.5f, 1});
    // The left edge sits at -400, in line with the bar, which is 700 wide around -50 and so runs
    // from -400 to 300. The meter below pivots on its right edge at 300 to line up with the bar's
    // other end.
    LayoutRect::Of(*progress)->SetPivot({0, 0.5f});
    popup->categoryText = FittedLabel(progress, "", 40, kPanelText, TextAnchor::MiddleLeft);
    SceneObject* sliderObj = Ui(scene, "ProgressSlider", card, {700, 48}, {-50, -815}, {0.5f, 1});
    Plate(Fill(scene, "Track", sliderObj), 24, Color::FromHex(0xE4E5EE));
    // Inset by 5 on each side, the fill is 38 tall inside the 48 track. Its radius of 19 is the
    // track's 24 less the same 5, which keeps the rounded ends parallel.
    SceneObject* fillObj = Fill(scene, "Fill", sliderObj, -5);
    auto* fill = Plate(fillObj, 19, Color::White());
    fill->SetType(ImageType::Filled);
    fill->SetFillMethod(FillMethod::Horizontal);
    auto* slider = sliderObj->AddComponent<Slider>();
    // The bar only shows progress; the player must not be able to drag it.
    slider->interactable = false;
    auto* sync = sliderObj->AddComponent<FilledSliderImage>();
    sync->slider = slider;
    sync->image = fill;
    popup->categoryProgressSlider = slider;
    popup->categoryProgressBar = fill;
    SceneObject* meter = Ui(scene, "Meter", card, {200, 60}, {300, -735}, {0.5f, 1});
    LayoutRect::Of(*meter)->SetPivot({1, 0.5f});
    popup->meterText = Bold(Label(meter, "", 38, kMutedText, TextAnchor::MiddleRight));

    SceneObject* prize = Ui(scene, "Prize", card, {100, 100}, {360, -839}, {0.5f, 1});
    SceneObject* burst = Fill(scene, "Burst", prize, 10);
    Round(burst, RoundedPlate::Shape::Ring, kGold, false, 8);
    // The ring starts invisible and the "Idle" state holds it there, so it shows only while
    // "CoinsLevelCompleteAnim" runs.
    burst->AddComponent<GroupAlpha>()->alpha = 0.0f;
    auto* burstAnim = prize->AddComponent<Animator>();
    burstAnim->AddState("Idle", AnimationClip("Idle").Key("Burst", AnimProperty::Alpha, 0, 0));
    burstAnim->SetDefaultState("Idle");
    // The ring appears at full alpha and 0.6 of its size, then grows to 1.9 while fading to 0 over
    // half a second. Ending at alpha 0 leaves it hidden, as in "Idle".
    burstAnim->AddState("CoinsLevelCompleteAnim", AnimationClip("CoinsLevelCompleteAnim")
                                                      .Key("Burst", AnimProperty::Alpha, 0.0f, 1.0f)
                                                      .Key("Burst", AnimProperty::Alpha, 0.5f, 0.0f, Ease::OutQuad)
                                                      .Key("Burst", AnimProperty::Scale, 0.0f, 0.6f)
                                                      .Key("Burst", AnimProperty::Scale, 0.5f, 1.9f, Ease::OutCubic));
    // This is the object that carries the animator, while categoryCoinPrizeIcon below is only the
    // coin inside it; the ring's animation does not move the coin.
    popup->categoryCoinPrizeIconAnim = prize;
    SceneObject* prizeCoin = Fill(scene, "Coin", prize);
    Pic(prizeCoin, Art::Coin(128), Color::White());
    popup->categoryCoinPrizeIcon = LayoutRect::Of(*prizeCoin);

    // The bonus words and their coins.
    SceneObject* extra = Ui(scene, "BonusWords", card, {520, 84}, {0, -935}, {0.5f, 1});
    Plate(extra, 42, Color::FromHex(0xF1EEE6));
    SceneObject* marker = Ui(scene, "Coin", extra, {64, 64}, {-200, 0});
    Pic(marker, Art::Coin(128), Color::White());
    popup->extraWordsCoinMarker = LayoutRect::Of(*marker);
    popup->extraWordsText = Bold(FittedLabel(Ui(scene, "Text", extra, {380, 60}, {30, 0}), "", 40, kPanelText));
    popup->extraWordsObject = extra;

    // Back to the list, or on to the next level.
    RoundButton back = MakeRoundButton(scene, card, "BackButton", {-320, -1110}, 140, "\u2302", false, {0.5f, 1});
    back.glyph->SetFontSize(70);
    back.icon->SetColor(Color::FromHex(0x7B5EA7));
    WideButton next =
        MakeWideButton(scene, card, "NextButton", {540, 160}, {90, -1110}, "Play Level 2", 60, kGreen, kGreenDark);
    // With these anchors {90, -1110} counts from the card's top centre, as the back button's
    // position does. On the 1250 tall card that leaves 60 below the 160 tall button.
    LayoutRect::Of(*next.root)->SetAnchors({0.5f, 1}, {0.5f, 1});
    Bold(next.caption);
    popup->nextLevelButtonText = next.caption;
    // The click handlers keep a Ref and test it, so a click after the popup is gone does nothing
    // instead of using a dead pointer.
    Ref<LevelCompletePopup> self(popup);
    OnClick(next.button, [self] {
        if (self) self->OnPlayNextClicked();
    });
    OnClick(back.button, [self] {
        // The second test matters because Back() below acts on the screens: without it, a click
        // arriving when the popup is no longer showing would go back one screen more.
        if (!self || !self->IsShowing()) return;
        self->OnBackClicked();
        // The game keeps to its screen on "back"; the button means the level list.
        if (ScreenManager* screens = ScreenManager::Instance()) screens->Back();
    });

    // The card rises in; "LevelCompleteFade" lifts it away and then closes the popup.
    auto* animator = root->AddComponent<Animator>();
    // The resting height of 20 repeats the y given to Card above. It appears again at the end of
    // "LevelCompleteIn" and the start of "LevelCompleteFade"; change all of them together, or the
    // card jumps between states.
    animator->AddState(
        "Idle",
        AnimationClip("Idle").Key("Card", AnimProperty::Alpha, 0, 1).Key("Card", AnimProperty::PositionY, 0, 20));
    animator->SetDefaultState("Idle");
    animator->AddState("LevelCompleteIn", AnimationClip("LevelCompleteIn")
                                              .Key("Card", AnimProperty::Alpha, 0.0f, 0.0f)
                                              .Key("Card", AnimProperty::Alpha, 0.25f, 1.0f)
                                              .Key("Card", AnimProperty::PositionY, 0.0f, -60.0f, Ease::OutBack)
                                              .Key("Card", AnimProperty::PositionY, 0.4f, 20.0f));
    // The event shares its time, 0.3, with the last keys, so AfterPlayNextClicked runs when the
    // card has reached alpha 0 and not while it is still visible. Change the length of the fade
    // and the event's time together.
    animator->AddState("LevelCompleteFade", AnimationClip("LevelCompleteFade")
                                                .Key("Card", AnimProperty::Alpha, 0.0f, 1.0f)
                                                .Key("Card", AnimProperty::Alpha, 0.3f, 0.0f, Ease::InQuad)
                                                .Key("Card", AnimProperty::PositionY, 0.0f, 20.0f)
                                                .Key("Card", AnimProperty::PositionY, 0.3f, 120.0f, Ease::InQuad)
                                                .Event(0.3f, "AfterPlayNextClicked", [](Animator& a) {
                                                    // The animator and the popup sit on the same root,
                                                    // so the popup is found from the animator and no
                                                    // pointer to it has to be kept in the clip.
                                                    if (auto* p = a.Object().GetComponent<LevelCompletePopup>()) {
                                                        p->AfterPlayNextClicked();
                                                    }
                                                }));
    // Must match the name of a state added above.
    popup->showState = "LevelCompleteIn";
    root->SetActive(false);
    return popup;
}

// ------------------------------------------------------------------ settings

// A switch: a pill track with "ON" and "OFF" at its two ends and a handle that slides over the
// one not in force.
Tallowcraft::ToggleSlider* MakeSwitch(Scene& scene, SceneObject* parent, const std::string& name, Vec2 pos) {
    const Vec2 size{220, 88};
    SceneObject* track = Ui(scene, name, parent, size, pos);
    auto* face = Plate(track, size.y * 0.5f, Color::FromHex(0xE4E5EE), true);
    (void)face;
    SceneObject* onText = Ui(scene, "On", track, {110, 60}, {-52, 0});
    SceneObject* offText = Ui(scene, "Off", track, {110, 60}, {52, 0});
    auto* toggle = track->AddComponent<Tallowcraft::ToggleSlider>();
    toggle->onText = Bold(Label(onText, "ON", 32, kGreenDark));
    toggle->offText = Bold(Label(offText, "OFF", 32, kMutedText));
    // The area is the track's width less its height, 132. A handle whose centre runs between the
    // area's ends, from -66 to 66, reaches 104 with its 76 wide disc, 6 short of the track's end
    // at 110. That is also the gap above and below it, (88 - 76) / 2.
    SceneObject* area = Ui(scene, "SlideArea", track, {size.x - size.y, size.y});
    SceneObject* handle = Ui(scene, "Handle", area, {size.y - 12, size.y - 12});
    SceneObject* shadow = Fill(scene, "Shadow", handle, 6);
    LayoutRect::Of(*shadow)->SetAnchoredPosition({0, -4});
    Pic(shadow, Art::Glow(64), Color{0, 0, 0, 0.25f});
    auto* disc = Round(Fill(scene, "Disc", handle), RoundedPlate::Shape::Disc, Color::White());
    handle->AddComponent<Tallowcraft::ToggleSliderHandle>();
    toggle->handle = LayoutRect::Of(*handle);
    toggle->handleSlideArea = LayoutRect::Of(*area);
    toggle->handleColorGraphic = disc;
    toggle->handleOnColor = kGreen;
    toggle->handleOffColor = Color::FromHex(0xA3A7BE);
    toggle->handleAnimSpeed = 0.15f;
    toggle->handleFollowsMouse = false;
    return toggle;
}

void SettingRow(Scene& scene, SceneObject* card, const std::string& glyph, const std::string& text, float y) {
    // BuildSettings looks the row up by this name, so the text "Music" has to yield "MusicRow";
    // changing a caption means changing the lookup too.
    SceneObject* row = Ui(scene, text + "Row", card, {700, 100}, {0, y}, {0.5f, 1});
    Label(Ui(scene, "Icon", row, {80, 80}, {-300, 0}), glyph, 56, kBand);
    SceneObject* label = Ui(scene, "Label", row, {360, 80}, {-60, 0});
    Bold(Label(label, text, 48, kPanelText, TextAnchor::MiddleLeft));
}

Tallowcraft::SettingsPopup* BuildSettings(Scene& scene, SceneObject* parent) {
    SceneObject* root = Backdrop(scene, Fill(scene, "SettingsPopup", parent));
    auto* popup = PopupOn<Tallowcraft::SettingsPopup>(root);
    // Replaces the fade set by PopupOn. The zoom works on animContainer, set to the card below, so
    // the dimmed backdrop is not scaled with it.
    popup->animType = Tallowcraft::Popup::AnimType::Zoom;
    popup->animCurve = Curve::Overshoot(0.6f, 1.06f);
    const float w = 820;
    SceneObject* card = Card(scene, root, {w, 760}, 40);
    popup->animContainer = LayoutRect::Of(*card);
    TitleBand(scene, card, w, "Settings");

    SettingRow(scene, card, "\u266B", "Music", -230);
    SettingRow(scene, card, "\u266A", "Sound", -360);
    SceneObject* musicRow = card->FindChild("MusicRow");
    SceneObject* soundRow = card->FindChild("SoundRow");
    // Centred at 230 and 220 wide, the switch runs from 120 to 340 in the row, whose right edge is
    // at 350; the label's box ends at 120, where the switch begins.
    popup->musicToggle = MakeSwitch(scene, musicRow, "MusicToggle", {230, 0});
    popup->soundToggle = MakeSwitch(scene, soundRow, "SoundToggle", {230, 0});

    SceneObject* link = Ui(scene, "PrivacyPolicy", card, {460, 90}, {0, -500}, {0.5f, 1});
    // Fully transparent, so only the words and their line are seen, while the button still has a
    // graphic of 460 by 90 that is easier to hit than the text.
    auto* linkFace = Plate(link, 45, Color{0, 0, 0, 0}, true);
    auto* linkButton = link->AddComponent<Button>();
    linkButton->targetGraphic = linkFace;
    TextLabel* linkText = Label(Fill(scene, "Text", link), "Privacy Policy", 40, Color::FromHex(0x3A7BD5));
    SceneObject* underline = Ui(scene, "Underline", link, {260, 4}, {0, -26});
    Pic(underline, nullptr, Color::FromHex(0x3A7BD5, 0.6f));
    // As wide as the words and under them at any text size.
    underline->AddComponent<UnderlineText>()->label = linkText;
    Ref<Tallowcraft::SettingsPopup> self(popup);
    OnClick(linkButton, [self] {
        if (self) self->OnPrivacyPolicyClicked();
    });

    WideButton done = MakeWideButton(scene, card, "DoneButton", {360, 120}, {0, -640}, "Done", 52, kGreen, kGreenDark);
    // Moves the anchor to the card's top centre, so that -640 counts down from the top like the
    // rows' offsets; the button then ends 60 above the bottom of the 760 tall card.
    LayoutRect::Of(*done.root)->SetAnchors({0.5f, 1}, {0.5f, 1});
    Bold(done.caption);
    OnClick(done.button, [self] {
        if (self) self->HideWithAction("close");
    });
    root->SetActive(false);
    return popup;
}

// ------------------------------------------------------------------ messages

Tallowcraft::Popup* BuildMessage(Scene& scene, SceneObject* parent, const std::string& name, const std::string& title,
                                 const std::string& message) {
    // The given name becomes the root's object name, which tells several message popups under one
    // parent apart.
    SceneObject* root = Backdrop(scene, Fill(scene, name, parent));
    auto* popup = PopupOn<Tallowcraft::Popup>(root);
    const float w = 800;
    SceneObject* card = Card(scene, root, {w, 600}, 40);
    TitleBand(scene, card, w, title);
    // The text box runs from 190 to 350 below the card's top, between the title band, which ends
    // at 150, and the button, which starts at 420.
    SceneObject* text = Ui(scene, "Message", card, {700, 160}, {0, -270}, {0.5f, 1});
    auto* label = Label(text, message, 44, kPanelText);
    // A message wider than the 700 box continues on a new line instead of running past the card's
    // sides.
    label->SetHorizontalOverflow(HorizontalWrap::Wrap);
    WideButton ok = MakeWideButton(scene, card, "OkButton", {340, 120}, {0, -480}, "OK", 52, kGreen, kGreenDark);
    LayoutRect::Of(*ok.root)->SetAnchors({0.5f, 1}, {0.5f, 1});
    Bold(ok.caption);
    Ref<Tallowcraft::Popup> self(popup);
    OnClick(ok.button, [self] {
        if (self) self->HideWithAction("ok");
    });
    root->SetActive(false);
    return popup;
}

}  // namespace Lexiweave::MenuPopups

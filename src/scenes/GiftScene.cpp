/*
 * Builds the scene objects of the daily gift and wires their clicks. AddDailyGift makes the
 * manager with its gift list, has BuildPopup assemble the card, and enters the popup in the popup
 * manager's list under the id that the offer and the home button also use. BuildPopup calls
 * BuildBox for each box and hands the popup the parts it drives: boxes, marker, message and
 * buttons. A tap on a box passes its index to the popup, and Collect counts only while the popup
 * waits for it. Creation order matters throughout, because later siblings draw over earlier ones.
 */
#include "scenes/GiftScene.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/TextLabel.h"
#include "framework/audio/SoundManagerTav.h"
#include "framework/ui/OneLineText.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/ProceduralArt.h"
#include "menus/gift/DailyGiftManager.h"
#include "menus/gift/DailyGiftOffer.h"
#include "menus/gift/DailyGiftPopup.h"
#include "menus/gift/GiftBox.h"
#include "scenes/MenuPopups.h"
#include "scenes/SceneKit.h"

namespace Lexiweave::GiftScene {

using namespace engine;
using namespace SceneKit;
namespace Art = ProceduralArt;
using Tallowcraft::DailyGiftManager;
using Tallowcraft::DailyGiftPopup;
using Tallowcraft::GiftBox;

namespace {

constexpr float kCardWidth = 900;
constexpr float kCardHeight = 1080;
// Box centres, from the card's top.
constexpr float kRowY = -640;
// Offsets are (index - 1) * 280, so the centres lie at -280, 0 and 280. Boxes 220 wide leave gaps
// of 60, and the outer edges at 390 stay inside the card's half width of 450.
constexpr float kBoxSpacing = 280;
const Vec2 kBoxSize{220, 240};
// Where the chosen box opens. The box flies in keeping its size and then takes the marker's scale
// under the marker, so it ends at the square of it: 1.35 times its size.
constexpr float kMarkerY = -700;
// 1.16 * 1.16 is about 1.35, so a 220 by 240 box ends near 296 by 323.
constexpr float kMarkerScale = 1.16f;

struct BoxLook {
    Color box, ribbon;
    float wiggleEvery;  // seconds; the boxes wiggle out of step
};
// Indexed by box number, so there must be an entry for each box that BuildPopup creates.
const BoxLook kLooks[] = {{Color::FromHex(0xF26D6D), Color::FromHex(0xFFD24A), 2.3f},
                          {Color::FromHex(0x5BC0EB), Color::FromHex(0xF26D6D), 2.9f},
                          {Color::FromHex(0x9B6BD6), Color::FromHex(0xFFD24A), 2.6f}};

// A strip of ribbon down the middle of a part of the box.
void Ribbon(Scene& scene, SceneObject* part, float width, Color color) {
    // The anchors span the part's full height and the size delta adds only a width, so the strip
    // fits base and lid alike. Call it after the face is made, or the face covers the strip.
    SceneObject* strip = scene.CreateObject("Ribbon", part);
    LayoutRect& rt = LayoutRect::Ensure(*strip);
    rt.SetAnchors({0.5f, 0}, {0.5f, 1});
    rt.SetSizeDelta({width, 0});
    Pic(strip, nullptr, color);
}

// Index runs from 0 to 2 and picks both the place and the look. The tap area sits on the root
// while the drawn parts hang under "Body", so the wiggle turns the picture and leaves the tap area
// still.
GiftBox* BuildBox(Scene& scene, SceneObject* card, int index) {
    const BoxLook& look = kLooks[index];
    SceneObject* root =
        Ui(scene, "GiftBox" + std::to_string(index), card, kBoxSize, {(index - 1) * kBoxSpacing, kRowY}, {0.5f, 1});
    auto* box = root->AddComponent<GiftBox>();
    // The whole box takes the tap; the hit area draws nothing.
    auto* hit = Pic(root, nullptr, Color::Clear(), true);
    auto* button = root->AddComponent<Button>();
    button->targetGraphic = hit;
    // The animation clips below find this object by the name "Body"; rename them together.
    SceneObject* body = Fill(scene, "Body", root);

    // The base spans -112 to 20 and the lid 16 to 76, so they overlap by 4 and no gap shows
    // between them.
    SceneObject* base = Ui(scene, "Base", body, {188, 132}, {0, -46});
    // Base, gift and lid each carry their own group alpha, so each can fade as a whole without the
    // others.
    base->AddComponent<GroupAlpha>();
    PlateShadow(scene, base, 22, 16, 10);
    Plate(Fill(scene, "Face", base), 22, look.box);
    Ribbon(scene, base, 34, look.ribbon);

    // The gift inside, hidden until the lid is off.
    SceneObject* holder = Ui(scene, "Gift", body, {220, 220}, {0, 0});
    // Hidden by alpha, not by deactivating it, so the object stays active.
    holder->AddComponent<GroupAlpha>()->alpha = 0.0f;
    SceneObject* glow = Ui(scene, "Glow", holder, {260, 260}, {0, 30});
    Pic(glow, Art::Glow(128), Color::FromHex(0xFFE27A, 0.7f));
    SceneObject* picture = Ui(scene, "Picture", holder, {130, 130}, {0, 30});
    box->giftImage = Pic(picture, Art::Coin(192), Color::White());
    SceneObject* amount = Ui(scene, "Amount", holder, {240, 80}, {0, -80});
    box->giftAmountText = Bold(Label(amount, "+0", 64, Color::FromHex(0xD98E04)));

    // Made after the base and the gift, so the closed lid draws in front of both. It is 214 wide
    // over a base of 188, an overhang of 13 on each side.
    SceneObject* lid = Ui(scene, "Lid", body, {214, 60}, {0, 46});
    lid->AddComponent<GroupAlpha>();
    SceneObject* bow = Ui(scene, "Bow", lid, {130, 70}, {0, 52});
    Round(Ui(scene, "LoopL", bow, {62, 62}, {-30, 0}), RoundedPlate::Shape::Ring, look.ribbon, false, 14);
    Round(Ui(scene, "LoopR", bow, {62, 62}, {30, 0}), RoundedPlate::Shape::Ring, look.ribbon, false, 14);
    Round(Ui(scene, "Knot", bow, {30, 30}, {0, -14}), RoundedPlate::Shape::Disc, look.ribbon);
    PlateShadow(scene, lid, 18, 10, 6);
    // Slightly lighter than the base, so the two parts read as separate pieces.
    Plate(Fill(scene, "Face", lid), 18, Color::Lerp(look.box, Color::White(), 0.12f));
    Ribbon(scene, lid, 38, look.ribbon);

    // The box gets the parts' layout rects; each part's shadow, face and ribbon are its children
    // and move along with it.
    box->giftBase = LayoutRect::Of(*base);
    box->giftTop = LayoutRect::Of(*lid);
    box->giftContainer = LayoutRect::Of(*holder);

    // A small shake now and then invites a tap; "GiftBoxIdle" holds the box still.
    auto* animator = root->AddComponent<Animator>();
    // The single key at rotation 0 sets the body upright again when a wiggle is cut off halfway.
    animator->AddState("GiftBoxIdle", AnimationClip("GiftBoxIdle").Key("Body", AnimProperty::Rotation, 0, 0));
    // The shake ends at 0.46 s and the clip lasts wiggleEvery, so the first box, at 2.3 s, rests
    // for 1.84 s before the loop repeats.
    animator->AddState("GiftBoxWiggle", AnimationClip("GiftBoxWiggle")
                                            .Key("Body", AnimProperty::Rotation, 0.0f, 0.0f)
                                            .Key("Body", AnimProperty::Rotation, 0.1f, -7.0f, Ease::OutQuad)
                                            .Key("Body", AnimProperty::Rotation, 0.22f, 6.0f, Ease::InOutQuad)
                                            .Key("Body", AnimProperty::Rotation, 0.34f, -4.0f, Ease::InOutQuad)
                                            .Key("Body", AnimProperty::Rotation, 0.46f, 0.0f, Ease::OutQuad)
                                            .Length(look.wiggleEvery)
                                            .Loop());
    // The box starts still; the wiggle has to be played by its state name.
    animator->SetDefaultState("GiftBoxIdle");
    return box;
}

// Builds the popup from back to front and returns it inactive. The click handlers hold a Ref
// instead of the raw pointer, so they can test that the popup still exists before using it.
DailyGiftPopup* BuildPopup(Scene& scene, SceneObject* parent) {
    SceneObject* root = MenuPopups::Backdrop(scene, Fill(scene, "DailyGiftPopup", parent));
    auto* popup = root->AddComponent<DailyGiftPopup>();
    popup->animDuration = 0.25f;
    popup->animType = Tallowcraft::Popup::AnimType::Zoom;
    popup->animCurve = Curve::Overshoot(0.6f, 1.06f);
    popup->canAndroidBackClosePopup = true;
    popup->giftAnimCurve = Curve::Overshoot(0.7f, 1.06f);

    SceneObject* card = MenuPopups::Card(scene, root, {kCardWidth, kCardHeight}, 20);
    popup->animContainer = LayoutRect::Of(*card);
    MenuPopups::TitleBand(scene, card, kCardWidth, "Daily Gift");
    // The close button hangs on the title band, which is looked up by name, so TitleBand has to
    // run first.
    SceneObject* band = card->FindChild("Band");
    RoundButton close = MakeRoundButton(scene, band, "CloseButton", {-80, 0}, 84, "\u2715", false, {1, 0.5f});
    close.glyph->SetFontSize(38);
    popup->closeButton = close.root;
    Ref<DailyGiftPopup> self(popup);
    OnClick(close.button, [self] {
        // A click counts only while the popup reports that it is showing; otherwise it does
        // nothing and makes no sound.
        if (!self || !self->IsShowing()) return;
        SoundManagerTav::PlaySound("button-low");
        self->Hide(true);
    });

    // A soft light where the opened gift comes to rest.
    SceneObject* light = Ui(scene, "Light", card, {760, 760}, {0, kMarkerY + 400}, {0.5f, 1});
    // Centred at -700 + 400 = -300 from the card's top, and made before the boxes so that it stays
    // behind them.
    Pic(light, Art::Rays(384, 14), kGold.WithAlpha(0.18f));

    for (int i = 0; i < 3; ++i) {
        GiftBox* box = BuildBox(scene, card, i);
        // The position in this list equals the index sent to OnGiftSelected, so add the boxes in
        // loop order.
        popup->giftBoxes.emplace_back(box);
        OnClick(box->BoxButton(), [self, i] {
            if (!self || !self->IsShowing()) return;
            SoundManagerTav::PlaySound("button");
            self->OnGiftSelected(i);
        });
    }
    // Last of the card's children, so the chosen box opens over the others.
    SceneObject* marker = Ui(scene, "GiftAnimMarker", card, {0, 0}, {0, kMarkerY}, {0.5f, 1});
    // The marker has no size and draws nothing; its position and scale are what matter.
    marker->localScale = {kMarkerScale, kMarkerScale, 1};
    popup->giftAnimMarker = LayoutRect::Of(*marker);

    // Room under the boxes for the message to take two lines at a large text size.
    SceneObject* message = Ui(scene, "Message", card, {800, 130}, {0, -950}, {0.5f, 1});
    popup->messageText = FittedLabel(message, "", 44, kPanelText);
    // Relies on FittedLabel having put a OneLineText on the object.
    message->GetComponent<OneLineText>()->maxLinesWhenGrown = 2;

    // The opened gift waits for this.
    WideButton collect =
        MakeWideButton(scene, card, "CollectButton", {400, 130}, {0, -960}, "Collect", 56, kGreen, kGreenDark);
    // The offset of -960 counts from the card's top edge, like the rows above, so the anchors go
    // to the top centre.
    LayoutRect::Of(*collect.root)->SetAnchors({0.5f, 1}, {0.5f, 1});
    Bold(collect.caption);
    // Starts hidden because it covers nearly the same strip as the message: both are 130 high,
    // centred at -960 and -950.
    collect.root->SetActive(false);
    popup->collectButton = collect.root;
    OnClick(collect.button, [self] {
        if (!self || !self->WaitingForCollect()) return;
        SoundManagerTav::PlaySound("button-low");
        self->OnCollectClicked();
    });
    root->SetActive(false);
    return popup;
}

}  // namespace

DailyGift AddDailyGift(Scene& scene, SceneObject* popupsParent, Tallowcraft::PopupManager& popups,
                       engine::Button* giftButton) {
    DailyGift g;
    SceneObject* managerObj = scene.CreateObject("DailyGiftManager");
    g.manager = managerObj->AddComponent<DailyGiftManager>();
    DailyGiftManager::GiftInfo coins;
    coins.giftId = "coin";
    coins.giftImage = Art::Coin(192);
    coins.coinGiftMin = 20;
    coins.coinGiftMax = 200;
    // The list has one entry, so coins are the only kind of gift.
    g.manager->giftInfos = {coins};
    g.manager->debugShowPopup = false;
    // The offer, the popup list entry and the home button must all use this same id.
    managerObj->AddComponent<Tallowcraft::DailyGiftOffer>()->popupId = kPopupId;

    g.popup = BuildPopup(scene, popupsParent);
    popups.popupInfos.push_back({kPopupId, g.popup});
    Ref<Tallowcraft::PopupManager> popupsRef(&popups);
    // The popup manager is looked up at click time through a Ref; if it is gone, the button only
    // plays its sound.
    OnClick(giftButton, [popupsRef] {
        SoundManagerTav::PlaySound("button-low");
        if (popupsRef) popupsRef->Show(kPopupId);
    });
    return g;
}

}  // namespace Lexiweave::GiftScene

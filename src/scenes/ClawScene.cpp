/*
 * Builds the claw machine's screen out of scene objects and connects its parts. BuildClawScreen
 * makes the counters, cabinet, window, claw, controls and popup through the Builder helpers,
 * collects their pointers in small structs, and hands those to the claw game and the claw's
 * controller, which run the play. Creation order matters, since later siblings are drawn over
 * earlier ones and the button handlers need the game to exist. Prizes and popup rows are made
 * once, as templates under an inactive object. AddClawScreen puts the screen on a canvas and ties
 * it to the puzzle game's economy and the menus.
 */
#include "scenes/ClawScene.h"

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/ParticleEffect.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/ui/Attention.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClipMask.h"
#include "engine/ui/Font.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/TextLabel.h"
#include "framework/ui/HoldControl.h"
#include "framework/ui/Popup.h"
#include "framework/ui/ProceduralArt.h"
#include "framework/ui/RoundedPlate.h"
#include "game/claw/ClawArt.h"
#include "game/claw/ClawCarriage.h"
#include "game/claw/ClawController.h"
#include "game/claw/ClawOnDemand.h"
#include "game/claw/ClawScreenDebug.h"
#include "game/claw/GameController.h"
#include "game/claw/MarqueeLights.h"
#include "game/claw/PopupRewardItem.h"
#include "game/claw/Reward.h"
#include "game/claw/RewardCaption.h"
#include "game/claw/UIProfileController.h"
#include "game/puzzle/GameController.h"
#include "menus/UIController.h"
#include "scenes/AppOptions.h"
#include "scenes/SceneKit.h"

namespace Lexiweave {

using namespace engine;
namespace Art = ProceduralArt;
using Kind = ClawMachine::GameController::RewardEnum;

namespace {

// ------------------------------------------------------------------ designer values
// Layout units of the 1080 x 1920 reference screen; the window's contents are in the window's
// own units (ClawLayout).

const Color kNight = Color::FromHex(0x241453);
const Color kNightLow = Color::FromHex(0x0E0A2B);
const Color kCabinet = Color::FromHex(0xFF4F86);
const Color kCabinetRim = Color::FromHex(0xB3134F);
const Color kMarquee = Color::FromHex(0xFFD23F);
const Color kInk = Color::FromHex(0x3A1F7A);
const Color kGlassTop = Color::FromHex(0x24407A);
const Color kGlassBottom = Color::FromHex(0x101C44);
const Color kSteel = Color::FromHex(0xC9D1DC);
const Color kSteelDark = Color::FromHex(0x4A5466);
const Color kShadow{0.02f, 0.0f, 0.1f, 0.45f};
const Color kPill{0.04f, 0.02f, 0.16f, 0.55f};

// Both heights are measured from the frame's centre, but the window is a child of the cabinet, so
// BuildMachine places it at the difference: 130 - 110 = 20 above the cabinet's centre. Changing
// kCabinetY alone therefore leaves the window where it was on the screen.
constexpr float kCabinetY = 110.0f;
constexpr float kWindowY = 130.0f;
constexpr float kControlsY = -745.0f;
constexpr int kPullCost = 10;
constexpr int kJumpForce = 90;

// One kind of prize with the least and greatest count handed to the claw game for it. The ranges
// in kSlots add up to 31 at the least and 48 at the most. A kind listed there also needs a place
// in kCounterOrder, or the lookup in BuildCounters throws.
struct SlotDesign {
    Kind kind;
    int minCount;
    int maxCount;
};
// The slots, in the order the prizes are thrown in: the gold last, so the coins land on top of the
// pile where the claw can reach them.
const SlotDesign kSlots[] = {{Kind::Energy, 4, 6}, {Kind::Gem1, 3, 5}, {Kind::Gem2, 3, 5}, {Kind::Gem3, 3, 5},
                             {Kind::Gem4, 3, 5},   {Kind::Life, 4, 6}, {Kind::Star, 4, 6}, {Kind::Gold, 7, 10}};
// The counter panel's pills, as they are laid out.
const Kind kCounterOrder[] = {Kind::Gold, Kind::Energy, Kind::Gem1, Kind::Gem2,
                              Kind::Gem3, Kind::Gem4,   Kind::Life, Kind::Star};

// The left arm around its hinge (y up, units): a steel finger bowing out and hooking in at the
// tip. The right arm is its mirror image.
const std::vector<Vec2> kArmOutline = {{-8, 0},    {-10, -90}, {6, -150},  {30, -170}, {52, -168},
                                       {48, -156}, {28, -156}, {16, -142}, {4, -90},   {8, 0}};
// The picture's box around the left arm, with the hinge (0, 0) in the middle of its top edge: x
// runs from -60 to 60 and y from -178 to 0. That leaves a margin around the outline, whose
// farthest points are at x 52 and y -170.
const Rect kArmBounds{-60, -178, 120, 178};
// The head, and the hinges where its bolts are drawn.
constexpr float kHeadWidth = 190.0f, kHeadHeight = 104.0f;
// Measured from the head's centre: 0.33 x 190 = 62.7 to either side and 0.28 x 104 = 29.1 down.
// The fractions have to agree with the bolts in the head's picture, or the arms turn beside them.
constexpr float kHingeX = 0.33f * kHeadWidth, kHingeY = -0.28f * kHeadHeight;
// The zone between the arms where a carried prize sits.
const std::vector<Vec2> kInsideOutline = {{-50, -60}, {50, -60}, {36, -176}, {-36, -176}};
// The claw's trigger, a sensor between the arms: its first contact ends the descent.
constexpr float kTriggerWidth = 60.0f, kTriggerHeight = 20.0f;
// The box is placed by its centre, so half its height, 10, is added to bring its lower edge to
// kClawTriggerBottom.
constexpr float kTriggerY = ClawLayout::kClawTriggerBottom + kTriggerHeight / 2;

// Negating x alone would reverse the direction in which the points run round the shape; walking
// the list backwards restores it. The left arm's tip at {52, -168} becomes {-52, -168}, and its
// last point {8, 0} comes out first, as {-8, 0}.
std::vector<Vec2> Mirrored(const std::vector<Vec2>& outline) {
    std::vector<Vec2> out;
    for (auto it = outline.rbegin(); it != outline.rend(); ++it) out.push_back({-it->x, it->y});
    return out;
}

// ------------------------------------------------------------------ building blocks

struct Builder {
    // Held by reference, so a Builder must not outlive its scene; BuildClawScreen keeps one only
    // while it builds. The static helpers do without it, because they add components to an object
    // that already exists.
    Scene& scene;

    SceneObject* Node(const std::string& name, SceneObject* parent, Vec2 size, Vec2 pos = {0, 0},
                      Vec2 anchor = {0.5f, 0.5f}) {
        return SceneKit::Ui(scene, name, parent, size, pos, anchor);
    }

    // A negative grow insets the child, which is how a face leaves its rim showing all round.
    SceneObject* Fill(const std::string& name, SceneObject* parent, float grow = 0) {
        return SceneKit::Fill(scene, name, parent, grow);
    }

    static Image* Picture(SceneObject* obj, std::shared_ptr<const engine::Picture> picture,
                          Color color = Color::White(), bool hit = false) {
        return SceneKit::Pic(obj, std::move(picture), color, hit);
    }

    // A rounded plate drawn at its own size (with blur: its soft shadow).
    static Image* Plate(SceneObject* obj, float radius, Color color, bool hit = false, float blur = 0) {
        return SceneKit::Plate(obj, radius, color, hit, blur);
    }

    // A big rounded plate, cheap to draw: a plain opaque middle and two rounded end caps. Only the
    // caps are blended (a plate drawn whole is blended over its whole area, every frame).
    SceneObject* WidePlate(SceneObject* obj, float radius, Color color, bool hit = false) {
        // The middle stops one radius short of each side. With radius 40 a cap is 82 wide, so it
        // overlaps the middle by 42. The colour has to be opaque, as a translucent one would look
        // denser in the overlap. All three pieces get the same hit flag, so the plate takes
        // touches over its whole width or not at all.
        SceneObject* middle = Fill("Middle", obj);
        LayoutRect::Of(*middle)->SetOffsetMin({radius, 0});
        LayoutRect::Of(*middle)->SetOffsetMax({-radius, 0});
        Picture(middle, nullptr, color, hit);
        for (bool right : {false, true}) {
            SceneObject* cap = scene.CreateObject(right ? "CapR" : "CapL", obj);
            LayoutRect& rt = LayoutRect::Ensure(*cap);
            // Twice the radius wide, its inner half under the middle's edge (no seam can open).
            rt.SetAnchors({right ? 1.0f : 0.0f, 0.0f}, {right ? 1.0f : 0.0f, 1.0f});
            // Pivot and anchors lie on the same side, so each cap starts flush with its end of the
            // plate and extends inwards, whatever the plate's width.
            rt.SetPivot({right ? 1.0f : 0.0f, 0.5f});
            rt.SetSizeDelta({2 * radius + 2, 0});
            rt.SetAnchoredPosition({0, 0});
            Plate(cap, radius, color, hit);
        }
        return obj;
    }

    static Image* Disc(SceneObject* obj, Color color, bool hit = false) {
        auto* img = obj->AddComponent<Image>();
        img->SetColor(color);
        img->raycastTarget = hit;
        img->SetPreserveAspect(true);
        auto* art = obj->AddComponent<RoundedPlate>();
        art->shape = RoundedPlate::Shape::Disc;
        art->Refresh();
        return img;
    }

    static TextLabel* Label(SceneObject* obj, const std::string& text, int size, Color color, bool bold = true) {
        auto* label = obj->AddComponent<TextLabel>();
        if (bold) {
            // If the bold font cannot be loaded, the label keeps the font it started with and
            // still shows its text.
            if (auto font = Font::Load(Resources::Root() + "/fonts/DejaVuSans-Bold.ttf")) label->SetFont(font);
        }
        label->SetText(text);
        label->SetFontSize(size);
        label->SetColor(color);
        label->SetAlignment(TextAnchor::MiddleCenter);
        // Text wider than its box runs past the sides instead of wrapping, so a longer caption
        // needs a look at its neighbours. Labels take no touches, which lets a press on a caption
        // reach the button face behind it.
        label->SetHorizontalOverflow(HorizontalWrap::Overflow);
        label->raycastTarget = false;
        return label;
    }

    // A label with a dark copy a little below it, so it reads on any background.
    TextLabel* Embossed(SceneObject* parent, const std::string& name, const std::string& text, int size, Color color,
                        Color shadow, float drop = 5) {
        // The copy is created first so that it is drawn behind. A negative drop raises it instead,
        // as the marquee's title does with -4 for a light upper edge. Only the front label is
        // returned, so changing its text later would leave the copy with the old words.
        SceneObject* back = Fill(name + "Shadow", parent);
        LayoutRect::Of(*back)->SetAnchoredPosition({0, -drop});
        Label(back, text, size, shadow);
        return Label(Fill(name, parent), text, size, color);
    }

    // A soft shadow under a plate of the parent's size.
    void Shadow(SceneObject* parent, float radius, float grow, float drop, Color color = kShadow) {
        // Call this before adding the parent's other children, or the shadow is drawn on top of
        // them. A larger grow also softens the edge, since the blur is grow + 4.
        SceneObject* s = Fill("Shadow", parent, grow);
        LayoutRect::Of(*s)->SetAnchoredPosition({0, -drop});
        Plate(s, radius, color, false, grow + 4);
    }
};

// ------------------------------------------------------------------ parts of the screen

SceneObject* MakePrizeTemplate(Builder& b, SceneObject* templates, Kind kind) {
    const float size = ClawLayout::kPrizeSize;
    SceneObject* prize =
        b.Node(std::string("Prize") + ClawMachine::GameController::RewardName(kind), templates, {size, size});
    Builder::Picture(prize, ClawArt::Prize(kind, 128));
    // A dynamic body's spin is damped more strongly than its travel, so a prize stops turning
    // sooner than it stops sliding or falling.
    auto* body = prize->AddComponent<RigidBody2D>();
    body->SetAngularDamping(0.6f);
    body->SetLinearDamping(0.1f);
    // The drawn shape fills the square but for the art's margin.
    const float half = size * 0.5f / (1.0f + ClawArt::kPrizeMargin);
    Collider2D* collider = nullptr;
    // Gold gets a circle, 2 units smaller in radius than half its square, and so can roll. The
    // other kinds use the outline from ClawArt::PrizeBody multiplied by half, which leaves out the
    // art's margin; scaling by size / 2 instead would make prizes touch before their pictures do.
    if (kind == Kind::Gold) {
        auto* circle = prize->AddComponent<CircleCollider2D>();
        circle->radius = size * 0.5f - 2.0f;
        collider = circle;
    } else {
        auto* polygon = prize->AddComponent<PolygonCollider2D>();
        for (Vec2 p : ClawArt::PrizeBody(kind)) polygon->points.push_back(p * half);
        collider = polygon;
    }
    collider->friction = 0.6f;
    collider->restitution = 0.08f;
    prize->AddComponent<ClawMachine::Reward>()->rewardType = kind;
    return prize;
}

// Makes one cell of the popup's prize grid. The empty picture and the "0" are placeholders,
// reached through PopupRewardItem once a copy is made. The size 170 x 180 repeats the grid's cell
// size in BuildPopup, so change both together. The badge hangs on the lower right corner.
SceneObject* MakeRowTemplate(Builder& b, SceneObject* templates) {
    SceneObject* row = b.Node("RewardRow", templates, {170, 180});
    auto* item = row->AddComponent<ClawMachine::PopupRewardItem>();
    SceneObject* tile = b.Fill("Tile", row);
    Builder::Plate(tile, 34, Color::FromHex(0xF1ECFF));
    SceneObject* icon = b.Node("Icon", row, {120, 120}, {0, 4});
    item->rewardIcon = Builder::Picture(icon, nullptr);
    item->rewardIcon->SetPreserveAspect(true);
    SceneObject* badge = b.Node("Badge", row, {76, 60}, {-6, 14}, {1, 0});
    Builder::Plate(badge, 30, Color::FromHex(0xFF3D6E));
    item->rewardAmount = Builder::Label(b.Fill("Amount", badge), "0", 36, Color::White());
    return row;
}

// The two vectors run in parallel: pills[i] and labels[i] both belong to kCounterOrder[i].
// BuildCounters searches the pills by kind, while BuildClawScreen assigns the labels purely by
// position.
struct CounterPanel {
    // By kind, in kCounterOrder.
    std::vector<SceneObject*> pills;
    std::vector<TextLabel*> labels;
};

CounterPanel BuildCounters(Builder& b, SceneObject* frame) {
    CounterPanel panel;
    SceneObject* counters = b.Node("Counters", frame, {1040, 170}, {0, 850});
    auto* profile = counters->AddComponent<ClawMachine::UIProfileController>();
    for (std::size_t i = 0; i < std::size(kCounterOrder); ++i) {
        // Four columns at -390, -130, 130 and 390 in two rows. Entry 5, Gem4, lands in column 5 %
        // 4 = 1 of the lower row, at (-130, -42). Pills 236 wide on a step of 260 leave gaps of
        // 24.
        const float x = -390.0f + 260.0f * static_cast<float>(i % 4);
        const float y = i < 4 ? 42.0f : -42.0f;
        const Kind kind = kCounterOrder[i];
        SceneObject* pill =
            b.Node(std::string("Counter") + ClawMachine::GameController::RewardName(kind), counters, {236, 70}, {x, y});
        Builder::Plate(pill, 35, kPill);
        Builder::Picture(b.Node("Icon", pill, {66, 66}, {-84, 0}), ClawArt::Prize(kind, 96));
        SceneObject* value = b.Node("Value", pill, {150, 60}, {26, 0});
        panel.labels.push_back(Builder::Label(value, "0", 38, Color::White()));
        panel.pills.push_back(pill);
    }
    // One element per reward slot, in slot order.
    for (const SlotDesign& slot : kSlots) {
        // Turns a slot into its pill's position, because the slots and the counters are in
        // different orders: Energy is slot 0 but pill 1. A kind absent from kCounterOrder gives 8,
        // one past the end, and at() then throws rather than pairing the wrong pill.
        const std::size_t at = static_cast<std::size_t>(
            std::find(std::begin(kCounterOrder), std::end(kCounterOrder), slot.kind) - std::begin(kCounterOrder));
        profile->UIProfileElements.emplace_back(panel.pills.at(at));
    }
    return panel;
}

void BuildMarquee(Builder& b, SceneObject* cabinet) {
    SceneObject* marquee = b.Node("Marquee", cabinet, {880, 128}, {0, 570});
    b.WidePlate(b.Fill("Rim", marquee), 40, Color::FromHex(0xE08A00));
    b.WidePlate(b.Fill("Face", marquee, -8), 34, kMarquee);
    b.Embossed(marquee, "Title", "PRIZE CLAW", 70, kInk, Color::FromHex(0xFFF1A8), -4);
    auto* lights = marquee->AddComponent<MarqueeLights>();
    // Bulbs round the sign's edge.
    std::vector<Vec2> spots;
    // Twelve pairs from x -396 to -396 + 72 x 11 = 396, each a top bulb followed by the bottom
    // one. With the four at the sides that makes 28. The order of the list is also the order in
    // which MarqueeLights receives them.
    for (int i = 0; i < 12; ++i) {
        const float x = -396.0f + 72.0f * static_cast<float>(i);
        spots.push_back({x, 50});
        spots.push_back({x, -50});
    }
    for (float y : {-16.0f, 16.0f}) {
        spots.push_back({-420, y});
        spots.push_back({420, y});
    }
    for (std::size_t i = 0; i < spots.size(); ++i) {
        SceneObject* bulb = b.Node("Bulb" + std::to_string(i), marquee, {18, 18}, spots[i]);
        lights->bulbs.emplace_back(Builder::Disc(bulb, Color::White()));
    }
}

// Pointers to the machine's objects, gathered while it is built so that BuildClawScreen can
// connect them. The struct owns nothing; the objects belong to the scene.
struct Machine {
    SceneObject* window = nullptr;
    SceneObject* prizes = nullptr;
    SceneObject* floor = nullptr;
    SceneObject* wallL = nullptr;
    SceneObject* wallR = nullptr;
    SceneObject* spawnL = nullptr;
    SceneObject* spawnR = nullptr;
    SceneObject* clawObject = nullptr;
    ClawMachine::ClawController* claw = nullptr;
};

// Expects m.window to be set, as the claw is its child, and fills in m.clawObject and m.claw. The
// pieces are made from back to front: cable, arms, head.
void BuildClaw(Builder& b, Machine& m) {
    SceneObject* claw = b.Node("Claw", m.window, {kHeadWidth, kHeadHeight}, {0, ClawLayout::kClawRestY});
    // Kinematic, so code moves the claw and neither gravity nor the weight of the prizes does.
    claw->AddComponent<RigidBody2D>()->SetBodyType(BodyType2D::Kinematic);
    // The claw's own trigger, under the hub: its first contact ends the descent.
    auto* trigger = claw->AddComponent<BoxCollider2D>();
    trigger->isTrigger = true;
    trigger->size = {kTriggerWidth, kTriggerHeight};
    trigger->offset = {0, kTriggerY};
    m.claw = claw->AddComponent<ClawMachine::ClawController>();
    m.clawObject = claw;

    // The cable up to the carriage on the rail (the window clips it).
    SceneObject* cable = b.Node("Cable", claw, {12, 700}, {0, 30});
    // With the pivot at its foot the cable grows upwards from 30 above the claw's centre. The
    // position is set again because it now places the foot, where Node placed the cable by its
    // centre.
    LayoutRect::Of(*cable)->SetPivot({0.5f, 0.0f});
    LayoutRect::Of(*cable)->SetAnchoredPosition({0, 30});
    Builder::Picture(cable, nullptr, Color::FromHex(0x1F2633));
    Builder::Picture(b.Node("Core", cable, {4, 700}), nullptr, Color::FromHex(0x77839A));

    SceneObject* arms[2];
    for (int i = 0; i < 2; ++i) {
        const bool right = i == 1;
        const float side = right ? 1.0f : -1.0f;
        SceneObject* arm =
            b.Node(right ? "ArmR" : "ArmL", claw, {kArmBounds.width, kArmBounds.height}, {side * kHingeX, kHingeY});
        // The pivot is the top middle of the arm's box, which is the hinge, so turning the arm
        // swings its tip and leaves the hinge in place.
        LayoutRect::Of(*arm)->SetPivot({0.5f, 1.0f});
        LayoutRect::Of(*arm)->SetAnchoredPosition({side * kHingeX, kHingeY});
        const std::vector<Vec2> outline = right ? Mirrored(kArmOutline) : kArmOutline;
        // Mirroring a box swaps its sides, so the new left edge is -(x + width). For this arm that
        // is -(-60 + 120) = -60, the same box again; the formula matters only if kArmBounds stops
        // being symmetric.
        const Rect bounds =
            right ? Rect{-kArmBounds.x - kArmBounds.width, kArmBounds.y, kArmBounds.width, kArmBounds.height}
                  : kArmBounds;
        Builder::Picture(arm, ClawArt::ClawArm(outline, bounds, 1.5f, right));
        // Each arm is a body of its own, so it pushes as it turns about its hinge.
        arm->AddComponent<RigidBody2D>()->SetBodyType(BodyType2D::Kinematic);
        auto* shape = arm->AddComponent<PolygonCollider2D>();
        // The collider uses the very outline the picture was drawn from, so what pushes the prizes
        // is what the player sees.
        shape->points = outline;
        shape->friction = 0.8f;
        arms[i] = arm;
    }
    // Made after the arms so that it covers their upper ends at the hinges. The picture is 285 x
    // 156 for a head of 190 x 104, the same 1.5 scale as the arms.
    SceneObject* head = b.Node("Head", claw, {kHeadWidth, kHeadHeight});
    Builder::Picture(head,
                     ClawArt::ClawHead(static_cast<int>(kHeadWidth * 1.5f), static_cast<int>(kHeadHeight * 1.5f)));

    SceneObject* inside = b.Node("Inside", claw, {10, 10});
    // The tag is what sets this zone apart from the claw's other trigger. Its collider starts
    // disabled, so a prize lying between the arms does not register until the collider is switched
    // on.
    inside->tag = ClawMachine::Reward::kInsideTag;
    auto* zone = inside->AddComponent<PolygonCollider2D>();
    zone->isTrigger = true;
    zone->points = kInsideOutline;
    zone->SetEnabled(false);

    m.claw->clawArmL = arms[0];
    m.claw->clawArmR = arms[1];
    m.claw->clawInside = inside;
    m.claw->xMinValue = ClawLayout::kClawXMin;
    m.claw->xMaxValue = ClawLayout::kClawXMax;
}

// Builds the window from back to front: glass, stripes, prizes, claw, rail, ceiling, carriage,
// lip, glare. Moving a step changes what covers what.
Machine BuildMachine(Builder& b, SceneObject* cabinet) {
    Machine m;
    const float w = ClawLayout::kWindowWidth, h = ClawLayout::kWindowHeight;
    // The window's frame, then the glass box itself.
    SceneObject* frame = b.Node("WindowFrame", cabinet, {w + 44, h + 44}, {0, kWindowY - kCabinetY});
    b.WidePlate(frame, 30, Color::FromHex(0x5A0F33));
    b.WidePlate(b.Fill("Bezel", frame, -8), 24, kSteelDark);
    m.window = b.Node("Window", cabinet, {w, h}, {0, kWindowY - kCabinetY});
    m.window->AddComponent<ClipMask>();
    Builder::Picture(b.Fill("Inside", m.window), Art::VerticalGradient(kGlassTop, kGlassBottom));
    // The back wall's stripes.
    for (int i = 0; i < 5; ++i) {
        SceneObject* stripe = b.Node("Stripe", m.window, {6, h}, {-352.0f + 176.0f * static_cast<float>(i), 0});
        Builder::Picture(stripe, nullptr, Color{1, 1, 1, 0.035f});
    }

    m.prizes = b.Fill("Prizes", m.window);
    m.spawnL = b.Node("SpawnL", m.window, {10, 10}, {-300, 230});
    m.spawnR = b.Node("SpawnR", m.window, {10, 10}, {300, 230});
    // The claw comes after the prizes and before the rail, so it passes in front of the pile while
    // its cable runs behind the rail and the ceiling plate.
    BuildClaw(b, m);

    // The rail under the ceiling and the carriage the cable hangs from.
    SceneObject* rail = b.Node("Rail", m.window, {w, 26}, {0, 420});
    // The rail is 26 high around 420, so its top is at 433. That is the 433 in the ceiling plate's
    // size and position: the plate fills the space from there to the window's top at h / 2, and
    // has to follow if the rail moves.
    Builder::Picture(rail, nullptr, kSteelDark);
    Builder::Picture(b.Node("Shine", rail, {w, 8}, {0, 5}), nullptr, kSteel);
    // The ceiling above the rail, where the cable disappears.
    SceneObject* ceiling = b.Node("CeilingPlate", m.window, {w, h / 2 - 433}, {0, (h / 2 + 433) / 2});
    Builder::Picture(ceiling, nullptr, Color::FromHex(0x1A2340));
    SceneObject* carriage = b.Node("Carriage", m.window, {96, 52}, {0, 420});
    Builder::Plate(carriage, 12, Color::FromHex(0x2B3240));
    Builder::Plate(b.Node("Top", carriage, {84, 20}, {0, 10}), 8, kSteel);
    carriage->AddComponent<ClawCarriage>()->claw = m.clawObject;

    // Walls, ceiling and floor: the machine holds its prizes, and the claw always meets the floor.
    auto solid = [&](const std::string& name, Vec2 pos, Vec2 size, float friction) {
        SceneObject* o = b.Node(name, m.window, size, pos);
        // A collider without a RigidBody2D and without a picture: these are fixed, unseen
        // barriers, and the visible glass and lip are separate objects.
        o->AddComponent<BoxCollider2D>()->friction = friction;
        return o;
    };
    // Each barrier is shifted outwards by half its thickness, so the face towards the prizes is
    // what lies on the limit. A wall 60 thick centred at inner + 30 has its face at inner, and the
    // floor, 200 thick and centred 100 below floorTop, has its top at floorTop.
    const float inner = ClawLayout::kInnerWall, floorTop = ClawLayout::kFloorTop;
    // Smooth glass walls, so prizes slide down them instead of stacking up against them.
    m.wallL = solid("WallL", {-inner - 30, 0}, {60, h + 200}, 0.05f);
    m.wallR = solid("WallR", {inner + 30, 0}, {60, h + 200}, 0.05f);
    solid("Ceiling", {0, h / 2 + 30}, {w + 120, 60}, 0.05f);
    m.floor = solid("Floor", {0, floorTop - 100}, {w + 120, 200}, 0.6f);

    // The front lip in front of the prizes: it hides the claw's fingers where they dig in.
    const float lipHeight = floorTop + h / 2;
    // The lip spans from the window's bottom, -h / 2, up to floorTop. Were h 800 and floorTop
    // -300, it would be 100 high and centred at -350. Being made after the prizes and the claw, it
    // covers whatever reaches below the floor line.
    SceneObject* lip = b.Node("Lip", m.window, {w, lipHeight}, {0, -h / 2 + lipHeight / 2});
    Builder::Picture(lip, Art::VerticalGradient(Color::FromHex(0x8E1E5C), Color::FromHex(0x4A0C30)));
    Builder::Picture(b.Node("Edge", lip, {w, 8}, {0, lipHeight / 2 - 4}), nullptr, Color::FromHex(0xFF8FC0));
    b.Embossed(b.Node("Sign", lip, {600, 60}, {0, -6}), "Text", "WIN  PRIZES", 40, Color::FromHex(0xFFD6EA),
               Color{0.2f, 0.0f, 0.1f, 0.5f}, 3);

    // Glass glare over everything inside: upright bands (a turned one is drawn triangle by
    // triangle, many times slower than a band).
    for (auto [x, width] : {std::pair{-330.0f, 64.0f}, std::pair{-270.0f, 20.0f}, std::pair{360.0f, 36.0f}}) {
        SceneObject* glare = b.Node("Glare", m.window, {width, h}, {x, 0});
        Builder::Picture(glare, nullptr, Color{1, 1, 1, 0.055f});
    }
    return m;
}

// Decoration only: nothing here takes touches or is handed back, and the coin slot has no part in
// paying for a pull.
void BuildLowerPanel(Builder& b, SceneObject* cabinet) {
    const float y = -552.0f;
    SceneObject* chute = b.Node("Chute", cabinet, {300, 150}, {-250, y});
    Builder::Plate(chute, 26, Color::FromHex(0x5A0F33));
    Builder::Plate(b.Fill("Opening", chute, -12), 18, Color::FromHex(0x1A0A22));
    Builder::Plate(b.Node("Flap", chute, {250, 60}, {0, -22}), 14, Color::FromHex(0x3A1B4F));
    Builder::Label(b.Node("Text", chute, {250, 50}, {0, -22}), "PRIZE", 30, Color::FromHex(0xFF9CC6));

    SceneObject* slot = b.Node("CoinSlot", cabinet, {300, 150}, {250, y});
    Builder::Plate(slot, 26, Color::FromHex(0x5A0F33));
    Builder::Plate(b.Fill("Plate", slot, -12), 18, Color::FromHex(0xD7DCE4));
    Builder::Plate(b.Node("Slit", slot, {14, 70}, {-70, 0}), 7, Color::FromHex(0x20242C));
    Builder::Picture(b.Node("Coin", slot, {64, 64}, {30, 18}), Art::Coin(64));
    Builder::Label(b.Node("Text", slot, {190, 40}, {30, -36}), "INSERT COIN", 24, Color::FromHex(0xB3134F));
}

struct Controls {
    SceneObject* left = nullptr;
    SceneObject* right = nullptr;
    SceneObject* pull = nullptr;
    TextLabel* cost = nullptr;
};

// Makes one round control that is held rather than clicked. Rim, face and arrow ignore touches, so
// they all land on the clear image of the button object itself, while HoldControl gets the face as
// the part to show the press on.
SceneObject* MakeArrowButton(Builder& b, SceneObject* parent, const std::string& name, Vec2 pos, bool right,
                             ClawMachine::ClawController* claw) {
    SceneObject* button = b.Node(name, parent, {190, 190}, pos);
    b.Shadow(button, 95, 10, 12);
    SceneObject* rim = b.Fill("Rim", button);
    Builder::Disc(rim, Color::FromHex(0x127A9E));
    SceneObject* face = b.Fill("Face", button, -10);
    Image* faceImage = Builder::Disc(face, Color::FromHex(0x2EC4F0));
    Builder::Picture(b.Node("Arrow", button, {90, 90}, {right ? 6.0f : -6.0f, 0}), ClawArt::Arrow(90, right));
    // The control's own image takes the touches (the claw switches it).
    auto* hit = button->AddComponent<Image>();
    hit->SetColor(Color::Clear());
    auto* hold = button->AddComponent<HoldControl>();
    hold->face = faceImage;
    // Pressing passes the direction as the text "Left" or "Right", and letting go calls
    // ControlButtonPointUp. Both handlers hold a Ref, so they do nothing once the claw is gone.
    Ref<ClawMachine::ClawController> clawRef(claw);
    const std::string direction = right ? "Right" : "Left";
    hold->onDown = [clawRef, direction] {
        if (clawRef) clawRef->ControlButtons(direction);
    };
    hold->onUp = [clawRef] {
        if (clawRef) clawRef->ControlButtonPointUp();
    };
    return button;
}

// Needs the claw's controller, because the arrows are connected to it here. The pull button gets
// its handler only in BuildClawScreen, since the game it calls is created after the controls.
Controls BuildControls(Builder& b, SceneObject* frame, ClawMachine::ClawController* claw) {
    Controls c;
    SceneObject* panel = b.Node("Controls", frame, {1010, 330}, {0, kControlsY});
    b.WidePlate(b.Fill("Rim", panel), 60, Color::FromHex(0x2A1660));
    b.WidePlate(b.Fill("Face", panel, -8), 54, Color::FromHex(0x3D2391));
    c.left = MakeArrowButton(b, panel, "MoveLeft", {-330, 0}, false, claw);
    c.right = MakeArrowButton(b, panel, "MoveRight", {-110, 0}, true, claw);

    c.pull = b.Node("PullButton", panel, {300, 250}, {270, 0});
    b.Shadow(c.pull, 70, 10, 12);
    Builder::Plate(b.Fill("Rim", c.pull), 70, Color::FromHex(0xA8122F));
    Image* face = Builder::Plate(b.Fill("Face", c.pull, -10), 62, Color::FromHex(0xFF4B3E), true);
    Builder::Plate(b.Node("Gloss", c.pull, {240, 60}, {0, 78}), 30, Color{1, 1, 1, 0.22f});
    b.Embossed(b.Node("Caption", c.pull, {280, 90}, {0, 28}), "Text", "PULL", 74, Color::White(),
               Color{0.45f, 0.0f, 0.08f, 0.55f});
    SceneObject* price = b.Node("Price", c.pull, {170, 64}, {0, -62});
    Builder::Plate(price, 32, Color{0.3f, 0.0f, 0.05f, 0.35f});
    Builder::Picture(b.Node("Coin", price, {50, 50}, {-44, 0}), Art::Coin(64));
    c.cost = Builder::Label(b.Node("Cost", price, {90, 56}, {22, 0}), "0", 40, Color::White());
    auto* button = c.pull->AddComponent<Button>();
    // The face is the pull button's one part that takes touches; gloss, caption and price let them
    // through to it.
    button->targetGraphic = face;
    return c;
}

struct PopupParts {
    SceneObject* panel = nullptr;
    SceneObject* rows = nullptr;
    SceneObject* claim = nullptr;
    SceneObject* doubleUp = nullptr;
    SceneObject* noAd = nullptr;
};

// Makes a claim or double button without a handler; BuildClawScreen adds that. With video set, a
// play badge sits on the left and the caption moves 30 to the right to make room. The play mark
// takes the face's colour, so it looks cut out of the white badge.
SceneObject* MakePopupButton(Builder& b, SceneObject* card, const std::string& name, Vec2 pos, Color face, Color rim,
                             const std::string& caption, bool video) {
    SceneObject* button = b.Node(name, card, {330, 120}, pos);
    b.Shadow(button, 60, 8, 8, Color{0.1f, 0.0f, 0.2f, 0.3f});
    Builder::Plate(b.Fill("Rim", button), 60, rim);
    Image* faceImage = Builder::Plate(b.Fill("Face", button, -6), 54, face, true);
    Builder::Plate(b.Node("Gloss", button, {270, 36}, {0, 30}), 18, Color{1, 1, 1, 0.2f});
    if (video) {
        SceneObject* badge = b.Node("Video", button, {62, 48}, {-104, 0});
        Builder::Plate(badge, 12, Color::White());
        Builder::Picture(b.Node("Play", badge, {30, 30}, {2, 0}), ClawArt::Arrow(48, true), face);
        Builder::Label(b.Node("Caption", button, {220, 80}, {30, 0}), caption, 46, Color::White());
    } else {
        Builder::Label(b.Fill("Caption", button), caption, 50, Color::White());
    }
    button->AddComponent<Button>()->targetGraphic = faceImage;
    return button;
}

PopupParts BuildPopup(Builder& b, SceneObject* screen) {
    PopupParts p;
    p.panel = b.Fill("RewardPopup", screen);
    // The popup answers "claim" or "double"; the back key does not close it.
    p.panel->AddComponent<Tallowcraft::Popup>()->canAndroidBackClosePopup = false;
    // The dimming layer takes touches, so the arrows, the pull button and the close button cannot
    // be pressed while the popup is open.
    Builder::Picture(b.Fill("Dim", p.panel), nullptr, Color{0.03f, 0.01f, 0.1f, 0.7f}, true);

    SceneObject* card = b.Node("Card", p.panel, {880, 720}, {0, 10});
    b.WidePlate(b.Fill("Face", card), 56, Color::FromHex(0xFFFBF4), true);
    // The ribbon across the card's top edge.
    SceneObject* ribbon = b.Node("Ribbon", card, {760, 130}, {0, 360});
    b.Shadow(ribbon, 40, 8, 8, Color{0.1f, 0.0f, 0.3f, 0.35f});
    Builder::Plate(b.Fill("Band", ribbon), 40, Color::FromHex(0x6C47FF));
    Builder::Plate(b.Node("Shine", ribbon, {700, 34}, {0, 34}), 17, Color{1, 1, 1, 0.16f});
    b.Embossed(ribbon, "Title", "YOU WON!", 76, Color::White(), Color{0.15f, 0.05f, 0.4f, 0.6f});

    SceneObject* captionObj = b.Node("Caption", card, {800, 60}, {0, 240});
    auto* caption = Builder::Label(captionObj, "", 38, kInk, false);

    p.rows = b.Node("Rows", card, {780, 384}, {0, 30});
    // Four cells of 170 with three gaps of 24 are 752 wide, inside the 780 of Rows, and two lines
    // of 180 with one gap are exactly its 384. That holds one cell for each of the eight kinds; a
    // ninth would start a third line outside the box.
    auto* grid = p.rows->AddComponent<GridLayout>();
    grid->SetCellSize({170, 180});
    grid->SetSpacing({24, 24});
    grid->SetConstraint(GridLayout::Constraint::FixedColumnCount);
    grid->SetConstraintCount(4);
    grid->SetChildAlignment(TextAnchor::MiddleCenter);

    auto* captionSwitch = p.panel->AddComponent<RewardCaption>();
    captionSwitch->rows = p.rows;
    captionSwitch->caption = caption;

    p.claim = MakePopupButton(b, card, "ClaimButton", {-190, -250}, Color::FromHex(0x34C76F), Color::FromHex(0x1E7E45),
                              "CLAIM", false);
    p.doubleUp = MakePopupButton(b, card, "DoubleButton", {190, -250}, Color::FromHex(0xFF9F1C),
                                 Color::FromHex(0xB8620A), "x2", true);

    // Under the card, when the double finds no video to show.
    p.noAd = b.Node("NoVideoNotice", p.panel, {760, 100}, {0, -440});
    Builder::Plate(p.noAd, 50, Color{0.08f, 0.03f, 0.22f, 0.92f});
    Builder::Label(b.Fill("Text", p.noAd), "No video is ready right now", 40, Color::White(), false);
    // The notice is switched off by itself as well as with the panel, otherwise it would appear
    // every time the popup opens.
    p.noAd->SetActive(false);
    p.panel->SetActive(false);
    return p;
}

// The machine's way out: a round close control on the cabinet's top corner.
SceneObject* MakeCloseButton(Builder& b, SceneObject* frame, Vec2 at) {
    SceneObject* button = b.Node("ClawCloseButton", frame, {96, 96}, at);
    b.Shadow(button, 48, 6, 8);
    Builder::Disc(b.Fill("Rim", button), Color::FromHex(0x2A1660));
    Image* face = Builder::Disc(b.Fill("Face", button, -8), Color::FromHex(0x3D2391), true);
    SceneObject* glyph = b.Fill("Glyph", button);
    LayoutRect::Of(*glyph)->SetAnchoredPosition({0, 2});
    Builder::Label(glyph, "\u2715", 48, Color::White());
    button->AddComponent<Button>()->targetGraphic = face;
    return button;
}

// Makes the shower of confetti but does not start it. The emitter is a strip 1000 wide at y 980,
// which is 20 above the top of the 1920 high reference screen, so pieces enter from outside the
// view.
ParticleEffect* BuildConfetti(Builder& b, SceneObject* parent) {
    SceneObject* obj = b.Node("Confetti", parent, {1000, 10}, {0, 980});
    auto* fx = obj->AddComponent<ParticleEffect>();
    fx->raycastTarget = false;
    fx->playOnAwake = false;
    fx->looping = false;
    fx->duration = 0.9f;
    // One run gives a burst of 60 and about 160 x 0.9 = 144 more. With lives of up to 3 s the last
    // piece is gone about 3.9 s after the start.
    fx->emissionRate = 160.0f;
    fx->bursts = {{0.0f, 60}};
    fx->emitterSize = {1000, 10};
    fx->startLifetime = {1.8f, 3.0f};
    fx->startSpeed = {150, 520};
    fx->startSize = {16, 30};
    fx->startRotation = {0, 360};
    fx->direction = -90;
    fx->spread = 120;
    fx->gravity = {0, -700};
    // Pieces born at different moments show different colours at once.
    fx->colorOverLifetime = {{0.0f, Color::FromHex(0xFF4F86)}, {0.2f, Color::FromHex(0xFFD23F)},
                             {0.4f, Color::FromHex(0x2EC4F0)}, {0.6f, Color::FromHex(0x34C76F)},
                             {0.8f, Color::FromHex(0xA855F7)}, {1.0f, Color::FromHex(0xFF9F1C)}};
    // Pieces stay opaque for the first 80 percent of their life: one that lives 3 s begins to fade
    // at 2.4 s.
    fx->alphaOverLifetime = Curve({{0, 1}, {0.8f, 1}, {1, 0}});
    return fx;
}

}  // namespace

// Builds the whole screen under parent and returns pointers to the parts that other code needs.
// The screen is left inactive, and the wallet and main screen are not set here; AddClawScreen does
// that.
ClawScreen BuildClawScreen(Scene& scene, SceneObject* parent, bool drawColliders) {
    Builder b{scene};
    ClawScreen out;
    SceneObject* screen = b.Fill("ClawMachine", parent);
    screen->SetActive(false);
    out.root = screen;
    screen->AddComponent<ClawScreenDebug>()->drawColliders = drawColliders;
    Builder::Picture(b.Fill("Background", screen), Art::Backdrop(kNight, kNightLow), Color::White(), true);

    // Prize and row templates live under this inactive object, so the originals are neither shown
    // nor part of the pile.
    SceneObject* templates = b.Node("Templates", screen, {10, 10});
    templates->SetActive(false);
    SceneObject* frame = b.Node("Frame", screen, {1080, 1920});

    const CounterPanel counters = BuildCounters(b, frame);

    SceneObject* cabinet = b.Node("Cabinet", frame, {1010, 1320}, {0, kCabinetY});
    b.WidePlate(b.Fill("Rim", cabinet), 70, kCabinetRim);
    b.WidePlate(b.Fill("Face", cabinet, -12), 60, kCabinet);
    Builder::Plate(b.Node("Gloss", cabinet, {60, 1100}, {-455, 0}), 30, Color{1, 1, 1, 0.16f});
    BuildMarquee(b, cabinet);
    Machine machine = BuildMachine(b, cabinet);
    BuildLowerPanel(b, cabinet);
    const Controls controls = BuildControls(b, frame, machine.claw);
    // 612 puts the top of the 96 high button at 110 + 612 + 48 = 770, level with the cabinet's top
    // edge at 110 + 660.
    SceneObject* close = MakeCloseButton(b, frame, {462, kCabinetY + 612});

    // The claw game sits directly under the screen, which it closes when the prizes are claimed.
    SceneObject* gameObject = scene.CreateObject("ClawGame", screen);
    auto* game = gameObject->AddComponent<ClawMachine::GameController>();
    game->clawController = machine.claw;
    game->pullCost = kPullCost;
    game->jumpForce = kJumpForce;
    game->rewardsContainer = machine.prizes;
    game->spawnPositionL = machine.spawnL;
    game->spawnPositionR = machine.spawnR;
    game->pullCostText = controls.cost;
    // The labels in kCounterOrder.
    std::array<Ref<TextLabel>*, 8> totals = {&game->totalGoldText, &game->totalEnergyText, &game->totalGem1Text,
                                             &game->totalGem2Text, &game->totalGem3Text,   &game->totalGem4Text,
                                             &game->totalLifeText, &game->totalStarText};
    // Pairs fields and labels by position alone, so the array above must list the totals in the
    // order of kCounterOrder. A swap there would compile and show one prize's total beside
    // another's icon.
    for (std::size_t i = 0; i < totals.size(); ++i) *totals[i] = counters.labels[i];
    for (const SlotDesign& slot : kSlots) {
        // Each slot carries the template to copy into the machine and a separate picture of the
        // same prize as its icon. The slots are added in kSlots order, the order BuildCounters
        // used for UIProfileElements, so equal indices mean the same kind.
        ClawMachine::GameController::MultiDimensionalArray s;
        s.rewardType = slot.kind;
        s.rewardTemplate = MakePrizeTemplate(b, templates, slot.kind);
        s.icon = ClawArt::Prize(slot.kind, 128);
        s.minCount = slot.minCount;
        s.maxCount = slot.maxCount;
        game->Rewards.push_back(s);
    }

    machine.claw->pullButton = controls.pull;
    machine.claw->clawMoveButtonL = controls.left;
    machine.claw->clawMoveButtonR = controls.right;
    // The handlers below copy this Ref instead of using the local pointer, and test it, so a press
    // after the game is destroyed has no effect.
    Ref<ClawMachine::GameController> gameRef(game);
    controls.pull->GetComponent<Button>()->onClick.AddListener([gameRef] {
        if (gameRef) gameRef->PullReward();
    });

    // Built after the frame and placed directly under the screen, so the popup covers the cabinet,
    // the counters and the controls.
    const PopupParts popup = BuildPopup(b, screen);
    game->popupPanel = popup.panel;
    game->popupParent = popup.rows;
    game->popupRewardItem = MakeRowTemplate(b, templates);
    popup.claim->GetComponent<Button>()->onClick.AddListener([gameRef] {
        if (gameRef) gameRef->ClaimRewards();
    });
    popup.doubleUp->GetComponent<Button>()->onClick.AddListener([gameRef] {
        if (gameRef) gameRef->CallRewardedAd();
    });
    game->noAdNotice = popup.noAd;
    close->GetComponent<Button>()->onClick.AddListener([gameRef] {
        if (gameRef) gameRef->CloseMachine();
    });

    // Attached to parent rather than to the screen, so pieces still in the air go on falling when
    // the screen is switched off, and they are drawn over the popup.
    out.confetti = BuildConfetti(b, parent);
    game->confetiEffect = out.confetti;

    out.game = game;
    out.claw = machine.claw;
    out.window = machine.window;
    out.floor = machine.floor;
    out.wallL = machine.wallL;
    out.wallR = machine.wallR;
    out.moveLeft = controls.left;
    out.moveRight = controls.right;
    out.pull = controls.pull;
    out.popup = popup.panel;
    out.claim = popup.claim;
    out.doubleUp = popup.doubleUp;
    out.close = close;
    out.noAdNotice = popup.noAd;
    return out;
}

// Builds the claw screen for the game's canvas and connects it to its surroundings. The
// GameController passed in is the puzzle's, not the ClawMachine class of the same name that runs
// the claw.
ClawScreen AddClawScreen(Scene& scene, SceneObject* canvas, GameController& game, UIController& menus,
                         SceneObject* mainScreen) {
    const AppOptions& options = AppOptions::Current();
    ClawScreen claw = BuildClawScreen(scene, canvas, options.debugPhysics);
    // Only the address is kept, so the puzzle game's economy has to live as long as the claw game
    // uses it. Both games then work on one and the same balance.
    claw.game->wallet = &game.Economy();
    claw.game->mainScreen = mainScreen;
    menus.ClawMachine = claw.root;
    menus.mainScreen = mainScreen;
    if (options.claw) {
        // The starter gets an object of its own on the canvas because the claw screen is inactive
        // at this point, and a component placed inside it would be inactive too.
        SceneObject* starter = scene.CreateObject("ClawOnDemand", canvas);
        auto* onDemand = starter->AddComponent<ClawOnDemand>();
        onDemand->clawScreen = claw.root;
        onDemand->mainScreen = mainScreen;
    }
    return claw;
}

}  // namespace Lexiweave

/*
 * Puts the game's UI together out of engine objects. The rect helpers create a child and place it
 * in its parent, the graphic helpers add an image or a label to an object they are given, and the
 * button builders combine the two and hand back pointers to the parts. Later siblings are drawn
 * over earlier ones, so shadows and lips are created before the faces that cover them.
 */
#include "scenes/SceneKit.h"

#include "engine/io/Resources.h"
#include "engine/ui/ClipMask.h"
#include "engine/ui/Font.h"
#include "engine/ui/LayoutRect.h"
#include "framework/ui/OneLineText.h"
#include "framework/ui/ProceduralArt.h"

namespace Lexiweave::SceneKit {

using engine::Image;
using engine::LayoutRect;
using engine::TextLabel;

// Both anchors are the same point, so the rect does not stretch with its parent: the size delta is
// the size itself.
SceneObject* Ui(engine::Scene& scene, const std::string& name, SceneObject* parent, Vec2 size, Vec2 pos, Vec2 anchor) {
    SceneObject* obj = scene.CreateObject(name, parent);
    LayoutRect& rt = LayoutRect::Ensure(*obj);
    rt.SetAnchors(anchor, anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return obj;
}

// With stretched anchors the size delta is added to the parent's size, so grow goes in twice, once
// for each side: in a parent 100 wide, 14 gives 128 and -8 gives 84.
SceneObject* Fill(engine::Scene& scene, const std::string& name, SceneObject* parent, float grow) {
    SceneObject* obj = scene.CreateObject(name, parent);
    LayoutRect& rt = LayoutRect::Ensure(*obj);
    rt.Stretch();
    rt.SetSizeDelta({2 * grow, 2 * grow});
    return obj;
}

SceneObject* TopBand(engine::Scene& scene, const std::string& name, SceneObject* parent, float height, float fromTop) {
    SceneObject* obj = scene.CreateObject(name, parent);
    LayoutRect& rt = LayoutRect::Ensure(*obj);
    rt.SetAnchors({0, 1}, {1, 1});
    rt.SetPivot({0.5f, 1});
    rt.SetSizeDelta({0, height});
    rt.SetAnchoredPosition({0, -fromTop});
    return obj;
}

Image* Pic(SceneObject* obj, std::shared_ptr<const engine::Picture> picture, Color color, bool hit) {
    auto* img = obj->AddComponent<Image>();
    img->SetPicture(std::move(picture));
    img->SetColor(color);
    img->raycastTarget = hit;
    return img;
}

Image* Plate(SceneObject* obj, float radius, Color color, bool hit, float blur) {
    auto* img = obj->AddComponent<Image>();
    img->SetColor(color);
    img->raycastTarget = hit;
    auto* plate = obj->AddComponent<RoundedPlate>();
    plate->radius = radius;
    plate->blur = blur;
    // Refresh draws from the fields as they stand, so it comes after they are set.
    plate->Refresh();
    return img;
}

Image* SlicedPlate(SceneObject* obj, float radius, Color color, bool hit) {
    auto* img = obj->AddComponent<Image>();
    img->SetColor(color);
    img->raycastTarget = hit;
    auto* plate = obj->AddComponent<RoundedPlate>();
    plate->radius = radius;
    plate->sliced = true;
    plate->Refresh();
    return img;
}

Image* Outline(SceneObject* obj, float radius, Color color, float lineWidth) {
    auto* img = obj->AddComponent<Image>();
    img->SetColor(color);
    img->raycastTarget = false;
    auto* plate = obj->AddComponent<RoundedPlate>();
    plate->shape = RoundedPlate::Shape::Outline;
    plate->radius = radius;
    plate->lineWidth = lineWidth;
    plate->Refresh();
    return img;
}

Image* Round(SceneObject* obj, RoundedPlate::Shape shape, Color color, bool hit, float lineWidth) {
    auto* img = obj->AddComponent<Image>();
    img->SetColor(color);
    img->raycastTarget = hit;
    // Keeps a disc or ring circular in a rect that is not square.
    img->SetPreserveAspect(true);
    auto* art = obj->AddComponent<RoundedPlate>();
    art->shape = shape;
    art->lineWidth = lineWidth;
    art->Refresh();
    return img;
}

// The shadow reaches 0.6 of the blur beyond the parent on every side, and its radius grows by the
// same amount, so the corners of both keep the same centres. With radius 60 and blur 20 it stands
// out by 12 and has radius 72.
void PlateShadow(engine::Scene& scene, SceneObject* parent, float radius, float blur, float drop, Color color) {
    SceneObject* shadow = Fill(scene, "Shadow", parent, blur * 0.6f);
    LayoutRect::Of(*shadow)->SetAnchoredPosition({0, -drop});
    Plate(shadow, radius + blur * 0.6f, color, false, blur);
}

void PlateLip(engine::Scene& scene, SceneObject* parent, float radius, float depth, Color color) {
    SceneObject* lip = scene.CreateObject("Lip", parent);
    LayoutRect& rt = LayoutRect::Ensure(*lip);
    rt.SetAnchors({0, 0}, {1, 0});
    rt.SetPivot({0.5f, 0});
    // Two radii are just enough height for the rounded corners. With radius 24 and depth 8 the
    // strip is 48 high: 8 show below the card and 40 lie behind it, provided the card's face is
    // created after the lip.
    rt.SetSizeDelta({0, radius * 2});
    rt.SetAnchoredPosition({0, -depth});
    SlicedPlate(lip, radius, color);
}

TextLabel* Label(SceneObject* obj, const std::string& text, int size, Color color, engine::TextAnchor align) {
    auto* label = obj->AddComponent<TextLabel>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(align);
    // Overflow lets a text wider than its rect run on instead of wrapping, and without raycasts
    // presses pass through the text to the button under it.
    label->SetHorizontalOverflow(engine::HorizontalWrap::Overflow);
    label->raycastTarget = false;
    return label;
}

TextLabel* Bold(TextLabel* label) {
    // Opened once per path by the font cache.
    if (auto bold = engine::Font::Load(engine::Resources::Root() + "/fonts/DejaVuSans-Bold.ttf")) label->SetFont(bold);
    return label;
}

// Only the upper label is returned. The shadow is a separate label that keeps the text given here,
// so a caller changing the text later has to update the object named with the "Shadow" suffix too.
TextLabel* ShadowedLabel(engine::Scene& scene, SceneObject* parent, const std::string& name, const std::string& text,
                         int size, Color color, Vec2 offset) {
    SceneObject* shadowObj = Fill(scene, name + "Shadow", parent);
    LayoutRect::Of(*shadowObj)->SetAnchoredPosition(offset);
    Label(shadowObj, text, size, kShadow);
    return Label(Fill(scene, name, parent), text, size, color);
}

TextLabel* FittedLabel(SceneObject* obj, const std::string& text, int size, Color color, engine::TextAnchor align) {
    TextLabel* label = Label(obj, text, size, color, align);
    auto* fit = obj->AddComponent<OneLineText>();
    fit->fullFontSize = size;
    // Half the full size, but not below 12: 46 may shrink to 23, 20 only to 12.
    fit->minFontSize = std::max(12, size / 2);
    fit->Fit();
    return label;
}

// Of the layers only the face takes presses; the glow, ring, glyph and price tag let them through.
// Without a price tag, price stays null, so callers must check it before use.
RoundButton MakeRoundButton(engine::Scene& scene, SceneObject* parent, const std::string& name, Vec2 pos,
                            float diameter, const std::string& glyph, bool withPrice, Vec2 anchor) {
    RoundButton b;
    b.root = Ui(scene, name, parent, {diameter, diameter}, pos, anchor);
    SceneObject* shadow = Fill(scene, "Shadow", b.root, 14);
    LayoutRect::Of(*shadow)->SetAnchoredPosition({0, -8});
    Pic(shadow, ProceduralArt::Glow(128), kShadow.WithAlpha(0.5f));
    b.face = Round(Fill(scene, "Face", b.root), RoundedPlate::Shape::Disc, Color::White(), true);
    b.button = b.root->AddComponent<engine::Button>();
    b.button->targetGraphic = b.face;
    b.icon = Round(Fill(scene, "Ring", b.root, -8), RoundedPlate::Shape::Ring, Color::White(), false, 5);
    SceneObject* glyphObj = Fill(scene, "Glyph", b.root);
    LayoutRect::Of(*glyphObj)->SetAnchoredPosition({0, -2});
    b.glyph = Label(glyphObj, glyph, static_cast<int>(diameter * 0.46f), kPanelText);
    if (withPrice) {
        // The tag's centre lies 10 below the disc's lower edge. For a diameter of 140 that is y =
        // -80, and the tag, 46 high, runs from -57 to -103, overlapping the disc by 13.
        SceneObject* tag = Ui(scene, "Price", b.root, {104, 46}, {0, -diameter * 0.5f - 10});
        Plate(tag, 23, kPillDark.WithAlpha(0.75f));
        Pic(Ui(scene, "Coin", tag, {34, 34}, {-28, 0}), ProceduralArt::Coin(64), Color::White());
        // From just right of the coin to the tag's end, so a grown price keeps clear of the coin.
        SceneObject* textObj = Ui(scene, "Text", tag, {52, 46}, {20, 0});
        b.price = Label(textObj, "0", 30, Color::White());
    }
    return b;
}

WideButton MakeWideButton(engine::Scene& scene, SceneObject* parent, const std::string& name, Vec2 size, Vec2 pos,
                          const std::string& caption, int fontSize, Color face, Color lip, Color text) {
    WideButton b;
    // Half the height as radius makes both ends semicircles.
    const float radius = size.y * 0.5f;
    b.root = Ui(scene, name, parent, size, pos);
    PlateShadow(scene, b.root, radius, 22, 16);
    SceneObject* lipObj = Fill(scene, "Lip", b.root);
    LayoutRect::Of(*lipObj)->SetAnchoredPosition({0, -10});
    Plate(lipObj, radius, lip);
    b.face = Plate(Fill(scene, "Face", b.root), radius, face, true);
    // A soft light along the upper half.
    SceneObject* shine = Ui(scene, "Shine", b.root, {size.x - size.y * 0.8f, size.y * 0.3f}, {0, size.y * 0.24f});
    // On a 600 x 120 button the light is 504 x 36 and lies 10.8 to 46.8 above the middle, inside
    // the upper half of 60.
    Plate(shine, size.y * 0.15f, Color{1, 1, 1, 0.07f});
    b.button = b.root->AddComponent<engine::Button>();
    b.button->targetGraphic = b.face;
    SceneObject* captionObj = Fill(scene, "Caption", b.root, -12);
    LayoutRect::Of(*captionObj)->SetAnchoredPosition({0, -2});
    b.caption = FittedLabel(captionObj, caption, fontSize, text);
    return b;
}

SceneObject* VerticalScroll(engine::Scene& scene, SceneObject* parent, Vec2 offsetMin, Vec2 offsetMax,
                            engine::ScrollView::MovementType movement, engine::ScrollView** scrollOut) {
    using engine::LayoutRect;
    SceneObject* viewport = scene.CreateObject("Viewport", parent);
    LayoutRect& vr = LayoutRect::Ensure(*viewport);
    vr.Stretch();
    vr.SetOffsetMin(offsetMin);
    // Offsets are measured from the parent's corners, so an inset at the right and top is
    // negative: {40, 200} with {-40, -230} leaves 40 at the sides, 200 below and 230 above.
    vr.SetOffsetMax(offsetMax);
    Pic(viewport, nullptr, Color::Clear(), true);
    viewport->AddComponent<engine::ClipMask>();
    SceneObject* content = scene.CreateObject("Content", viewport);
    LayoutRect& cr = LayoutRect::Ensure(*content);
    cr.SetAnchors({0, 1}, {1, 1});
    cr.SetPivot({0.5f, 1});
    // The content hangs from the viewport's top and starts with no height. The caller sets its
    // height to that of the rows, which is what gives the list something to scroll.
    cr.SetSizeDelta({0, 0});
    auto* scroll = viewport->AddComponent<engine::ScrollView>();
    scroll->content = &cr;
    scroll->horizontal = false;
    scroll->vertical = true;
    scroll->movementType = movement;
    if (scrollOut) *scrollOut = scroll;
    return content;
}

}  // namespace Lexiweave::SceneKit

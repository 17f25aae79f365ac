/*
 * Keeps a registry of enabled canvases, fits each root canvas's rect to the screen, and turns the
 * roots into draw lists. OnEnable and OnDisable maintain the registry, which RootCanvases filters
 * and sorts, and the draw list functions walk the result. ApplyPlacement runs on creation, on
 * enabling and on a scale change, and combines screen size, scaler and camera into the rect and
 * scale of the root object.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Font.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIDrawListBuilder.h"

namespace engine {

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
unsigned long long& OrderCounter() {
    static unsigned long long n = 0;
    return n;
}
}  // namespace

// The copy starts unregistered with order 0, so its own OnEnable enters it in the registry; a
// copied registered_ flag would make it skip that step.
Canvas::Canvas(const Canvas& other)
    : Component(other), renderMode(other.renderMode), worldCamera(other.worldCamera), sortingOrder(other.sortingOrder),
      scaleFactor_(other.scaleFactor_) {}

Canvas::~Canvas() {
    // A canvas destroyed while still enabled must take its pointer out, or the registry would keep
    // a dangling one.
    if (registered_) {
        auto& r = Registry();
        r.erase(std::remove(r.begin(), r.end(), this), r.end());
    }
}

void Canvas::SetScaleFactor(float s) {
    s = FiniteOr0(s);
    // ApplyPlacement divides by the factor, so zero and negative values become 1. An enabled
    // CanvasScaler on the same object then overwrites whatever was set here.
    scaleFactor_ = s > 0.0f ? s : 1.0f;
    ApplyPlacement();
}

Camera* Canvas::EventCamera() const {
    if (renderMode != CanvasRenderMode::ScreenSpaceCamera) return nullptr;
    return worldCamera.Get();
}

bool Canvas::IsRootCanvas() const {
    for (const SceneObject* o = Object().Parent(); o; o = o->Parent()) {
        if (o->GetComponent<Canvas>()) return false;
    }
    return true;
}

Canvas* Canvas::Of(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        if (Canvas* c = o->GetComponent<Canvas>()) return c;
    }
    return nullptr;
}

Camera* Canvas::CameraOf(const SceneObject& object) {
    // The root canvas decides how the whole tree reaches the screen.
    Canvas* root = nullptr;
    // Unlike Of, the walk goes on to the top, so the last canvas found is the outermost.
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        if (Canvas* c = o->GetComponent<Canvas>()) root = c;
    }
    return root ? root->EventCamera() : nullptr;
}

void Canvas::SetScreenSize(int width, int height) { Screen::SetSize(width, height); }

void Canvas::ApplyPlacement() {
    const int w = Screen::Width();
    const int h = Screen::Height();
    // This comes before the root check, so a nested canvas gets its scaler's factor too, while its
    // rect is left alone.
    if (CanvasScaler* sc = Object().GetComponent<CanvasScaler>(); sc && sc->Enabled()) {
        scaleFactor_ = sc->ComputeScaleFactor(w, h);
    }
    if (!IsRootCanvas()) return;
    const float s = scaleFactor_;
    LayoutRect& rect = LayoutRect::Ensure(Object());

    Vec2 centre{w * 0.5f, h * 0.5f};
    float worldScale = s;
    if (Camera* cam = EventCamera()) {
        centre = cam->Object().WorldPosition();
        worldScale = s * cam->UnitsPerPixel();
    }
    RectSpec spec;
    spec.anchorMin = spec.anchorMax = Vec2{0, 0};
    spec.pivot = Vec2{0.5f, 0.5f};
    spec.anchoredPosition = centre;
    // Size and scale cancel out: a 540 x 960 screen at factor 0.5 gives a 1080 x 1920 rect, which
    // the object's scale of 0.5 brings back to 540 x 960 pixels.
    spec.sizeDelta = Vec2{w / s, h / s};
    const RectSpec& now = rect.Spec();
    if (!(now.anchorMin == spec.anchorMin && now.anchorMax == spec.anchorMax && now.pivot == spec.pivot &&
          now.anchoredPosition == spec.anchoredPosition && now.sizeDelta == spec.sizeDelta)) {
        rect.SetSpec(spec);
    }
    Object().localRotation = 0.0f;
    Object().localScale = Vec3{worldScale, worldScale, 1.0f};
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : Registry()) {
        if (c->IsDestroyed() || !c->Enabled() || !c->Object().ActiveInHierarchy()) continue;
        if (c->IsRootCanvas()) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->order_ < b->order_;
    });
    return out;
}

void Canvas::BuildDrawList(DrawList& out) { UIDrawListBuilder::BuildCanvas(*this, out); }

void Canvas::BuildAllDrawLists(DrawList& out) {
    // A label drawn late in the list can grow a glyph atlas that labels drawn before it read
    // from; their quads then point at the old places. Such a list is built again: the labels
    // see the new atlas and rebuild, and atlases only grow so few times that this settles.
    const std::size_t start = out.commands.size();
    for (int attempt = 0; attempt < 4; ++attempt) {
        const std::uint64_t growths = Font::GrowthCount();
        for (Canvas* c : RootCanvases()) UIDrawListBuilder::BuildCanvas(*c, out);
        if (Font::GrowthCount() == growths) return;
        // Drops what this attempt appended and keeps the commands the caller already had.
        out.commands.resize(start);
    }
    // After four attempts that each saw an atlas grow, this fifth build is taken as it is.
    for (Canvas* c : RootCanvases()) UIDrawListBuilder::BuildCanvas(*c, out);
}

void Canvas::OnCreate() { ApplyPlacement(); }

void Canvas::OnEnable() {
    if (!registered_) {
        Registry().push_back(this);
        registered_ = true;
        order_ = ++OrderCounter();
    }
    ApplyPlacement();
}

void Canvas::OnDisable() {
    if (registered_) {
        auto& r = Registry();
        r.erase(std::remove(r.begin(), r.end(), this), r.end());
        // Enabling again then draws a fresh order number, which puts the canvas after others of
        // equal sortingOrder.
        registered_ = false;
    }
}

}  // namespace engine

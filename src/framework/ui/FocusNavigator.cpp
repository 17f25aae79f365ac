/*
 * Moves a keyboard focus among the buttons that a press could reach, at once or after scrolling,
 * and keeps a ring around the focused one. HandleKey turns keys into Next, Move, PressFocused or
 * ScrollFocusedList; the first two choose from Candidates and hand the choice to Focus, which also
 * scrolls it into view. OnLateUpdate then places the ring from highlight or, failing that, the
 * focused button. A press count that differs from seenPresses hides the ring but leaves focused
 * alone, so the keys carry on from the same button.
 */
#include "framework/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/ScrollView.h"

namespace Tallowcraft {

using engine::Button;
using engine::LayoutRect;
using engine::Vec2;

namespace {

// Screen pixels (y down) of a rect's centre and its four corners.
Vec2 ScreenCentre(const LayoutRect& rect) {
    return LayoutRect::WorldToScreenPoint(nullptr, rect.WorldMatrix().Apply(rect.GetRect().center()));
}

engine::ScrollView* EnclosingScroll(const engine::SceneObject& obj) {
    // Starts at the parent, so a scroll view on the object itself does not count, and passes over
    // disabled ones to the next further out.
    for (engine::SceneObject* o = obj.Parent(); o; o = o->Parent()) {
        if (auto* s = o->GetComponent<engine::ScrollView>(); s && s->IsActiveAndEnabled()) return s;
    }
    return nullptr;
}

LayoutRect* ViewOf(const engine::ScrollView& scroll) {
    return scroll.viewport ? scroll.viewport.Get() : LayoutRect::Of(scroll.Object());
}

// The rect's centre lies inside the list's view (not scrolled out of sight).
bool InView(const LayoutRect& rect, const LayoutRect& view) {
    // Compared in the view's own units, so the scale or rotation of either rect does not matter.
    const Vec2 centre = view.WorldMatrix().Inverse().Apply(rect.WorldMatrix().Apply(rect.GetRect().center()));
    return view.GetRect().Contains(centre);
}

bool Inside(const engine::SceneObject* o, const engine::SceneObject& root) {
    for (; o; o = o->Parent()) {
        if (o == &root) return true;
    }
    return false;
}

}  // namespace

// Tests the button's own state first, then asks the router what lies topmost at its centre. A
// button covered by a popup fails because the graphic hit there leads to another object.
bool FocusNavigator::Reachable(const Button& button) {
    if (!button.IsActiveAndEnabled() || !button.IsInteractable()) return false;
    // A button faded out of sight (the top bar's back button on the home screen) is no stop.
    if (engine::GroupAlpha::AlphaFor(button.Object()) < 0.05f) return false;
    const LayoutRect* rect = LayoutRect::Of(button.Object());
    if (!rect || rect->Width() <= 0.0f || rect->Height() <= 0.0f) return false;
    engine::InputRouter& router = engine::InputRouter::Instance();
    auto reaches = [&](const LayoutRect& at) {
        engine::Graphic* top = router.Raycast(ScreenCentre(at));
        // The graphic hit may be a label or icon on the button, so the object that handles it is
        // compared, not the graphic's own.
        return top && engine::InputRouter::HandlerObject<Button>(&top->Object()) == &button.Object();
    };
    if (reaches(*rect)) return true;
    // A row's button may be pressed through its target graphic (a switch on the row).
    if (const engine::Graphic* target = button.targetGraphic.Get()) {
        if (const LayoutRect* at = LayoutRect::Of(target->Object()); at && at != rect && reaches(*at)) return true;
    }
    // Scrolled out of view: it counts when the list it scrolls in is itself uncovered.
    engine::ScrollView* scroll = EnclosingScroll(button.Object());
    if (!scroll) return false;
    const LayoutRect* view = scroll->viewport ? scroll->viewport.Get() : LayoutRect::Of(scroll->Object());
    if (!view) return false;
    engine::Graphic* top = router.Raycast(ScreenCentre(*view));
    return top && Inside(&top->Object(), view->Object());
}

std::vector<Button*> FocusNavigator::Candidates() const {
    std::vector<std::pair<Vec2, Button*>> found;
    if (!engine::Engine::HasCurrent()) return {};
    for (Button* b : engine::Engine::Current().FindAll<Button>(false)) {
        if (Reachable(*b)) found.emplace_back(ScreenCentre(*LayoutRect::Of(b->Object())), b);
    }
    // Reading order: rows from the top (centres within a few pixels share a row), left to right.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first.y < b.first.y; });
    // The tolerance is measured from the row's first button, not from the previous one: centres at
    // 100, 108 and 115 give a row of the first two, and 115 starts the next, being 15 away. Using
    // the tolerance inside a single sort would not give a consistent order, hence the two passes.
    constexpr float kRowTolerance = 12.0f;
    for (std::size_t start = 0; start < found.size();) {
        std::size_t end = start + 1;
        while (end < found.size() && found[end].first.y - found[start].first.y <= kRowTolerance) ++end;
        std::sort(found.begin() + static_cast<long>(start), found.begin() + static_cast<long>(end),
                  [](const auto& a, const auto& b) { return a.first.x < b.first.x; });
        start = end;
    }
    std::vector<Button*> out;
    for (const auto& [p, b] : found) out.push_back(b);
    return out;
}

Button* FocusNavigator::Focused() const {
    // Checked again on each call, since a button may have been covered or disabled after it got
    // focus. The reference is kept, so focus returns once the button can be reached again.
    Button* b = focused.Get();
    return b && Reachable(*b) ? b : nullptr;
}

void FocusNavigator::Focus(Button* button) {
    focused = button;
    highlight = nullptr;
    ringShown = button != nullptr;
    // Presses made so far must not count as new, or the next OnLateUpdate would hide the ring just
    // shown.
    seenPresses = engine::InputRouter::Instance().PressCount();
    if (button) ScrollIntoView(*button);
}

void FocusNavigator::Next(bool backwards) {
    const std::vector<Button*> all = Candidates();
    if (all.empty()) {
        Clear();
        return;
    }
    Focus(engine::RingStepAmong(all, Focused(), backwards));
}

// Picks the button with the lowest score in the given direction, in screen pixels with y down.
// With nothing in focus it takes the first in reading order, whatever the direction. Returns false
// when there is nowhere to go, and focus stays put.
bool FocusNavigator::Move(Vec2 direction) {
    const std::vector<Button*> all = Candidates();
    Button* now = Focused();
    if (!now) {
        if (all.empty()) return false;
        Focus(all.front());
        return true;
    }
    const Vec2 from = ScreenCentre(*LayoutRect::Of(now->Object()));
    const Vec2 dir = direction.Normalized();
    Button* best = nullptr;
    float bestScore = 0.0f;
    for (Button* b : all) {
        if (b == now) continue;
        const Vec2 d = ScreenCentre(*LayoutRect::Of(b->Object())) - from;
        const float along = d.Dot(dir);
        // Leaves out buttons behind or level with the current one; a pixel of slack absorbs
        // rounding.
        if (along <= 1.0f) continue;
        // The cross product with a unit vector is the distance off the line of travel.
        const float across = std::fabs(d.x * dir.y - d.y * dir.x);
        // Straight ahead beats nearer but off to the side.
        const float score = along + 2.5f * across;
        // On equal scores the earlier one in reading order stays.
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    if (!best) return false;
    Focus(best);
    return true;
}

bool FocusNavigator::PressFocused() {
    Button* b = Focused();
    if (!b) return false;
    b->Press();
    return true;
}

// The list around the focused button comes first, even if the ring is hidden. Without one, the
// largest uncovered list on screen is taken, so paging works before anything has focus.
engine::ScrollView* FocusNavigator::FocusedList() const {
    if (Button* b = Focused()) {
        if (engine::ScrollView* s = EnclosingScroll(b->Object())) return s;
    }
    if (!engine::Engine::HasCurrent()) return nullptr;
    engine::ScrollView* best = nullptr;
    float bestArea = 0.0f;
    engine::InputRouter& router = engine::InputRouter::Instance();
    for (engine::ScrollView* s : engine::Engine::Current().FindAll<engine::ScrollView>(false)) {
        const LayoutRect* view = ViewOf(*s);
        if (!s->IsActiveAndEnabled() || !view || engine::GroupAlpha::AlphaFor(s->Object()) < 0.05f) continue;
        // Uncovered: a tap at its middle lands inside it.
        engine::Graphic* top = router.Raycast(ScreenCentre(*view));
        if (!top || !Inside(&top->Object(), view->Object())) continue;
        const float area = view->Width() * view->Height();
        if (!best || area > bestArea) {
            best = s;
            bestArea = area;
        }
    }
    return best;
}

bool FocusNavigator::ScrollFocusedList(int direction, bool toEdge) {
    engine::ScrollView* list = FocusedList();
    if (!list) return false;
    if (toEdge) {
        list->ScrollToEdge(direction < 0);
    } else {
        list->ScrollPages(static_cast<float>(direction));
    }
    // The ring stays on something that can be seen and pressed: a row of the list in sight.
    Button* now = ringShown ? Focused() : nullptr;
    const LayoutRect* view = ViewOf(*list);
    // Focus moves only if the ring's button belongs to this list and was scrolled out of sight;
    // the scroll itself was done, so the key counts as handled.
    if (!now || !view || EnclosingScroll(now->Object()) != list || InView(*LayoutRect::Of(now->Object()), *view)) {
        return true;
    }
    std::vector<Button*> inSight;
    for (Button* b : Candidates()) {
        if (EnclosingScroll(b->Object()) == list && InView(*LayoutRect::Of(b->Object()), *view)) inSight.push_back(b);
    }
    // Candidates come in reading order, so scrolling back lands on the first button in sight and
    // scrolling on lands on the last.
    if (!inSight.empty()) Focus(direction < 0 ? inSight.front() : inSight.back());
    return true;
}

void FocusNavigator::Clear() {
    focused = nullptr;
    highlight = nullptr;
    ringShown = false;
    if (LayoutRect* r = ring.Get()) r->Object().SetActive(false);
}

// Puts the ring on a rect without moving focus. Null gives the ring back to the focused button, if
// it was showing; it does not hide it as Clear does.
void FocusNavigator::Highlight(LayoutRect* rect) {
    highlight = rect;
    if (rect) {
        ringShown = true;
        seenPresses = engine::InputRouter::Instance().PressCount();
    }
}

bool FocusNavigator::HandleKey(const engine::KeyEvent& key) {
    using engine::Key;
    switch (key.key) {
        case Key::Tab: Next(key.shift); return true;
        // The result of Move is dropped, so an arrow key is reported as handled even when no
        // button lies that way. The paging keys below report false when there is no list.
        case Key::Left: Move({-1, 0}); return true;
        case Key::Right: Move({1, 0}); return true;
        case Key::Up: Move({0, -1}); return true;
        case Key::Down: Move({0, 1}); return true;
        case Key::PageUp: return ScrollFocusedList(-1, false);
        case Key::PageDown: return ScrollFocusedList(1, false);
        case Key::Home: return ScrollFocusedList(-1, true);
        case Key::End: return ScrollFocusedList(1, true);
        case Key::Enter:
            // The first Enter with nothing in focus shows where focus is.
            if (PressFocused()) return true;
            Next(false);
            return true;
        default: return false;
    }
}

void FocusNavigator::OnEnable() {
    engine::Ref<FocusNavigator> self(this);
    keyHandler = engine::InputRouter::Instance().AddKeyHandler(
        [self](const engine::KeyEvent& k) { return self && self->HandleKey(k); }, keyPriority);
    // Presses counted while this was disabled should not put the ring away.
    seenPresses = engine::InputRouter::Instance().PressCount();
}

void FocusNavigator::OnDisable() {
    if (keyHandler) engine::InputRouter::Instance().RemoveKeyHandler(keyHandler);
    // Zero stands for no handler, so a second OnDisable removes nothing.
    keyHandler = 0;
}

void FocusNavigator::ScrollIntoView(Button& button) {
    engine::ScrollView* scroll = EnclosingScroll(button.Object());
    if (!scroll || !scroll->content) return;
    LayoutRect* view = scroll->viewport ? scroll->viewport.Get() : LayoutRect::Of(scroll->Object());
    const LayoutRect* rect = LayoutRect::Of(button.Object());
    if (!view || !rect) return;
    // Both in the viewport's own units, where the content is placed.
    const engine::Affine2D toView = view->WorldMatrix().Inverse();
    Vec2 corners[4];
    rect->GetWorldCorners(corners);
    float lo = INFINITY, hi = -INFINITY;
    for (const Vec2& c : corners) {
        const float y = toView.Apply(c).y;
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    }
    const engine::Rect v = view->GetRect();
    // The ring reaches ringMargin beyond the button, so twice that leaves it some room at the
    // view's edge.
    const float margin = ringMargin * 2.0f;
    float shift = 0.0f;
    // For a view from 0 to 400 and a margin of 8, a button from 380 to 430 gives 400 - 438 = -38.
    // When a button is too tall for both edges, the yMin test comes last and wins.
    if (hi + margin > v.yMax()) shift = v.yMax() - (hi + margin);
    if (lo - margin < v.yMin()) shift = v.yMin() - (lo - margin);
    if (shift == 0.0f) return;
    // Leftover movement would otherwise carry the content away from the place set here.
    scroll->StopMovement();
    LayoutRect& content = *scroll->content;
    content.SetAnchoredPosition(content.AnchoredPosition() + Vec2{0, shift});
}

// Fits the ring around the target's corners as seen in the units of the ring's parent, so the
// target can sit anywhere in the scene, under another scale or inside a list.
void FocusNavigator::PlaceRing(const LayoutRect* target) {
    LayoutRect* r = ring.Get();
    if (!r) return;
    LayoutRect* parent = r->Object().Parent() ? LayoutRect::Of(*r->Object().Parent()) : nullptr;
    if (!target || !parent) {
        r->Object().SetActive(false);
        return;
    }
    const engine::Affine2D toParent = parent->WorldMatrix().Inverse();
    Vec2 corners[4];
    target->GetWorldCorners(corners);
    Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (const Vec2& c : corners) {
        const Vec2 p = toParent.Apply(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r->SetPivot({0.5f, 0.5f});
    // The anchors are at the parent's centre, so the position is counted from there and not from
    // the parent's pivot.
    r->SetAnchoredPosition((lo + hi) * 0.5f - parent->GetRect().center());
    r->SetSizeDelta(hi - lo + Vec2{ringMargin * 2.0f, ringMargin * 2.0f});
    r->Object().SetActive(true);
    // Drawn over everything else under its parent.
    r->Object().SetAsLastSibling();
}

void FocusNavigator::OnLateUpdate() {
    // A touch puts the keyboard's ring away.
    if (ringShown && engine::InputRouter::Instance().PressCount() != seenPresses) {
        ringShown = false;
        highlight = nullptr;
    }
    const LayoutRect* target = nullptr;
    if (ringShown) {
        // A highlighted rect goes before the focused button, but only while it is active; once
        // hidden, the ring falls back to the button.
        if (LayoutRect* h = highlight.Get(); h && h->Object().ActiveInHierarchy()) {
            target = h;
        } else if (Button* b = Focused()) {
            target = LayoutRect::Of(b->Object());
        }
    }
    // Runs even with a null target, which is what hides the ring.
    PlaceRing(target);
}

}  // namespace Tallowcraft

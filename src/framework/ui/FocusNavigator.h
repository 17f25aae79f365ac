#pragma once
// Walks the interface with the keyboard: Tab and Shift+Tab go through the buttons a tap could
// reach now in reading order, the arrows move to the nearest such button in their direction,
// Enter presses the one in focus. A ring shows around it from the first of those keys until the
// player touches the screen again. Buttons in a scrolling list count while the list itself can be
// reached; focusing one scrolls it into view. Page Up and Page Down move the list in focus by a
// view, Home and End to its ends: the list of the button in focus, else the largest list in sight.
//
// The ring can also be lent to someone else to mark a rect of their own (a board tile picked with
// the arrow keys).

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputRouter.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/ScrollView.h"

namespace Tallowcraft {

class FocusNavigator : public engine::Component {
public:
    // Drawn around what is in focus; a child of a rect that covers the screen, inactive while hidden.
    engine::Ref<engine::LayoutRect> ring;
    // How far the ring stands off the focused rect, in the ring parent's units.
    float ringMargin = 12.0f;
    // Its place among the key handlers (those above it take their keys first).
    int keyPriority = 0;

    // The buttons keyboard focus can go to now, in reading order.
    std::vector<engine::Button*> Candidates() const;
    engine::Button* Focused() const;
    bool RingShown() const { return ringShown; }

    void Focus(engine::Button* button);
    // Tab: the next (or previous) button in reading order, round the end.
    void Next(bool backwards);
    // An arrow: the nearest button in that direction (screen pixels, y down); false when none.
    bool Move(engine::Vec2 direction);
    // Enter: presses the focused button; false when nothing is in focus.
    bool PressFocused();
    // Forgets the focus and hides the ring.
    void Clear();
    // The list the page keys move: the one the focused button is in, else the largest list a tap
    // could reach now; none when there is no such list.
    engine::ScrollView* FocusedList() const;
    // Page Up (-1) / Page Down (+1), or Home / End (toEdge); false when no list is in focus. A
    // focused row the move takes out of sight hands the focus to a row in sight.
    bool ScrollFocusedList(int direction, bool toEdge);

    // Shows the ring around a rect of the caller's (none gives it back to the focus).
    void Highlight(engine::LayoutRect* rect);
    engine::LayoutRect* Highlighted() const { return highlight.Get(); }

    // What a key does here; true when the navigator used it.
    bool HandleKey(const engine::KeyEvent& key);

    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;
    void VisitRefs(engine::RefVisitor& v) override { v(ring)(focused)(highlight); }

private:
    // The button's centre is what a tap there reaches, or it sits in a list that can be scrolled to.
    static bool Reachable(const engine::Button& button);
    void ScrollIntoView(engine::Button& button);
    void PlaceRing(const engine::LayoutRect* target);

    engine::Ref<engine::Button> focused;
    engine::Ref<engine::LayoutRect> highlight;
    bool ringShown = false;
    std::uint64_t seenPresses = 0;
    int keyHandler = 0;
};

}  // namespace Tallowcraft

namespace Lexiweave {
using Tallowcraft::FocusNavigator;
}

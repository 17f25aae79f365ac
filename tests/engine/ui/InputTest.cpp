/*
 * Pointer and key events are fed to the InputRouter, and after a Step the tests check which
 * objects and widgets reacted. Recorder and DownOnly components write what they receive into one
 * shared log, so the order of events across objects can be compared as a list. The widget tests
 * press, drag and scroll real Button, ScrollView and Slider components and compare positions,
 * values, tints and click counts with worked numbers. The router is reached through one shared
 * instance, so tests that add key handlers or leave hover state behind clear them at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClipMask.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/VerticalLayout.h"

using namespace engine;
using uitest::UiScene;

namespace {

// Records what reaches it.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // Must be set before the first event arrives, because Add dereferences it without a check.
    std::vector<std::string>* log = nullptr;
    // Entries read like "front:down", which lets several recorders share a log and still be told
    // apart.
    void Add(const char* what) { log->push_back(Object().Name() + ":" + what); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnBeginDrag(PointerEventData&) override { Add("begin"); }
    void OnDrag(PointerEventData&) override { Add("drag"); }
    void OnEndDrag(PointerEventData&) override { Add("end"); }
};

// Takes the press but neither the release nor drags, so a test can show that each kind of event
// looks for its own handler up the tree.
class DownOnly : public Component, public IPointerDownHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { log->push_back(Object().Name() + ":down"); }
};

// The content of a list in a 400 x 400 view: 1000 tall, hanging from the view's top, so it starts
// at its top and scrolls up by 600.
LayoutRect& ListContent(UiScene& s, LayoutRect& view, ScrollView& scroll) {
    LayoutRect& content = s.Rect("content", view, {400, 1000});
    // With anchor and pivot both at the top centre, the anchored y is the distance scrolled: 0 at
    // the top and 1000 - 400 = 600 at the end.
    content.SetAnchors({0.5f, 1}, {0.5f, 1});
    content.SetPivot({0.5f, 1});
    scroll.content = &content;
    return content;
}

// Screen pixel of a layout point on the 1080 x 1920 test screen (scale factor 1).
Vec2 Px(float x, float y) { return Vec2{540 + x, 960 - y}; }

}  // namespace

TEST(InputRouter, PressReleaseAndClickGoToTheTopmostTargetInDrawOrder) {
    UiScene s;
    std::vector<std::string> log;
    LayoutRect& back = s.Rect("back", nullptr, {400, 400});
    back.Object().AddComponent<Image>();
    back.Object().AddComponent<Recorder>()->log = &log;
    // Covers x from 0 to 100, so a press at x = 60 lies inside both images and draw order has to
    // decide.
    LayoutRect& front = s.Rect("front", nullptr, {100, 100}, {50, 0});  // later sibling: drawn on top
    front.Object().AddComponent<Image>();
    front.Object().AddComponent<Recorder>()->log = &log;

    s.Down(Px(60, 0));
    s.Up(Px(60, 0));
    s.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"front:down", "front:up", "front:click"}));

    // Released elsewhere: up to the pressed object, and no click.
    log.clear();
    s.Down(Px(60, 0));
    // x = -150 is over the back image but outside the front one. The back object still hears
    // nothing, because the release belongs to the object that was pressed.
    s.Up(Px(-150, 0));
    s.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"front:down", "front:up"}));

    // The front image stops taking input: the back one gets it.
    log.clear();
    front.Object().GetComponent<Image>()->raycastTarget = false;
    s.Down(Px(60, 0));
    s.Up(Px(60, 0));
    s.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"back:down", "back:up", "back:click"}));
}

TEST(InputRouter, EventsBubbleToTheNearestParentThatHandlesThem) {
    UiScene s;
    std::vector<std::string> log;
    LayoutRect& panel = s.Rect("panel", nullptr, {400, 400});
    panel.Object().AddComponent<Recorder>()->log = &log;
    LayoutRect& middle = s.Rect("middle", panel, {300, 300});
    middle.Object().AddComponent<DownOnly>()->log = &log;
    LayoutRect& icon = s.Rect("icon", middle, {50, 50});
    icon.Object().AddComponent<Image>();  // no handler of its own

    s.Down(Px(0, 0));
    // This move is long enough to begin the drag and is also reported as a drag itself, so two
    // moves log one begin and two drags.
    s.Move(Px(0, 30));
    s.Move(Px(0, 40));
    s.Up(Px(0, 40));
    s.Step();
    // Down stops at the nearest down handler and the drag goes to the nearest drag handler; the
    // press object's early pointer-up finds no up handler there.
    EXPECT_EQ(log, (std::vector<std::string>{"middle:down", "panel:begin", "panel:drag", "panel:drag", "panel:end"}));
}

TEST(InputRouter, GroupsThatDoNotBlockInputAndMasksLetThePointerThrough) {
    UiScene s;
    std::vector<std::string> log;
    LayoutRect& under = s.Rect("under", nullptr, {600, 600});
    under.Object().AddComponent<Image>();
    under.Object().AddComponent<Recorder>()->log = &log;
    LayoutRect& popup = s.Rect("popup", nullptr, {400, 400});
    auto* group = popup.Object().AddComponent<GroupAlpha>();
    LayoutRect& button = s.Rect("button", popup, {200, 200});
    button.Object().AddComponent<Image>();
    button.Object().AddComponent<Recorder>()->log = &log;

    struct Case {
        float alpha;
        bool blocks;
        const char* expected;
    };
    // The second and third cases separate the two settings: alpha has no say in who gets the
    // press, while blocksInput alone lets it through.
    const Case cases[] = {
        {1.0f, true, "button:down"},
        {0.0f, true, "button:down"},  // invisible still takes input
        {1.0f, false, "under:down"},  // a group that lets input through
    };
    for (const Case& c : cases) {
        log.clear();
        group->alpha = c.alpha;
        group->blocksInput = c.blocks;
        s.Down(Px(0, 0));
        // The release ends the press so that the next case starts with no pointer down. Its log
        // entries are ignored, since just the first one is compared.
        s.Up(Px(0, 0));
        s.Step();
        // Reading front() of an empty vector is undefined, so the test stops here if nothing was
        // hit.
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.front(), c.expected) << "alpha " << c.alpha << " blocks " << c.blocks;
    }

    // A clip mask hides the part of its children outside it from the pointer too.
    group->blocksInput = true;
    popup.Object().AddComponent<ClipMask>();
    // The mask now spans x from -50 to 50 while the button keeps its 200 width, from -100 to 100.
    // A press at x = 80 hits the button's rect but not its visible part.
    popup.SetSizeDelta({100, 100});
    log.clear();
    s.Down(Px(80, 0));  // inside the button, outside the mask
    s.Up(Px(80, 0));
    s.Step();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "under:down");
}

TEST(Button, ClicksOnlyWhenItAndItsGroupsAreInteractableAndTintsOnPress) {
    UiScene s;
    LayoutRect& panel = s.Rect("panel", nullptr, {400, 400});
    auto* group = panel.Object().AddComponent<GroupAlpha>();
    LayoutRect& b = s.Rect("button", panel, {200, 100});
    auto* image = b.Object().AddComponent<Image>();
    auto* button = b.Object().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    s.Down(Px(0, 0));
    // The press is delivered by a Step of its own, since the pressed tint would be gone again if
    // the release came in the same one.
    s.Step();
    EXPECT_EQ(image->tint, button->colors.pressedColor);
    s.Up(Px(0, 0));
    s.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->tint, button->colors.normalColor);

    // The button's own flag is still true here, so the missing click and the disabled tint both
    // come from the parent group.
    group->interactable = false;
    s.Down(Px(0, 0));
    s.Up(Px(0, 0));
    s.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(image->tint, button->colors.disabledColor);

    // The group is enabled again so that the button's own flag is the sole reason for the missing
    // click.
    group->interactable = true;
    button->interactable = false;
    s.Down(Px(0, 0));
    s.Up(Px(0, 0));
    s.Step();
    EXPECT_EQ(clicks, 1);
}

TEST(ScrollView, DragMovesTheContentAndAButtonInsideGetsNoClick) {
    UiScene s;
    LayoutRect& view = s.Rect("view", nullptr, {400, 400});
    view.Object().AddComponent<Image>();
    view.Object().AddComponent<ClipMask>();
    auto* scroll = view.Object().AddComponent<ScrollView>();
    LayoutRect& content = ListContent(s, view, *scroll);
    // Without elasticity and inertia the content stays exactly where the drag leaves it, which
    // allows exact positions below.
    scroll->movementType = ScrollView::MovementType::Clamped;
    scroll->inertia = false;
    std::vector<Vec2> values;
    scroll->onValueChanged.AddListener([&](Vec2 v) { values.push_back(v); });
    // The view's top edge is at y = 200, so at the start this row covers y from 100 to 200 on the
    // screen, and a press at 140 lands on it.
    LayoutRect& row = s.Rect("row", content, {400, 100}, {0, 450});  // the top 100 of the content
    row.Object().AddComponent<Image>();
    auto* button = row.Object().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    // Past the drag threshold, then up by 150 pixels: the content follows the finger from where
    // the drag began, and the row's press ends without a click.
    s.Down(Px(0, 140));
    s.Move(Px(0, 152));
    s.Move(Px(0, 302));
    s.Up(Px(0, 302));
    s.Step();
    EXPECT_EQ(clicks, 0);
    // The drag has to take the press away from the button, or it would stay pressed with no
    // release to follow.
    EXPECT_FALSE(button->IsPressed());
    EXPECT_NEAR(content.AnchoredPosition().y, 150, 1e-3f);
    ASSERT_FALSE(values.empty());
    // The reported value runs from 1 at the top to 0 at the end, so 150 of 600 gives 0.75.
    EXPECT_NEAR(values.back().y, 1.0f - 150.0f / 600.0f, 1e-4f);

    // Clamped: dragging far past the end stops at the last row.
    s.Down(Px(0, 0));
    s.Move(Px(0, 20));
    // Already scrolled by 150, the content would move another 1980. It stops at 600, where its
    // lower edge meets the view's.
    s.Move(Px(0, 2000));
    s.Up(Px(0, 2000));
    s.Step();
    EXPECT_NEAR(content.AnchoredPosition().y, 600, 1e-3f);
    EXPECT_NEAR(values.back().y, 0.0f, 1e-4f);

    // A tap without movement still clicks the row.
    content.SetAnchoredPosition({0, 0});
    s.Down(Px(0, 140));
    s.Up(Px(0, 140));
    s.Step();
    EXPECT_EQ(clicks, 1);
}

TEST(ScrollView, ElasticContentSpringsBackAndInertiaCoasts) {
    UiScene s;
    LayoutRect& view = s.Rect("view", nullptr, {400, 400});
    view.Object().AddComponent<Image>();
    // Movement type and inertia are left alone, so this test relies on the defaults being elastic
    // and coasting.
    auto* scroll = view.Object().AddComponent<ScrollView>();
    LayoutRect& content = ListContent(s, view, *scroll);

    // Pulled down past the top, it rubber-bands (moves less than the finger) ...
    s.Down(Px(0, 0));
    s.Step();
    s.Move(Px(0, -12));
    // The finger travels 100 beyond the point where the drag began, so the content must end up
    // somewhere between -100 and 0.
    s.Move(Px(0, -112));
    s.Step();
    EXPECT_LT(content.AnchoredPosition().y, 0.0f);
    EXPECT_GT(content.AnchoredPosition().y, -100.0f);
    // ... and springs back after release.
    s.Up(Px(0, -112));
    // Time for the spring to settle. It closes in on the edge gradually, hence the tolerance of a
    // whole unit.
    for (int i = 0; i < 120; ++i) s.Step();
    EXPECT_NEAR(content.AnchoredPosition().y, 0.0f, 1.0f);

    // Released while moving, it keeps going for a while and slows down.
    scroll->SetVelocity({0, 1000});
    s.Step();
    const float p1 = content.AnchoredPosition().y;
    s.Step();
    const float p2 = content.AnchoredPosition().y;
    EXPECT_GT(p1, 0.0f);
    EXPECT_GT(p2, p1);
    EXPECT_LT(scroll->Velocity().y, 1000.0f);
}

TEST(ScrollView, AWheelOverTheListOrARowInItScrollsItAndStopsAtTheEdges) {
    UiScene s;
    LayoutRect& view = s.Rect("view", nullptr, {400, 400});
    view.Object().AddComponent<Image>();
    auto* scroll = view.Object().AddComponent<ScrollView>();
    LayoutRect& content = ListContent(s, view, *scroll);
    // One wheel step moves the content by 100 units, which keeps the sums below simple.
    scroll->scrollSensitivity = 100;
    std::vector<Vec2> values;
    scroll->onValueChanged.AddListener([&](Vec2 v) { values.push_back(v); });
    LayoutRect& row = s.Rect("row", content, {400, 100}, {0, 450});
    row.Object().AddComponent<Image>();
    auto* button = row.Object().AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // Covers y from 400 to 800 minus its margins, in fact 500 to 700, well clear of the view that
    // ends at 200.
    LayoutRect& outside = s.Rect("outside", nullptr, {200, 200}, {0, 600});
    outside.Object().AddComponent<Image>();

    // Queues a single scroll event at the given pixel and runs a Step to deliver it, so the
    // position can be read right after the call.
    auto wheel = [&](Vec2 at, float steps) {
        PointerEvent e;
        e.type = PointerEventType::Scroll;
        e.screenPos = at;
        e.scrollDelta = {0, steps};
        InputRouter::Instance().QueuePointer(e);
        s.Step();
    };
    // Down the wheel: what lies below comes up, by the sensitivity per step (a touchpad's
    // fraction of a step too), whether the pointer is over a row or between rows.
    wheel(Px(0, 150), -1);
    EXPECT_NEAR(content.AnchoredPosition().y, 100, 1e-3f);
    // The content now stands at 100, and half a step adds 50. This point is below the row, over
    // the view itself.
    wheel(Px(0, -150), -0.5f);
    EXPECT_NEAR(content.AnchoredPosition().y, 150, 1e-3f);
    ASSERT_FALSE(values.empty()) << "the list hears of the move, as when dragged";
    // Even an elastic list stops at its edges: a wheel cannot pull it.
    wheel(Px(0, 0), -20);
    EXPECT_NEAR(content.AnchoredPosition().y, 600, 1e-3f);
    wheel(Px(0, 0), 30);
    EXPECT_NEAR(content.AnchoredPosition().y, 0, 1e-3f);
    // Had the wheel pulled the content past its edge, the spring would move it during these steps.
    for (int i = 0; i < 30; ++i) s.Step();
    EXPECT_NEAR(content.AnchoredPosition().y, 0, 1e-3f) << "nothing to spring back from";
    // Elsewhere the wheel moves nothing; it presses nothing either.
    wheel(Px(0, 600), -1);
    EXPECT_NEAR(content.AnchoredPosition().y, 0, 1e-3f);
    EXPECT_EQ(clicks, 0);

    // A wheel turned during a tap leaves the tap alone.
    s.Down(Px(0, 150));
    s.Step();
    // A quarter step lifts the content by 25, so the row covers y from 125 to 225 and is still
    // under the pointer at 150 when it is released.
    wheel(Px(0, 150), -0.25f);
    s.Up(Px(0, 150));
    s.Step();
    EXPECT_EQ(clicks, 1);
}

TEST(ScrollView, PagesAndEdgesMoveByNineTenthsOfTheViewAndStopAtTheEnds) {
    UiScene s;
    LayoutRect& view = s.Rect("view", nullptr, {400, 400});
    auto* scroll = view.Object().AddComponent<ScrollView>();
    LayoutRect& content = ListContent(s, view, *scroll);
    // Gives the scroll view a fling to be stopped by the page that follows.
    scroll->SetVelocity({0, 800});
    scroll->ScrollPages(1);
    // A page is 0.9 * 400 = 360. The second would reach 720 and is held at 600, and one page back
    // from there is 240.
    EXPECT_NEAR(content.AnchoredPosition().y, 360, 1e-3f);
    EXPECT_EQ(scroll->Velocity(), Vec2{}) << "a page stops a fling";
    scroll->ScrollPages(1);
    EXPECT_NEAR(content.AnchoredPosition().y, 600, 1e-3f);
    scroll->ScrollPages(-1);
    EXPECT_NEAR(content.AnchoredPosition().y, 240, 1e-3f);
    // False goes to the end of the content and true to its start.
    scroll->ScrollToEdge(false);
    EXPECT_NEAR(content.AnchoredPosition().y, 600, 1e-3f);
    scroll->ScrollToEdge(true);
    EXPECT_NEAR(content.AnchoredPosition().y, 0, 1e-3f);
}

TEST(InputRouter, TheMouseRestsWhereItLastHoveredUntilItPressesOrLeaves) {
    UiScene s;
    LayoutRect& r = s.Rect("target", nullptr, {200, 200});
    r.Object().AddComponent<Image>();
    std::vector<std::string> log;
    r.Object().AddComponent<Recorder>()->log = &log;
    // Each event gets its own Step, so the hover position can be checked between one event and the
    // next.
    auto queue = [&](PointerEventType type, Vec2 at) {
        PointerEvent e;
        e.type = type;
        e.screenPos = at;
        InputRouter::Instance().QueuePointer(e);
        s.Step();
    };
    EXPECT_FALSE(InputRouter::Instance().HoverPosition().has_value()) << "a touch screen never hovers";
    queue(PointerEventType::Hover, Px(10, 20));
    ASSERT_TRUE(InputRouter::Instance().HoverPosition().has_value());
    EXPECT_EQ(*InputRouter::Instance().HoverPosition(), Px(10, 20));
    EXPECT_TRUE(log.empty()) << "hovering presses nothing";
    // A press ends the hover at once, and the release does not bring it back: the position stays
    // empty until another Hover event.
    s.Down(Px(10, 20));
    s.Step();
    EXPECT_FALSE(InputRouter::Instance().HoverPosition().has_value());
    s.Up(Px(10, 20));
    s.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"target:down", "target:up", "target:click"}));
    queue(PointerEventType::Hover, Px(0, 0));
    queue(PointerEventType::Leave, {});
    EXPECT_FALSE(InputRouter::Instance().HoverPosition().has_value());
    // The router is shared, so its state is cleared here to keep it from reaching the next test.
    InputRouter::Instance().Reset();
}

TEST(Slider, ValueDrivesTheFillAndAPressSetsIt) {
    UiScene s;
    LayoutRect& bar = s.Rect("bar", nullptr, {400, 40});
    bar.Object().AddComponent<Image>();
    auto* slider = bar.Object().AddComponent<Slider>();
    // Starts with no size, so the widths measured below can come from the slider alone.
    LayoutRect& fill = s.Rect("fill", bar, {0, 0});
    fill.Object().AddComponent<Image>();
    slider->fillRect = &fill;
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    // A quarter of the bar's 400 is 100.
    slider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(fill.Width(), 100);
    // Listeners hear the clamped 1, not the 7 that was passed in.
    slider->SetValue(7);  // clamped
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    EXPECT_FLOAT_EQ(fill.Width(), 400);

    // The bar spans x from -200 to 200, so x = 100 is 300 of 400 along it.
    s.Down(Px(100, 0));  // three quarters along
    s.Up(Px(100, 0));
    s.Step();
    EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
    // Pressing and releasing at one spot reports a single change, so three changes give three
    // entries.
    EXPECT_EQ(seen, (std::vector<float>{0.25f, 1.0f, 0.75f}));
}

TEST(InputRouter, TheBackKeyIsReportedOncePerPress) {
    UiScene s;
    int backs = 0;
    InputRouter::Instance().onBackKey.AddListener([&] { ++backs; });
    InputRouter::Instance().QueueKey({Key::Escape, true});
    s.Step();
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(InputRouter::Instance().BackKeyPressed());
    // BackKeyPressed holds for the Step that delivered the key and is cleared by the next, which
    // must not call the listener again either.
    s.Step();
    EXPECT_FALSE(InputRouter::Instance().BackKeyPressed());
    EXPECT_EQ(backs, 1);
}

TEST(InputRouter, KeyHandlersSeeKeysByPriorityAndOneThatTakesEscapeKeepsItFromGoingBack) {
    UiScene s;
    std::vector<std::string> seen;
    int backs = 0;
    InputRouter& router = InputRouter::Instance();
    router.onBackKey.AddListener([&] { ++backs; });
    // Added first and without a priority, yet called after the handler with priority 10. Returning
    // false passes the key on.
    const int low = router.AddKeyHandler([&](const KeyEvent& k) {
        seen.push_back("low" + std::string(k.shift ? "+shift" : ""));
        return false;
    });
    const int high = router.AddKeyHandler(
        [&](const KeyEvent& k) {
            seen.push_back("high");
            // Returning true ends the key's journey: handlers of lower priority do not see it and
            // no back key is reported.
            return k.key == Key::Escape;  // takes Escape only
        },
        10);
    // The third value is the shift state, which the low handler writes into its entry. Tab is
    // refused by the high handler and so reaches both.
    router.QueueKey({Key::Tab, true, true});
    router.QueueKey({Key::Tab, false, true});  // releases go to nobody
    s.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"high", "low+shift"}));
    seen.clear();
    router.QueueKey({Key::Escape, true});
    s.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"high"}));
    EXPECT_EQ(backs, 0);
    router.RemoveKeyHandler(high);
    // The low handler sees Escape this time but refuses it, so the router falls back to reporting
    // the back key.
    router.QueueKey({Key::Escape, true});
    s.Step();
    EXPECT_EQ(backs, 1) << "nobody took it: the back key";
    // The handlers refer to this test's local variables, so both must be out of the shared router
    // before the test returns.
    router.RemoveKeyHandler(low);
    EXPECT_EQ(router.KeyHandlerCount(), 0u);
}

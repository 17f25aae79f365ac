/*
 * Checks two scrolling lists that keep row objects only for the rows in view and reuse them as the
 * content moves. A list lays out placeholders for its data, which give the content its full
 * height, and a pool lends row objects to the placeholders inside the viewport. Tests move the
 * content, step the engine so the list can refill its window, and compare that window with what is
 * visible. Rows write what they are told into a shared journal, which shows rows made or removed
 * needlessly. The expandable list also changes placeholder heights over several frames and keeps
 * the scroll view disabled meanwhile.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Screen.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VerticalLayout.h"
#include "framework/ui/ExpandableListHandler.h"
#include "framework/ui/RecyclableListHandler.h"

using engine::LayoutRect;
using engine::SceneObject;
using Tallowcraft::ExpandableListHandler;
using Tallowcraft::ExpandableListItem;
using Tallowcraft::RecyclableListHandler;
using Tallowcraft::RecyclableListItem;

namespace {

// What the rows were told, in order, across every row object.
using Journal = std::shared_ptr<std::vector<std::string>>;

// Row of the plain list. The journal is a shared pointer, so row objects made from the template
// write to the same one as the template.
class WordRow : public RecyclableListItem<std::string> {
public:
    Journal journal;
    std::string shown;
    void Initialize(const std::string& w) override { journal->push_back("init " + w); }
    void Setup(const std::string& w) override { shown = w; }
    // Removed gets no data, so the row reports the word it was last set up with.
    void Removed() override { journal->push_back("removed " + shown); }
};

class FoldRow : public ExpandableListItem<std::string> {
public:
    Journal journal;
    std::string shown;
    void Initialize(const std::string& w) override { journal->push_back("init " + w); }
    // The plus sign records that Setup ran for a row that was already expanded. Expanding a row in
    // view does not add it, which is why a later collapse is journalled as "collapsed w3" and not
    // "collapsed w3+".
    void Setup(const std::string& w, bool expanded) override { shown = w + (expanded ? "+" : ""); }
    void Collapsed() override { journal->push_back("collapsed " + shown); }
    void Removed() override { journal->push_back("removed " + shown); }
};

// Each word names its own index, so a row's text tells which data it shows: Words(3) gives w0, w1,
// w2.
std::vector<std::string> Words(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) out.push_back("w" + std::to_string(i));
    return out;
}

// A 400 x 300 viewport over rows of 400 x 100: three rows fit.
class ListTest : public ::testing::Test {
protected:
    // The order of these members matters: the engine is built on the clock, and the UI system and
    // the scene reference on the engine.
    engine::ManualClock clock;
    engine::Engine eng{clock};
    engine::UISystem ui{eng};
    engine::Scene& scene = eng.ActiveScene();
    Journal journal = std::make_shared<std::vector<std::string>>();
    SceneObject* canvas = nullptr;
    engine::ScrollView* scroll = nullptr;
    LayoutRect* content = nullptr;
    SceneObject* rowTemplate = nullptr;

    void SetUp() override {
        engine::Resources::SetRoot(LEXIWEAVE_RESOURCES_DIR);
        engine::Screen::SetSize(400, 300);
        canvas = scene.CreateObject("canvas");
        LayoutRect::Ensure(*canvas);
        canvas->AddComponent<engine::Canvas>();

        SceneObject* view = scene.CreateObject("view", canvas);
        LayoutRect::Ensure(*view).SetSizeDelta({400, 300});
        view->AddComponent<engine::Image>();
        SceneObject* list = scene.CreateObject("content", view);
        content = &LayoutRect::Ensure(*list);
        engine::RectSpec spec;
        // Anchored to the top edge with its pivot there too, so the anchored y is the distance
        // scrolled down: at y = 250 the view starts 250 below the top of the content.
        spec.anchorMin = {0, 1};
        spec.anchorMax = {1, 1};
        spec.pivot = {0.5f, 1};
        spec.sizeDelta = {0, 0};
        content->SetSpec(spec);
        auto* column = list->AddComponent<engine::VerticalLayout>();
        // The column sets the rows' width but leaves their height alone, so a placeholder can grow
        // when its row expands.
        column->SetChildControlSize(true, false);
        column->SetChildForceExpand(true, false);
        // Makes the content as tall as its rows together; 1000 rows of 100 give 100000.
        list->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(engine::FitMode::PreferredSize);
        scroll = view->AddComponent<engine::ScrollView>();
        scroll->content = content;

        rowTemplate = scene.CreateObject("row_template", canvas);
        rowTemplate->SetActive(false);
        LayoutRect::Ensure(*rowTemplate).SetSizeDelta({400, 100});
        rowTemplate->AddComponent<engine::Image>();
        rowTemplate->AddComponent<engine::Button>();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng.StepFixed(1.0 / 60);
    }
    // Sets the position directly, without the scroll view's velocity, then runs a frame so that
    // the list can refill its window.
    void ScrollTo(float y) {
        content->SetAnchoredPositionY(y);
        Step();
    }

    // The rows holding objects are exactly the visible ones, top to bottom.
    template <class Handler>
    void ExpectWindowMatchesView(const Handler& list, const std::string& where) {
        // Checks both directions: a visible row must have an object and a hidden one must not. The
        // list's own top and bottom indices must agree with the visible range, and both are
        // expected to be -1 if no row is visible.
        const int count = static_cast<int>(list.DataObjects().size());
        int firstVisible = -1, lastVisible = -1;
        for (int i = 0; i < count; ++i) {
            const bool visible = list.IsVisible(i);
            if (visible && firstVisible < 0) firstVisible = i;
            if (visible) lastVisible = i;
            EXPECT_EQ(list.ItemAt(i) != nullptr, visible) << where << ": row " << i;
        }
        EXPECT_EQ(list.TopItemIndex(), firstVisible) << where;
        EXPECT_EQ(list.BottomItemIndex(), lastVisible) << where;
    }
};

class RecyclableListTest : public ListTest {
protected:
    WordRow* rowItem = nullptr;
    void SetUp() override {
        ListTest::SetUp();
        // Added to the template before any list is made from it, with the journal already set.
        rowItem = rowTemplate->AddComponent<WordRow>();
        rowItem->journal = journal;
    }
    std::unique_ptr<RecyclableListHandler<std::string>> Make(int rows) {
        auto list = std::make_unique<RecyclableListHandler<std::string>>(Words(rows), *rowItem, *content, *scroll);
        list->Setup();
        Step();  // the list is on screen for a frame before anyone scrolls it
        return list;
    }
    const WordRow* Row(const RecyclableListHandler<std::string>& list, int i) const {
        // The cast holds because the template's item is a WordRow. A row out of view gives null,
        // and the cast keeps it null for the tests to check.
        return static_cast<const WordRow*>(list.ItemAt(i));
    }
};

class ExpandableListTest : public ListTest {
protected:
    FoldRow* rowItem = nullptr;
    // Declared in the derived fixture, so it is destroyed before the engine and scene of the base.
    std::unique_ptr<ExpandableListHandler<std::string>> list;
    void SetUp() override {
        ListTest::SetUp();
        rowItem = rowTemplate->AddComponent<FoldRow>();
        rowItem->journal = journal;
        list = std::make_unique<ExpandableListHandler<std::string>>(Words(20), *rowItem, *content, *scroll);
        list->expandAnimDuration = 0.25f;
        list->Setup();
        Step();
    }
    // Reads the placeholder, not the row object, so it also works for rows out of view.
    float Height(int i) const { return list->Placeholders()[i]->Height(); }
    void SettleAnimation() {
        // An expansion of 0.25 seconds takes about 15 frames of 1/60, so 30 leave room for it
        // while a stuck animation fails instead of hanging the test. The extra frame at the end
        // lets the layout catch up before anything is measured.
        for (int i = 0; i < 30 && list->IsExpandingOrCollapsing(); ++i) Step();
        ASSERT_FALSE(list->IsExpandingOrCollapsing());
        Step();
    }
};

}  // namespace

TEST_F(RecyclableListTest, AListShorterThanItsViewportFillsEveryRowAndRecyclesNothing) {
    auto list = Make(2);
    EXPECT_EQ(list->Placeholders().size(), 2u);
    EXPECT_EQ(list->Placeholders()[1]->Object().Name(), "list_item");
    EXPECT_EQ(list->TopItemIndex(), 0);
    EXPECT_EQ(list->BottomItemIndex(), 1);
    ASSERT_NE(Row(*list, 0), nullptr);
    ASSERT_NE(Row(*list, 1), nullptr);
    EXPECT_EQ(Row(*list, 1)->shown, "w1");
    EXPECT_EQ(Row(*list, 1)->Index(), 1);
    // Two rows fill 200 of the 300 high viewport, so there is nothing to scroll; the offsets push
    // the content out of place both ways.
    for (float y : {40.0f, -60.0f, 90.0f, 0.0f}) {
        ScrollTo(y);
        Step(5);  // the scroll view springs back and tells the list every move
        EXPECT_EQ(list->TopItemIndex(), 0);
        EXPECT_EQ(list->BottomItemIndex(), 1);
    }
    EXPECT_EQ(*journal, (std::vector<std::string>{"init w0", "init w1"})) << "no row was removed or made again";
    EXPECT_EQ(list->Pool().PoolObjects().size(), 2u);
}

TEST_F(RecyclableListTest, ScrollingKeepsRowObjectsOnlyForTheRowsInView) {
    auto list = Make(1000);
    ExpectWindowMatchesView(*list, "after setup");
    EXPECT_EQ(list->BottomItemIndex(), 2);
    for (int frame = 1; frame <= 40; ++frame) {
        // Steps of 37 do not divide the row height of 100, so the view's edges cut the rows at
        // ever different places, down to 1480.
        ScrollTo(frame * 37.0f);
        ExpectWindowMatchesView(*list, "at " + std::to_string(frame * 37));
    }
    EXPECT_LE(list->Pool().PoolObjects().size(), 4u) << "three rows fit, a fourth when one is cut in half";
    EXPECT_EQ(Row(*list, list->TopItemIndex())->shown, "w" + std::to_string(list->TopItemIndex()));
}

TEST_F(RecyclableListTest, AFlingPastEveryFilledRowReAnchorsOnTheFirstVisibleRow) {
    auto list = Make(1000);
    // Down: one frame moves the content some 40 rows, far past rows 0 to 2.
    scroll->SetVelocity({0, 240000});
    Step();
    const float c = content->AnchoredPosition().y;
    ASSERT_GT(c, 1000.0f);
    // Rows are 100 high, so the offset divided by 100 and rounded down is the first row in view:
    // 3950 would give row 39. The offset is read back from the content, not worked out from the
    // velocity.
    const int first = static_cast<int>(c / 100);
    EXPECT_EQ(list->TopItemIndex(), first);
    ExpectWindowMatchesView(*list, "after the fling down");
    EXPECT_EQ(Row(*list, first)->shown, "w" + std::to_string(first));
    for (const char* gone : {"removed w0", "removed w1", "removed w2"}) {
        EXPECT_NE(std::find(journal->begin(), journal->end(), gone), journal->end()) << gone;
    }

    // And back up past them all again: the search runs upwards.
    scroll->SetVelocity({0, -180000});
    Step();
    ASSERT_LT(content->AnchoredPosition().y, c - 400);
    ExpectWindowMatchesView(*list, "after the fling up");
    EXPECT_LE(list->Pool().PoolObjects().size(), 4u);

    // A jump with the scroll view still: the next update finds the window as well.
    scroll->StopMovement();
    // The content is 100000 high, so an offset of 99650 shows 99650 to 99950 and leaves the last
    // row, from 99900 on, cut in half.
    ScrollTo(99950.0f - 300);
    ExpectWindowMatchesView(*list, "at the end");
    EXPECT_EQ(list->BottomItemIndex(), 999);
}

TEST_F(RecyclableListTest, ClicksReportTheDataOfTheRowARecycledObjectNowShows) {
    // Built here and not with Make, because the callbacks must be in place before Setup creates
    // the first rows.
    auto list = std::make_unique<RecyclableListHandler<std::string>>(Words(50), *rowItem, *content, *scroll);
    std::vector<std::string> clicked;
    int created = 0;
    list->OnListItemClicked = [&](const std::string& w) { clicked.push_back(w); };
    list->OnListItemCreated = [&](RecyclableListItem<std::string>&) { ++created; };
    list->Setup();
    Step();  // rows hook their buttons up on their first frame
    list->ItemAt(1)->Object().GetComponent<engine::Button>()->Press();
    ScrollTo(1000);
    Step();
    list->ItemAt(11)->Object().GetComponent<engine::Button>()->Press();
    EXPECT_EQ(clicked, (std::vector<std::string>{"w1", "w11"}));
    // The created callback runs once for each object made, not each time an object is given new
    // data.
    EXPECT_EQ(created, static_cast<int>(list->Pool().PoolObjects().size()));

    // New data: back to the top with the new words, spare placeholders switched off.
    list->UpdateDataObjects({"arc", "car"});
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.0f);
    EXPECT_EQ(list->Placeholders().size(), 50u);
    EXPECT_FALSE(list->Placeholders()[2]->Object().ActiveSelf());
    EXPECT_EQ(Row(*list, 1)->shown, "car");
    // The fitter needs a frame before the content's height follows the shorter data.
    Step();
    EXPECT_FLOAT_EQ(content->Height(), 200.0f) << "the container fits the two rows left";
    list->ItemAt(0)->Object().GetComponent<engine::Button>()->Press();
    EXPECT_EQ(clicked.back(), "arc");
}

TEST_F(ExpandableListTest, ExpandingScrollsTheRowToTheMiddleAndKeepsTheWindowInLine) {
    // The view now covers 50 to 350, so row 3, from 300 to 400, is half visible and has an object
    // to expand.
    ScrollTo(50);
    ASSERT_NE(list->ItemAt(3), nullptr);
    // The argument is extra height: 100 on top of the row's own 100 gives 200.
    list->ItemAt(3)->Expand(100);
    EXPECT_TRUE(list->IsExpandingOrCollapsing());
    EXPECT_FALSE(scroll->Enabled()) << "no scrolling by hand while the row grows";
    EXPECT_TRUE(list->ItemAt(3)->IsExpanded());
    SettleAnimation();
    EXPECT_TRUE(scroll->Enabled());
    EXPECT_FLOAT_EQ(Height(3), 200.0f);
    EXPECT_EQ(list->ItemAt(3)->RectT()->Size(), (engine::Vec2{400, 200})) << "the row fills its placeholder";
    EXPECT_EQ(list->ExpandedItemIndex(), 3);
    // Row 3 now spans 300 to 500; its centre is the viewport's middle.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 250.0f);
    // Row 4 now spans 500 to 600 and its position is that of its centre, hence -550.
    EXPECT_FLOAT_EQ(list->Placeholders()[4]->AnchoredPosition().y, -550.0f) << "the rows below moved down";
    ExpectWindowMatchesView(*list, "after expanding");

    list->ItemAt(3)->Collapse();
    SettleAnimation();
    EXPECT_FLOAT_EQ(Height(3), 100.0f);
    EXPECT_EQ(list->ExpandedItemIndex(), -1);
    EXPECT_FALSE(list->ItemAt(3)->IsExpanded());
    EXPECT_EQ(journal->back(), "collapsed w3");
    ExpectWindowMatchesView(*list, "after collapsing");
}

TEST_F(ExpandableListTest, ExpandingOneRowWhileAnotherIsExpandedCollapsesTheOtherFirst) {
    list->ItemAt(1)->Expand(200);
    Step();
    list->ExpandListItem(2, 50);  // busy: ignored
    SettleAnimation();
    EXPECT_EQ(list->ExpandedItemIndex(), 1);
    EXPECT_FLOAT_EQ(Height(1), 300.0f);
    EXPECT_FLOAT_EQ(Height(2), 100.0f);

    // Row 1 spans 100 to 400 while expanded, so from the top the view ends inside it and row 2 has
    // no object.
    ScrollTo(0);
    journal->clear();
    list->ExpandListItem(2, 100);
    // The index changes with the request, before either height has moved.
    EXPECT_EQ(list->ExpandedItemIndex(), 2);
    ASSERT_NE(list->ItemAt(1), nullptr);
    EXPECT_FALSE(list->ItemAt(1)->IsExpanded());
    EXPECT_EQ(list->ItemAt(2), nullptr) << "row 2 is below the view until the list scrolls it in";
    // Both placeholders animate at once; further requests wait for the end.
    Step(3);
    // Three frames are 0.05 of the 0.25 seconds, so both heights must lie strictly between their
    // ends.
    EXPECT_LT(Height(1), 300.0f);
    EXPECT_GT(Height(1), 100.0f);
    EXPECT_GT(Height(2), 100.0f);
    // Neither request is queued: once the swap is over, row 2 is still expanded and row 5 still
    // 100 high.
    list->CollapseListItem(2, false);
    list->ExpandListItem(5, 100);
    SettleAnimation();
    EXPECT_EQ(list->ExpandedItemIndex(), 2);
    EXPECT_FLOAT_EQ(Height(1), 100.0f);
    EXPECT_FLOAT_EQ(Height(2), 200.0f);
    EXPECT_FLOAT_EQ(Height(5), 100.0f);
    std::vector<std::string> collapses;
    for (const std::string& line : *journal) {
        if (line.rfind("collapsed", 0) == 0) collapses.push_back(line);
    }
    EXPECT_EQ(collapses, (std::vector<std::string>{"collapsed w1"})) << "the other row heard of its collapse once";
    EXPECT_TRUE(scroll->Enabled());
    // With row 1 back at 100, row 2 spans 200 to 400. Its centre at 300 less half the viewport,
    // 150, gives 150.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 150.0f) << "row 2's centre in the middle";
    ExpectWindowMatchesView(*list, "after the swap");
    ASSERT_NE(list->ItemAt(2), nullptr);
    EXPECT_TRUE(list->ItemAt(2)->IsExpanded()) << "scrolled in while it grew, and set up as expanded";
    EXPECT_EQ(static_cast<FoldRow*>(list->ItemAt(2))->shown, "w2+");

    // A row scrolled out and back in shows its expanded state again.
    ScrollTo(1500);
    Step();
    ScrollTo(0);
    Step();
    // Whether a row is expanded is kept by the list and handed to Setup, so it survives the row's
    // object being taken away and given back.
    EXPECT_EQ(static_cast<FoldRow*>(list->ItemAt(2))->shown, "w2+");
    EXPECT_EQ(static_cast<FoldRow*>(list->ItemAt(1))->shown, "w1");
}

TEST_F(ExpandableListTest, ARowAskingToExpandAfterItsListIsGoneDoesNothing) {
    FoldRow* row = static_cast<FoldRow*>(list->ItemAt(0));
    // The row object outlives its list and its Handler becomes null, so the calls below have no
    // list to animate and the scroll view is never disabled.
    list.reset();
    row->Expand(100);
    row->Collapse();
    Step(3);
    EXPECT_EQ(row->Handler(), nullptr);
    EXPECT_TRUE(scroll->Enabled());
}

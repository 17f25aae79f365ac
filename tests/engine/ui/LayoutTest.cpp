#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestScene.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayout.h"

using namespace engine;
using uitest::UiScene;

namespace {

void ExpectRect(const LayoutRect& r, float x, float y, float w, float h, LayoutRect& space) {
    // Corners of r in the local units of `space`.
    Vec2 c[4];
    r.GetWorldCorners(c);
    const Affine2D inv = space.WorldMatrix().Inverse();
    const Vec2 lo = inv.Apply(c[0]), hi = inv.Apply(c[2]);
    EXPECT_NEAR(lo.x, x, 1e-3f);
    EXPECT_NEAR(lo.y, y, 1e-3f);
    EXPECT_NEAR(hi.x - lo.x, w, 1e-3f);
    EXPECT_NEAR(hi.y - lo.y, h, 1e-3f);
}

}  // namespace

TEST(GridLayout, BoardOfEightColumnsAtCellSize7875IsSevenHundredWideAndCentred) {
    UiScene s;
    LayoutRect& board = s.Rect("board", nullptr, {700, 900});
    LayoutRect& container = s.Rect("board_container", board);
    auto* grid = container.Object().AddComponent<GridLayout>();
    grid->SetConstraint(GridLayout::Constraint::FixedColumnCount);
    grid->SetConstraintCount(8);
    grid->SetCellSize({78.75f, 78.75f});
    grid->SetSpacing({10, 10});
    container.Object().AddComponent<ContentSizeFitter>()->SetFit(FitMode::PreferredSize, FitMode::PreferredSize);
    std::vector<LayoutRect*> slots;
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 8; ++c)
            slots.push_back(&s.Rect("cell_" + std::to_string(r) + "_" + std::to_string(c), container));
    Layout::Rebuild(container);

    EXPECT_FLOAT_EQ(container.Width(), 700.0f);
    EXPECT_FLOAT_EQ(container.Height(), 10 * 78.75f + 9 * 10);
    // Centred in the board: the container keeps its centred anchors and pivot.
    ExpectRect(container, -350, -(10 * 78.75f + 90) / 2, 700, 877.5f, board);
    // Row-major from the upper left: slot (r, c) is in row r from the top, column c from the left.
    ExpectRect(*slots[0], -350, 877.5f / 2 - 78.75f, 78.75f, 78.75f, board);
    ExpectRect(*slots[1 * 8 + 2], -350 + 2 * 88.75f, 877.5f / 2 - 78.75f - 88.75f, 78.75f, 78.75f, board);
    ExpectRect(*slots[79], 350 - 78.75f, -877.5f / 2, 78.75f, 78.75f, board);
}

TEST(GridLayout, ThreeByThreeAt200Is620SquareAndRebuildsWhenChildrenChange) {
    UiScene s;
    LayoutRect& board = s.Rect("board", nullptr, {1000, 1400});
    LayoutRect& container = s.Rect("board_container", board);
    auto* grid = container.Object().AddComponent<GridLayout>();
    grid->SetConstraint(GridLayout::Constraint::FixedColumnCount);
    grid->SetConstraintCount(3);
    grid->SetCellSize({200, 200});
    grid->SetSpacing({10, 10});
    container.Object().AddComponent<ContentSizeFitter>()->SetFit(FitMode::PreferredSize, FitMode::PreferredSize);
    for (int i = 0; i < 9; ++i) s.Rect("slot", container);
    s.Step();
    EXPECT_FLOAT_EQ(container.Width(), 620);
    EXPECT_FLOAT_EQ(container.Height(), 620);
    ExpectRect(container, -310, -310, 620, 620, board);

    // A tenth child starts a fourth row at the next frame's rebuild; a switched-off one leaves it.
    LayoutRect& extra = s.Rect("slot", container);
    s.Step();
    EXPECT_FLOAT_EQ(container.Height(), 830);
    extra.Object().SetActive(false);
    s.Step();
    EXPECT_FLOAT_EQ(container.Height(), 620);
    EXPECT_EQ(Layout::PendingCount(), 0u);

    // No children: only the padding remains, and nothing breaks.
    for (std::size_t i = 0; i < container.Object().ChildCount(); ++i) container.Object().Child(i)->SetActive(false);
    s.Step();
    EXPECT_FLOAT_EQ(container.Width(), 3 * 210 - 10);  // the fixed column count still counts
    EXPECT_FLOAT_EQ(container.Height(), 0);            // no rows: empty, never negative
}

TEST(LinearLayouts, ListBoardColumnsOfRowsOfFixedSizeHolders) {
    // The list board's nesting: a horizontal container (controls and expands its children, hugs
    // them) of vertical columns (control, no expansion) of horizontal rows (child sizes their own).
    UiScene s;
    LayoutRect& board = s.Rect("board", nullptr, {1000, 800});
    LayoutRect& container = s.Rect("board_container", board);
    auto* h = container.Object().AddComponent<HorizontalLayout>();
    h->SetSpacing(20);
    h->SetChildControlSize(true, true);
    h->SetChildForceExpand(true, true);
    container.Object().AddComponent<ContentSizeFitter>()->SetFit(FitMode::PreferredSize, FitMode::PreferredSize);

    const int wordsPerColumn[2] = {4, 3};
    const int letters[7] = {3, 5, 4, 6, 3, 3, 7};
    std::vector<LayoutRect*> rows;
    int w = 0;
    for (int c = 0; c < 2; ++c) {
        LayoutRect& col = s.Rect("column", container);
        auto* v = col.Object().AddComponent<VerticalLayout>();
        v->SetSpacing(10);
        v->SetChildControlSize(true, true);
        v->SetChildForceExpand(false, false);
        for (int k = 0; k < wordsPerColumn[c]; ++k, ++w) {
            LayoutRect& row = s.Rect("row", col);
            auto* rl = row.Object().AddComponent<HorizontalLayout>();
            rl->SetSpacing(5);
            rl->SetChildControlSize(false, false);
            rl->SetChildForceExpand(false, false);
            for (int l = 0; l < letters[w]; ++l) s.Rect("cell", row, {60, 70});
            rows.push_back(&row);
        }
    }
    Layout::Rebuild(container);

    // Rows: n holders of 60 with 5 between; 70 high. Columns: as wide as their widest row.
    EXPECT_FLOAT_EQ(rows[1]->Width(), 5 * 60 + 4 * 5);
    EXPECT_FLOAT_EQ(rows[1]->Height(), 70);
    const float col0 = 6 * 60 + 5 * 5, col1 = 7 * 60 + 6 * 5;
    EXPECT_FLOAT_EQ(container.Width(), col0 + 20 + col1);
    EXPECT_FLOAT_EQ(container.Height(), 4 * 70 + 3 * 10);
    // Words start at the left edge of their column and run down from its top.
    ExpectRect(*rows[0], -(col0 + 20 + col1) / 2, 155 - 70, 3 * 60 + 2 * 5, 70, board);
    ExpectRect(*rows[4], -(col0 + 20 + col1) / 2 + col0 + 20, 155 - 70, 3 * 60 + 2 * 5, 70, board);
    ExpectRect(*rows[3], -(col0 + 20 + col1) / 2, 155 - 4 * 70 - 3 * 10, 6 * 60 + 5 * 5, 70, board);
}

TEST(LinearLayouts, TableOfSizesAndFlags) {
    struct Case {
        const char* name;
        bool control, expand;
        TextAnchor align;
        float widths[3];  // expected child widths
        float x[3];       // expected left edges from the parent's left edge
    };
    // A 400-wide parent with 10 padding at each side, spacing 10, three children whose own
    // width is 50 and whose preferred width (a layout element) is 80, the last one flexible.
    const Case cases[] = {
        {"own sizes, upper left", false, false, TextAnchor::UpperLeft, {50, 50, 50}, {10, 70, 130}},
        {"own sizes, centred", false, false, TextAnchor::MiddleCenter, {50, 50, 50}, {115, 175, 235}},
        {"own sizes, right", false, false, TextAnchor::UpperRight, {50, 50, 50}, {220, 280, 340}},
        {"controlled: preferred, spare to the flexible child",
         true,
         false,
         TextAnchor::UpperLeft,
         {80, 80, 200},
         {10, 100, 190}},
        {"controlled and expanded: spare shared by flexibility",
         true,
         true,
         TextAnchor::UpperLeft,
         {80 + 30, 80 + 30, 80 + 60},
         {10, 130, 250}},
        {"expanded own sizes: slots share the spare, children keep their width",
         false,
         true,
         TextAnchor::UpperLeft,
         {50, 50, 50},
         {10, 140, 270}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiScene s;
        LayoutRect& parent = s.Rect("parent", nullptr, {400, 100});
        auto* h = parent.Object().AddComponent<HorizontalLayout>();
        h->SetPadding(RectOffset{10, 10, 5, 5});
        h->SetSpacing(10);
        h->SetChildAlignment(c.align);
        h->SetChildControlSize(c.control, false);
        h->SetChildForceExpand(c.expand, false);
        LayoutRect* kids[3];
        for (int i = 0; i < 3; ++i) {
            kids[i] = &s.Rect("kid", parent, {50, 40});
            auto* e = kids[i]->Object().AddComponent<LayoutElement>();
            e->SetPreferredWidth(80);
            if (i == 2) e->SetFlexibleWidth(2);
        }
        Layout::Rebuild(parent);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(kids[i]->Width(), c.widths[i], 1e-3f) << "child " << i;
            Vec2 corners[4];
            kids[i]->GetWorldCorners(corners);
            const float left = parent.WorldMatrix().Inverse().Apply(corners[0]).x + 200;
            EXPECT_NEAR(left, c.x[i], 1e-3f) << "child " << i;
        }
    }
}

TEST(LinearLayouts, AnEmptyGroupAndAnIgnoredChildTakeNoRoom) {
    UiScene s;
    LayoutRect& parent = s.Rect("parent", nullptr, {300, 300});
    auto* v = parent.Object().AddComponent<VerticalLayout>();
    v->SetPadding(RectOffset{4, 6, 8, 2});
    parent.Object().AddComponent<ContentSizeFitter>()->SetFit(FitMode::PreferredSize, FitMode::PreferredSize);
    Layout::Rebuild(parent);
    EXPECT_FLOAT_EQ(parent.Width(), 10);
    EXPECT_FLOAT_EQ(parent.Height(), 10);

    LayoutRect& floating = s.Rect("floating", parent, {500, 500}, {7, 7});
    floating.Object().AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    s.Step();
    EXPECT_FLOAT_EQ(parent.Height(), 10);
    EXPECT_FLOAT_EQ(floating.AnchoredPosition().x, 7);
}

TEST(LinearLayouts, ResizingAChildRebuildsOncePerFrame) {
    UiScene s;
    LayoutRect& parent = s.Rect("parent", nullptr, {300, 300});
    auto* v = parent.Object().AddComponent<VerticalLayout>();
    v->SetChildControlSize(false, false);
    v->SetChildForceExpand(false, false);
    v->SetSpacing(10);
    LayoutRect& a = s.Rect("a", parent, {100, 50});
    LayoutRect& b = s.Rect("b", parent, {100, 50});
    s.Step();
    EXPECT_NEAR(b.AnchoredPosition().y, -60 - 25, 1e-4f);

    // Several changes in one frame make one pending rebuild, done at the frame's layout pass.
    a.SetSizeDelta({100, 70});
    a.SetSizeDelta({100, 80});
    EXPECT_EQ(Layout::PendingCount(), 1u);
    EXPECT_NEAR(b.AnchoredPosition().y, -60 - 25, 1e-4f);
    s.Step();
    EXPECT_EQ(Layout::PendingCount(), 0u);
    EXPECT_NEAR(b.AnchoredPosition().y, -90 - 25, 1e-4f);
}

namespace {
// Shrinks its rect uniformly to fit its parent, never growing it (as the list board does).
class FitWatcher : public RectSizeWatcher {
public:
    int calls = 0;
    void OnRectSizeChanged() override {
        ++calls;
        LayoutRect* r = LayoutRect::Of(Object());
        LayoutRect* p = r->ParentRect();
        const float s = std::min({1.0f, p->Width() / r->Width(), p->Height() / r->Height()});
        r->SetLocalScale({s, s});
    }
};
}  // namespace

TEST(RectSizeWatcher, IsToldOncePerSizeChangeAfterTheLayoutPass) {
    UiScene s;
    LayoutRect& board = s.Rect("board", nullptr, {500, 400});
    LayoutRect& container = s.Rect("board_container", board, {50, 50});
    auto* h = container.Object().AddComponent<HorizontalLayout>();
    h->SetChildControlSize(false, false);
    h->SetChildForceExpand(false, false);
    container.Object().AddComponent<ContentSizeFitter>()->SetFit(FitMode::PreferredSize, FitMode::PreferredSize);
    auto* fit = container.Object().AddComponent<FitWatcher>();
    LayoutRect& a = s.Rect("a", container, {400, 100});
    s.Step();
    EXPECT_EQ(fit->calls, 1);
    EXPECT_FLOAT_EQ(container.LocalScale().x, 1.0f);  // smaller than the board: scale stays 1
    s.Rect("b", container, {600, 100});
    s.Step();
    EXPECT_EQ(fit->calls, 2);
    EXPECT_FLOAT_EQ(container.LocalScale().x, 0.5f);  // 1000 wide in a 500-wide board
    s.Step();
    EXPECT_EQ(fit->calls, 2);
    a.Object().SetActive(false);
    s.Step();
    EXPECT_EQ(fit->calls, 3);
    EXPECT_NEAR(container.LocalScale().x, 500.0f / 600.0f, 1e-5f);
}

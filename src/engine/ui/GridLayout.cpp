/*
 * Arranges children in equal cells, with a fixed number of columns or rows or as many as fit. The
 * horizontal calculation derives widths from the child count, while the vertical one may read the
 * rect's width, so that width has to be settled first. The horizontal set pass only sizes the
 * children; the vertical one places them on both axes. Setters mark the layout dirty only when a
 * value really changes.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/LayoutRect.h"
#include "engine/ui/RectMath.h"

namespace engine {

namespace {
// The small slack keeps float error from adding a line: 7 children over 3 give 2.333 and so 3
// lines, while a quotient a hair above 2 stays 2.
int CeilCount(float v) { return static_cast<int>(std::ceil(v - 0.001f)); }
}  // namespace

void GridLayout::SetCellSize(Vec2 v) {
    v = FiniteOr0(v);
    if (v == cellSize_) return;
    cellSize_ = v;
    SetDirty();
}
void GridLayout::SetSpacing(Vec2 v) {
    v = FiniteOr0(v);
    if (v == spacing_) return;
    spacing_ = v;
    SetDirty();
}
void GridLayout::SetStartCorner(Corner c) {
    if (c == startCorner_) return;
    startCorner_ = c;
    SetDirty();
}
void GridLayout::SetStartAxis(StartAxis a) {
    if (a == startAxis_) return;
    startAxis_ = a;
    SetDirty();
}
void GridLayout::SetConstraint(Constraint c) {
    if (c == constraint_) return;
    constraint_ = c;
    SetDirty();
}
void GridLayout::SetConstraintCount(int n) {
    // At least 1, because the count is used as a divisor.
    n = std::max(1, n);
    if (n == constraintCount_) return;
    constraintCount_ = n;
    SetDirty();
}

void GridLayout::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(RectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilCount(static_cast<float>(n) / constraintCount_);
    } else {
        minColumns = 1;
        // Prefers a roughly square grid: 10 children give a root of 3.16, so 4 columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    const float pad = Padding().Horizontal();
    // N columns have N - 1 gaps, so one spacing comes off: 3 columns of 100 with spacing 10 and
    // padding 20 need 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
                          pad + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1.0f, 0);
}

void GridLayout::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(RectChildren().size());
    int minRows = 0;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = CeilCount(static_cast<float>(n) / constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        const float width = OwnRect().Size().x;
        // The reverse of the width sum: 340 wide less padding 20 plus spacing 10 is 330, and steps
        // of 110 give 3 columns. The 0.001 keeps an exact fit from rounding down to 2.
        const int cellCountX =
            std::max(1, static_cast<int>(std::floor((width - Padding().Horizontal() + spacing_.x + 0.001f) /
                                                    (cellSize_.x + spacing_.x))));
        minRows = static_cast<int>(std::ceil(static_cast<float>(n) / cellCountX));
    }
    const float space = Padding().Vertical() + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayout::SetLayoutHorizontal() { SetCellsAlongAxis(0); }

void GridLayout::SetLayoutVertical() {
    SetCellsAlongAxis(1);
    RememberLaidOut();
}

void GridLayout::SetCellsAlongAxis(int axis) {
    const auto& children = RectChildren();
    const int n = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes first; positions need both axes and are set in the vertical pass.
        for (LayoutRect* c : children) {
            RectSpec s = c->RawSpec();
            s.anchorMin = s.anchorMax = Vec2{0, 1};
            s.sizeDelta = cellSize_;
            c->SetRawSpec(s);
        }
        return;
    }
    if (n == 0) return;
    const Vec2 size = BeginPass();
    int cellCountX = 1, cellCountY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellCountX = constraintCount_;
        // Integer division rounded up: 7 children in 3 columns take 2 full rows and one more.
        if (n > cellCountX) cellCountY = n / cellCountX + (n % cellCountX > 0 ? 1 : 0);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellCountY = constraintCount_;
        if (n > cellCountY) cellCountX = n / cellCountY + (n % cellCountY > 0 ? 1 : 0);
    } else {
        // A step of zero or less cannot be divided by, so the count is unlimited and the clamps
        // below cut it to the children.
        cellCountX =
            cellSize_.x + spacing_.x <= 0
                ? INT_MAX
                : std::max(1, static_cast<int>(std::floor((size.x - Padding().Horizontal() + spacing_.x + 0.001f) /
                                                          (cellSize_.x + spacing_.x))));
        cellCountY =
            cellSize_.y + spacing_.y <= 0
                ? INT_MAX
                : std::max(1, static_cast<int>(std::floor((size.y - Padding().Vertical() + spacing_.y + 0.001f) /
                                                          (cellSize_.y + spacing_.y))));
    }
    // Odd corner values mirror the columns, values 2 and 3 the rows.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int cellsPerMainAxis = 0, actualX = 0, actualY = 0;
    if (startAxis_ == StartAxis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        actualX = std::clamp(cellCountX, 1, n);
        // Counts only occupied lines, so alignment moves the used block: 5 children where 4 by 3
        // cells fit occupy 4 by 2.
        actualY = std::clamp(cellCountY, 1, static_cast<int>(std::ceil(static_cast<float>(n) / cellsPerMainAxis)));
    } else {
        cellsPerMainAxis = cellCountY;
        actualY = std::clamp(cellCountY, 1, n);
        actualX = std::clamp(cellCountX, 1, static_cast<int>(std::ceil(static_cast<float>(n) / cellsPerMainAxis)));
    }
    const Vec2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                        actualY * cellSize_.y + (actualY - 1) * spacing_.y};
    const Vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int px = 0, py = 0;
        if (startAxis_ == StartAxis::Horizontal) {
            px = i % cellsPerMainAxis;
            py = i / cellsPerMainAxis;
        } else {
            px = i / cellsPerMainAxis;
            py = i % cellsPerMainAxis;
        }
        // Mirrors inside the occupied block: of 3 columns, 0 becomes 2, so a part-filled last row
        // sits against the far side.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 0, start.x + (cellSize_.x + spacing_.x) * px,
                          cellSize_.x);
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], 1, start.y + (cellSize_.y + spacing_.y) * py,
                          cellSize_.y);
    }
}

}  // namespace engine

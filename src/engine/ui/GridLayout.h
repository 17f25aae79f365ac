#pragma once
// Places children in a grid of equal cells: cellSize each, spacing between them, starting at a
// corner and filling along one axis first (by default from the upper left, row by row). The
// number of columns or rows can be fixed; otherwise as many columns fit as the width allows.
//
// Its preferred size is the size of the grid it needs, so a content-size fitter on the same
// object makes the rect hug its cells: 8 columns of 78.75 with spacing 10 are 700 wide.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayout : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 CellSize() const { return cellSize_; }
    void SetCellSize(Vec2 v);
    Vec2 Spacing() const { return spacing_; }
    void SetSpacing(Vec2 v);
    Corner StartCorner() const { return startCorner_; }
    void SetStartCorner(Corner c);
    StartAxis GetStartAxis() const { return startAxis_; }
    void SetStartAxis(StartAxis a);
    Constraint GetConstraint() const { return constraint_; }
    void SetConstraint(Constraint c);
    int ConstraintCount() const { return constraintCount_; }
    // At least 1.
    void SetConstraintCount(int n);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void SetCellsAlongAxis(int axis);

    Vec2 cellSize_{100, 100};
    Vec2 spacing_{0, 0};
    Corner startCorner_ = Corner::UpperLeft;
    StartAxis startAxis_ = StartAxis::Horizontal;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine

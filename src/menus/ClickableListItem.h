#pragma once
// The puzzle's list row: the framework's clickable row that plays the "button-low" sound after
// its handler, and lets the rows built on it reach their button.

#include "framework/ui/ClickableListItem.h"

namespace Lexiweave {

class ClickableListItem : public Tallowcraft::ClickableListItem {
protected:
    void AfterClicked() override;
    engine::Button* UIButton() const { return RowButton(); }
};

}  // namespace Lexiweave

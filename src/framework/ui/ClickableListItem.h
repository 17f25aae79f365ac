#pragma once
// A list row that can be clicked: it knows its index in the list and a data object, and hands
// both to its click handler when its button is clicked.

#include <any>
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "framework/ui/UIComponentBase.h"

namespace Tallowcraft {

class ClickableListItem : public UIComponentBase {
public:
    using ClickHandler = std::function<void(int, const std::any&)>;

    int Index() const { return index; }
    void SetIndex(int value) { index = value; }
    const std::any& Data() const { return data; }
    void SetData(std::any value) { data = std::move(value); }
    const ClickHandler& OnListItemClicked() const { return onListItemClicked; }
    void SetOnListItemClicked(ClickHandler handler) { onListItemClicked = std::move(handler); }

    void OnButtonClicked();

    void OnStart() override;
    void VisitRefs(engine::RefVisitor& v) override;

protected:
    // What a row does after its handler ran (the puzzle's rows play a sound).
    virtual void AfterClicked() {}
    engine::Button* RowButton() const;

private:
    engine::Ref<engine::Button> uiButton;
    bool buttonLookedUp = false;
    int index = 0;
    std::any data;
    ClickHandler onListItemClicked;
};

}  // namespace Tallowcraft

#pragma once
// A list row that knows its place in the list and the data it shows, and reports a click on its
// button with both.

#include <any>
#include <functional>

#include "engine/core/Ref.h"
#include "ui/UIComponentBase.h"

namespace engine {
class Button;
}

namespace Tallowcraft {

class ClickableListItem : public UIComponentBase {
public:
    using ClickedCallback = std::function<void(int index, const std::any& data)>;

    ClickableListItem() = default;
    ClickableListItem(const ClickableListItem&) = default;

    int Index() const { return index; }
    void SetIndex(int i) { index = i; }
    const std::any& Data() const { return data; }
    void SetData(std::any d) { data = std::move(d); }
    const ClickedCallback& OnListItemClicked() const { return onListItemClicked; }
    void SetOnListItemClicked(ClickedCallback cb) { onListItemClicked = std::move(cb); }

    // Reports the click with the row's index and data, or warns that nobody listens.
    void OnButtonClicked();

    // Hooks the object's button up, once.
    void OnStart() override;
    void VisitRefs(engine::RefVisitor& v) override {
        UIComponentBase::VisitRefs(v);
        v(uiButton);
    }

private:
    engine::Ref<engine::Button> uiButton;
    int index = 0;
    std::any data;
    ClickedCallback onListItemClicked;
};

}  // namespace Tallowcraft

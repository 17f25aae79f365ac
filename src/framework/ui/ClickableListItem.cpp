#include "framework/ui/ClickableListItem.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Tallowcraft {

void ClickableListItem::VisitRefs(engine::RefVisitor& v) {
    UIComponentBase::VisitRefs(v);
    v(uiButton);
}

engine::Button* ClickableListItem::RowButton() const {
    if (!buttonLookedUp) {
        auto* self = const_cast<ClickableListItem*>(this);
        self->uiButton = Object().GetComponent<engine::Button>();
        self->buttonLookedUp = true;
    }
    return uiButton.Get();
}

void ClickableListItem::OnStart() {
    engine::Button* button = RowButton();
    if (!button) {
        engine::Log::Error("[ClickableListItem] There is no Button component on this object (" + Object().Name() +
                           "), so it can never be clicked.");
        return;
    }
    // Through a weak handle: the button may be copied with its listeners into another row.
    engine::Ref<ClickableListItem> self(this);
    button->onClick.AddListener([self] {
        if (self) self->OnButtonClicked();
    });
}

void ClickableListItem::OnButtonClicked() {
    if (!onListItemClicked) {
        engine::Log::Warning("[ClickableListItem] OnListItemClicked has not been set on object " + Object().Name());
        return;
    }
    // A copy: the handler may set a new one on this row.
    ClickHandler handler = onListItemClicked;
    handler(index, data);
    AfterClicked();
}

}  // namespace Tallowcraft

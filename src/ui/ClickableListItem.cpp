#include "ui/ClickableListItem.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace Tallowcraft {

void ClickableListItem::OnStart() {
    engine::Button* button = Object().GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error("[ClickableListItem] There is no Button component on this scene object: " + Object().Name());
        return;
    }
    uiButton = button;
    // Through a weak handle: the button may be copied with its listeners into another row.
    engine::Ref<ClickableListItem> self(this);
    button->onClick.AddListener([self] {
        if (ClickableListItem* item = self.Get()) item->OnButtonClicked();
    });
}

void ClickableListItem::OnButtonClicked() {
    if (!onListItemClicked) {
        engine::Log::Warning("[ClickableListItem] OnListItemClicked has not been set on object " + Object().Name());
        return;
    }
    // A copy: the callback may set a new one on this row.
    ClickedCallback cb = onListItemClicked;
    cb(index, data);
}

}  // namespace Tallowcraft

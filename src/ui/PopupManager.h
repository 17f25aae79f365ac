/*
 * Declares the lookup from string ids to popups and the list of those now active. The shorter Show
 * overloads fill in a missing input or callback and end in the three-argument one. A popup that
 * hides reports back through OnPopupHiding, so a close begun on the popup itself reaches the
 * manager too.
 */
#pragma once
// Opens popups by id. Unknown ids are reported as errors and open nothing.

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "foundation/SingletonComponent.h"
#include "ui/Popup.h"

namespace Tallowcraft {

class PopupManager : public SingletonComponent<PopupManager> {
public:
    struct PopupInfo {
        std::string popupId;
        engine::Ref<Popup> popup;
    };

    std::vector<PopupInfo> popupInfos;

    void Show(const std::string& id) { Show(id, std::nullopt, nullptr); }
    void Show(const std::string& id, std::optional<PopupValues> inData) { Show(id, std::move(inData), nullptr); }
    void Show(const std::string& id, std::optional<PopupValues> inData, Popup::PopupClosed callback);
    bool CloseActivePopup();
    void OnPopupHiding(Popup& popup);

    const std::vector<engine::Ref<Popup>>& ActivePopups() const { return activePopups; }

private:
    Popup* GetPopupById(const std::string& id) const;
    std::vector<engine::Ref<Popup>> activePopups;
};

}  // namespace Tallowcraft

namespace Lexiweave {
using Tallowcraft::Popup;
using Tallowcraft::PopupManager;
using Tallowcraft::PopupValues;
}  // namespace Lexiweave

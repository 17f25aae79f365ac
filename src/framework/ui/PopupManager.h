#pragma once
// Opens popups by id. The open ones stack, the last opened on top; the device back key asks
// the manager to close the top one. Unknown ids are reported as errors and open nothing.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/foundation/SingletonComponent.h"
#include "framework/ui/Popup.h"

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
    // Closes the top popup as cancelled when it allows the back key; true when a popup was open
    // (whether it closed or swallowed the key).
    bool CloseActivePopup();
    // Takes the popup off the list of open ones (its topmost entry only).
    void OnPopupHiding(Popup& popup);

    const std::vector<engine::Ref<Popup>>& ActivePopups() const { return activePopups; }

    void OnCreate() override;
    void VisitRefs(engine::RefVisitor& v) override;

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

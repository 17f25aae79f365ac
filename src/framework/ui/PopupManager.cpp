#include "framework/ui/PopupManager.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Tallowcraft {

void PopupManager::OnCreate() {
    SingletonComponent<PopupManager>::OnCreate();
    activePopups.clear();
    for (const PopupInfo& info : popupInfos) {
        if (Popup* popup = info.popup.Get()) popup->Initialize();
    }
}

void PopupManager::VisitRefs(engine::RefVisitor& v) {
    for (auto& info : popupInfos) v(info.popup);
    for (auto& p : activePopups) v(p);
}

Popup* PopupManager::GetPopupById(const std::string& id) const {
    for (const auto& info : popupInfos) {
        if (info.popupId == id) return info.popup.Get();
    }
    return nullptr;
}

void PopupManager::Show(const std::string& id, std::optional<PopupValues> inData, Popup::PopupClosed callback) {
    Popup* popup = GetPopupById(id);
    if (popup == nullptr) {
        engine::Log::Error("[PopupController] Popup with id " + id + " does not exist");
        return;
    }
    // A popup already open keeps its one entry: a second would outlive the next close and swallow
    // the back key for good. (A popup closing right now, reopened by its own receiver, is not open
    // and gets the entry its close is about to take away.)
    const bool listed = std::any_of(activePopups.begin(), activePopups.end(),
                                    [popup](const engine::Ref<Popup>& open) { return open == popup; });
    if (!(popup->IsShowing() && listed)) activePopups.emplace_back(popup);
    popup->Show(std::move(inData), std::move(callback));
}

bool PopupManager::CloseActivePopup() {
    // A popup destroyed with its scene object is no longer open.
    while (!activePopups.empty() && !activePopups.back()) activePopups.pop_back();
    if (activePopups.empty()) return false;
    Popup* top = activePopups.back().Get();
    if (!top->CanAndroidBackClosePopup()) return true;
    top->Hide(true);
    return true;
}

void PopupManager::OnPopupHiding(Popup& popup) {
    for (auto it = activePopups.rbegin(); it != activePopups.rend(); ++it) {
        if (it->Get() == &popup) {
            activePopups.erase(std::next(it).base());
            return;
        }
    }
}

}  // namespace Tallowcraft

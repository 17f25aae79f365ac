/*
 * Keeps one opening's input and callback from Show until Hide, which runs the hiding hook first
 * and the callback last.
 */
#include "ui/Popup.h"

#include "ui/PopupManager.h"

namespace Tallowcraft {

void Popup::Show(std::optional<PopupValues> values, PopupClosed closed) {
    showing = true;
    inData = std::move(values);
    callback = std::move(closed);
    OnShowing(inData);
}

void Popup::Hide(bool cancelled, std::optional<PopupValues> outData) {
    showing = false;
    OnHiding();
    // The callback belongs to this opening only.
    PopupClosed closed = std::move(callback);
    // Cleared before the call, so a callback that shows this popup again keeps its new one.
    callback = nullptr;
    if (closed) closed(cancelled, outData);
}

void Popup::OnHiding() {
    if (PopupManager* manager = PopupManager::Instance()) manager->OnPopupHiding(*this);
}

}  // namespace Tallowcraft

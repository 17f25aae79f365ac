#pragma once
// Base of the popups opened through the PopupManager. This holds the open/close contract (input
// values in, a closed callback out); the popups' looks and animations come with the popup issue.

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Tallowcraft {

using PopupValues = std::vector<std::any>;

class Popup : public engine::Component {
public:
    // (cancelled, result values or none).
    using PopupClosed = std::function<void(bool, const std::optional<PopupValues>&)>;

    bool canAndroidBackClosePopup = true;

    void Show() { Show(std::nullopt, nullptr); }
    void Show(std::optional<PopupValues> inData, PopupClosed callback);
    void Hide(bool cancelled) { Hide(cancelled, std::nullopt); }
    void Hide(bool cancelled, std::optional<PopupValues> outData);
    void HideWithAction(const std::string& action) { Hide(false, PopupValues{std::any(action)}); }

    bool IsShowing() const { return showing; }
    const std::optional<PopupValues>& InData() const { return inData; }

    virtual void Initialize() {}
    virtual void OnShowing(const std::optional<PopupValues>& /*inData*/) {}
    // Removes the popup from the manager's active list; overriders call it.
    virtual void OnHiding();

private:
    bool showing = false;
    std::optional<PopupValues> inData;
    PopupClosed callback;
};

}  // namespace Tallowcraft

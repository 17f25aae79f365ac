#pragma once
// Base of the dialogs laid over the current screen. A popup is opened by id through the
// PopupManager with optional input values and a callback that receives (cancelled, result values)
// when it closes. It fades or zooms in, fades out, and leaves the manager's list of open popups
// the moment it is closed, not when its fade ends.

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Easing.h"
#include "engine/core/Ref.h"
#include "engine/ui/LayoutRect.h"
#include "framework/ui/PopupAnswer.h"
#include "framework/ui/UIComponentBase.h"

namespace Tallowcraft {

using PopupValues = std::vector<std::any>;

class Popup : public UIComponentBase {
public:
    enum class AnimType { Fade = 0, Zoom = 1 };
    // (cancelled, result values or none).
    using PopupClosed = std::function<void(bool, const std::optional<PopupValues>&)>;

    bool canAndroidBackClosePopup = true;
    float animDuration = 0.0f;
    AnimType animType = AnimType::Fade;
    // The zoom's scale over the show, for the Custom style.
    engine::Curve animCurve;
    // The part the zoom scales.
    engine::Ref<engine::LayoutRect> animContainer;
    bool isInitialized = false;

    void Show() { Show(std::nullopt, nullptr); }
    void Show(std::optional<PopupValues> inData, PopupClosed callback);
    void Hide(bool cancelled) { Hide(cancelled, std::nullopt); }
    void Hide(bool cancelled, std::optional<PopupValues> outData);
    // Closes with cancelled = false and the answer [action].
    void HideWithAction(const std::string& action) { Hide(false, PopupAnswer{action}.Pack()); }

    bool IsShowing() const { return isShowing; }
    bool CanAndroidBackClosePopup() const { return canAndroidBackClosePopup; }
    // The input values of the opening that showed the popup.
    const std::optional<PopupValues>& InData() const { return inData; }

    virtual void Initialize() {}
    virtual void OnShowing(const std::optional<PopupValues>& /*inData*/) {}
    // Removes the popup from the manager's active list; overriders call it.
    virtual void OnHiding();

    void VisitRefs(engine::RefVisitor& v) override;

private:
    void PlayFade();
    void PlayZoom();

    bool isShowing = false;
    std::optional<PopupValues> inData;
    PopupClosed callback;
};

}  // namespace Tallowcraft

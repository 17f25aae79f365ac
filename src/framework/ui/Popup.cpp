#include "framework/ui/Popup.h"

#include "engine/anim/Motion.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/UIAnimation.h"

namespace Tallowcraft {

void Popup::VisitRefs(engine::RefVisitor& v) {
    UIComponentBase::VisitRefs(v);
    v(animContainer);
}

void Popup::Show(std::optional<PopupValues> values, PopupClosed closed) {
    // A second opening only takes over the result receiver.
    callback = std::move(closed);
    if (isShowing) return;
    isShowing = true;
    inData = std::move(values);
    Object().SetActive(true);
    // The popup's own group, so the fades never add and remove one of their own.
    CG();
    // Reduced motion fades in what would zoom.
    if (animType == AnimType::Zoom && !engine::Motion::Reduced()) {
        PlayZoom();
    } else {
        PlayFade();
    }
    OnShowing(inData);
}

void Popup::PlayFade() {
    UIAnimation* fade = UIAnimation::Alpha(Object(), 0.0f, 1.0f, animDuration);
    fade->startOnFirstFrame = true;
    fade->SetOnAnimationFinished(nullptr);
    fade->Play();
}

void Popup::PlayZoom() {
    UIAnimation* fade = UIAnimation::Alpha(Object(), 0.0f, 1.0f, animDuration);
    fade->style = UIAnimation::Style::EaseOut;
    fade->startOnFirstFrame = true;
    fade->SetOnAnimationFinished(nullptr);
    fade->Play();
    engine::LayoutRect* container = animContainer.Get();
    if (!container) return;
    for (UIAnimation* scale : {UIAnimation::ScaleX(*container, 0.0f, 1.0f, animDuration),
                               UIAnimation::ScaleY(*container, 0.0f, 1.0f, animDuration)}) {
        scale->style = UIAnimation::Style::Custom;
        scale->animationCurve = animCurve;
        scale->startOnFirstFrame = true;
        scale->Play();
    }
}

void Popup::Hide(bool cancelled, std::optional<PopupValues> outData) {
    if (!isShowing) return;
    isShowing = false;
    if (callback) {
        // A copy: the receiver may open this popup again and hand in another one.
        PopupClosed closed = callback;
        closed(cancelled, outData);
    }
    // A receiver that opened the popup again keeps it open.
    if (!isShowing) {
        UIAnimation* fade = UIAnimation::Alpha(Object(), 1.0f, 0.0f, animDuration);
        fade->style = UIAnimation::Style::Linear;
        fade->startOnFirstFrame = true;
        fade->AddOnAnimationFinished([](engine::SceneObject& obj) { obj.SetActive(false); });
        fade->Play();
    }
    OnHiding();
}

void Popup::OnHiding() {
    if (PopupManager* manager = PopupManager::Exists() ? PopupManager::Instance() : nullptr) {
        manager->OnPopupHiding(*this);
    }
}

}  // namespace Tallowcraft

#pragma once
// A press-and-hold control: pointer-down and pointer-up are passed on as they come (the claw's
// move arrows and its pull lever). Its face dims while held, and greys while its image takes no
// touches (the machine is busy).

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"

namespace Lexiweave {

class HoldControl : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    std::function<void()> onDown;
    std::function<void()> onUp;
    engine::Ref<engine::Graphic> face;

    void OnPointerDown(engine::PointerEventData&) override {
        held_ = true;
        Tint();
        if (onDown) onDown();
    }
    void OnPointerUp(engine::PointerEventData&) override {
        held_ = false;
        Tint();
        if (onUp) onUp();
    }
    // A control switched off while held is let go.
    void OnDisable() override {
        if (held_ && onUp) onUp();
        held_ = false;
        Tint();
    }
    void OnLateUpdate() override { Tint(); }
    void VisitRefs(engine::RefVisitor& v) override { v(face); }

private:
    void Tint() {
        engine::Graphic* g = face.Get();
        auto* image = GetComponent<engine::Image>();
        if (g == nullptr) return;
        const bool off = image != nullptr && !image->raycastTarget;
        g->tint = off     ? engine::Color{0.6f, 0.6f, 0.65f, 0.6f}
                  : held_ ? engine::Color{0.8f, 0.8f, 0.85f, 1}
                          : engine::Color::White();
    }
    bool held_ = false;
};

}  // namespace Lexiweave

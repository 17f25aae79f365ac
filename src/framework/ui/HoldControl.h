#pragma once
// A press-and-hold control: pointer-down and pointer-up are passed on as they come (the claw's
// move arrows and its pull lever). Its face dims while held, and greys while its image takes no
// touches (the machine is busy).

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"
#include "engine/ui/PointerEvents.h"

namespace Lexiweave {

class HoldControl : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    std::function<void()> onDown;
    std::function<void()> onUp;
    engine::Ref<engine::Graphic> face;

    void OnPointerDown(engine::PointerEventData&) override;
    void OnPointerUp(engine::PointerEventData&) override;
    // A control switched off while held is let go.
    void OnDisable() override;
    void OnLateUpdate() override { Tint(); }
    void VisitRefs(engine::RefVisitor& v) override { v(face); }

private:
    void Tint();
    bool held_ = false;
};

}  // namespace Lexiweave

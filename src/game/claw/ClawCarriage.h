#pragma once
// The carriage on the claw's rail: it stays above the claw as the claw moves.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"

namespace Lexiweave {

class ClawCarriage : public engine::Component {
public:
    engine::Ref<engine::SceneObject> claw;
    void OnLateUpdate() override {
        if (engine::SceneObject* c = claw.Get()) {
            if (engine::LayoutRect* rect = engine::LayoutRect::Of(Object())) {
                rect->SetAnchoredPositionX(c->localPosition.x);
            }
        }
    }
    void VisitRefs(engine::RefVisitor& v) override { v(claw); }
};

}  // namespace Lexiweave

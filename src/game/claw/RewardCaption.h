#pragma once
// The claw's reward popup caption: it tells an empty haul from a good one when the popup opens.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"

namespace Lexiweave {

class RewardCaption : public engine::Component {
public:
    engine::Ref<engine::SceneObject> rows;
    engine::Ref<engine::TextLabel> caption;
    void OnEnable() override {
        if (!caption) return;
        const bool any = rows && rows->ChildCount() > 0;
        caption->SetText(any ? "The claw brought up" : "The claw came up empty this time");
    }
    void VisitRefs(engine::RefVisitor& v) override { v(rows)(caption); }
};

}  // namespace Lexiweave

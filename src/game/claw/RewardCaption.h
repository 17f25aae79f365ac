#pragma once
// The claw's reward popup caption: it tells an empty haul from a good one when the popup opens.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Forward.h"

namespace Lexiweave {

class RewardCaption : public engine::Component {
public:
    engine::Ref<engine::SceneObject> rows;
    engine::Ref<engine::TextLabel> caption;
    void OnEnable() override;
    void VisitRefs(engine::RefVisitor& v) override { v(rows)(caption); }
};

}  // namespace Lexiweave

#pragma once
// The counter panel: on its first frame it shows the counter of each reward slot that can throw
// in a prize, and hides the others.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace ClawMachine {

class UIProfileController : public engine::Component {
public:
    // One per reward slot, in slot order.
    std::vector<engine::Ref<engine::SceneObject>> UIProfileElements;

    void OnStart() override;
    void VisitRefs(engine::RefVisitor& v) override {
        for (auto& element : UIProfileElements) v(element);
    }
};

}  // namespace ClawMachine

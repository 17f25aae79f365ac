#pragma once
// --claw: the claw screen on demand, even when it has been played ("ClawMachine" stays as it is);
// the main screen goes half a second later, as at the first launch.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Lexiweave {

class ClawOnDemand : public engine::Component {
public:
    engine::Ref<engine::SceneObject> clawScreen;
    engine::Ref<engine::SceneObject> mainScreen;
    void OnStart() override;
    void VisitRefs(engine::RefVisitor& v) override { v(clawScreen)(mainScreen); }
};

}  // namespace Lexiweave

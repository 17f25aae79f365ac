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
    void OnStart() override {
        engine::SceneObject* screen = clawScreen.Get();
        if (screen == nullptr || screen->ActiveSelf()) return;
        screen->SetActive(true);
        engine::Ref<engine::SceneObject> main = mainScreen;
        engine::Ref<engine::SceneObject> claw = clawScreen;
        ScheduleCall(
            "HideMainScreen",
            [main, claw] {
                // Not when the machine has already been closed.
                if (engine::SceneObject* m = main.Get(); m && claw && claw->ActiveSelf()) m->SetActive(false);
            },
            0.5f);
    }
    void VisitRefs(engine::RefVisitor& v) override { v(clawScreen)(mainScreen); }
};

}  // namespace Lexiweave

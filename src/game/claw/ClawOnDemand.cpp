/*
 * Brings up a hidden claw screen at start and hides the main screen by a delayed call.
 */
#include "game/claw/ClawOnDemand.h"

namespace Lexiweave {

void ClawOnDemand::OnStart() {
    engine::SceneObject* screen = clawScreen.Get();
    if (screen == nullptr || screen->ActiveSelf()) return;
    screen->SetActive(true);
    // The callback captures copies of the refs and checks both objects again when it runs.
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

}  // namespace Lexiweave

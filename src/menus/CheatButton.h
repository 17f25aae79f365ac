#pragma once
// A hidden developer control: pressing a spot of the screen often enough reveals a button that
// unlocks the next level each time it is pressed. The presses count across the run and start
// again from nothing each time the button is revealed.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace Lexiweave {

class CheatButton : public engine::Component {
public:
    int buttonCounter = 0;
    int cheatUnlockedCount = 15;
    engine::Ref<engine::SceneObject> cheatButton;

    // Bound to the hidden spot.
    void CheatButtonPressedOnce();
    // Bound to cheatButton.
    void CheatButtonIncreaseLevel();
    void CheatPressedEnough();

    void VisitRefs(engine::RefVisitor& v) override { v(cheatButton); }
};

}  // namespace Lexiweave

#pragma once
// A button that dims the screen under an overlay and brings it back: the overlay fades in with
// its "DimOn" state and out with "DimOff", and the button shows which way it will go next.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Picture.h"

namespace Tallowcraft {

class DimButton : public engine::Component {
public:
    static constexpr float WaitForDim = 1.0f;
    static constexpr float WaitForActivate = 0.025f;

    engine::Ref<engine::Button> dimToggle;
    std::shared_ptr<const engine::Picture> dimOn;
    std::shared_ptr<const engine::Picture> dimOff;
    // Carries the animator with the "DimOn" and "DimOff" states.
    engine::Ref<engine::SceneObject> DimmerOverlay;

    // Bound to the button.
    void ToggleDim();

    void VisitRefs(engine::RefVisitor& v) override { v(dimToggle)(DimmerOverlay); }

private:
    void ShowPicture(const std::shared_ptr<const engine::Picture>& picture);
};

}  // namespace Tallowcraft

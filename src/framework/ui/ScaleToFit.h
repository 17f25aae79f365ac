#pragma once
// Shrinks its object uniformly so that its rect fits inside its parent's rect; it never grows
// it. It re-fits when its own size changes, and also when the parent's size changes (a window
// resize), so the content always fits.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutRect.h"

namespace Tallowcraft {

class ScaleToFit : public engine::RectSizeWatcher {
public:
    // min(1, parent width / own width, parent height / own height); 1 for an empty own rect.
    static float ScaleFor(engine::Vec2 parentSize, engine::Vec2 ownSize);

    // Applies the rule now.
    void Fit();

    void OnRectSizeChanged() override { Fit(); }
    void OnEnable() override { Fit(); }
    void OnLateUpdate() override;

private:
    engine::Vec2 fittedParentSize{-1.0f, -1.0f};
};

}  // namespace Tallowcraft

namespace Lexiweave {
using Tallowcraft::ScaleToFit;
}

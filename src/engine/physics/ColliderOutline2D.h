#pragma once
// The physics world's debug drawing: every collider's outline as thin lines, on the overlay
// canvas the world makes when its debug switch is on.

#include "engine/ui/Graphic.h"

namespace engine {

class ColliderOutline2D final : public Graphic {
public:
    // Line width in screen pixels.
    float lineWidth = 3.0f;

protected:
    void PopulateMesh(VertexHelper& vh) override;
    // The bodies move every frame.
    bool NeedsRebuild() const override { return true; }
};

}  // namespace engine

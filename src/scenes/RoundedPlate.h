#pragma once
// Keeps its object's image a rounded plate (or a plate's soft shadow) of exactly the rect's
// size: the picture is drawn again whenever the rect changes size, so corners keep their radius
// at any size without nine-slicing.

#include "engine/ui/LayoutRect.h"

namespace Lexiweave {

class RoundedPlate : public engine::RectSizeWatcher {
public:
    // Corner radius in layout units.
    float radius = 20.0f;
    // 0 for a crisp plate; otherwise the width of a shadow's soft edge.
    float blur = 0.0f;

    // Draws the picture for the rect's present size now.
    void Refresh();

    void OnRectSizeChanged() override { Refresh(); }
    void OnEnable() override { Refresh(); }
};

}  // namespace Lexiweave

#pragma once
// A circle collider. With a zero radius it is the circle inscribed in the object's layout rect.

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
public:
    // Layout units; 0 takes half the rect's smaller side, centred on the rect.
    float radius = 0.0f;

    void CollectShapes(std::vector<Shape2D>& out) const override;
};

}  // namespace engine

#pragma once
// A rectangle collider. With a zero size it is the object's layout rect (and follows it).

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
public:
    // Layout units; {0, 0} takes the rect's size, and centres the box on the rect.
    Vec2 size;
    // Turns the box about its centre, in degrees.
    float angle = 0.0f;

    void CollectShapes(std::vector<Shape2D>& out) const override;
};

}  // namespace engine

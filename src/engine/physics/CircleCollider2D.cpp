/*
 * Produces one circle from the radius and offset, or from the layout rect when the radius is zero.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>

#include "engine/ui/LayoutRect.h"

namespace engine {

void CircleCollider2D::CollectShapes(std::vector<Shape2D>& out) const {
    float r = radius;
    Vec2 centre = offset;
    if (r == 0.0f) {
        const LayoutRect* rect = Rect();
        if (!rect) return;
        const engine::Rect box = rect->GetRect();
        // A 40 by 100 rect gives a radius of 20.
        r = 0.5f * std::min(box.width, box.height);
        centre += box.center();
    }
    // Refuses negative and NaN radii too.
    if (!(r > 0.0f)) return;
    out.push_back(Shape2D::Circle(centre, r));
}

}  // namespace engine

/*
 * Turns the box's size, offset and angle into one four-cornered polygon, or none if it has no
 * area.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/ui/LayoutRect.h"

namespace engine {

void BoxCollider2D::CollectShapes(std::vector<Shape2D>& out) const {
    Vec2 s = size;
    Vec2 centre = offset;
    // Both sides must be zero to use the rect; {0, 5} adds no shape.
    if (s.x == 0.0f && s.y == 0.0f) {
        const LayoutRect* r = Rect();
        if (!r) return;
        const engine::Rect rect = r->GetRect();
        s = rect.size();
        centre += rect.center();
    }
    // Negated comparisons also refuse NaN.
    if (!(s.x > 0.0f) || !(s.y > 0.0f)) return;
    const Affine2D m = Affine2D::TRS(centre, angle, {1.0f, 1.0f});
    const float hx = s.x * 0.5f, hy = s.y * 0.5f;
    out.push_back(Shape2D::Polygon({m.Apply({-hx, -hy}), m.Apply({hx, -hy}), m.Apply({hx, hy}), m.Apply({-hx, hy})}));
}

}  // namespace engine

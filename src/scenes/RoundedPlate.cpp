/*
 * Draws a plate, or its soft shadow, at the rect's size rounded to whole units and gives it to the
 * image on the same object.
 */
#include "scenes/RoundedPlate.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "scenes/ProceduralArt.h"

namespace Lexiweave {

void RoundedPlate::Refresh() {
    engine::LayoutRect* rt = engine::LayoutRect::Of(Object());
    engine::Image* image = Object().GetComponent<engine::Image>();
    if (!rt || !image) return;
    const engine::Vec2 size = rt->Size();
    const int w = static_cast<int>(std::lround(size.x)), h = static_cast<int>(std::lround(size.y));
    // A rect thinner than 2 units, such as one not laid out yet, keeps its picture.
    if (w < 2 || h < 2) return;
    const int r = static_cast<int>(std::lround(radius));
    image->SetPicture(blur > 0 ? ProceduralArt::SoftShadow(w, h, r, static_cast<int>(std::lround(blur)))
                               : ProceduralArt::RoundedRect(w, h, r));
}

}  // namespace Lexiweave

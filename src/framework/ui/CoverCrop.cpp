/*
 * Cuts the largest region with the rect's aspect out of the picture and puts that cut on the
 * image. Each late update compares the image's picture with the cut made last: a different one
 * becomes the new source, while a changed aspect cuts the kept source again.
 */
#include "framework/ui/CoverCrop.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"

namespace Lexiweave {

engine::Rect CoverCrop::CropRegion(engine::Rect region, float rectAspect, float verticalBias) {
    if (region.width <= 0 || region.height <= 0 || rectAspect <= 0) return region;
    const float aspect = region.width / region.height;
    engine::Rect out = region;
    // Wider than the rect, so the sides go: 200 by 100 for aspect 1 keeps width 100, starting 50
    // further in.
    if (aspect > rectAspect) {
        out.width = region.height * rectAspect;
        out.x = region.x + (region.width - out.width) * 0.5f;
    } else {
        out.height = region.width / rectAspect;
        out.y = region.y + (region.height - out.height) * engine::Clamp01(verticalBias);
    }
    return out;
}

void CoverCrop::OnLateUpdate() {
    auto* image = Object().GetComponent<engine::Image>();
    const engine::LayoutRect* rect = engine::LayoutRect::Of(Object());
    if (!image || !rect || rect->Height() <= 0) return;
    const std::shared_ptr<const engine::Picture> current = image->PictureHandle();
    const float aspect = rect->Width() / rect->Height();
    if (!current) return;
    if (current == shown && std::fabs(aspect - shownAspect) < 1e-4f) return;
    // Our own cut must not become the source, or each change of aspect would cut it down further.
    if (current != shown) source = current;
    const engine::Rect region = CropRegion(source->region, aspect, verticalBias);
    shown = engine::Picture::FromTexture(source->name + "#cover", source->texture, region);
    shownAspect = aspect;
    image->SetPicture(shown);
}

}  // namespace Lexiweave

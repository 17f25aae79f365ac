#include "framework/ui/RoundedPlate.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextureStore.h"
#include "framework/ui/ProceduralArt.h"

namespace Lexiweave {

void RoundedPlate::Refresh() {
    engine::LayoutRect* rt = engine::LayoutRect::Of(Object());
    engine::Image* image = Object().GetComponent<engine::Image>();
    if (!rt || !image) return;
    // World units of an overlay canvas are screen pixels.
    const engine::Vec2 scale = rt->WorldMatrix().ScaleXY();
    drawnScale = scale;
    const float k = std::max(std::fabs(scale.x), std::fabs(scale.y));
    const engine::Vec2 size = rt->Size();
    const int w = static_cast<int>(std::lround(size.x * std::fabs(scale.x)));
    const int h = static_cast<int>(std::lround(size.y * std::fabs(scale.y)));
    if (w < 2 || h < 2) return;
    const int r = static_cast<int>(std::lround(radius * k));
    const int b = static_cast<int>(std::lround(blur * k));
    if (shape == Shape::Disc || shape == Shape::Ring) {
        const int d = std::min(w, h);
        image->SetPicture(shape == Shape::Disc
                              ? ProceduralArt::Disc(d)
                              : ProceduralArt::Ring(d, std::max(1, static_cast<int>(std::lround(lineWidth * k)))));
    } else if (shape == Shape::ShadowedDisc) {
        image->SetPicture(
            ProceduralArt::ShadowedDisc(w, h, b, static_cast<int>(std::lround(drop * k)), discColor, shadowColor));
    } else if (shape == Shape::Outline) {
        image->SetPicture(
            ProceduralArt::RoundedOutline(w, h, r, std::max(1, static_cast<int>(std::lround(lineWidth * k)))));
    } else if (sliced && b == 0) {
        image->SetType(engine::ImageType::Sliced);
        image->SetPicture(SlicedPlate(std::max(1, r), k));
    } else {
        image->SetPicture(b > 0 ? ProceduralArt::SoftShadow(w, h, r, b) : ProceduralArt::RoundedRect(w, h, r));
    }
}

std::shared_ptr<const engine::Picture> RoundedPlate::SlicedPlate(int radiusPixels, float pixelsPerUnit) {
    // One picture per radius and scale: a corner on each side of a single middle pixel. The
    // rounded square it is cut from is kept with it: the procedural art cache lets go of pictures
    // nobody holds, and its texture is the one the sliced copy draws.
    struct Made {
        std::shared_ptr<const engine::Picture> source;
        std::shared_ptr<const engine::Picture> sliced;
    };
    static std::map<std::pair<int, int>, Made> made;
    const auto key = std::make_pair(radiusPixels, static_cast<int>(std::lround(pixelsPerUnit * 1000.0f)));
    auto it = made.find(key);
    if (it != made.end() && engine::TextureStore::Instance().Get(it->second.sliced->texture)) return it->second.sliced;
    const int side = 2 * radiusPixels + 3;
    std::shared_ptr<const engine::Picture> source = ProceduralArt::RoundedRect(side, side, radiusPixels);
    auto pic = std::make_shared<engine::Picture>(*source);
    const float border = static_cast<float>(radiusPixels + 1);
    pic->borderLeft = pic->borderRight = pic->borderTop = pic->borderBottom = border;
    pic->pixelsPerUnit = std::max(pixelsPerUnit, 1e-3f);
    made[key] = Made{std::move(source), pic};
    return pic;
}

bool RoundedPlate::Drawn() const {
    const engine::Image* image = Object().GetComponent<engine::Image>();
    return image && image->GetPicture();
}

void RoundedPlate::OnLateUpdate() {
    const engine::LayoutRect* rt = engine::LayoutRect::Of(Object());
    if (!rt) return;
    const engine::Vec2 scale = rt->WorldMatrix().ScaleXY();
    auto differs = [](engine::Vec2 a, engine::Vec2 b) {
        return std::fabs(a.x - b.x) > 1e-3f || std::fabs(a.y - b.y) > 1e-3f;
    };
    const bool moving = differs(scale, seenScale);
    seenScale = scale;
    if (!differs(scale, drawnScale)) return;
    // Nothing to stretch yet (a plate that starts at scale 0): draw what is shown now.
    if (!moving || !Drawn()) Refresh();
}

}  // namespace Lexiweave

#pragma once
// A banner: a strip across the bottom (or top) of the screen with a small ad for one of the
// made-up products. Only the strip takes touches; the game goes on around it.

#include <cstddef>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}

namespace platform {

enum class BannerPosition;

class AdBanner : public engine::Component {
public:
    static AdBanner* Build(engine::SceneObject& parent, std::size_t product, BannerPosition position,
                           engine::Color background, float pixelsPerUnit, float edgeInset);

    // The strip was tapped.
    std::function<void()> onClick;
};

}  // namespace platform

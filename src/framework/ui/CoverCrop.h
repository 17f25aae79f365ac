#pragma once
// Shows its image's picture the way a photo fills a frame: the middle of the picture, cut to the
// rect's aspect, instead of the whole picture squeezed into it. Whoever sets a picture on the
// image sets the whole one; this component swaps in the cut on the next frame.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Picture.h"

namespace Lexiweave {

class CoverCrop : public engine::Component {
public:
    // Where the cut sits vertically: 0 the picture's top, 0.5 its middle, 1 its bottom.
    float verticalBias = 0.5f;

    // The region of a picture of this size that covers a rect of that aspect.
    static engine::Rect CropRegion(engine::Rect region, float rectAspect, float verticalBias);

    void OnLateUpdate() override;

private:
    std::shared_ptr<const engine::Picture> source;
    std::shared_ptr<const engine::Picture> shown;
    float shownAspect = 0.0f;
};

}  // namespace Lexiweave

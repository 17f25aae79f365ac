#pragma once
// Shows a slider's value as the filled part of one image (a bar drawn once at full length), so
// the bar's picture is never drawn again as the value changes.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace Lexiweave {

class FilledSliderImage : public engine::Component {
public:
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Image> image;

    void OnLateUpdate() override;
    void VisitRefs(engine::RefVisitor& v) override { v(slider)(image); }
};

}  // namespace Lexiweave

#pragma once
// Tints the game screen's accent graphics (the rings of the hint buttons) with the colour of the
// pack being played, keeping each graphic's alpha; it looks at the level once a frame and writes
// only when the level changed.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace Lexiweave {

class PackAccents : public engine::Component {
public:
    std::vector<engine::Ref<engine::Graphic>> accents;

    void OnUpdate() override;
    void VisitRefs(engine::RefVisitor& v) override;

private:
    const void* tintedLevel = nullptr;
};

}  // namespace Lexiweave

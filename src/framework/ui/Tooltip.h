#pragma once
// What a control does, in a few words: shown beside it while the mouse rests on it or the
// keyboard's focus ring is on it (the scene's TooltipView draws it). It sits on the control's
// object, or on an object above the graphic a tap would reach.

#include <string>

#include "engine/core/Component.h"

namespace Tallowcraft {

class Tooltip : public engine::Component {
public:
    std::string text;

    // The nearest tooltip with a text at or above the object; none when there is none.
    static Tooltip* Of(engine::SceneObject* object);
};

}  // namespace Tallowcraft

namespace Lexiweave {
using Tallowcraft::Tooltip;
}

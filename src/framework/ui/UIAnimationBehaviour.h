#pragma once
// A framework UI component with nothing of its own: its parameterless Shake is a hook that
// does nothing.

#include "framework/ui/UIComponentBase.h"

namespace Tallowcraft {

class UIAnimationBehaviour : public UIComponentBase {
public:
    using UIComponentBase::Shake;
    void Shake() {}
};

}  // namespace Tallowcraft

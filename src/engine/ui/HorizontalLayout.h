#pragma once
// Children side by side, left to right.

#include "engine/ui/LinearLayout.h"

namespace engine {

class HorizontalLayout : public LinearLayout {
public:
    HorizontalLayout() : LinearLayout(false) {}
};

}  // namespace engine

#pragma once
// Clips everything drawn below its object to its rect (an axis-aligned screen rectangle; nested
// masks intersect). Pointer input outside the mask does not reach the clipped objects either.

#include "engine/core/Component.h"

namespace engine {

class ClipMask : public Component {};

}  // namespace engine

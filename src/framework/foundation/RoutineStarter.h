#pragma once
// Runs a routine on a temporary scene object "routine" that is removed when the routine ends.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Tallowcraft {

class RoutineStarter : public engine::Component {
public:
    // Main thread. Returns the temporary object's component.
    static RoutineStarter* Start(engine::Routine routine);
};

}  // namespace Tallowcraft

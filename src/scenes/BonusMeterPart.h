#pragma once
// The bonus-word meter's look: a small dark plate under the bonus-word widget with a gift for the
// chest, the count ("7 / 10") and a bar that fills in gold, and the chest's bump with its "+25"
// rising out of it.

#include "engine/core/Forward.h"
#include "engine/core/Math.h"

namespace Lexiweave {

class BonusMeterView;

namespace BonusMeterPart {

BonusMeterView* Build(engine::Scene& scene, engine::SceneObject* parent, engine::Vec2 position);

}  // namespace BonusMeterPart
}  // namespace Lexiweave

/*
 * Copies the claw's local x to this object's anchored x in each late update, while both exist.
 */
#include "game/claw/ClawCarriage.h"

#include "engine/ui/LayoutRect.h"

namespace Lexiweave {

void ClawCarriage::OnLateUpdate() {
    if (engine::SceneObject* c = claw.Get()) {
        if (engine::LayoutRect* rect = engine::LayoutRect::Of(Object())) rect->SetAnchoredPositionX(c->localPosition.x);
    }
}

}  // namespace Lexiweave

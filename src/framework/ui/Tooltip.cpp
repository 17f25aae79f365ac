/*
 * Walks up from an object through its parents, passing over disabled and empty tooltips, until one
 * can be shown.
 */
#include "framework/ui/Tooltip.h"

#include "engine/core/SceneObject.h"

namespace Tallowcraft {

Tooltip* Tooltip::Of(engine::SceneObject* object) {
    for (engine::SceneObject* o = object; o; o = o->Parent()) {
        if (auto* tip = o->GetComponent<Tooltip>(); tip && tip->Enabled() && !tip->text.empty()) return tip;
    }
    return nullptr;
}

}  // namespace Tallowcraft

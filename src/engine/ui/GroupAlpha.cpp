/*
 * Combines group settings by walking from an object up through its ancestors.
 */
#include "engine/ui/GroupAlpha.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectMath.h"

namespace engine {

namespace {
// Calls f for each enabled group, nearest object first. A group with ignoreParentGroups still
// counts, as do the others on its object; only the ancestors are skipped.
template <class F>
void ForGroupsUp(const SceneObject& object, F&& f) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        bool stop = false;
        for (GroupAlpha* g : o->GetComponents<GroupAlpha>()) {
            if (!g->Enabled()) continue;
            f(*g);
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) return;
    }
}
}  // namespace

float GroupAlpha::AlphaFor(const SceneObject& object) {
    float a = 1.0f;
    // Each factor is clamped before multiplying: 0.5 under 2.0 gives 0.5. Without groups the
    // result is 1.
    ForGroupsUp(object, [&](const GroupAlpha& g) { a *= std::clamp(FiniteOr0(g.alpha), 0.0f, 1.0f); });
    return a;
}

bool GroupAlpha::InteractableFor(const SceneObject& object) {
    bool v = true;
    ForGroupsUp(object, [&](const GroupAlpha& g) { v = v && g.interactable; });
    return v;
}

bool GroupAlpha::BlocksInputFor(const SceneObject& object) {
    bool v = true;
    ForGroupsUp(object, [&](const GroupAlpha& g) { v = v && g.blocksInput; });
    return v;
}

}  // namespace engine

#pragma once
// The group-alpha component: its alpha multiplies the alpha of everything drawn below it, and its
// interactable and blocksInput switches apply to the whole subtree. A group that ignores its
// parent groups starts the products afresh.
//
// Alpha does not stop input: a fully transparent button still takes clicks unless blocksInput
// is cleared.

#include "engine/core/Component.h"

namespace engine {

class SceneObject;

class GroupAlpha : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksInput = true;
    bool ignoreParentGroups = false;

    // Combined over the object and its ancestors (enabled groups only).
    static float AlphaFor(const SceneObject& object);
    static bool InteractableFor(const SceneObject& object);
    static bool BlocksInputFor(const SceneObject& object);
};

}  // namespace engine

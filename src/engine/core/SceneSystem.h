#pragma once
// A part of a scene that a library above the core adds to it (the physics world). The scene
// makes it on first use (Scene::System) and takes it down with itself, after its objects.

namespace engine {

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
};

}  // namespace engine

#pragma once
// Declarations of the engine's core classes, for headers that only hold pointers or references.

namespace engine {
class Component;
class Engine;
class Scene;
class SceneLoader;
class SceneObject;
}  // namespace engine

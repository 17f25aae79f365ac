#pragma once
// Gives a scene component type T one registered instance reached through T::Instance().
// The framework copy and the word-puzzle copy differ in two details only, so there is one
// implementation with the flavour as a parameter:
//   Framework: Instance() logs a warning when it finds nothing; Exists() tests the registered
//              reference without searching.
//   Puzzle:    Instance() returns none quietly; Exists() goes through Instance() and may search.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "framework/foundation/TypeName.h"

namespace Tallowcraft {

enum class SingletonFlavour { Framework, Puzzle };

template <class T, SingletonFlavour Flavour>
class BasicSingletonComponent : public engine::Component {
public:
    // The registered instance; when empty (or destroyed) the loaded scene is searched for an
    // active component of type T and the first one found is registered.
    static T* Instance() {
        if (!registered) {
            T* found = SearchScene();
            if (found != nullptr) {
                registered = found;
            } else {
                if constexpr (Flavour == SingletonFlavour::Framework) {
                    engine::Log::Warning("[SingletonComponent] Returning null instance for component of type " +
                                         FullTypeName<T>() + ".");
                }
                return nullptr;
            }
        }
        return registered.Get();
    }

    static bool Exists() {
        if constexpr (Flavour == SingletonFlavour::Framework) {
            return static_cast<bool>(registered);
        } else {
            return Instance() != nullptr;
        }
    }

    // Forgets the registered instance (tests build many scenes in one process).
    static void ResetInstanceForTests() { registered = nullptr; }

protected:
    BasicSingletonComponent() = default;
    BasicSingletonComponent(const BasicSingletonComponent& other) : engine::Component(other) {}

    // The creation hook registers the component; a derived class that overrides it calls this.
    void OnCreate() override { SetInstance(); }

    bool SetInstance() {
        T* self = GetComponent<T>();
        if (registered && registered.Get() != self) {
            engine::Log::Warning("[SingletonComponent] Instance already set for type " + FullTypeName<T>());
            return false;
        }
        registered = self;
        return true;
    }

private:
    static T* SearchScene() {
        if (!engine::Engine::HasCurrent()) return nullptr;
        return engine::Engine::Current().ActiveScene().template FindActive<T>();
    }

    static inline engine::Ref<T> registered;
};

template <class T>
using SingletonComponent = BasicSingletonComponent<T, SingletonFlavour::Framework>;

}  // namespace Tallowcraft

namespace Lexiweave {
template <class T>
using SingletonComponent = Tallowcraft::BasicSingletonComponent<T, Tallowcraft::SingletonFlavour::Puzzle>;
}

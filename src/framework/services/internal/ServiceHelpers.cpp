/*
 * Implements the shared helpers for log text, object lifetime across scenes and destruction during
 * creation.
 */
#include "framework/services/internal/ServiceHelpers.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace services_detail {

std::string LogSafe(const std::string& text, std::size_t maxLength) {
    std::string out = text.substr(0, maxLength);
    for (char& c : out) {
        // Where char is signed, bytes from 0x80 up are negative and would all pass the "< 0x20"
        // test; the cast keeps UTF-8 text intact.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) c = '?';
    }
    return out;
}

void KeepAcrossScenes(engine::SceneObject& object) {
    engine::SceneObject* root = &object;
    while (root->Parent() != nullptr) root = root->Parent();
    root->KeepAcrossScenes();
}

void DestroyFromCreation(engine::SceneObject& object) {
    engine::Engine& engine = engine::Engine::Current();
    if (engine.InFrame()) {
        object.GetScene().Destroy(&object);
        return;
    }
    // The object may be gone before the posted call runs, hence the Ref.
    engine::Ref<engine::SceneObject> ref(&object);
    engine.Dispatch().Post([ref] {
        if (engine::SceneObject* o = ref.Get()) o->GetScene().Destroy(o);
    });
}

}  // namespace services_detail

#pragma once
// The rows a popup fills itself from templates (a card's lines, the book's words).

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace Lexiweave::PopupRows {

// Takes the rows out of their layout now and destroys them at the end of the frame.
inline void Clear(std::vector<engine::Ref<engine::SceneObject>>& rows) {
    for (auto& ref : rows) {
        if (engine::SceneObject* o = ref.Get()) {
            o->SetActive(false);
            o->GetScene().Destroy(o);
        }
    }
    rows.clear();
}

}  // namespace Lexiweave::PopupRows

#include "automation/ButtonFinder.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputRouter.h"
#include "engine/ui/LayoutRect.h"

namespace Lexiweave {

namespace {

std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

// The object's name and those of its ancestors end with the parts of the path.
bool Matches(const engine::SceneObject& object, const std::vector<std::string>& parts) {
    const engine::SceneObject* o = &object;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        while (o && o->Name() != *it) {
            // Only the last part must be the button's own object; earlier ones may be any ancestor.
            if (it == parts.rbegin()) return false;
            o = o->Parent();
        }
        if (!o) return false;
        o = o->Parent();
    }
    return true;
}

}  // namespace

ButtonHit FindReachableButton(const std::string& path) {
    ButtonHit hit;
    if (!engine::Engine::HasCurrent()) {
        hit.problem = "the game is not running";
        return hit;
    }
    const std::vector<std::string> parts = Split(path);
    int seen = 0;
    for (engine::Button* button : engine::Engine::Current().FindAll<engine::Button>(false)) {
        if (!button->IsActiveAndEnabled() || !Matches(button->Object(), parts)) continue;
        ++seen;
        const engine::LayoutRect* rect = engine::LayoutRect::Of(button->Object());
        if (!rect || !button->IsInteractable()) continue;
        const engine::Vec2 screen = engine::LayoutRect::WorldToScreenPoint(nullptr, rect->WorldPosition());
        engine::Graphic* top = engine::InputRouter::Instance().Raycast(screen);
        // The tap reaches the button when the topmost target is the button's object or inside it.
        if (!top || !engine::InputRouter::HandlerObject<engine::Button>(&top->Object()) ||
            engine::InputRouter::HandlerObject<engine::Button>(&top->Object()) != &button->Object()) {
            continue;
        }
        hit.found = true;
        hit.button = button;
        hit.screen = screen;
        return hit;
    }
    // Not a button: a control that takes presses itself (a switch), hit at its centre.
    for (engine::Graphic* graphic : engine::Engine::Current().FindAll<engine::Graphic>(false)) {
        if (!graphic->raycastTarget || !graphic->IsActiveAndEnabled() || !Matches(graphic->Object(), parts)) continue;
        ++seen;
        const engine::LayoutRect* rect = engine::LayoutRect::Of(graphic->Object());
        if (!rect) continue;
        const engine::Vec2 screen = engine::LayoutRect::WorldToScreenPoint(nullptr, rect->WorldPosition());
        const engine::Graphic* top = engine::InputRouter::Instance().Raycast(screen);
        if (!top || (&top->Object() != &graphic->Object() && !top->Object().IsDescendantOf(&graphic->Object())))
            continue;
        hit.found = true;
        hit.screen = screen;
        return hit;
    }
    hit.problem = seen == 0 ? "there is no button " + path + " on screen"
                            : "the button " + path + " is covered, disabled or out of view";
    return hit;
}

}  // namespace Lexiweave

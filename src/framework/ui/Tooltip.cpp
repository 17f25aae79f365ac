#include "framework/ui/Tooltip.h"

#include <algorithm>

#include "engine/anim/Motion.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/InputRouter.h"

namespace Tallowcraft {

void Tooltip::ShowFor(float seconds) { shownFor = std::max(shownFor, seconds); }

bool Tooltip::Hovered() const {
    const std::optional<engine::Vec2> at = engine::InputRouter::Instance().Hover();
    if (!at) return false;
    const engine::Graphic* hit = engine::InputRouter::Instance().Raycast(*at);
    for (const engine::SceneObject* o = hit ? &hit->Object() : nullptr; o; o = o->Parent()) {
        if (o == &Object()) return true;
    }
    return false;
}

bool Tooltip::Focused() const {
    const FocusNavigator* navigator = focus.Get();
    if (navigator == nullptr || !navigator->RingShown()) return false;
    const engine::Button* focused = navigator->Focused();
    return focused != nullptr && &focused->Object() == &Object();
}

void Tooltip::SetAlpha(float alpha) {
    engine::SceneObject* b = bubble.Get();
    if (b == nullptr) return;
    engine::GroupAlpha* group = b->GetComponent<engine::GroupAlpha>();
    if (group == nullptr) group = b->AddComponent<engine::GroupAlpha>();
    group->alpha = alpha;
    group->blocksInput = false;
    group->interactable = false;
    b->SetActive(alpha > 0.0f);
}

void Tooltip::OnStart() { SetAlpha(0.0f); }

void Tooltip::OnUpdate() {
    const float dt = engine::Time::UnscaledDelta();
    hoveredFor = Hovered() ? hoveredFor + dt : 0.0f;
    shownFor = std::max(0.0f, shownFor - dt);
    wanted = shownFor > 0.0f || Focused() || (hoveredFor > 0.0f && hoveredFor >= hoverDelay);
    engine::SceneObject* b = bubble.Get();
    if (b == nullptr) return;
    const engine::GroupAlpha* group = b->GetComponent<engine::GroupAlpha>();
    const float now = group && b->ActiveSelf() ? group->alpha : 0.0f;
    const float target = wanted ? 1.0f : 0.0f;
    if (now == target) return;
    const float step = fadeSeconds > 0 && !engine::Motion::Reduced() ? dt / fadeSeconds : 1.0f;
    SetAlpha(target > now ? std::min(target, now + step) : std::max(target, now - step));
}

void Tooltip::OnDisable() {
    hoveredFor = shownFor = 0.0f;
    wanted = false;
    SetAlpha(0.0f);
}

}  // namespace Tallowcraft

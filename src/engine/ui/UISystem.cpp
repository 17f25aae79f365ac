/*
 * Ties the UI to an engine's frame through two phase hooks, one for queued input and one for
 * layout, and resets the shared input router and pending layouts when it is made and when it is
 * destroyed.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputRouter.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutRect.h"

namespace engine {

UISystem::UISystem(Engine& engine) : engine_(engine) {
    InputRouter::Instance().Reset();
    Layout::ClearPending();
    inputHook_ = engine_.AddPhaseHook(FramePhase::Input, [] {
        // Canvases are placed before the queued events are routed, as the layout phase has its own
        // hook.
        for (Canvas* c : Canvas::RootCanvases()) c->ApplyPlacement();
        InputRouter::Instance().ProcessQueued();
    });
    layoutHook_ = engine_.AddPhaseHook(FramePhase::Layout, [] { UpdateLayout(); });
}

UISystem::~UISystem() {
    engine_.RemovePhaseHook(inputHook_);
    engine_.RemovePhaseHook(layoutHook_);
    InputRouter::Instance().Reset();
    Layout::ClearPending();
}

void UISystem::UpdateLayout() {
    // Order matters: layouts are rebuilt on placed canvases, and size changes are checked once
    // both are done.
    for (Canvas* c : Canvas::RootCanvases()) c->ApplyPlacement();
    Layout::RebuildDirty();
    RectSizeWatcher::CheckAll();
}

void UISystem::BuildDrawList(DrawList& out) { Canvas::BuildAllDrawLists(out); }

}  // namespace engine

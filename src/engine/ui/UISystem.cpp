#include "engine/ui/UISystem.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputRouter.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutRect.h"

namespace engine {

namespace {

void NotifySizeChanges(SceneObject& obj, std::vector<LayoutRect*>& changed) {
    if (LayoutRect* r = LayoutRect::Of(obj)) {
        r->Refresh(false);
        if (r->TakeSizeChanged() && !r->UIParts().rectHandlers.empty()) changed.push_back(r);
    }
    for (std::size_t i = 0; i < obj.ChildCount(); ++i) {
        SceneObject* c = obj.Child(i);
        if (c->ActiveSelf() && !c->IsDestroyed()) NotifySizeChanges(*c, changed);
    }
}

}  // namespace

UISystem::UISystem(Engine& engine) : engine_(engine) {
    InputRouter::Instance().Reset();
    Layout::ClearPending();
    inputHook_ = engine_.AddPhaseHook(FramePhase::Input, [] {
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
    for (Canvas* c : Canvas::RootCanvases()) c->ApplyPlacement();
    Layout::RebuildDirty();
    std::vector<LayoutRect*> changed;
    for (Canvas* c : Canvas::RootCanvases()) NotifySizeChanges(c->Object(), changed);
    for (LayoutRect* r : changed) {
        for (IRectChangedHandler* h : r->UIParts().rectHandlers) {
            auto* comp = dynamic_cast<Component*>(h);
            if (comp && !comp->Enabled()) continue;
            Engine::Guarded("OnRectSizeChanged", r->Object().Name(), [h] { h->OnRectSizeChanged(); });
        }
    }
}

void UISystem::BuildDrawList(DrawList& out) { Canvas::BuildAllDrawLists(out); }

}  // namespace engine

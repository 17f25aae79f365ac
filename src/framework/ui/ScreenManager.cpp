/*
 * Switches between screens by id. The public Show, Back, BackTo and Home do their switching
 * through the private Show, which hides the current screen, shows the new one and raises the two
 * events. Its back flag decides whether the id left behind goes on the back stack. BackHold
 * objects share a counter that blocks Back while it is above zero.
 */
#include "framework/ui/ScreenManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/io/Application.h"
#include "engine/ui/InputRouter.h"
#include "framework/ui/PopupManager.h"

namespace Tallowcraft {

void ScreenManager::VisitRefs(engine::RefVisitor& v) {
    for (auto& s : screens) v(s);
    v(currentScreen);
}

std::string ScreenManager::CurrentScreenId() const {
    const Screen* screen = currentScreen.Get();
    return screen ? screen->Id() : std::string();
}

void ScreenManager::OnStart() {
    backStack.clear();
    for (auto& ref : screens) {
        Screen* screen = ref.Get();
        if (!screen) continue;
        screen->CG();
        screen->Initialize();
        screen->Object().SetActive(true);
        screen->Hide(false, true);
    }
    // With no current screen yet, nothing is hidden or pushed and OnSwitchingScreens stays silent;
    // only OnShowingScreen is raised.
    Show(homeScreenId, false, true);
}

void ScreenManager::OnUpdate() {
    if (engine::InputRouter::Instance().BackKeyPressed()) HandleBackKey();
}

ScreenManager::BackHold::BackHold(ScreenManager& owner) : manager(&owner), held(true) { ++owner.backHolds; }

// The moved-from hold gives up its held flag, so the pair lowers the counter once, not twice.
ScreenManager::BackHold::BackHold(BackHold&& other) noexcept
    : manager(std::move(other.manager)), held(std::exchange(other.held, false)) {}

ScreenManager::BackHold& ScreenManager::BackHold::operator=(BackHold&& other) noexcept {
    if (this != &other) {
        // The hold this object already has is given back first, or its count would never come
        // down.
        Release();
        manager = std::move(other.manager);
        held = std::exchange(other.held, false);
    }
    return *this;
}

void ScreenManager::BackHold::Release() {
    if (held && manager) --manager->backHolds;
    held = false;
}

void ScreenManager::HandleBackKey() {
    PopupManager* popups = PopupManager::Exists() ? PopupManager::Instance() : nullptr;
    // Popups come before the hold test, so they close even while the way back is held.
    if (popups && popups->CloseActivePopup()) return;
    if (BackHeld()) return;
    if (CurrentScreenId() == homeScreenId) {
        engine::Application::Quit(0);
        return;
    }
    Back();
}

Screen* ScreenManager::GetScreenById(const std::string& screenId) const {
    for (const auto& ref : screens) {
        if (Screen* s = ref.Get(); s && s->Id() == screenId) return s;
    }
    engine::Log::Error("[ScreenTransitionController] No Screen exists with the id " + screenId);
    return nullptr;
}

void ScreenManager::Show(const std::string& screenId) {
    if (screenId == CurrentScreenId()) return;
    Show(screenId, false, false);
}

void ScreenManager::Back() {
    if (BackHeld()) return;
    if (backStack.empty()) {
        engine::Log::Warning("[ScreenController] There is no screen on the back stack to go back to.");
        return;
    }
    // Copied before the pop, since back() refers to the element that pop_back destroys.
    const std::string screenId = backStack.back();
    backStack.pop_back();
    Show(screenId, true, false);
}

// With main, levels, game on the stack and levels asked for, game is dropped, Back pops levels,
// and main stays on the stack.
void ScreenManager::BackTo(const std::string& screenId) {
    while (!backStack.empty()) {
        if (backStack.back() == screenId) {
            Back();
            return;
        }
        backStack.pop_back();
    }
    if (CurrentScreenId() != homeScreenId) Show(homeScreenId, true, false);
    backStack.clear();
}

void ScreenManager::Home() {
    if (CurrentScreenId() == homeScreenId) return;
    Show(homeScreenId, true, false);
    backStack.clear();
}

void ScreenManager::Show(const std::string& screenId, bool back, bool immediate) {
    engine::Log::Info("[ScreenController] Showing screen " + screenId);
    Screen* screen = GetScreenById(screenId);
    if (!screen) {
        engine::Log::Error("[ScreenController] Could not find screen with the given screenId: " + screenId);
        return;
    }
    if (Screen* current = currentScreen.Get()) {
        current->Hide(back, immediate);
        // A back move has already popped its target; pushing here as well would make Back swing
        // between two screens.
        if (!back) backStack.push_back(current->Id());
        // Raised before currentScreen changes, so a listener that asks for CurrentScreenId still
        // gets the old id, while one on OnShowingScreen gets the new one.
        OnSwitchingScreens.Invoke(current->Id(), screenId);
    }
    screen->Show(back, immediate);
    currentScreen = screen;
    OnShowingScreen.Invoke(screenId);
}

}  // namespace Tallowcraft

/*
 * Moves between screen ids: going forward stacks the id being left, going back pops it, going home
 * empties the stack.
 */
#include "ui/ScreenManager.h"

#include "engine/core/Log.h"

namespace Tallowcraft {

void ScreenManager::Show(const std::string& screenId) {
    if (screenId == currentScreenId) return;
    // Before a first screen is set there is nothing to return to.
    if (!currentScreenId.empty()) backStack.push_back(currentScreenId);
    currentScreenId = screenId;
}

void ScreenManager::Back() {
    if (backStack.empty()) {
        engine::Log::Warning("[ScreenController] There is no screen on the back stack to go back to.");
        return;
    }
    currentScreenId = backStack.back();
    backStack.pop_back();
}

void ScreenManager::Home() {
    if (currentScreenId == homeScreenId) return;
    currentScreenId = homeScreenId;
    backStack.clear();
}

}  // namespace Tallowcraft

/*
 * Compares the screen size at start with a fixed list and, on a match, switches the canvas scaler
 * on the same object to follow the width.
 */
#include "framework/ui/ResolutionScaleMatch.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"

namespace Tallowcraft {

bool ResolutionScaleMatch::IsTabletResolution(int width, int height) {
    static constexpr int kTablets[][2] = {{1536, 2048}, {1668, 2224}, {768, 1024}, {2048, 2732},
                                          {640, 960},   {1024, 1366}, {834, 1112}};
    // Exact and in width, height order: 1536x2048 matches, 2048x1536 does not.
    for (const auto& r : kTablets) {
        if (r[0] == width && r[1] == height) return true;
    }
    return false;
}

void ResolutionScaleMatch::OnStart() {
    ScreenResolutionX = engine::Screen::Width();
    ScreenResolutionY = engine::Screen::Height();
    // The two size fields are filled in even when the scaler is left alone.
    if (!IsTabletResolution(ScreenResolutionX, ScreenResolutionY)) return;
    auto* scaler = Object().GetComponent<engine::CanvasScaler>();
    if (!scaler) return;
    scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
    scaler->screenMatchMode = engine::ScreenMatchMode::MatchWidthOrHeight;
    // 0 puts the whole weight on width, 1 would put it on height.
    scaler->matchWidthOrHeight = 0.0f;
    scaler->Handle();
}

}  // namespace Tallowcraft

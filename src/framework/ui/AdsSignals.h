#pragma once
// What the screens need from the ad side, which sits above the UI framework: whether the ad
// controller has started its SDK, and the ad event hub's "ads initialised" and "ads removed"
// events. The scene wires the ad controller and the hub in; until then no ad has started and
// the events never fire.

#include <functional>

#include "engine/ui/UIEvent.h"

namespace Tallowcraft {

class AdsSignals {
public:
    // The ad controller's ads_Initilized flag; false while nothing answers.
    static bool AdsInitialized();
    static void SetAdsInitializedQuery(std::function<bool()> query);

    // The hub's e_ads_initilized and e_ads_removed events.
    static engine::UIEvent<>& AdsInitializedEvent();
    static engine::UIEvent<>& AdsRemovedEvent();

    // Forgets the query and every subscription (a new engine in tests).
    static void Reset();
};

}  // namespace Tallowcraft

/*
 * Both actions depend on the ad controller and do nothing without one.
 */
#include "framework/ads/LoadNewScene.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/ads/AdControllerMax.h"

void LoadNewScene::_LoadScene(const std::string&) {
    AdControllerMax* ads = AdControllerMax::Instance();
    if (ads == nullptr || !ads->ads_Removed) return;
    // A failed load is logged and goes no further, so the control or animation event that called
    // this carries on.
    try {
        engine::Engine::Current().Loader().Load("Main_Grid");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[LoadNewScene] Cannot load the scene Main_Grid: ") + e.what());
    }
}

void LoadNewScene::_GameStarted() {
    if (AdControllerMax* ads = AdControllerMax::Instance()) ads->_GameStart();
}

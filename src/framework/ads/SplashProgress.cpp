#include "framework/ads/SplashProgress.h"

#include <charconv>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "framework/ads/AdControllerMax.h"

namespace {

bool AdsRemoved() {
    AdControllerMax* ads = AdControllerMax::Instance();
    return ads != nullptr && ads->ads_Removed;
}

std::string FloatText(float value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace

void SplashProgress::OnStart() {
    if (!AdsRemoved()) {
        ScheduleCall(
            "LoadScene", [this] { LoadScene(); }, waitTime);
        return;
    }
    // This component goes on logging every frame, so what goes is the bar it drives.
    if (engine::Image* bar = progress.Get()) bar->Object().SetActive(false);
    if (engine::SceneObject* indicator = loading.Get()) indicator->SetActive(false);
}

void SplashProgress::OnUpdate() {
    if (AdsRemoved()) {
        engine::Log::Info("progress return");
        return;
    }
    engine::Image* bar = progress.Get();
    if (bar == nullptr || bar->FillAmount() >= 1.0f) return;
    // What is left of the bar is spread over what is left of the time, so the bar is exactly
    // full when totalTime has run out, at any frame rate. The last frame (within half a frame of
    // the end) fills the rest, so rounding in the countdown cannot leave a sliver or add a frame.
    const float dt = engine::Time::Delta();
    if (dt <= 0.0f) return;
    float fill = bar->FillAmount();
    if (totalTime - dt <= 0.5f * dt) {
        fill = 1.0f;
    } else {
        fill += (1.0f - fill) * dt / totalTime;
    }
    totalTime -= dt;
    bar->SetFillAmount(fill);
    engine::Log::Info("progress.fillAmount = " + FloatText(bar->FillAmount()));
}

void SplashProgress::LoadScene() {
    AdControllerMax* ads = AdControllerMax::Instance();
    if (ads != nullptr && ads->isAppopenLoaded) return;
    if (ads != nullptr) ads->m_first_app_open = true;
    engine::Log::Info("After 10 sec load to scene");
    try {
        engine::Engine::Current().Loader().Load("Main_Grid");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[SplashProgress] Cannot load the scene Main_Grid: ") + e.what());
    }
}

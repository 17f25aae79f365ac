/*
 * Sets up the world the ad tests share: a stepped engine, a game button to tap and an ad network
 * whose events go into a log. A test asks the network for something, moves the clock with Step or
 * Run, then compares the log, which Take empties for the next check. Initialize and Ready throw
 * away the events of the set-up, so a test sees only what it caused itself. Screen size, resource
 * roots and input router are shared by the whole process, which is why the constructor sets them
 * again for each World.
 */
#pragma once
// A headless engine with the UI system, a 1080 x 1920 screen, a game canvas with one button,
// and a local ad network whose every event is written down in the order it arrived.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputRouter.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UISystem.h"
#include "platform/ads/LocalAdNetwork.h"

namespace adstest {

using platform::AdFormat;

// Every event of every format as "interstitial:loaded", "rewarded:reward 20 Coins", ...
struct EventLog {
    std::vector<std::string> lines;

    // The listeners keep this pointer, so the log must stay at its address once attached; a copy
    // would receive nothing.
    void Attach(platform::AdSdk& sdk) {
        sdk.onSdkInitialized.AddListener([this] { lines.push_back("sdk:initialized"); });
        sdk.onSdkInitializationFailed.AddListener(
            [this](const platform::AdError& e) { lines.push_back("sdk:initFailed " + e.CodeName()); });
        for (AdFormat f : platform::kAllAdFormats) {
            // Each listener copies k, because the string ends with this pass of the loop while the
            // listeners live on.
            const std::string k = platform::FormatKey(f) + ":";
            auto& ev = sdk.Events(f);
            ev.onLoaded.AddListener([this, k](const platform::AdInfo&) { lines.push_back(k + "loaded"); });
            ev.onLoadFailed.AddListener([this, k](const std::string&, const platform::AdError& e) {
                lines.push_back(k + "loadFailed " + e.CodeName());
            });
            ev.onDisplayed.AddListener([this, k](const platform::AdInfo&) { lines.push_back(k + "displayed"); });
            ev.onDisplayFailed.AddListener([this, k](const platform::AdInfo&, const platform::AdError& e) {
                lines.push_back(k + "displayFailed " + e.CodeName());
            });
            ev.onClicked.AddListener([this, k](const platform::AdInfo&) { lines.push_back(k + "clicked"); });
            ev.onHidden.AddListener([this, k](const platform::AdInfo&) { lines.push_back(k + "hidden"); });
            ev.onRevenuePaid.AddListener([this, k](const platform::AdInfo&) { lines.push_back(k + "revenue"); });
            ev.onRewardReceived.AddListener([this, k](const platform::AdInfo&, const platform::AdReward& r) {
                lines.push_back(k + "reward " + std::to_string(r.amount) + " " + r.label);
            });
        }
    }
    // Leaves the log empty, so a second call straight after the first returns nothing.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

// Every format fills after exactly one second; the SDK starts after half a second.
inline platform::AdNetworkConfig Quick(std::uint64_t seed = 11) {
    platform::AdNetworkConfig c;
    c.seed = seed;
    c.initDelay = 0.5;
    // With both ends equal the seed has no say in when a load ends, so tests can count on the
    // second.
    for (auto& f : c.formats) f.minLatency = f.maxLatency = 1.0;
    return c;
}

struct World {
    // The order of these members matters: the engine is built on the clock, and the UI system on
    // the engine.
    engine::ManualClock clock;
    engine::Engine eng{clock};
    engine::UISystem ui{eng};
    engine::SceneObject* gameCanvas = nullptr;
    engine::Button* gameButton = nullptr;
    int gameClicks = 0;
    std::unique_ptr<platform::LocalAdNetwork> ads;
    EventLog events;

    explicit World(platform::AdNetworkConfig config = Quick(), int screenW = 1080, int screenH = 1920) {
        engine::Resources::SetRoot(LEXIWEAVE_RESOURCES_DIR);
        engine::Font::SetResourcesRoot(LEXIWEAVE_RESOURCES_DIR);
        engine::Screen::SetSize(screenW, screenH);
        engine::Screen::ClearSafeArea();
        // Input queued or handlers added under an earlier World must not reach this one.
        engine::InputRouter::Instance().Reset();
        gameCanvas = eng.ActiveScene().CreateObject("GameCanvas");
        engine::LayoutRect::Ensure(*gameCanvas);
        gameCanvas->AddComponent<engine::Canvas>();
        gameCanvas->AddComponent<engine::CanvasScaler>();
        // A big button in the middle of the game screen, where the ad's panel will be.
        engine::SceneObject* b = eng.ActiveScene().CreateObject("GameButton", gameCanvas);
        engine::LayoutRect::Ensure(*b).SetSizeDelta({900, 900});
        b->AddComponent<engine::Image>()->SetColor(engine::Color::FromHex(0x3366CC));
        gameButton = b->AddComponent<engine::Button>();
        gameButton->onClick.AddListener([this] { ++gameClicks; });
        ads = std::make_unique<platform::LocalAdNetwork>(eng, std::move(config));
        events.Attach(*ads);
        // A frame of zero length runs before the test begins, without using up any delay measured
        // on the clock.
        eng.StepFixed(0.0);
    }

    void Step(double seconds = 1.0 / 60.0) { eng.StepFixed(seconds); }
    // Steps in frames of 1/60 s.
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not
        // lose one: 1.95 seconds gives 117 frames.
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) eng.StepFixed(1.0 / 60.0);
    }
    void Initialize() {
        ads->InitializeSdk();
        // Long enough for Quick's 0.5 second start; a config with a longer initDelay would still
        // be starting here.
        Run(0.6);
        events.Take();
    }
    // Initialises if needed and loads one ad of the format.
    void Ready(AdFormat f, const std::string& unit = "unit") {
        if (!ads->IsInitialized()) Initialize();
        ads->LoadAd(f, unit);
        Run(1.1);
        // Drops everything logged so far, also events from before the call, so take those first.
        events.Take();
    }
    void Tap(engine::Vec2 p) {
        // Press and release are queued before the one step, so the whole tap falls in a single
        // frame.
        engine::InputRouter::Instance().QueuePointer({engine::PointerEventType::Down, p, 0});
        engine::InputRouter::Instance().QueuePointer({engine::PointerEventType::Up, p, 0});
        Step();
    }
    static engine::Vec2 ScreenCentre() { return {engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f}; }
};

}  // namespace adstest

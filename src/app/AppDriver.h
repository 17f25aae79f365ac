#pragma once
// Runs the game: opens the window or the headless output, steps the engine, draws, feeds input
// and carries out the script. One code path for both outputs; only the clock and the event source
// differ (a fixed 1/60 s step headless, the real clock in a window).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/FrameLog.h"
#include "app/WindowLife.h"
#include "app/WindowPlacement.h"
#include "automation/Script.h"
#include "automation/ScriptHost.h"
#include "engine/core/Forward.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/RenderOutput.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Keys.h"
#include "scenes/AppOptions.h"

namespace platform {
class LocalAdNetwork;
}

namespace Lexiweave {

class AppDriver : public ScriptHost {
public:
    explicit AppDriver(AppOptions options);
    ~AppDriver() override;

    // Where the content is: LEXIWEAVE_RESOURCES, else the installed or bundled folder.
    static std::string FindResourcesRoot();

    // Sets up everything before the first frame: resources, output, audio, engine, start scene.
    // Returns false (with the reason in Error()) when the app cannot start.
    bool Start();
    // The whole run after Start; returns the process exit code.
    int Run();
    const std::string& Error() const { return error_; }
    // The process ends right after this driver: its sound device is silenced and left for the
    // exit to close instead of being waited for (see AudioMixer::ShutdownForExit).
    void ExitFast() { exitFast_ = true; }

    // One frame: window events, engine step, and in a window the draw when anything changed.
    void Frame();
    // Draws the current draw list into the output without stepping (headless benchmark, screenshots).
    void RenderNow();
    engine::RenderOutput& Output() { return *output_; }
    engine::Engine& GetEngine() { return *engine_; }
    bool Headless() const { return headless_; }

    // ScriptHost
    void Wait(double seconds) override;
    void Frames(int count) override;
    void PointerDown(engine::Vec2 position) override;
    void PointerMove(engine::Vec2 position) override;
    void PointerUp(engine::Vec2 position) override;
    void Scroll(engine::Vec2 position, engine::Vec2 steps) override;
    void Hover(engine::Vec2 position) override;
    void Key(const std::string& name) override;
    void Screenshot(const std::string& path) override;
    void Quit() override;
    void Mark(const std::string& name) override { frameLog_.Mark(name); }
    engine::Vec2 ScreenSize() const override;

    static constexpr double kFixedStep = 1.0 / 60.0;

private:
    void RunInteractive();
    // Handles pending window events; waits up to `timeoutMs` for the first one (0: no wait;
    // negative: until one comes).
    // Returns true when any event arrived.
    bool PumpEvents(int timeoutMs);
    void HandleKey(engine::Key key, bool shift = false);
    void UpdateScreenSize();
    // A size change the events did not report (a fullscreen switch) still reaches the layout.
    void FollowOutputSize();
    void PollQuitSignal();
    void StartLogFile();
    void Draw(bool present);
    void OpenSoundAfterFirstFrame();
    // The engine's step, timed into the frame log when one is open.
    void StepEngine();
    bool Idle() const;
    // The window's own life (see WindowLife and WindowPlacement).
    bool PlacesWindow() const;
    std::optional<WindowRect> ChooseWindowRect();
    void FollowWindowState();
    void ApplyWindowLife(WindowLife::Change change);
    void RememberWindow();
    void SetIconAfterFirstFrame();
    // Puts back what must be in the game's folders (Application::KeepFolders), about once a second.
    void KeepFoldersNowAndThen();
    void KeepFolders();

    AppOptions options_;
    bool headless_ = true;
    bool sdlVideo_ = false;
    bool soundOpen_ = false;
    std::string error_;
    std::unique_ptr<engine::Clock> clock_;
    engine::ManualClock* manualClock_ = nullptr;
    std::unique_ptr<engine::Engine> engine_;
    // The ad SDK of the run; it belongs to the engine and goes before it.
    std::unique_ptr<platform::LocalAdNetwork> ads_;
    std::unique_ptr<engine::RenderOutput> output_;
    engine::DrawList drawList_;
    bool needsRedraw_ = true;
    bool hadInput_ = false;
    bool inputLastFrame_ = false;
    bool lastFrameChanged_ = false;
    std::int64_t activeFinger_ = -1;
    std::uint64_t nextTick_ = 0;
    std::uint64_t lastKeep_ = 0;
    int framesSinceKeep_ = 0;
    bool quit_ = false;
    bool exitFast_ = false;
    int renderHook_ = 0;
    int audioHook_ = 0;
    std::optional<Script> script_;
    std::shared_ptr<engine::FileLogSink> logFile_;
    WindowLife windowLife_;
    // The window as it last was when neither fullscreen, minimised nor maximised: what is kept.
    std::optional<WindowRect> normalWindow_;
    bool iconSet_ = false;
    std::uint64_t framesDrawn_ = 0;
    std::uint64_t framesDrawnAtMinimise_ = 0;
    FrameLog frameLog_;
};

}  // namespace Lexiweave

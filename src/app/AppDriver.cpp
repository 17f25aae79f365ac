#include "app/AppDriver.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/QuitSignals.h"
#include "app/UiBridge.h"
#include "automation/GameCommands.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Application.h"
#include "engine/io/Preferences.h"
#include "engine/io/Resources.h"
#include "engine/render/TextureStoreLookup.h"
#include "engine/ui/Attention.h"
#include "engine/ui/Font.h"
#include "engine/ui/ImageFiles.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextureStore.h"
#include "framework/foundation/PlayerNotices.h"
#include "game/content/CalendarDate.h"
#include "game/content/PuzzleFactory.h"
#include "platform/ads/AdNetworkConfig.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/store/LinkOpener.h"
#include "scenes/SceneRegistry.h"

namespace Lexiweave {

namespace fs = std::filesystem;

namespace {

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

constexpr const char* kNoDisplayText =
    "lexiweave: there is no display, so the game cannot open its window.\n"
    "  To play, start it from a desktop session (X11 or Wayland).\n"
    "  For automation, run it headless: lexiweave --headless --script FILE [--screenshot PNG]\n"
    "  (lexiweave --help lists the script commands and options).\n";

// Someone who started the game from the desktop's menu has no terminal to read a refusal on: it
// is shown to them in a message box too. Runs for automation (a script, frames, a screenshot)
// never wait on a box, display or none.
void TellDesktopPlayer(const AppOptions& options, const std::string& error) {
    const bool forAPerson =
        !options.headless && options.scriptPath.empty() && !options.frames && options.screenshotPath.empty();
    if (!forAPerson || !HasDisplay()) return;
    // The box does not wrap its text: each clause a sentence on its own lines, none much wider
    // than a small screen.
    constexpr std::size_t kLineWidth = 64;
    std::string text;
    std::size_t from = 0;
    while (from < error.size()) {
        const std::size_t semicolon = error.find("; ", from);
        std::string clause = error.substr(from, semicolon == std::string::npos ? std::string::npos : semicolon - from);
        from = semicolon == std::string::npos ? error.size() : semicolon + 2;
        if (clause.empty()) continue;
        clause[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(clause[0])));
        if (clause.back() != '.') clause += '.';
        std::size_t lineStart = 0;
        for (std::size_t space = clause.find(' '); space != std::string::npos; space = clause.find(' ', space + 1)) {
            const std::size_t next = clause.find(' ', space + 1);
            const std::size_t end = next == std::string::npos ? clause.size() : next;
            if (end - lineStart > kLineWidth) {
                clause[space] = '\n';
                lineStart = space + 1;
            }
        }
        text += (text.empty() ? "" : "\n") + clause;
    }
    // Nothing is open yet, so nothing is lost when a signal ends the wait on the box.
    QuitSignals::EndProcessOnSignal();
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Lexiweave cannot start", text.c_str(), nullptr) != 0) {
        engine::Log::Warning(std::string("Cannot show a message box: ") + SDL_GetError());
    }
}

constexpr const char* kSettingsNotKeptNotice =
    "Your settings could not be opened. The game keeps them only until you close it.";

// Sleeps longer than this are waited out in one SDL wait without a timeout: input, a window
// event or work posted from another thread wakes the loop.
constexpr double kLongestTimedWaitMs = 60.0 * 1000.0;

// How often the folders are checked for what must be in them (the lock, the settings, the save):
// a folder removed under the game is put back before a second copy is likely to be started on it.
constexpr int kKeepFoldersMs = 1000;
constexpr int kKeepFoldersFrames = 60;
// An idle game is nobody's to lose progress in, so it looks less often: a wake-up a second would
// be most of what an idle window costs.
constexpr int kKeepFoldersIdleMs = 5000;

}  // namespace

// Installed (bin/../share/lexiweave) or beside the binary, found relative to the binary so an
// installed game runs from any folder; else the source tree it was built from.
std::string AppDriver::FindResourcesRoot() {
    if (const char* env = std::getenv("LEXIWEAVE_RESOURCES")) {
        if (fs::is_directory(env)) return env;
    }
    if (char* base = SDL_GetBasePath()) {
        const fs::path bin(base);
        SDL_free(base);
        for (const fs::path& candidate : {bin / ".." / "share" / "lexiweave", bin / "resources"}) {
            std::error_code ec;
            if (!fs::is_directory(candidate / "fonts", ec)) continue;
            const fs::path tidy = fs::weakly_canonical(candidate, ec);
            return (ec ? candidate : tidy).string();
        }
    }
    return LEXIWEAVE_RESOURCES_DIR;
}

AppDriver::AppDriver(AppOptions options) : options_(std::move(options)) {
    // Names the game's folders ($XDG_DATA_HOME/lexiweave and the others) and its lock.
    engine::Application::SetName("lexiweave");
}

AppDriver::~AppDriver() {
    if (logFile_) engine::Log::RemoveSink(logFile_);
    if (engine_ && renderHook_) engine_->RemovePhaseHook(renderHook_);
    if (engine_ && audioHook_) engine_->RemovePhaseHook(audioHook_);
    ads_.reset();
    UiBridge::Uninstall();
    engine_.reset();
    output_.reset();
    if (exitFast_) engine::AudioMixer::ShutdownForExit();
    else engine::AudioMixer::Shutdown();
    if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool AppDriver::Start() {
    AppOptions::SetCurrent(options_);
    // The game's own command, known before the script is read and checked.
    RegisterScriptCommands();
    if (!options_.scriptPath.empty()) {
        try {
            script_ = Script::Load(options_.scriptPath);
        } catch (const ScriptError& e) {
            error_ = e.what();
            return false;
        }
    }
    if (!options_.dataDir.empty()) {
        std::error_code ec;
        fs::create_directories(options_.dataDir, ec);
        if (!fs::is_directory(options_.dataDir, ec)) {
            error_ = "--data-dir: cannot create the folder " + options_.dataDir;
            return false;
        }
        engine::Application::SetPersistentDataPath(options_.dataDir);
    }
    // Before anything in the folder is opened: a second copy must not touch the first one's saves.
    if (!engine::Application::LockPersistentDataPath(error_)) {
        TellDesktopPlayer(options_, error_);
        return false;
    }
    StartLogFile();
    if (const char* frames = std::getenv("LEXIWEAVE_FRAME_LOG"); frames && *frames && !frameLog_.Open(frames)) {
        engine::Log::Warning(std::string("Cannot write the frame log ") + frames);
    }
    engine::Preferences::SetTemporaryStoreListener([] {
        // Settings in a data folder that cannot be written at all: the player is told once that
        // nothing can be saved there (the save manager's notice), not twice.
        if (engine::Preferences::IsReadOnly() &&
            engine::Application::ConfigPath() == engine::Application::PersistentDataPath()) {
            return;
        }
        Tallowcraft::PlayerNotices::Post(kSettingsNotKeptNotice);
    });
    if (options_.seed) engine::Random::Seed(*options_.seed);
    // The ad network's settings are read before anything opens: a file named with --ads that
    // cannot be used stops the start, the data folder's own is set aside and the defaults serve.
    platform::AdNetworkConfig adsConfig;
    try {
        adsConfig = options_.adsFile.empty()
                        ? platform::AdNetworkConfig::LoadOrSetAside(engine::Application::ConfigPath() + "/" +
                                                                    platform::AdNetworkConfig::kFileName)
                        : platform::AdNetworkConfig::Load(options_.adsFile);
    } catch (const platform::AdNetworkConfigError& e) {
        error_ = e.what();
        return false;
    }
    // A seed in the settings file is the ads' own; otherwise the run's seed makes them repeatable.
    if (!adsConfig.seed && options_.seed) adsConfig.seed = *options_.seed;
    std::string root = FindResourcesRoot();
    engine::Resources::SetRoot(root);
    engine::Font::SetResourcesRoot(root);

    headless_ = options_.headless || !HasDisplay();
    // A headless run logs the addresses it would open instead of starting a browser.
    platform::LinkOpener::Default().SetHeadless(headless_);
    if (!headless_) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            engine::Log::Warning(std::string("No video (") + SDL_GetError() + "); running headless");
            headless_ = true;
        } else {
            sdlVideo_ = true;
            try {
                const std::optional<WindowRect> placed = ChooseWindowRect();
                const int w = placed ? placed->w : options_.windowWidth;
                const int h = placed ? placed->h : options_.windowHeight;
                std::optional<std::pair<int, int>> at;
                if (placed) at = std::make_pair(placed->x, placed->y);
                output_ = std::make_unique<engine::WindowOutput>("Lexiweave", w, h, at);
                if (placed) normalWindow_ = placed;
                if (PlacesWindow()) {
                    const std::optional<WindowState> kept = WindowPlacement::Load();
                    if (kept && kept->fullscreen) static_cast<engine::WindowOutput*>(output_.get())->ToggleFullscreen();
                }
            } catch (const std::exception& e) {
                engine::Log::Warning(std::string(e.what()) + "; running headless");
                headless_ = true;
            }
        }
    }
    if (headless_) {
        try {
            output_ = std::make_unique<engine::HeadlessOutput>(options_.windowWidth, options_.windowHeight);
        } catch (const std::exception& e) {
            error_ = e.what();
            return false;
        }
    }
    output_->Draw().SetTextureSource(engine::TextureStoreSource(engine::TextureStore::Instance()));
    // Every frame drawn whole, for comparing against the partial redraws.
    if (std::getenv("LEXIWEAVE_FULL_REDRAW")) output_->Draw().SetPartialRedraw(false);
    // Opened once the first frame is up (OpenSoundAfterFirstFrame), or by the first sound before.
    // Headless runs are silent and timed by the null mixer; LEXIWEAVE_AUDIO=device runs them on
    // the real mixer (SDL's dummy driver will do), so its path can be exercised without hardware.
    const char* audio = std::getenv("LEXIWEAVE_AUDIO");
    const bool deviceHeadless = audio && std::string(audio) == "device";
    engine::AudioMixer::Prefer(!headless_       ? engine::AudioBackend::Auto
                               : deviceHeadless ? engine::AudioBackend::DeviceAnyDriver
                                                : engine::AudioBackend::Null);

    if (headless_) {
        auto manual = std::make_unique<engine::ManualClock>();
        manualClock_ = manual.get();
        clock_ = std::move(manual);
    } else {
        clock_ = std::make_unique<engine::SystemClock>();
    }
    // A day after today has no puzzle yet: refused by the run's own idea of today (a headless
    // run's clock starts on a fixed day).
    if (options_.daily && !options_.daily->empty()) {
        const CalendarDate day = CalendarDate::ParseIso(*options_.daily).value_or(CalendarDate());
        const CalendarDate today = CalendarDate::OfWallMs(clock_->WallMs());
        if (day > today) {
            error_ = "--daily: " + day.Iso() + " is after today (" + today.Iso() +
                     ", UTC); a day's puzzle opens on that day";
            return false;
        }
        if (day < PuzzleFactory::FirstDaily()) {
            error_ = "--daily: there is no daily puzzle before " + PuzzleFactory::FirstDaily().Iso();
            return false;
        }
    }
    engine_ = std::make_unique<engine::Engine>(*clock_);
    UpdateScreenSize();
    if (!headless_) {
        // Work posted from another thread (a loader finishing) wakes a window asleep in its wait.
        engine_->Dispatch().SetWakeHandler([] {
            SDL_Event wake{};
            wake.type = SDL_USEREVENT;
            SDL_PushEvent(&wake);
        });
    }
    UiBridge::Install(*engine_);
    ads_ = std::make_unique<platform::LocalAdNetwork>(*engine_, std::move(adsConfig));
    platform::AdSdk::SetCurrent(ads_.get());
    renderHook_ = engine_->AddPhaseHook(engine::FramePhase::Render, [this] {
        if (headless_) return;                // headless frames are drawn only when a screenshot asks
        if (windowLife_.Minimised()) return;  // no one sees a minimised window
        frameLog_.BeginPart();
        drawList_.Clear();
        UiBridge::CollectDrawList(*engine_, drawList_);
        frameLog_.EndPart(FrameLog::Part::DrawList);
        // The renderer draws only what changed, and nothing when nothing did.
        Draw(true);
        frameLog_.EndPart(FrameLog::Part::Draw);
        lastFrameChanged_ = output_->Draw().LastStats().dirtyRects > 0;
    });
    audioHook_ = engine_->AddPhaseHook(engine::FramePhase::Audio, [] {
        if (engine::AudioMixer* mixer = engine::AudioMixer::Existing()) mixer->Update();
    });
    RegisterScenes(engine_->Loader());
    std::string start = options_.startScene.empty() ? StartSceneName() : options_.startScene;
    if (!engine_->Loader().Has(start)) {
        error_ = "no scene named " + start + " is registered";
        return false;
    }
    try {
        engine_->Loader().Load(start);
    } catch (const std::exception& e) {
        // Content the game cannot play from: a clear refusal beats an empty board.
        error_ = e.what();
        return false;
    }
    return true;
}

int AppDriver::Run() {
    try {
        if (script_) script_->Run(*this);
        if (!quit_ && !engine::Application::QuitRequested()) {
            if (options_.frames) {
                Frames(*options_.frames);
            } else if (headless_ && !script_) {
                if (!options_.headless && options_.screenshotPath.empty()) {
                    // Someone started the game to play it, somewhere without a screen: tell them
                    // why no window opens, and fail, since the game they asked for did not run.
                    std::cerr << kNoDisplayText;
                    return 1;
                }
                // Nothing to drive a headless run: show the first frame and stop.
                Frames(1);
            }
        }
        if (!options_.screenshotPath.empty()) Screenshot(options_.screenshotPath);
    } catch (const ScriptError& e) {
        std::cerr << "lexiweave: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "lexiweave: " << e.what() << "\n";
        return 1;
    }
    bool interactive = !headless_ && !options_.frames && options_.screenshotPath.empty();
    if (interactive && !quit_ && !engine::Application::QuitRequested()) RunInteractive();
    RememberWindow();
    engine::Application::KeepFolders();
    engine::Application::NotifyQuitting();
    return engine::Application::QuitRequested() ? engine::Application::ExitCode() : 0;
}

void AppDriver::Frame() {
    if (!headless_) {
        // A window shows scripted frames at the display's pace, so a person can follow them.
        Uint64 now = SDL_GetPerformanceCounter();
        if (now < nextTick_) {
            QuitSignals::Sleep(static_cast<double>(nextTick_ - now) /
                               static_cast<double>(SDL_GetPerformanceFrequency()));
        }
        nextTick_ = SDL_GetPerformanceCounter() + SDL_GetPerformanceFrequency() / 60;
        PumpEvents(0);
    }
    PollQuitSignal();
    FollowOutputSize();
    if (manualClock_) manualClock_->Advance(kFixedStep);
    // Whatever the player did wakes the decorations, also input the UI layer never sees.
    if (hadInput_) engine::Attention::Noticed();
    OpenSoundAfterFirstFrame();
    ApplyWindowLife(windowLife_.Tick(engine::Time::Realtime()));
    StepEngine();
    SetIconAfterFirstFrame();
    hadInput_ = false;
    // Headless frames run faster than the clock on the wall: they count too.
    if (++framesSinceKeep_ >= kKeepFoldersFrames) KeepFolders();
    else KeepFoldersNowAndThen();
}

void AppDriver::KeepFoldersNowAndThen() {
    if (SDL_GetTicks64() - lastKeep_ >= static_cast<Uint64>(kKeepFoldersMs)) KeepFolders();
}

void AppDriver::KeepFolders() {
    lastKeep_ = SDL_GetTicks64();
    framesSinceKeep_ = 0;
    engine::Application::KeepFolders();
}

void AppDriver::StepEngine() {
    frameLog_.BeginFrame();
    engine_->Step();
    frameLog_.EndFrame(lastFrameChanged_ ? &output_->Draw().LastStats() : nullptr);
}

void AppDriver::StartLogFile() {
    // The terminal shows what a person must see; the whole story goes to the state folder.
    engine::Log::SetStderrLevel(options_.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    if (logFile_) return;
    constexpr std::size_t kLogFileBytes = 2 * 1024 * 1024;
    logFile_ =
        std::make_shared<engine::FileLogSink>(engine::Application::StatePath() + "/lexiweave.log", kLogFileBytes);
    engine::Log::AddSink(logFile_);
}

void AppDriver::PollQuitSignal() {
    if (quit_ || QuitSignals::Received() == 0) return;
    engine::Log::Info("Quit on signal " + std::to_string(QuitSignals::Received()));
    Quit();
}

void AppDriver::FollowOutputSize() {
    // The layout follows what the window really is, whatever events did or did not say so.
    if (engine::Screen::Width() != output_->PixelWidth() || engine::Screen::Height() != output_->PixelHeight()) {
        UpdateScreenSize();
    }
}

void AppDriver::RenderNow() {
    drawList_.Clear();
    UiBridge::CollectDrawList(*engine_, drawList_);
    Draw(false);
}

void AppDriver::Draw(bool present) {
    ++framesDrawn_;
    engine::Renderer& r = output_->Draw();
    if (needsRedraw_) r.Invalidate();
    needsRedraw_ = false;
    const std::vector<engine::PixelBox>& changed = r.DrawFrame(drawList_, engine::Color::Black());
    if (present) output_->PresentRects(changed);
}

void AppDriver::UpdateScreenSize() {
    const int w = output_->PixelWidth(), h = output_->PixelHeight();
    engine::Screen::SetSize(w, h);
    // A desktop window is safe all over unless the run asks for a phone's insets.
    if (options_.safeArea) {
        const float k = output_->OutputScale();
        const AppOptions::Insets& in = *options_.safeArea;
        const float left = in.left * k, right = in.right * k, top = in.top * k, bottom = in.bottom * k;
        engine::Screen::SetSafeArea(
            engine::Rect{left, bottom, std::max(0.0f, w - left - right), std::max(0.0f, h - top - bottom)});
    } else {
        engine::Screen::ClearSafeArea();
    }
    needsRedraw_ = true;
}

void AppDriver::RunInteractive() {
    Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 nextTick = SDL_GetPerformanceCounter();
    while (!quit_ && !engine::Application::QuitRequested()) {
        int timeout = 0;
        bool keeping = false;
        Uint64 now = SDL_GetPerformanceCounter();
        if (Idle()) {
            // Sleep until input, or until a routine or scheduled call wants its next frame, or a
            // minimised window has been away long enough to count as in the background.
            const double until =
                std::min(engine_->SecondsUntilNextWork(), windowLife_.SecondsUntilBackground(engine::Time::Realtime()));
            double ms = std::ceil(until * 1000.0);
            timeout = ms > kLongestTimedWaitMs ? -1 : static_cast<int>(std::max(ms, 1.0));
            // An idle game still wakes now and then to keep its folders; nothing else runs then.
            if (timeout < 0 || timeout > kKeepFoldersIdleMs) {
                timeout = kKeepFoldersIdleMs;
                keeping = true;
            }
        } else if (now < nextTick) {
            timeout = static_cast<int>((nextTick - now) * 1000 / freq);
        }
        if (PumpEvents(timeout)) hadInput_ = true;
        if (quit_) break;
        PollQuitSignal();
        if (quit_ || engine::Application::QuitRequested()) break;
        KeepFoldersNowAndThen();
        if (keeping && !hadInput_ && Idle()) continue;
        FollowOutputSize();
        now = SDL_GetPerformanceCounter();
        if (!hadInput_ && !Idle() && now < nextTick) continue;  // woken early with nothing to do
        nextTick = now + freq / 60;
        bool input = hadInput_;
        if (manualClock_) manualClock_->Advance(kFixedStep);
        if (input) engine::Attention::Noticed();
        OpenSoundAfterFirstFrame();
        ApplyWindowLife(windowLife_.Tick(engine::Time::Realtime()));
        StepEngine();
        SetIconAfterFirstFrame();
        hadInput_ = false;
        inputLastFrame_ = input;
    }
}

void AppDriver::OpenSoundAfterFirstFrame() {
    // Before the second frame: the first one, which the player waits for, does not wait for the
    // sound output, and the first sound of play finds it open.
    if (soundOpen_ || engine::Time::FrameCount() < 1) return;
    soundOpen_ = true;
    engine::Log::Info(std::string("Audio: the ") + engine::AudioMixer::Current().BackendName() + " mixer");
}

bool AppDriver::Idle() const {
    // Minimised, only the game's own work wakes the loop: there is nothing to draw.
    if (windowLife_.Minimised()) return !hadInput_ && engine_->SecondsUntilNextWork() > 0.0;
    if (needsRedraw_ || hadInput_ || inputLastFrame_ || lastFrameChanged_) return false;
    if (engine_->SecondsUntilNextWork() <= 0.0) return false;
    return !Animating(*engine_);
}

bool AppDriver::PumpEvents(int timeoutMs) {
    if (headless_) return false;
    SDL_Event ev;
    bool any = false;
    bool got = timeoutMs < 0   ? SDL_WaitEvent(&ev) == 1
               : timeoutMs > 0 ? SDL_WaitEventTimeout(&ev, timeoutMs) == 1
                               : SDL_PollEvent(&ev) == 1;
    float scale = output_->OutputScale();
    while (got) {
        switch (ev.type) {
            case SDL_QUIT:
                // A quit signal arrives as this event too; the log says which it was.
                if (QuitSignals::Received() != 0) PollQuitSignal();
                else Quit();
                break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || ev.window.event == SDL_WINDOWEVENT_RESIZED) {
                    UpdateScreenSize();
                } else if (ev.window.event == SDL_WINDOWEVENT_LEAVE) {
                    UiBridge::PointerLeave();
                } else if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    needsRedraw_ = true;
                }
                // Minimised, hidden, restored, moved, resized: the window's flags say where it
                // stands. Focus alone changes nothing: an unfocused window plays on.
                FollowWindowState();
                any = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID) {
                    UiBridge::PointerDown({ev.button.x * scale, ev.button.y * scale});
                    any = true;
                }
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                if (ev.motion.state & SDL_BUTTON_LMASK) {
                    UiBridge::PointerMove({ev.motion.x * scale, ev.motion.y * scale});
                } else {
                    // Where the mouse rests tells the tooltips what it points at.
                    UiBridge::PointerHover({ev.motion.x * scale, ev.motion.y * scale});
                }
                any = true;
                break;
            case SDL_MOUSEBUTTONUP:
                if (ev.button.button == SDL_BUTTON_LEFT && ev.button.which != SDL_TOUCH_MOUSEID) {
                    UiBridge::PointerUp({ev.button.x * scale, ev.button.y * scale});
                    any = true;
                }
                break;
            // A mouse wheel, or a touchpad's two-finger swipe in fractions of a step, scrolls what
            // is under the mouse.
            case SDL_MOUSEWHEEL: {
                if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
                engine::Vec2 steps{ev.wheel.preciseX, ev.wheel.preciseY};
                if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = steps * -1.0f;
#if SDL_VERSION_ATLEAST(2, 26, 0)
                const engine::Vec2 at{static_cast<float>(ev.wheel.mouseX), static_cast<float>(ev.wheel.mouseY)};
#else
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                const engine::Vec2 at{static_cast<float>(mx), static_cast<float>(my)};
#endif
                UiBridge::Scroll(at * scale, steps);
                any = true;
                break;
            }
            // Touch: one finger is the pointer; finger positions are fractions of the window.
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                engine::Vec2 p{ev.tfinger.x * output_->PixelWidth(), ev.tfinger.y * output_->PixelHeight()};
                if (ev.type == SDL_FINGERDOWN) {
                    if (activeFinger_ != -1) break;
                    activeFinger_ = ev.tfinger.fingerId;
                    UiBridge::PointerDown(p);
                } else if (ev.type == SDL_FINGERMOTION) {
                    if (activeFinger_ != ev.tfinger.fingerId) break;
                    UiBridge::PointerMove(p);
                } else {
                    if (activeFinger_ != ev.tfinger.fingerId) break;
                    activeFinger_ = -1;
                    UiBridge::PointerUp(p);
                }
                any = true;
                break;
            }
            case SDL_KEYDOWN: {
                const engine::Key key = engine::KeyFromCode(ev.key.keysym.sym);
                // Held keys repeat only where repeating means something: walking and erasing.
                const bool repeats = key == engine::Key::Backspace || key == engine::Key::Tab ||
                                     key == engine::Key::Left || key == engine::Key::Right || key == engine::Key::Up ||
                                     key == engine::Key::Down || key == engine::Key::PageUp ||
                                     key == engine::Key::PageDown;
                if (!ev.key.repeat || repeats) HandleKey(key, (ev.key.keysym.mod & KMOD_SHIFT) != 0);
                any = true;
                break;
            }
            default: break;
        }
        got = SDL_PollEvent(&ev) == 1;
    }
    return any;
}

void AppDriver::HandleKey(engine::Key key, bool shift) {
    if (key == engine::Key::F11) {
        if (!headless_) {
            static_cast<engine::WindowOutput*>(output_.get())->ToggleFullscreen();
            UpdateScreenSize();
        }
    } else if (key != engine::Key::Other) {
        // Everything else is the game's: typing on the wheel, walking the menus, the back key.
        UiBridge::Key(key, shift);
    }
}

// --- the window's life ---

bool AppDriver::PlacesWindow() const {
    // A size asked for, and a script's window (its coordinates are the window's), stay as asked.
    return !headless_ && !options_.windowGiven && options_.scriptPath.empty() && options_.screenshotPath.empty();
}

std::optional<WindowRect> AppDriver::ChooseWindowRect() {
    if (!PlacesWindow()) return std::nullopt;
    std::vector<WindowRect> usable;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) usable.push_back({r.x, r.y, r.w, r.h});
    }
    if (usable.empty()) return std::nullopt;
    std::optional<WindowRect> chosen;
    if (const std::optional<WindowState> kept = WindowPlacement::Load()) {
        chosen = WindowPlacement::Restore(kept->rect, usable);
        if (!chosen) engine::Log::Info("[Window] The kept place is on no display now; fitting the window anew");
    }
    if (!chosen) chosen = WindowPlacement::Fit(options_.windowWidth, options_.windowHeight, usable.front());
    engine::Log::Info("[Window] " + std::to_string(chosen->w) + "x" + std::to_string(chosen->h) + " at " +
                      std::to_string(chosen->x) + "," + std::to_string(chosen->y) + " on a usable " +
                      std::to_string(usable.front().w) + "x" + std::to_string(usable.front().h));
    return chosen;
}

void AppDriver::FollowWindowState() {
    auto* window = dynamic_cast<engine::WindowOutput*>(output_.get());
    if (!window) return;
    const Uint32 flags = SDL_GetWindowFlags(window->Window());
    const bool minimised = (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
    ApplyWindowLife(windowLife_.SetMinimised(minimised, engine::Time::Realtime()));
    if (!minimised && !(flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED))) {
        // SDL tells where the drawn area is; the window manager places a window by its frame.
        WindowRect r;
        int top = 0, left = 0, bottom = 0, right = 0;
        SDL_GetWindowPosition(window->Window(), &r.x, &r.y);
        SDL_GetWindowSize(window->Window(), &r.w, &r.h);
        if (SDL_GetWindowBordersSize(window->Window(), &top, &left, &bottom, &right) == 0) {
            r.x -= left;
            r.y -= top;
        }
        normalWindow_ = r;
    }
}

void AppDriver::ApplyWindowLife(WindowLife::Change change) {
    const double now = engine::Time::Realtime();
    switch (change) {
        case WindowLife::Change::None: return;
        case WindowLife::Change::Minimised:
            engine::AudioMixer::SetPaused(true);
            framesDrawnAtMinimise_ = framesDrawn_;
            engine::Log::Info("[Window] Minimised: drawing stops and the sound pauses");
            return;
        case WindowLife::Change::WentToBackground:
            engine::Log::Info("[Window] Minimised for " +
                              std::to_string(static_cast<int>(windowLife_.MinimisedFor(now))) +
                              " s: the game counts as in the background");
            engine_->SetPaused(true);
            return;
        case WindowLife::Change::CameBack:
        case WindowLife::Change::Restored: {
            const bool cameBack = change == WindowLife::Change::CameBack;
            engine::AudioMixer::SetPaused(false);
            needsRedraw_ = true;
            engine::Log::Info(std::string("[Window] Restored") + (cameBack ? " from the background" : "") + "; " +
                              std::to_string(framesDrawn_ - framesDrawnAtMinimise_) + " frames drawn while minimised");
            // Only a real absence is the app coming back (the ad controller's app-open ad).
            if (cameBack) engine_->SetPaused(false);
            return;
        }
    }
}

void AppDriver::RememberWindow() {
    auto* window = dynamic_cast<engine::WindowOutput*>(output_.get());
    if (!window || !PlacesWindow()) return;
    FollowWindowState();
    if (!normalWindow_) return;
    const bool fullscreen = (SDL_GetWindowFlags(window->Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    WindowPlacement::Save({*normalWindow_, fullscreen});
}

void AppDriver::SetIconAfterFirstFrame() {
    // After the first frame: the picture decoder is not worth the player's wait for it.
    if (iconSet_ || headless_ || engine::Time::FrameCount() < 1) return;
    iconSet_ = true;
    auto* window = dynamic_cast<engine::WindowOutput*>(output_.get());
    if (!window) return;
    const std::string path = engine::Resources::Root() + "/icons/hicolor/64x64/apps/lexiweave.png";
    SDL_Surface* icon = engine::ImageFiles::Load(path);
    if (!icon) {
        engine::Log::Warning("[Window] No icon: " + engine::ImageFiles::Error());
        return;
    }
    SDL_SetWindowIcon(window->Window(), icon);
    SDL_FreeSurface(icon);
}

// --- ScriptHost ---

void AppDriver::Frames(int count) {
    for (int i = 0; i < count && !quit_ && !engine::Application::QuitRequested(); ++i) Frame();
}

void AppDriver::Wait(double seconds) {
    if (headless_) {
        // Held to what a frame count can be: a script waits a day at most, and no caller more
        // than an int of frames.
        const double frames = std::ceil(seconds / kFixedStep - 1e-6);
        if (!(frames > 0)) return;
        Frames(frames >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(frames));
        return;
    }
    double end = engine::Time::Realtime() + seconds;
    while (engine::Time::Realtime() < end && !quit_ && !engine::Application::QuitRequested()) Frame();
}

void AppDriver::PointerDown(engine::Vec2 position) {
    UiBridge::PointerDown(position * output_->OutputScale());
    hadInput_ = true;
    Frame();
}

void AppDriver::PointerMove(engine::Vec2 position) {
    UiBridge::PointerMove(position * output_->OutputScale());
    hadInput_ = true;
    Frame();
}

void AppDriver::PointerUp(engine::Vec2 position) {
    UiBridge::PointerUp(position * output_->OutputScale());
    hadInput_ = true;
    Frame();
}

void AppDriver::Hover(engine::Vec2 position) {
    UiBridge::PointerHover(position * output_->OutputScale());
    hadInput_ = true;
    Frame();
}

void AppDriver::Scroll(engine::Vec2 position, engine::Vec2 steps) {
    UiBridge::Scroll(position * output_->OutputScale(), steps);
    hadInput_ = true;
    Frame();
}

void AppDriver::Key(const std::string& name) {
    const std::optional<engine::KeyChord> chord = engine::KeyChordFromName(name);
    if (!chord) throw std::runtime_error("unknown key '" + name + "'");
    HandleKey(chord->key, chord->shift);
    hadInput_ = true;
    Frame();
}

void AppDriver::Screenshot(const std::string& path) {
    if (engine::Time::FrameCount() == 0) Frame();
    RenderNow();
    std::string error;
    if (!output_->SavePng(path, &error)) throw std::runtime_error("cannot write " + path + ": " + error);
    if (!headless_) output_->Present();
}

void AppDriver::Quit() {
    quit_ = true;
    engine::Application::Quit(0);
}

engine::Vec2 AppDriver::ScreenSize() const {
    float scale = output_->OutputScale();
    return {output_->PixelWidth() / scale, output_->PixelHeight() / scale};
}

}  // namespace Lexiweave

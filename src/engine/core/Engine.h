#pragma once
// The engine: one per run. Owns the scenes, time, routines, scheduled calls and the main-thread
// queue, and steps the frame in a fixed order.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

class Component;
class Scene;
class SceneObject;
class Engine;

// The frame's phases that other parts of the engine and the app fill in (Engine::Step tells who).
enum class FramePhase { Input, Physics, Layout, Render, Audio };

// Work posted from any thread, run on the main thread during the frame.
class MainThreadQueue {
public:
    void Post(std::function<void()> fn);
    void Drain();
    bool Empty() const;
    // Called (on the posting thread) after each post, so a main loop asleep until its next event
    // wakes for the work.
    void SetWakeHandler(std::function<void()> wake);

private:
    mutable std::recursive_mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::function<void()> wake_;
};

class SceneLoader {
public:
    explicit SceneLoader(Engine& engine) : engine_(engine) {}
    void Register(const std::string& name, std::function<void(Scene&)> builder);
    bool Has(const std::string& name) const { return builders_.count(name) != 0; }
    // Replaces the active scene by a fresh one built by the named builder. Objects kept across
    // scenes survive. Inside a frame the switch happens at the end of that frame.
    void Load(const std::string& name);
    const std::string& ActiveName() const { return activeName_; }

private:
    friend class Engine;
    void LoadNow(std::string name);
    Engine& engine_;
    std::map<std::string, std::function<void(Scene&)>> builders_;
    std::string pending_;
    std::string activeName_;
};

class Engine {
public:
    explicit Engine(Clock& clock);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    Scene& ActiveScene() { return *active_; }
    Scene& PersistentScene() { return *persistent_; }

    // One frame, in a fixed order (the steps are written out in Step itself). Every hook, handler,
    // routine step and scheduled call runs inside a catch-all: an exception ends that operation
    // only and is logged with the object's name. Components created during a frame take part
    // from the next frame on.
    void Step();
    // Advances a ManualClock by `seconds` and steps one frame (tests and headless runs).
    void StepFixed(double seconds);

    int AddPhaseHook(FramePhase phase, std::function<void()> hook);
    void RemovePhaseHook(int id);

    // The application was paused (true) or resumed (false): OnPause on every enabled component.
    void SetPaused(bool paused);

    SceneLoader& Loader() { return loader_; }
    MainThreadQueue& Dispatch() { return *dispatch_; }
    // For background threads that may outlive the engine: posting through an expired handle
    // does nothing, where a reference would dangle.
    std::weak_ptr<MainThreadQueue> DispatchHandle() const { return dispatch_; }
    RoutineRunner& Routines() { return routines_; }
    Scheduler& Calls() { return calls_; }
    FrameTime& TimeState() { return time_; }
    const FrameTime& TimeState() const { return time_; }
    Clock& GetClock() { return clock_; }
    bool InFrame() const { return inFrame_; }
    // Seconds until routines, scheduled calls or posted work need a frame (0: at once;
    // infinity: nothing is waiting). Input and animation are the caller's to add.
    double SecondsUntilNextWork() const;
    // Components still called every frame by OnUpdate / OnLateUpdate (tests and benchmarks).
    std::size_t UpdateListSize() const { return updaters_.size(); }
    std::size_t LateUpdateListSize() const { return lateUpdaters_.size(); }

    // Defined in Scene.h, beside the scene's own finds: they need the whole of SceneObject, which
    // this header leaves out so that a file that only posts work or guards a call does not
    // depend on every component.
    template <class T>
    T* FindActive() const;
    template <class T>
    std::vector<T*> FindAll(bool includeInactive) const;

    // Calls fn inside the catch-all; an exception is logged as
    // "Exception in <what> of '<name>': <message>" and swallowed.
    template <class F>
    static void Guarded(const char* what, const std::string& name, F&& fn);
    static void LogException(const char* what, const std::string& name, std::exception_ptr e);

    // Called for every exception stopped at a dispatch boundary, after it is logged (crash
    // reporting listens here). Observers run on the thread that caught the exception.
    using ExceptionObserver =
        std::function<void(const char* what, const std::string& name, const std::string& message)>;
    static int AddExceptionObserver(ExceptionObserver observer);
    static void RemoveExceptionObserver(int id);

    // Engine internals used by scene objects.
    void RegisterComponent(Component* c);
    void QueueDestroy(SceneObject* object);
    void QueueDestroy(Component* component);
    void FlushDestroys();
    bool HooksSuppressed() const { return suppressHooks_ > 0; }
    void SuppressHooks(bool on) { suppressHooks_ += on ? 1 : -1; }

private:
    friend class SceneLoader;
    // The steps of a frame, in the order Step calls them.
    void BeginFrame();
    void StartNewComponents();
    void UpdateComponents();
    void RunRoutinesCallsAndDispatch();
    void LateUpdateComponents();
    void EndFrame();
    void RunPhase(FramePhase phase);
    void UnloadActiveScene();
    void MarkDestroyed(SceneObject* object);
    void MarkDestroyed(Component* component);
    void CallDestroyHooks(SceneObject* object);
    void CallDestroyHooks(Component* component);
    void Compact();

    Clock& clock_;
    FrameTime time_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    SceneLoader loader_;
    std::shared_ptr<MainThreadQueue> dispatch_ = std::make_shared<MainThreadQueue>();
    RoutineRunner routines_;
    Scheduler calls_;
    std::vector<Component*> components_;  // every registered component, in update order
    std::vector<Component*> newcomers_;   // join at the start of the next frame
    // The same order, holding only what still has work: components not yet started, and those
    // whose OnUpdate or OnLateUpdate does something. A frame costs what these hold, not what
    // the scene holds.
    std::vector<Component*> unstarted_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    struct Hook {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;
    std::vector<SceneObject*> destroyObjects_;
    std::unordered_set<SceneObject*> pendingObjects_;
    std::vector<Component*> destroyComponents_;
    std::unordered_set<Component*> pendingComponents_;
    bool inFrame_ = false;
    bool anyDestroyed_ = false;
    bool pendingFlush_ = false;
    int suppressHooks_ = 0;
    Engine* previous_ = nullptr;
};

template <class F>
void Engine::Guarded(const char* what, const std::string& name, F&& fn) {
    try {
        fn();
    } catch (...) {
        LogException(what, name, std::current_exception());
    }
}

}  // namespace engine

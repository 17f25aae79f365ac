#include "engine/core/Engine.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
Engine* g_current = nullptr;

struct ExceptionObservers {
    std::mutex mutex;
    std::vector<std::pair<int, Engine::ExceptionObserver>> list;
    int nextId = 1;
};
// Never destroyed: observers held by other statics remove themselves during exit.
ExceptionObservers& Observers() {
    static auto* o = new ExceptionObservers;
    return *o;
}
}  // namespace

// ---------------------------------------------------------------- MainThreadQueue

void MainThreadQueue::Post(std::function<void()> fn) {
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(fn));
        wake = wake_;
    }
    if (wake) wake();
}

void MainThreadQueue::SetWakeHandler(std::function<void()> wake) {
    std::lock_guard lock(mutex_);
    wake_ = std::move(wake);
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(mutex_);
        work.swap(pending_);
    }
    for (auto& fn : work) Engine::Guarded("main-thread call", "dispatch", fn);
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

// ---------------------------------------------------------------- SceneLoader

void SceneLoader::Register(const std::string& name, std::function<void(Scene&)> builder) {
    builders_[name] = std::move(builder);
}

void SceneLoader::Load(const std::string& name) {
    if (!Has(name)) throw std::invalid_argument("No scene named '" + name + "' is registered");
    if (engine_.InFrame()) {
        pending_ = name;
    } else {
        LoadNow(name);
    }
}

void SceneLoader::LoadNow(std::string name) {
    pending_.clear();
    engine_.UnloadActiveScene();
    engine_.active_ = std::make_unique<Scene>(engine_, name);
    activeName_ = name;
    builders_.at(name)(*engine_.active_);
}

// ---------------------------------------------------------------- Engine

Engine::Engine(Clock& clock) : clock_(clock), loader_(*this) {
    previous_ = g_current;
    g_current = this;
    active_ = std::make_unique<Scene>(*this, "Untitled");
    persistent_ = std::make_unique<Scene>(*this, "KeepAcrossScenes");
    // Time starts now, so the first frame already has a real delta.
    time_.started = true;
    time_.clockOrigin = time_.lastClock = clock_.Now();
}

Engine::~Engine() {
    // Take everything down in order: destroy hooks first, then memory.
    for (Scene* s : {active_.get(), persistent_.get()}) {
        for (SceneObject* r : s->Roots()) QueueDestroy(r);
    }
    FlushDestroys();
    routines_.Clear();
    calls_.Clear();
    active_.reset();
    persistent_.reset();
    g_current = previous_;
}

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("No engine is running");
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::LogException(const char* what, const std::string& name, std::exception_ptr e) {
    std::string message;
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        message = ex.what();
    } catch (...) {
        message = "unknown error";
    }
    Log::Error(std::string("Exception in ") + what + " of '" + name + "': " + message);
    std::vector<ExceptionObserver> observers;
    {
        std::lock_guard lock(Observers().mutex);
        for (auto& [id, fn] : Observers().list) observers.push_back(fn);
    }
    // An observer that throws must not take the frame down with it.
    for (auto& fn : observers) {
        try {
            fn(what, name, message);
        } catch (...) {
            Log::Error("Exception observer failed");
        }
    }
}

int Engine::AddExceptionObserver(ExceptionObserver observer) {
    std::lock_guard lock(Observers().mutex);
    int id = Observers().nextId++;
    Observers().list.emplace_back(id, std::move(observer));
    return id;
}

void Engine::RemoveExceptionObserver(int id) {
    std::lock_guard lock(Observers().mutex);
    auto& list = Observers().list;
    list.erase(std::remove_if(list.begin(), list.end(), [id](const auto& e) { return e.first == id; }), list.end());
}

int Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    int id = nextHookId_++;
    hooks_.push_back({id, phase, std::move(hook)});
    return id;
}

void Engine::RemovePhaseHook(int id) {
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [id](const Hook& h) { return h.id == id; }),
                 hooks_.end());
}

void Engine::RunPhase(FramePhase phase) {
    // Copy: a hook may add or remove hooks.
    std::vector<Hook> hooks = hooks_;
    for (auto& h : hooks) {
        if (h.phase == phase) Guarded("frame phase hook", "engine", h.fn);
    }
}

void Engine::RegisterComponent(Component* c) { newcomers_.push_back(c); }

void Engine::Step() {
    // 0. Time advances; components created since the last frame join the update list.
    BeginFrame();
    // 1. Input: queued pointer and key events reach their handlers through the input router
    //    (UISystem's Input hook, after it places the root canvases on the screen).
    RunPhase(FramePhase::Input);
    // 2. Start: OnStart of every enabled component that has not started.
    StartNewComponents();
    // 3. Update: OnUpdate of every started, enabled component (those that override it).
    UpdateComponents();
    // 3b. Physics: as many fixed 60 Hz steps as the elapsed game time needs, each followed by
    //     its contact calls (PhysicsWorld2D's Physics hook).
    RunPhase(FramePhase::Physics);
    // 4. Routines waiting on game time, a condition or the next frame; due scheduled calls;
    //    work posted to the main thread.
    RunRoutinesCallsAndDispatch();
    // 5. Late update: OnLateUpdate.
    LateUpdateComponents();
    // 6. Layout: dirty layout rectangles rebuilt (UISystem's Layout hook).
    RunPhase(FramePhase::Layout);
    // 7. Render: the app's renderer collects the draw list, rebuilding the meshes of graphics
    //    marked dirty as it goes, and draws it (its Render hook; headless runs draw only when a
    //    screenshot asks, so their frames build no meshes).
    RunPhase(FramePhase::Render);
    // 8. Audio: delayed sounds that are due start and finished ones are forgotten (the app's
    //    Audio hook on the mixer).
    RunPhase(FramePhase::Audio);
    // 9. Routines waiting for the end of the frame.
    routines_.Step(RoutineRunner::Phase::EndOfFrame);
    // 10. Destroy: deferred destroys carried out; then a requested scene load.
    EndFrame();
}

void Engine::BeginFrame() {
    time_.BeginFrame(clock_);
    inFrame_ = true;
    if (newcomers_.empty()) return;
    for (Component* c : newcomers_) {
        if (!c->destroyed_) {
            c->registered_ = true;
            components_.push_back(c);
            unstarted_.push_back(c);
            updaters_.push_back(c);
            lateUpdaters_.push_back(c);
        }
    }
    newcomers_.clear();
}

namespace {
// Runs `call` on every component of `list` that `ready` lets through, then drops from the list
// those that `keep` no longer holds. Components joining meanwhile wait in the newcomers, so
// the list does not change while it is walked.
template <class Ready, class Call, class Keep>
void RunAndPrune(std::vector<Component*>& list, Ready ready, Call call, Keep keep) {
    bool prune = false;
    for (Component* c : list) {
        if (ready(c)) call(c);
        prune = prune || !keep(c);
    }
    if (prune) list.erase(std::remove_if(list.begin(), list.end(), [&](Component* c) { return !keep(c); }), list.end());
}
}  // namespace

void Engine::StartNewComponents() {
    RunAndPrune(
        unstarted_, [](Component* c) { return !c->destroyed_ && !c->started_ && c->notifiedEnabled_; },
        [](Component* c) {
            c->started_ = true;
            Guarded("OnStart", c->Name(), [c] { c->OnStart(); });
        },
        [](Component* c) { return !c->destroyed_ && !c->started_; });
}

void Engine::UpdateComponents() {
    RunAndPrune(
        updaters_, [](Component* c) { return !c->destroyed_ && c->started_ && c->notifiedEnabled_; },
        [](Component* c) { Guarded("OnUpdate", c->Name(), [c] { c->OnUpdate(); }); },
        [](Component* c) { return !c->destroyed_ && c->updates_; });
}

void Engine::RunRoutinesCallsAndDispatch() {
    routines_.Step(RoutineRunner::Phase::Update);
    calls_.Run(time_.gameTime);
    dispatch_->Drain();
}

void Engine::LateUpdateComponents() {
    RunAndPrune(
        lateUpdaters_, [](Component* c) { return !c->destroyed_ && c->started_ && c->notifiedEnabled_; },
        [](Component* c) { Guarded("OnLateUpdate", c->Name(), [c] { c->OnLateUpdate(); }); },
        [](Component* c) { return !c->destroyed_ && c->lateUpdates_; });
}

void Engine::EndFrame() {
    FlushDestroys();
    inFrame_ = false;
    if (!loader_.pending_.empty()) loader_.LoadNow(loader_.pending_);
}

void Engine::StepFixed(double seconds) {
    auto* manual = dynamic_cast<ManualClock*>(&clock_);
    if (!manual) throw std::logic_error("StepFixed needs a ManualClock");
    manual->Advance(seconds);
    Step();
}

void Engine::SetPaused(bool paused) {
    for (auto* list : {&components_, &newcomers_}) {
        std::vector<Component*> snapshot = *list;
        for (Component* c : snapshot) {
            if (c->destroyed_ || !c->notifiedEnabled_) continue;
            Guarded("OnPause", c->Name(), [c, paused] { c->OnPause(paused); });
        }
    }
}

double Engine::SecondsUntilNextWork() const {
    if (!dispatch_->Empty() || !loader_.pending_.empty()) return 0.0;
    double s = routines_.SecondsUntilWake(time_.gameTime, time_.realtime, time_.timeScale);
    double due = calls_.NextDue();
    if (due >= 0) {
        double untilCall = time_.timeScale > 0 ? std::max(0.0, (due - time_.gameTime) / time_.timeScale)
                                               : std::numeric_limits<double>::infinity();
        s = std::min(s, untilCall);
    }
    return s;
}

void Engine::MarkDestroyed(Component* c) {
    if (c->destroyed_) return;
    c->destroyed_ = true;
    c->token_->alive = false;
    if (c->owner_) c->owner_->ComponentsChanged();
    routines_.StopAll(c);
    calls_.Cancel(c, "");
    anyDestroyed_ = true;
}

void Engine::MarkDestroyed(SceneObject* o) {
    if (o->destroyed_) return;
    o->destroyed_ = true;
    o->token_->alive = false;
    if (o->parent_) o->parent_->ChildrenChanged();
    for (auto& c : o->components_) MarkDestroyed(c.get());
    for (auto& ch : o->children_) MarkDestroyed(ch.get());
}

void Engine::QueueDestroy(SceneObject* object) {
    if (object->destroyed_) return;
    // Hooks run at the flush, so remember which components were enabled.
    MarkDestroyed(object);
    destroyObjects_.push_back(object);
    pendingObjects_.insert(object);
    if (!inFrame_ && suppressHooks_ == 0 && !pendingFlush_) FlushDestroys();
}

void Engine::QueueDestroy(Component* component) {
    if (component->destroyed_) return;
    MarkDestroyed(component);
    destroyComponents_.push_back(component);
    pendingComponents_.insert(component);
    if (!inFrame_ && suppressHooks_ == 0 && !pendingFlush_) FlushDestroys();
}

void Engine::CallDestroyHooks(Component* c) {
    if (c->notifiedEnabled_) {
        c->notifiedEnabled_ = false;
        Guarded("OnDisable", c->Name(), [c] { c->OnDisable(); });
    }
    if (c->created_) {
        c->created_ = false;
        Guarded("OnDestroy", c->Name(), [c] { c->OnDestroy(); });
    }
}

void Engine::CallDestroyHooks(SceneObject* o) {
    for (std::size_t i = 0; i < o->components_.size(); ++i) CallDestroyHooks(o->components_[i].get());
    for (std::size_t i = 0; i < o->children_.size(); ++i) CallDestroyHooks(o->children_[i].get());
}

void Engine::FlushDestroys() {
    if (pendingFlush_) return;
    pendingFlush_ = true;
    std::vector<std::unique_ptr<SceneObject>> doomed;
    std::vector<std::unique_ptr<Component>> doomedComponents;
    // Hooks may destroy more; keep going until nothing is queued.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (SceneObject* o : objects) {
            if (!pendingObjects_.count(o)) continue;
            CallDestroyHooks(o);
        }
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (Component* c : comps) {
            if (pendingComponents_.count(c)) CallDestroyHooks(c);
        }
        // Detach; a queued object inside an already detached subtree goes with it.
        for (SceneObject* o : objects) {
            if (!pendingObjects_.count(o)) continue;
            std::vector<SceneObject*> stack{o};
            while (!stack.empty()) {
                SceneObject* s = stack.back();
                stack.pop_back();
                pendingObjects_.erase(s);
                for (auto& c : s->components_) pendingComponents_.erase(c.get());
                for (auto& ch : s->children_) stack.push_back(ch.get());
            }
            if (o->parent_) {
                auto& sib = o->parent_->children_;
                auto it = std::find_if(sib.begin(), sib.end(), [o](auto& p) { return p.get() == o; });
                doomed.push_back(std::move(*it));
                sib.erase(it);
                o->parent_->ChildrenChanged();
            } else {
                doomed.push_back(o->scene_->TakeRoot(o));
            }
        }
        for (Component* c : comps) {
            if (!pendingComponents_.count(c)) continue;
            pendingComponents_.erase(c);
            auto& list = c->owner_->components_;
            auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
            doomedComponents.push_back(std::move(*it));
            list.erase(it);
            c->owner_->ComponentsChanged();
        }
    }
    if (anyDestroyed_) Compact();
    pendingFlush_ = false;
    // Memory goes last, when no list points at it any more.
    doomedComponents.clear();
    doomed.clear();
}

void Engine::Compact() {
    anyDestroyed_ = false;
    auto dead = [](Component* c) { return c->destroyed_; };
    for (auto* list : {&components_, &unstarted_, &updaters_, &lateUpdaters_}) {
        list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
    }
    newcomers_.erase(std::remove_if(newcomers_.begin(), newcomers_.end(), dead), newcomers_.end());
}

void Engine::UnloadActiveScene() {
    for (SceneObject* r : active_->Roots()) QueueDestroy(r);
    FlushDestroys();
}

}  // namespace engine

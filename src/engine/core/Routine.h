#pragma once
// Frame-stepped routines as C++20 coroutines.
//
//   engine::Routine Blink(engine::Ref<Image> img) {
//       for (;;) { img->SetAlpha(0); co_await engine::Wait(0.5f); img->SetAlpha(1); co_await engine::NextFrame(); }
//   }
//   component->StartRoutine(Blink(image));
//
// A routine starts lazily and runs up to its first wait when it is started. The awaitables only
// record what the routine waits for; the engine's RoutineRunner resumes it when that holds, in an
// iterative loop (no recursion through nested routines). A nested routine (`co_await Child()`)
// starts at once and its exceptions reach the awaiting parent.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class WaitKind { None, GameTime, Realtime, Until, NextFrame, EndOfFrame };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double seconds = 0.0;  // as asked; turned into `until` when the routine suspends
    double until = 0.0;
    std::int64_t frame = 0;  // frame in which the routine suspended
    std::function<bool()> pred;
};

// Fills in the time and frame a wait starts from (reads the current engine's time).
void ArmWait(WaitState& state);

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        WaitState wait;
        Handle child{};
        Handle parent{};
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(h_); }
    bool Done() const { return !h_ || h_.done(); }
    Handle GetHandle() const { return h_; }

    struct NestedAwaiter;
    NestedAwaiter operator co_await() &&;

private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_{};
};

struct Routine::NestedAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child.Valid(); }
    void await_suspend(Handle parent) noexcept {
        parent.promise().child = child.h_;
        child.h_.promise().parent = parent;
    }
    void await_resume() {
        if (child.Valid() && child.h_.promise().exception) std::rethrow_exception(child.h_.promise().exception);
    }
};

inline Routine::NestedAwaiter Routine::operator co_await() && { return NestedAwaiter{std::move(*this)}; }

struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        ArmWait(state);
        h.promise().wait = std::move(state);
    }
    void await_resume() const noexcept {}
};

// Resume once at least `seconds` of game (scaled) time have passed, never in the same frame.
inline WaitAwaiter Wait(float seconds) { return {WaitState{WaitKind::GameTime, seconds, 0, 0, {}}}; }
// As Wait, on unscaled time.
inline WaitAwaiter WaitRealtime(float seconds) { return {WaitState{WaitKind::Realtime, seconds, 0, 0, {}}}; }
// Resume on the first later frame on which pred() holds (checked after OnUpdate).
inline WaitAwaiter WaitUntil(std::function<bool()> pred) {
    return {WaitState{WaitKind::Until, 0, 0, 0, std::move(pred)}};
}
inline WaitAwaiter NextFrame() { return {WaitState{WaitKind::NextFrame, 0, 0, 0, {}}}; }
// Resume after this frame has been rendered.
inline WaitAwaiter EndOfFrame() { return {WaitState{WaitKind::EndOfFrame, 0, 0, 0, {}}}; }

class Component;
struct LifeToken;

struct RoutineHandle {
    std::uint64_t id = 0;
    bool Valid() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Owns every running top-level routine and steps them in the engine's frame.
class RoutineRunner {
public:
    enum class Phase { Update, EndOfFrame };

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    void Step(Phase phase);
    std::size_t Count() const;
    // Seconds until some routine may run again at the given time: 0 when one waits for the next
    // frame, a condition or the end of a frame; infinity when none is running. Lets an idle
    // window sleep while routines only wait on time.
    double SecondsUntilWake(double gameTime, double realtime, double timeScale) const;
    void Clear();

private:
    struct Entry {
        std::uint64_t id;
        Component* owner;
        std::shared_ptr<LifeToken> ownerToken;
        Routine routine;
        bool stopped = false;
        bool running = false;
    };
    // Returns false once the entry is finished.
    bool Advance(Entry& e, Phase phase);
    void Sweep();
    std::string OwnerName(const Entry& e) const;
    static void LogException(const char* what, const std::string& name, std::exception_ptr ex);

    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;
};

}  // namespace engine

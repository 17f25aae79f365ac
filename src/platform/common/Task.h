#pragma once
// Results of the services' asynchronous operations. A Task is a shared handle to a result that a
// background thread fills in once; the main thread either polls IsCompleted() once per frame or
// asks for a continuation on the main thread. Either way the caller reads the result on its own
// thread, so game state is only ever touched there.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/common/MainThread.h"

namespace platform {

// One failure inside a faulted task. Failures raised by the services themselves carry the name of
// their error code; others (a broken file, a refused address) carry only a message.
struct Failure {
    std::string message;
    std::string servicesErrorCode;  // empty when the failure is not the services' own

    bool IsServicesError() const { return !servicesErrorCode.empty(); }
};

// Why a task faulted: one or more failures, the first being the main one.
struct TaskFailure {
    std::vector<Failure> inner;

    TaskFailure() = default;
    explicit TaskFailure(std::string message, std::string code = "") {
        inner.push_back({std::move(message), std::move(code)});
    }
    std::string Message() const { return inner.empty() ? std::string("unknown error") : inner.front().message; }
};

// Thrown by Result() on a task that did not complete successfully.
class TaskNotSuccessful : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

enum class TaskStatus { Running, RanToCompletion, Faulted, Canceled };

template <class T>
class TaskCompletionSource;

template <class T = void>
class Task {
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

public:
    using Continuation = std::function<void(const Task<T>&)>;

    // A task that never completes (the empty handle answers Running for ever).
    Task() = default;

    TaskStatus Status() const {
        if (!state_) return TaskStatus::Running;
        std::lock_guard lock(state_->mutex);
        return state_->status;
    }
    // Finished in any way: successfully, faulted or cancelled.
    bool IsCompleted() const { return Status() != TaskStatus::Running; }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::RanToCompletion; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }

    // The value of a successful task; throws TaskNotSuccessful otherwise.
    template <class U = T>
    std::enable_if_t<!std::is_void_v<U>, const U&> Result() const {
        if (!IsCompletedSuccessfully()) throw TaskNotSuccessful("The task has no result");
        return *state_->value;
    }
    // The failure of a faulted task (empty for any other state).
    TaskFailure Exception() const {
        if (!state_) return {};
        std::lock_guard lock(state_->mutex);
        return state_->failure;
    }

    // Runs `fn` on the main thread once the task has completed (at the next drain of the engine's
    // queue, even when it has completed already). Must be called on the main thread of a
    // running engine. When the engine is gone by the time the task completes, nothing runs.
    void ContinueOnMainThread(Continuation fn) const {
        if (!state_) return;
        MainThread target = MainThread::Current();
        std::unique_lock lock(state_->mutex);
        if (state_->status == TaskStatus::Running) {
            // Handed the task when it completes rather than holding it: a kept copy would keep
            // its own state alive, so a task no one completes would never be freed.
            state_->continuations.push_back([target, fn = std::move(fn)](const Task<T>& done) mutable {
                target.Post([done, fn = std::move(fn)] { fn(done); });
            });
            return;
        }
        lock.unlock();
        target.Post([self = *this, fn = std::move(fn)] { fn(self); });
    }

    // Blocks the calling thread until the task completes or `seconds` pass; true when completed.
    // For tests and tools; game code polls instead.
    bool Wait(double seconds) const {
        if (!state_) return false;
        std::unique_lock lock(state_->mutex);
        return state_->cv.wait_for(lock, std::chrono::duration<double>(seconds),
                                   [this] { return state_->status != TaskStatus::Running; });
    }

    static Task<T> FromResult(Value value) {
        TaskCompletionSource<T> source;
        source.Complete(TaskStatus::RanToCompletion, std::move(value), {});
        return source.GetTask();
    }
    static Task<T> FromFailure(TaskFailure failure) {
        TaskCompletionSource<T> source;
        source.SetException(std::move(failure));
        return source.GetTask();
    }

private:
    friend class TaskCompletionSource<T>;
    struct State {
        mutable std::mutex mutex;
        std::condition_variable cv;
        TaskStatus status = TaskStatus::Running;
        std::optional<Value> value;
        TaskFailure failure;
        std::vector<std::function<void(const Task<T>&)>> continuations;
    };
    explicit Task(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

// The producing side of a task: completes it exactly once, from any thread. Later completions
// are ignored, so a time-out and a late answer cannot both win.
template <class T = void>
class TaskCompletionSource {
    using TaskT = Task<T>;
    using Value = typename TaskT::Value;

public:
    TaskCompletionSource() : state_(std::make_shared<typename TaskT::State>()) {}

    TaskT GetTask() const { return TaskT(state_); }

    template <class U = T>
    std::enable_if_t<!std::is_void_v<U>, bool> SetResult(U value) {
        return Complete(TaskStatus::RanToCompletion, std::move(value), {});
    }
    template <class U = T>
    std::enable_if_t<std::is_void_v<U>, bool> SetResult() {
        return Complete(TaskStatus::RanToCompletion, std::monostate{}, {});
    }
    bool SetException(TaskFailure failure) { return Complete(TaskStatus::Faulted, std::nullopt, std::move(failure)); }
    bool SetCanceled() { return Complete(TaskStatus::Canceled, std::nullopt, {}); }
    // A call that cancels the task unless it has completed by then (a background queue's settle
    // step, so a job that never ran or gave up cannot leave its task pending).
    std::function<void()> Canceller() const {
        return [source = *this]() mutable { source.SetCanceled(); };
    }

private:
    friend class Task<T>;
    bool Complete(TaskStatus status, std::optional<Value> value, TaskFailure failure) {
        std::vector<std::function<void(const TaskT&)>> continuations;
        {
            std::lock_guard lock(state_->mutex);
            if (state_->status != TaskStatus::Running) return false;
            state_->status = status;
            state_->value = std::move(value);
            state_->failure = std::move(failure);
            continuations.swap(state_->continuations);
        }
        state_->cv.notify_all();
        const TaskT task(state_);
        for (auto& c : continuations) c(task);
        return true;
    }
    std::shared_ptr<typename TaskT::State> state_;
};

}  // namespace platform

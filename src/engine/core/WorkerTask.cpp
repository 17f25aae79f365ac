/*
 * Runs a job at most once, on whichever thread claims it first. The state, guarded by the mutex,
 * goes from Waiting through Running to Done, or straight to Done when cancelled.
 */
#include "engine/core/WorkerTask.h"

#include "engine/core/Engine.h"

namespace engine {

WorkerTask::WorkerTask(std::string name, std::function<void()> job) : name_(std::move(name)), job_(std::move(job)) {}

bool WorkerTask::Claim() {
    std::lock_guard lock(mutex_);
    if (state_ != State::Waiting) return false;
    state_ = State::Running;
    return true;
}

// Only the thread whose Claim returned true may call this; job_ is used without the lock because
// Cancel touches it only while Waiting.
void WorkerTask::RunClaimed() {
    Engine::Guarded("background job", name_, job_);
    std::function<void()> spent;
    {
        std::lock_guard lock(mutex_);
        state_ = State::Done;
        spent.swap(job_);  // what the job holds goes now, not with the last handle
    }
    done_.notify_all();
}

void WorkerTask::RunIfWaiting() {
    if (Claim()) RunClaimed();
}

void WorkerTask::Wait() {
    if (Claim()) {
        RunClaimed();
        return;
    }
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return state_ == State::Done; });
}

bool WorkerTask::Cancel() {
    // Outlives the lock below, so destroying the job's captures may call back into this task
    // without deadlocking.
    std::function<void()> dropped;
    {
        std::lock_guard lock(mutex_);
        if (state_ != State::Waiting) return false;
        state_ = State::Done;
        dropped.swap(job_);
    }
    done_.notify_all();
    return true;
}

bool WorkerTask::Done() const {
    std::lock_guard lock(mutex_);
    return state_ == State::Done;
}

}  // namespace engine

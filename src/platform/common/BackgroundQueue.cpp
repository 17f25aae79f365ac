/*
 * Runs queued jobs one after another on a shared worker pool without owning a thread. Queue adds a
 * job and posts a Step only when none is pending; that Step drains the jobs in order, stepping
 * aside while a delay runs. Everything mutable sits in a shared State guarded by its mutex, which
 * is released while jobs and their settle functions run, so these may call back into the queue.
 */
#include "platform/common/BackgroundQueue.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/WorkerPool.h"

namespace platform {

BackgroundQueue::BackgroundQueue(std::string name, engine::WorkerPool* pool) : state_(std::make_shared<State>()) {
    state_->name = std::move(name);
    state_->pool = pool ? pool : &engine::WorkerPool::Shared();
}

BackgroundQueue::~BackgroundQueue() { Stop(); }

void BackgroundQueue::Stop() {
    std::deque<Job> dropped;
    {
        std::unique_lock lock(state_->mutex);
        state_->stopping = true;
        state_->changed.notify_all();
        // A job that stops its own queue cannot wait for itself.
        if (state_->runner != std::this_thread::get_id()) {
            state_->changed.wait(lock, [this] { return !state_->running; });
        }
        // Swapped out under the lock but settled after it, because a settle function that queues
        // another job would lock the same mutex again.
        dropped.swap(state_->jobs);
    }
    // Dropped jobs are settled and destroyed here, on the owner's thread.
    for (Job& job : dropped) Settle(state_->name, job);
}

void BackgroundQueue::Run(std::function<void()> job) { Run(std::move(job), {}); }

void BackgroundQueue::Run(std::function<void()> job, std::function<void()> settle) {
    Queue(Job{std::move(job), std::move(settle), 0});
}

void BackgroundQueue::RunAfter(long ms, std::function<void()> job, std::function<void()> settle) {
    Queue(Job{std::move(job), std::move(settle), ms});
}

void BackgroundQueue::Queue(Job job) {
    bool start = false;
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->stopping) {
            state_->jobs.push_back(std::move(job));
            // With two quick calls, the first finds scheduled false and posts a step; the second
            // only appends its job, which that step will reach.
            start = !state_->scheduled;
            state_->scheduled = true;
            if (!start) return;
        }
    }
    // Reached without start only when the queue is stopping. The job was not moved from in that
    // case, so it can still be settled.
    if (!start) {
        Settle(state_->name, job);
        return;
    }
    auto state = state_;
    state->pool->Post([state] { Step(state); });
}

void BackgroundQueue::Step(const std::shared_ptr<State>& state) {
    std::unique_lock lock(state->mutex);
    for (;;) {
        // Clearing scheduled under the same lock as the emptiness check means a job added at any
        // moment is either seen by this loop or posts a new step.
        if (state->stopping || state->jobs.empty()) {
            state->scheduled = false;
            return;
        }
        Job& head = state->jobs.front();
        if (head.delayMs > 0) {
            // Its turn has come: the wait starts now, as a sleep at the job's start would.
            const double seconds = static_cast<double>(head.delayMs) / 1000.0;
            // Zeroed so that the next step runs the job instead of waiting again. The job stays at
            // the front and scheduled stays true, which holds back those behind it.
            head.delayMs = 0;
            lock.unlock();
            state->pool->PostAfter(seconds, [state] { Step(state); });
            return;
        }
        Job job = std::move(head);
        state->jobs.pop_front();
        state->running = true;
        state->runner = std::this_thread::get_id();
        lock.unlock();
        try {
            job.run();
        } catch (const std::exception& e) {
            engine::Log::Error("[" + state->name + "] Background job failed: " + e.what());
        } catch (...) {
            engine::Log::Error("[" + state->name + "] Background job failed");
        }
        Settle(state->name, job);
        job = Job{};  // what the job holds goes before its queue hears it ended
        lock.lock();
        // Cleared only after the job is settled and destroyed, so when Stop returns to another
        // thread nothing of the job is left.
        state->running = false;
        state->runner = {};
        state->changed.notify_all();
    }
}

void BackgroundQueue::Settle(const std::string& name, Job& job) {
    if (!job.settle) return;
    try {
        // Exceptions end here so that one failing settle cannot keep Stop from settling the rest,
        // or leave running set in Step.
        job.settle();
    } catch (const std::exception& e) {
        engine::Log::Error("[" + name + "] Settling a background job failed: " + e.what());
    } catch (...) {
        engine::Log::Error("[" + name + "] Settling a background job failed");
    }
}

bool BackgroundQueue::SleepFor(long ms) {
    std::unique_lock lock(state_->mutex);
    // The wait gives the predicate's final value, so a full sleep yields false and is negated to
    // true. Notifications for finished jobs do not cut it short.
    return !state_->changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return state_->stopping.load(); });
}

}  // namespace platform

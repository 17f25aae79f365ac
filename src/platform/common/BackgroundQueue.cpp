/*
 * Runs queued jobs one after another on a single thread. Run appends under the mutex; Loop takes
 * from the front, runs the job with the lock released and then settles it. One condition variable
 * wakes both an idle Loop and a job sleeping in SleepFor. Once stopping_ is set, Loop takes no
 * more jobs, and Stop settles what is left after the join.
 */
#include "platform/common/BackgroundQueue.h"

#include <chrono>

#include "engine/core/Log.h"

namespace platform {

BackgroundQueue::BackgroundQueue(std::string name, std::function<void()> atExit)
    : name_(std::move(name)), atExit_(std::move(atExit)) {
    thread_ = std::thread([this] { Loop(); });
}

BackgroundQueue::~BackgroundQueue() { Stop(); }

void BackgroundQueue::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    cv_.notify_all();
    // After a first Stop the thread is no longer joinable, so a repeated call skips the join and
    // finds no jobs left.
    if (thread_.joinable()) thread_.join();
    // Dropped jobs are settled and destroyed here, on the owner's thread.
    std::deque<Job> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(jobs_);
    }
    for (Job& job : dropped) Settle(job);
}

void BackgroundQueue::Run(std::function<void()> job) { Run(std::move(job), {}); }

void BackgroundQueue::Run(std::function<void()> job, std::function<void()> settle) {
    Job entry{std::move(job), std::move(settle)};
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            jobs_.push_back(std::move(entry));
            // A moved-from std::function has an unspecified value, so it is cleared by hand; a
            // settle still set below then means the job was refused.
            entry.settle = nullptr;
        }
    }
    if (entry.settle) {
        Settle(entry);
        return;
    }
    cv_.notify_all();
}

void BackgroundQueue::Settle(Job& job) {
    if (!job.settle) return;
    try {
        job.settle();
    } catch (const std::exception& e) {
        engine::Log::Error("[" + name_ + "] Settling a background job failed: " + e.what());
    } catch (...) {
        engine::Log::Error("[" + name_ + "] Settling a background job failed");
    }
}

bool BackgroundQueue::SleepFor(long ms) {
    std::unique_lock lock(mutex_);
    // wait_for returns the predicate's value, true meaning stopping, hence the negation.
    return !cv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_.load(); });
}

void BackgroundQueue::Loop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            cv_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) break;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        try {
            job.run();
        } catch (const std::exception& e) {
            engine::Log::Error("[" + name_ + "] Background job failed: " + e.what());
        } catch (...) {
            engine::Log::Error("[" + name_ + "] Background job failed");
        }
        // Outside the try block, so it also runs after a job that threw.
        Settle(job);
    }
    if (atExit_) atExit_();
}

}  // namespace platform

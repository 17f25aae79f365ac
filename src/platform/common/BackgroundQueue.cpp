#include "platform/common/BackgroundQueue.h"

#include <chrono>

#include "engine/core/Log.h"

namespace platform {

BackgroundQueue::BackgroundQueue(std::string name, std::function<void()> atExit)
    : name_(std::move(name)), atExit_(std::move(atExit)) {
    thread_ = std::thread([this] { Loop(); });
}

BackgroundQueue::~BackgroundQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    cv_.notify_all();
    thread_.join();
    // Dropped jobs are destroyed here, on the owner's thread.
    jobs_.clear();
}

void BackgroundQueue::Run(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        jobs_.push_back(std::move(job));
    }
    cv_.notify_all();
}

bool BackgroundQueue::SleepFor(long ms) {
    std::unique_lock lock(mutex_);
    return !cv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_.load(); });
}

void BackgroundQueue::Loop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            cv_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) break;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        try {
            job();
        } catch (const std::exception& e) {
            engine::Log::Error("[" + name_ + "] Background job failed: " + e.what());
        } catch (...) {
            engine::Log::Error("[" + name_ + "] Background job failed");
        }
    }
    if (atExit_) atExit_();
}

}  // namespace platform

#pragma once
// One background thread that runs jobs in the order they were queued. Each service that talks to
// the outside (files, the network, a database) owns one, so slow work never stalls a frame.
// Destroying the queue asks the running job to stop, drops the jobs not yet started and joins.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace platform {

class BackgroundQueue {
public:
    // `atExit` runs on the queue's thread as it ends (to free what a library keeps per thread).
    explicit BackgroundQueue(std::string name, std::function<void()> atExit = {});
    ~BackgroundQueue();
    BackgroundQueue(const BackgroundQueue&) = delete;
    BackgroundQueue& operator=(const BackgroundQueue&) = delete;

    // Jobs that never start (the queue stopped first) are destroyed without running; a job that
    // completes a task should complete it from a guard's destructor or accept that.
    void Run(std::function<void()> job);

    // True once the queue is being destroyed; long jobs check it to give up early.
    bool Stopping() const { return stopping_.load(); }
    // Sleeps up to `ms` milliseconds; false when the queue started stopping meanwhile.
    bool SleepFor(long ms);

    const std::string& Name() const { return name_; }

private:
    void Loop();
    std::string name_;
    std::function<void()> atExit_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> jobs_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace platform

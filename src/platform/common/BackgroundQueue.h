#pragma once
// One background thread that runs jobs in the order they were queued. Each service that talks to
// the outside (files, the network, a database) owns one, so slow work never stalls a frame.
// Destroying the queue (or Stop) asks the running job to stop, drops the jobs not yet started and
// joins.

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

    // Jobs that never start (the queue stopped first) are destroyed without running.
    void Run(std::function<void()> job);
    // The same, with `settle` run once the job is over however it ended (to its end, an early
    // return as the queue stops, an exception) and in place of a job dropped unstarted. A job that
    // completes a task passes the task's cancellation here, so no one waits for ever on a task the
    // queue will never complete; a completion after the first one is ignored.
    void Run(std::function<void()> job, std::function<void()> settle);

    // Stops as the destructor does: asks the running job to stop, settles the jobs not started
    // and joins. Owners whose jobs use their other members call it first in their destructor.
    // Idempotent; later Run calls only settle their job.
    void Stop();

    // True once the queue is being destroyed; long jobs check it to give up early.
    bool Stopping() const { return stopping_.load(); }
    // Sleeps up to `ms` milliseconds; false when the queue started stopping meanwhile.
    bool SleepFor(long ms);

    const std::string& Name() const { return name_; }

private:
    struct Job {
        std::function<void()> run;
        std::function<void()> settle;
    };
    void Loop();
    void Settle(Job& job);
    std::string name_;
    std::function<void()> atExit_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<Job> jobs_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace platform

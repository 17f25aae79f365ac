#pragma once
// Jobs that run one at a time, in the order they were queued, on the engine's workers. Each
// service that talks to the outside (files, the network, a database) owns one, so slow work
// never stalls a frame and a service's answers keep their order. Destroying the queue (or Stop)
// asks the running job to stop, drops the jobs not yet started and waits for the running one.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {
class WorkerPool;
}

namespace platform {

class BackgroundQueue {
public:
    // Runs on `pool`, the engine's workers when none is given.
    explicit BackgroundQueue(std::string name, engine::WorkerPool* pool = nullptr);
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
    // As Run, with the job started `ms` milliseconds after its turn comes (the jobs after it wait
    // too), as the services' simulated latency: the wait holds no worker, and a stop during it
    // drops the job, settled.
    void RunAfter(long ms, std::function<void()> job, std::function<void()> settle = {});

    // Stops as the destructor does: asks the running job to stop, settles the jobs not started
    // and waits for the running one. Owners whose jobs use their other members call it first in
    // their destructor. Idempotent; later Run calls only settle their job.
    void Stop();

    // True once the queue is being destroyed; long jobs check it to give up early.
    bool Stopping() const { return state_->stopping.load(); }
    // Sleeps up to `ms` milliseconds inside a job (holding its worker); false when the queue
    // started stopping meanwhile. A wait before the job's work is RunAfter's.
    bool SleepFor(long ms);

    const std::string& Name() const { return state_->name; }

private:
    struct Job {
        std::function<void()> run;
        std::function<void()> settle;
        long delayMs = 0;
    };
    // Shared with the steps queued on the workers, which may outlive the queue by a moment.
    struct State {
        std::string name;
        engine::WorkerPool* pool = nullptr;
        std::mutex mutex;
        std::condition_variable changed;  // a job ended, or the queue is stopping
        std::deque<Job> jobs;
        bool scheduled = false;  // a step is queued on the workers or waits for a job's delay
        bool running = false;
        std::thread::id runner;
        std::atomic<bool> stopping{false};
    };
    void Queue(Job job);
    // Runs the jobs whose turn has come, on a worker.
    static void Step(const std::shared_ptr<State>& state);
    static void Settle(const std::string& name, Job& job);
    std::shared_ptr<State> state_;
};

}  // namespace platform

#pragma once
// The workers: the one pool of threads that work leaving the main thread runs on (paintings, the
// dictionary, the services' files, queries and downloads). Results come back through the
// engine's main-thread queue. No other code starts a thread.
//
// The queue of jobs ready to run is bounded: a burst of work waits for room instead of growing
// without end. Threads are started as work needs them, up to the pool's size, and kept.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <queue>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/WorkerTask.h"

namespace engine {

class WorkerPool {
public:
    using Job = std::function<void()>;

    // The process's pool, made on first use: one thread per core but one (the main thread works
    // too), two at least and eight at most. It is never taken down, so owners that finish their
    // work during the exit still find it, and what a library keeps per thread (SDL's error text)
    // stays with threads that live as long as the process.
    static WorkerPool& Shared();

    WorkerPool(std::string name, int maxThreads, std::size_t capacity);
    // Waits for the jobs that run; jobs still queued or waiting for their time are dropped.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Queues a job, waiting while the queue is full. On one of the pool's own threads a full
    // queue runs the job at once instead: a worker waiting for room that only workers can make
    // could wait for ever. Dropped once the pool is being taken down.
    void Post(Job job);
    // Queues a job unless the queue is full; false, and the job dropped, when it is.
    bool TryPost(Job job);
    // Queues a job once `seconds` have passed (steady clock). The wait takes no worker and no
    // room in the queue: each owner keeps at most a few such jobs waiting.
    void PostAfter(double seconds, Job job);

    // A job its owner may wait for or take back (see WorkerTask). Submit queues it as Post does;
    // TrySubmit gives null when the queue is full, for work the owner may as well do itself.
    std::shared_ptr<WorkerTask> Submit(std::string name, Job job);
    std::shared_ptr<WorkerTask> TrySubmit(std::string name, Job job);

    // A wait on the outside world that lasts as long as its owner wants (a watched folder, the
    // process's signals) would hold a worker for good, so it gets a thread of the pool's own
    // beside the workers. The body returns once its owner tells it to (a flag, a descriptor).
    class LongWait {
    public:
        LongWait() = default;
        LongWait(LongWait&&) = default;
        LongWait& operator=(LongWait&& other) noexcept;
        // Joins: the owner has told the body to return first.
        ~LongWait();
        bool Running() const { return thread_.joinable(); }
        void Join();
        // For a wait that lasts as long as the process (the signals): never joined.
        void Detach();

    private:
        friend class WorkerPool;
        std::thread thread_;
    };
    LongWait StartLongWait(Job body);

    // Whether the calling thread is one of this pool's workers.
    bool OnWorker() const;
    std::size_t Capacity() const { return capacity_; }
    int MaxThreads() const { return maxThreads_; }
    int Threads() const;
    // Jobs queued and not yet begun (those waiting for their time not counted).
    std::size_t Queued() const;

private:
    struct Timed {
        std::chrono::steady_clock::time_point due;
        std::uint64_t order;
        Job job;
        bool operator>(const Timed& other) const { return due != other.due ? due > other.due : order > other.order; }
    };
    // With the lock held: starts a thread when more jobs are ready than threads idle.
    void GrowLocked();
    void Loop();
    void RunGuarded(Job& job);

    std::string name_;
    int maxThreads_;
    std::size_t capacity_;
    mutable std::mutex mutex_;
    std::condition_variable work_;  // workers wait for a job or for the next timed one
    std::condition_variable room_;  // posters wait for room in the queue
    std::deque<Job> ready_;
    std::priority_queue<Timed, std::vector<Timed>, std::greater<>> timed_;
    std::uint64_t nextOrder_ = 0;
    std::vector<std::thread> threads_;
    std::vector<std::thread::id> threadIds_;
    int idle_ = 0;
    bool stopping_ = false;
};

}  // namespace engine

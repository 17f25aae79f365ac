#include "engine/core/WorkerPool.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

namespace {
// The pool whose worker this thread is, if any.
thread_local const WorkerPool* tPool = nullptr;
}  // namespace

WorkerPool& WorkerPool::Shared() {
    static WorkerPool* pool = [] {
        const int cores = static_cast<int>(std::thread::hardware_concurrency());
        return new WorkerPool("Workers", std::clamp(cores - 1, 2, 8), 256);
    }();
    return *pool;
}

WorkerPool::WorkerPool(std::string name, int maxThreads, std::size_t capacity)
    : name_(std::move(name)), maxThreads_(std::max(1, maxThreads)), capacity_(std::max<std::size_t>(1, capacity)) {}

WorkerPool::~WorkerPool() {
    std::vector<std::thread> threads;
    std::deque<Job> ready;
    decltype(timed_) timed;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        threads.swap(threads_);
    }
    work_.notify_all();
    room_.notify_all();
    for (std::thread& t : threads) t.join();
    // Dropped outside the lock: a job's captures may own tasks whose owners wait on them.
    {
        std::lock_guard lock(mutex_);
        ready.swap(ready_);
        timed.swap(timed_);
    }
}

void WorkerPool::GrowLocked() {
    if (stopping_ || static_cast<int>(threads_.size()) >= maxThreads_) return;
    if (ready_.size() <= static_cast<std::size_t>(idle_)) return;
    threads_.emplace_back([this] { Loop(); });
}

void WorkerPool::Post(Job job) {
    std::unique_lock lock(mutex_);
    if (ready_.size() >= capacity_ && tPool == this) {
        lock.unlock();
        RunGuarded(job);
        return;
    }
    room_.wait(lock, [this] { return stopping_ || ready_.size() < capacity_; });
    if (stopping_) return;
    ready_.push_back(std::move(job));
    GrowLocked();
    lock.unlock();
    work_.notify_one();
}

bool WorkerPool::TryPost(Job job) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_ || ready_.size() >= capacity_) return false;
        ready_.push_back(std::move(job));
        GrowLocked();
    }
    work_.notify_one();
    return true;
}

void WorkerPool::PostAfter(double seconds, Job job) {
    const auto due = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                            std::chrono::duration<double>(std::max(0.0, seconds)));
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        timed_.push(Timed{due, nextOrder_++, std::move(job)});
        // Someone must watch the clock: a thread idle already does, otherwise one is started.
        if (idle_ == 0 && static_cast<int>(threads_.size()) < maxThreads_) threads_.emplace_back([this] { Loop(); });
    }
    // Every waiting worker looks again: the new job may be due before the one they wait for.
    work_.notify_all();
}

std::shared_ptr<WorkerTask> WorkerPool::Submit(std::string name, Job job) {
    auto task = std::make_shared<WorkerTask>(std::move(name), std::move(job));
    Post([task] { task->RunIfWaiting(); });
    return task;
}

std::shared_ptr<WorkerTask> WorkerPool::TrySubmit(std::string name, Job job) {
    auto task = std::make_shared<WorkerTask>(std::move(name), std::move(job));
    if (!TryPost([task] { task->RunIfWaiting(); })) return nullptr;
    return task;
}

bool WorkerPool::OnWorker() const { return tPool == this; }

int WorkerPool::Threads() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(threads_.size());
}

std::size_t WorkerPool::Queued() const {
    std::lock_guard lock(mutex_);
    return ready_.size();
}

void WorkerPool::RunGuarded(Job& job) { Engine::Guarded("background job", name_, job); }

void WorkerPool::Loop() {
    tPool = this;
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            for (;;) {
                if (stopping_) break;
                const auto now = std::chrono::steady_clock::now();
                while (!timed_.empty() && timed_.top().due <= now) {
                    // The queue's bound is for posters; a job whose time came is let in regardless.
                    ready_.push_back(std::move(const_cast<Timed&>(timed_.top()).job));
                    timed_.pop();
                }
                if (!ready_.empty()) {
                    job = std::move(ready_.front());
                    ready_.pop_front();
                    break;
                }
                ++idle_;
                if (timed_.empty()) {
                    work_.wait(lock);
                } else {
                    // A copy: the wait reads its time again on waking, and a poster may have grown
                    // (and so moved) the queue while the lock was let go.
                    const auto due = timed_.top().due;
                    work_.wait_until(lock, due);
                }
                --idle_;
            }
            if (stopping_) break;
        }
        room_.notify_one();
        RunGuarded(job);
    }
    tPool = nullptr;
}

WorkerPool::LongWait WorkerPool::StartLongWait(Job body) {
    LongWait wait;
    wait.thread_ = std::thread([this, body = std::move(body)]() mutable { RunGuarded(body); });
    return wait;
}

WorkerPool::LongWait& WorkerPool::LongWait::operator=(LongWait&& other) noexcept {
    if (this != &other) {
        Join();
        thread_ = std::move(other.thread_);
    }
    return *this;
}

WorkerPool::LongWait::~LongWait() { Join(); }

void WorkerPool::LongWait::Join() {
    if (thread_.joinable()) thread_.join();
}

void WorkerPool::LongWait::Detach() {
    if (thread_.joinable()) thread_.detach();
}

}  // namespace engine

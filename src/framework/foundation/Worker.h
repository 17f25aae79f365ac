#pragma once
// A job that runs on the engine's workers in three steps: Begin once, DoWork until a stop is
// asked for, then it reports stopped. The framework copy waits for its job when it is destroyed;
// the puzzle copy leaves that to its owner. Both share this implementation.
//
// A job that throws still reports stopped (after logging the error): an owner that polls
// Stopped() must never wait for ever.

#include <functional>
#include <memory>
#include <mutex>

namespace engine {
class WorkerTask;
}

namespace Tallowcraft {

class BasicWorker {
public:
    virtual ~BasicWorker() = default;
    BasicWorker() = default;
    BasicWorker(const BasicWorker&) = delete;
    BasicWorker& operator=(const BasicWorker&) = delete;

    bool Stopping() const {
        std::lock_guard<std::recursive_mutex> lock(stopLock);
        return stopping;
    }
    bool Stopped() const {
        std::lock_guard<std::recursive_mutex> lock(stopLock);
        return stopped;
    }
    float Progress() const {
        std::lock_guard<std::recursive_mutex> lock(progressLock);
        return progress;
    }

    // Asks the job to stop after its current pass; callable from any thread, also from DoWork.
    void Stop() {
        std::lock_guard<std::recursive_mutex> lock(stopLock);
        stopping = true;
    }

    // The job's body, as the workers run it.
    void Run();

    // Hands the job to the workers.
    virtual void StartWorker();
    // Returns once the job has ended; a job no worker has begun yet is run here first.
    void Join();

    // Called on the worker's thread once the worker has finished; may be empty.
    std::function<void()> OnStopped;

protected:
    virtual void DoWork() = 0;
    virtual void Begin() = 0;
    virtual void SetStopped();

    void SetProgress(float value) {
        std::lock_guard<std::recursive_mutex> lock(progressLock);
        progress = value;
    }

    // Derived destructors call this first, so the workers never run a half-destroyed job.
    void StopAndJoin();

private:
    std::shared_ptr<engine::WorkerTask> task;
    mutable std::recursive_mutex stopLock;
    mutable std::recursive_mutex progressLock;
    bool stopping = false;
    bool stopped = false;
    float progress = 0.0f;
};

// The framework copy: stops its job and waits for it when destroyed.
class FrameworkWorker : public BasicWorker {
public:
    ~FrameworkWorker() override;
};

using Worker = FrameworkWorker;

}  // namespace Tallowcraft

namespace Lexiweave {
// The puzzle copy: its owner stops it and waits for it before letting it go.
using Worker = Tallowcraft::BasicWorker;
}  // namespace Lexiweave

#pragma once
// A job that runs on its own thread in three steps: Begin once, DoWork until a stop is asked for,
// then it reports stopped. The framework copy starts its own thread (StartWorker); the puzzle
// copy leaves the thread to its owner. Both share this implementation.
//
// A job that throws still reports stopped (after logging the error): an owner that polls
// Stopped() must never wait for ever.

#include <functional>
#include <mutex>
#include <thread>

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

    // The thread body.
    void Run();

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

private:
    mutable std::recursive_mutex stopLock;
    mutable std::recursive_mutex progressLock;
    bool stopping = false;
    bool stopped = false;
    float progress = 0.0f;
};

// The framework copy: starts its own thread and joins it when destroyed.
class FrameworkWorker : public BasicWorker {
public:
    ~FrameworkWorker() override;
    virtual void StartWorker();

protected:
    // Derived destructors call this first, so the thread never runs a half-destroyed job.
    void StopAndJoin();

private:
    std::thread thread;
};

using Worker = FrameworkWorker;

}  // namespace Tallowcraft

namespace Lexiweave {
// The puzzle copy has no StartWorker: its owner creates and starts the thread.
using Worker = Tallowcraft::BasicWorker;
}  // namespace Lexiweave

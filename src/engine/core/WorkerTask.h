#pragma once
// A job on the workers that its owner may wait for or take back. Waiting never depends on the
// workers: a job no worker has begun yet is run at once by the thread that waits for it, so a
// full queue or workers busy elsewhere cost the waiter the job's own time, never a hang.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

namespace engine {

class WorkerTask {
public:
    WorkerTask(std::string name, std::function<void()> job);
    WorkerTask(const WorkerTask&) = delete;
    WorkerTask& operator=(const WorkerTask&) = delete;

    // Returns once the job has run, here when no worker had begun it. After Cancel it returns
    // at once.
    void Wait();
    // Takes the job back if no one has begun it: true, and it never runs. False when it runs or
    // has run (Wait then waits for it).
    bool Cancel();
    // The job has run (or was taken back).
    bool Done() const;

    // The workers' side: runs the job unless someone began it or took it back.
    void RunIfWaiting();

private:
    enum class State { Waiting, Running, Done };
    // True for the one caller that gets to run the job.
    bool Claim();
    void RunClaimed();

    std::string name_;
    mutable std::mutex mutex_;
    std::condition_variable done_;
    State state_ = State::Waiting;
    std::function<void()> job_;
};

}  // namespace engine

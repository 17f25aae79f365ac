/*
 * Runs a job from submission to its stopped flag. StartWorker queues Run on the shared pool and
 * keeps the task; Run calls Begin, then repeats DoWork while no stop is asked for, and ends in
 * SetStopped even after an exception. Join and StopAndJoin wait on the kept task and return at
 * once when there is none.
 */
#include "framework/foundation/Worker.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/WorkerPool.h"

namespace Tallowcraft {

void BasicWorker::Run() {
    try {
        Begin();
        while (!Stopping()) DoWork();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[Worker] The job failed and was stopped: ") + e.what());
    } catch (...) {
        engine::Log::Error("[Worker] The job failed and was stopped");
    }
    SetStopped();
}

void BasicWorker::SetStopped() {
    {
        std::lock_guard<std::recursive_mutex> lock(stopLock);
        stopped = true;
    }
    // Called after the lock is released and the flag is up, so a callback that reads Stopped()
    // gets true.
    if (!OnStopped) return;
    try {
        OnStopped();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[Worker] The stop callback failed: ") + e.what());
    }
}

void BasicWorker::StartWorker() {
    task = engine::WorkerPool::Shared().Submit("Worker", [this] { Run(); });
}

void BasicWorker::Join() {
    if (task) task->Wait();
}

void BasicWorker::StopAndJoin() {
    if (!task) return;
    Stop();
    task->Wait();
}

FrameworkWorker::~FrameworkWorker() { StopAndJoin(); }

}  // namespace Tallowcraft

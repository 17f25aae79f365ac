/*
 * Holds the engine's queue weakly and locks it only for the length of one Post, so a kept handle
 * never prolongs the queue's life.
 */
#include "platform/common/MainThread.h"

#include "engine/core/Engine.h"

namespace platform {

MainThread MainThread::Current() {
    MainThread m;
    m.queue_ = engine::Engine::Current().DispatchHandle();
    return m;
}

bool MainThread::Post(std::function<void()> fn) const {
    auto queue = queue_.lock();
    if (!queue) return false;
    queue->Post(std::move(fn));
    return true;
}

}  // namespace platform

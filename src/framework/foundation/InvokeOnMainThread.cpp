/*
 * Hands calls from other threads to the main thread through two parallel queues, one of callables
 * and one of arguments, under a single lock. Action pushes to both and OnUpdate takes from the
 * front of both, which keeps each call paired with its argument. CreateInstance has to come before
 * the first Action, which otherwise throws.
 */
#include "framework/foundation/InvokeOnMainThread.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace Tallowcraft {

std::recursive_mutex& InvokeOnMainThread::LockObj() {
    static std::recursive_mutex lockObj;
    return lockObj;
}

void InvokeOnMainThread::CreateInstance() {
    if (instance) return;
    engine::SceneObject* object = engine::Engine::Current().ActiveScene().CreateObject("InvokeOnMainThread");
    object->KeepAcrossScenes();
    auto* component = object->AddComponent<InvokeOnMainThread>();
    instance = component;
}

void InvokeOnMainThread::Action(Call action, std::any arg) {
    std::lock_guard<std::recursive_mutex> lock(LockObj());
    InvokeOnMainThread* self = instance.Get();
    if (self == nullptr) throw std::logic_error("[InvokeOnMainThread] CreateInstance has not been called");
    self->actions.push_back(std::move(action));
    self->args.push_back(std::move(arg));
}

void InvokeOnMainThread::OnUpdate() {
    // Held for the whole pass, so another thread's Action waits until the queue has been drained.
    std::lock_guard<std::recursive_mutex> lock(LockObj());
    while (!actions.empty()) {
        // Taken off the queue before it runs: a call that throws is not run again every frame.
        Call action = std::move(actions.front());
        std::any arg = std::move(args.front());
        actions.erase(actions.begin());
        args.erase(args.begin());
        action(arg);
    }
}

}  // namespace Tallowcraft

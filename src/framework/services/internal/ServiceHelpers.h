#pragma once
// Small pieces the services components share.

#include <string>

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "platform/common/Task.h"

namespace services_detail {

// Text from outside (a sender id, a message id) made fit for one log line: control characters
// become '?', and it is cut to `maxLength` characters.
std::string LogSafe(const std::string& text, std::size_t maxLength = 120);

// Keeps the top of the object's tree across scene loads (only root objects can be kept).
void KeepAcrossScenes(engine::SceneObject& object);

// Destroys the object without pulling it from under the caller: a scene built outside a frame
// would otherwise free a component that destroys its own object from its creation hook while
// the engine is still attaching it. Inside a frame the engine defers the destroy itself.
void DestroyFromCreation(engine::SceneObject& object);

// The reason a finished task did not succeed, for a log line.
template <class T>
std::string FailureText(const platform::Task<T>& task) {
    if (task.IsCanceled()) return "the task was cancelled";
    return task.Exception().Message();
}

// Waits, checking once per frame, until the task has finished. Keep the result in a named
// variable and co_await that: the compiler mishandles a capturing lambda made inside a co_await
// expression (the captured task is released twice).
template <class T>
engine::WaitAwaiter UntilCompleted(platform::Task<T> task) {
    return engine::WaitUntil([task] { return task.IsCompleted(); });
}

}  // namespace services_detail

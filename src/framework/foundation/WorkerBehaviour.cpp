/*
 * Polls a background job from the frame update and passes it to a callback once it has stopped.
 * StartWorker makes the host object, Run stores the worker and callback before starting the job,
 * and OnUpdate does the handover once.
 */
#include "framework/foundation/WorkerBehaviour.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace Tallowcraft {

WorkerBehaviour* WorkerBehaviour::StartWorker(std::shared_ptr<Worker> worker, FinishedCallback finishedCallback) {
    engine::SceneObject* object = engine::Engine::Current().ActiveScene().CreateObject("worker");
    auto* behaviour = object->AddComponent<WorkerBehaviour>();
    behaviour->Run(std::move(worker), std::move(finishedCallback));
    return behaviour;
}

void WorkerBehaviour::Run(std::shared_ptr<Worker> newWorker, FinishedCallback callback) {
    worker = std::move(newWorker);
    finishedCallback = std::move(callback);
    worker->StartWorker();
}

void WorkerBehaviour::OnUpdate() {
    if (!worker || !worker->Stopped()) return;
    if (!finishedCallback) throw std::logic_error("[WorkerBehaviour] finishedCallback is not set");
    // The worker is dropped and the object removed even when the callback throws.
    std::shared_ptr<Worker> done = std::move(worker);
    worker.reset();
    GetScene().Destroy(&Object());
    // The callback gets a reference only: unless another shared_ptr holds the worker, it dies when
    // this function returns.
    finishedCallback(*done);
}

}  // namespace Tallowcraft

#pragma once
// Starts a framework worker and hands it back on the main thread once it has stopped: each frame
// it polls the worker and, when it is done, calls finishedCallback and removes its scene object.

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "framework/foundation/Worker.h"

namespace Tallowcraft {

class WorkerBehaviour : public engine::Component {
public:
    using FinishedCallback = std::function<void(Worker&)>;

    std::shared_ptr<Worker> worker;
    FinishedCallback finishedCallback;

    // A new scene object "worker" in the active scene runs the worker.
    static WorkerBehaviour* StartWorker(std::shared_ptr<Worker> worker, FinishedCallback finishedCallback);
    // The same on this component.
    void Run(std::shared_ptr<Worker> worker, FinishedCallback finishedCallback);

    void OnUpdate() override;
};

}  // namespace Tallowcraft

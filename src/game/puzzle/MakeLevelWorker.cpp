#include "game/puzzle/MakeLevelWorker.h"

namespace Lexiweave {

void MakeLevelWorker::DoWork() {
    // One level a job: it stops after its one pass.
    Stop();
    std::shared_ptr<const PuzzleFactory> made = factory->Get(error);
    if (!made) return;
    text = order.daily ? made->Daily(order.date, error) : made->Endless(order.level, order.lastShipped, error);
}

}  // namespace Lexiweave

#pragma once
// One level the game makes as it runs, made on the workers: the daily puzzle of a date, or a
// level past the last shipped one. Its result is read on the main thread once it has stopped.

#include <memory>
#include <optional>
#include <string>

#include "framework/foundation/Worker.h"
#include "game/content/CalendarDate.h"
#include "game/puzzle/SharedPuzzleFactory.h"

namespace Lexiweave {

class MakeLevelWorker : public Tallowcraft::Worker {
public:
    struct Order {
        bool daily = false;
        CalendarDate date;    // for a daily puzzle
        int level = 0;        // for a level past the last shipped one
        int lastShipped = 0;  // the last level the game ships
    };

    MakeLevelWorker(std::shared_ptr<SharedPuzzleFactory> factory, Order order)
        : factory(std::move(factory)), order(order) {}
    ~MakeLevelWorker() override { StopAndJoin(); }

    // Read once the worker has stopped: the level file's text, or none with the reason.
    std::optional<std::string> text;
    std::string error;

protected:
    void Begin() override {}
    void DoWork() override;

private:
    std::shared_ptr<SharedPuzzleFactory> factory;
    Order order;
};

}  // namespace Lexiweave

#include "game/puzzle/LevelMaker.h"

#include "engine/core/Log.h"
#include "framework/foundation/WorkerBehaviour.h"

namespace Lexiweave {

void LevelMaker::SetWordList(std::string rankedWordsText) {
    factory = std::make_shared<SharedPuzzleFactory>(std::move(rankedWordsText));
}

void LevelMaker::MakeDaily(CalendarDate date, Ready ready) {
    MakeLevelWorker::Order order;
    order.daily = true;
    order.date = date;
    Make(DailyKey(date), order, std::move(ready));
}

void LevelMaker::MakeEndless(int level, int lastShipped, Ready ready) {
    MakeLevelWorker::Order order;
    order.level = level;
    order.lastShipped = lastShipped;
    Make(EndlessKey(level), order, std::move(ready));
}

void LevelMaker::Make(const std::string& key, MakeLevelWorker::Order order, Ready ready) {
    if (!factory) {
        if (ready) ready(std::nullopt, "the game has no ranked word list to make levels from");
        return;
    }
    auto it = pending.find(key);
    if (it != pending.end()) {
        it->second.push_back(std::move(ready));
        return;
    }
    pending[key].push_back(std::move(ready));
    if (!self) self = std::make_shared<LevelMaker*>(this);
    std::weak_ptr<LevelMaker*> maker = self;
    auto worker = std::make_shared<MakeLevelWorker>(factory, order);
    Tallowcraft::WorkerBehaviour::StartWorker(worker, [maker, key](Tallowcraft::Worker& done) {
        if (auto alive = maker.lock()) (*alive)->HandIn(key, static_cast<const MakeLevelWorker&>(done));
    });
}

void LevelMaker::HandIn(const std::string& key, const MakeLevelWorker& worker) {
    auto it = pending.find(key);
    if (it == pending.end()) return;
    std::vector<Ready> waiting = std::move(it->second);
    pending.erase(it);
    if (!worker.text) engine::Log::Error("[LevelMaker] The " + key + " cannot be made: " + worker.error);
    for (Ready& ready : waiting) {
        if (ready) ready(worker.text, worker.error);
    }
}

void LevelMaker::Stop() {
    self.reset();
    pending.clear();
}

}  // namespace Lexiweave

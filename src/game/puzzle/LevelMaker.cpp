/*
 * Runs at most one job per level key and answers every caller waiting on that key when the job is
 * done. Make refuses, joins the entry in pending or starts a worker. HandIn takes the entry out
 * and calls its callbacks, reached from the worker's report or from FinishAll, whichever comes
 * first; the missing entry makes the later one do nothing. The word list has to be set before the
 * first request.
 */
#include "game/puzzle/LevelMaker.h"

#include <chrono>
#include <thread>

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
        it->second.ready.push_back(std::move(ready));
        return;
    }
    // Created again by the first request after a Stop; reports of the jobs stopped earlier hold
    // the expired pointer, so they cannot answer a new request under the same key.
    if (!self) self = std::make_shared<LevelMaker*>(this);
    std::weak_ptr<LevelMaker*> maker = self;
    auto worker = std::make_shared<MakeLevelWorker>(factory, order);
    Pending& entry = pending[key];
    entry.worker = worker;
    entry.ready.push_back(std::move(ready));
    Tallowcraft::WorkerBehaviour::StartWorker(worker, [maker, key](Tallowcraft::Worker& done) {
        if (auto alive = maker.lock()) (*alive)->HandIn(key, static_cast<const MakeLevelWorker&>(done));
    });
}

void LevelMaker::HandIn(const std::string& key, const MakeLevelWorker& worker) {
    auto it = pending.find(key);
    // Handed in already (FinishAll): the worker's own report comes after.
    if (it == pending.end()) return;
    // Callbacks are moved out and the entry erased before any is called, because a callback may
    // call Make and change pending, even for this key.
    std::vector<Ready> waiting = std::move(it->second.ready);
    pending.erase(it);
    if (!worker.text) engine::Log::Error("[LevelMaker] The " + key + " cannot be made: " + worker.error);
    for (Ready& ready : waiting) {
        if (ready) ready(worker.text, worker.error);
    }
}

void LevelMaker::FinishAll() {
    // A hand-in may ask for more (the next level ahead); those are waited for too, a few rounds.
    for (int round = 0; round < 8 && !pending.empty(); ++round) {
        std::vector<std::pair<std::string, std::shared_ptr<MakeLevelWorker>>> waiting;
        // A copy, since HandIn erases from pending while this loop runs; it also keeps each worker
        // alive until its result is read.
        for (const auto& [key, entry] : pending) waiting.emplace_back(key, entry.worker);
        for (const auto& [key, worker] : waiting) {
            // A level takes milliseconds; the job cannot hang.
            while (!worker->Stopped()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            HandIn(key, *worker);
        }
    }
}

void LevelMaker::Stop() {
    self.reset();
    pending.clear();
}

}  // namespace Lexiweave

#pragma once
// Makes the levels the game makes as it runs (the daily puzzles, the levels past the last shipped
// one) on the workers, never on the frame, and hands each to whoever asked for it on the main
// thread, in a later frame. Asks for a level already on its way join it rather than start another
// job. A maker without a ranked word list makes nothing (Available is false).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/content/CalendarDate.h"
#include "game/puzzle/MakeLevelWorker.h"
#include "game/puzzle/SharedPuzzleFactory.h"

namespace Lexiweave {

class LevelMaker {
public:
    // The level file's text, or none with the reason.
    using Ready = std::function<void(const std::optional<std::string>& text, const std::string& error)>;

    LevelMaker() = default;
    LevelMaker(const LevelMaker&) = delete;
    LevelMaker& operator=(const LevelMaker&) = delete;
    ~LevelMaker() { Stop(); }

    // The text of the ranked word list the levels are made from (targets.txt).
    void SetWordList(std::string rankedWordsText);
    bool Available() const { return static_cast<bool>(factory); }

    void MakeDaily(CalendarDate date, Ready ready);
    void MakeEndless(int level, int lastShipped, Ready ready);
    // Levels asked for and not handed in yet.
    int Outstanding() const { return static_cast<int>(pending.size()); }
    bool IsMaking(const std::string& key) const { return pending.count(key) != 0; }
    static std::string DailyKey(CalendarDate date) { return "daily " + date.Iso(); }
    static std::string EndlessKey(int level) { return "level " + std::to_string(level); }

    // Waits for every level on its way, and for those their hand-in asks for, and hands them in
    // now: a scripted run plays the same whatever the machine's speed, as it does with the
    // dictionary.
    void FinishAll();
    // Nothing asked for before is handed in after this.
    void Stop();

private:
    struct Pending {
        std::shared_ptr<MakeLevelWorker> worker;
        std::vector<Ready> ready;
    };

    void Make(const std::string& key, MakeLevelWorker::Order order, Ready ready);
    void HandIn(const std::string& key, const MakeLevelWorker& worker);

    std::shared_ptr<SharedPuzzleFactory> factory;
    std::map<std::string, Pending> pending;
    // The workers hand in through a weak view of this, so a maker gone in between hears nothing.
    std::shared_ptr<LevelMaker*> self;
};

}  // namespace Lexiweave

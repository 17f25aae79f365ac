#pragma once
// The levels past the last shipped one, so that the game never runs out: a pack of their own
// after the shipped packs, in blocks of twenty levels, each block dressed as one of the shipped
// categories in turn (its picture, weather and tiles, and its name with the round of the tour it
// belongs to: "Kyoto II"), at the hardest pack's difficulty. A block and its levels exist from the
// first time they are needed and live for the run; each level's puzzle is made on the workers from
// its number alone (LevelMaker) and arrives in a later frame.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/content/CategoryInfo.h"
#include "game/content/LevelData.h"
#include "game/content/PackInfo.h"

namespace Lexiweave {

class LevelMaker;

class EndlessLevels {
public:
    static constexpr int kBlockSize = 20;
    // The last level there is: a game that reaches it is done, as one whose content ends.
    static constexpr int kLastLevel = 9'999'999;
    // What a block past the shipped ones pays when its last level is first completed.
    static constexpr int kBlockPrize = 50;

    EndlessLevels() = default;
    EndlessLevels(const EndlessLevels&) = delete;
    EndlessLevels& operator=(const EndlessLevels&) = delete;

    // Once the shipped content is in place: levels go on past it when the maker can make them and
    // the content has a category to dress them as. `look` names and colours their pack.
    void Setup(const std::vector<PackInfo>& shippedPacks, const PackInfo& look, LevelMaker& maker);
    // "II" for the second round of the tour, up to "XXXIX"; plain numbers past it.
    static std::string RoundName(int round);
    bool Enabled() const { return enabled; }
    // The last shipped level's game number.
    int LastShipped() const { return lastShipped; }
    int FirstLevel() const { return lastShipped + 1; }

    PackInfo& Pack() { return pack; }
    const PackInfo& Pack() const { return pack; }
    bool Owns(const LevelData& level) const;

    // The level of that number, awaiting its puzzle until it is made; none outside
    // FirstLevel() to kLastLevel or when levels do not go on.
    LevelData* Level(int number);
    CategoryInfo* BlockOf(int number);
    // The blocks the pack list shows: the one holding the level to play next, the two before it
    // (those a player may want to play again) and the one after.
    std::vector<CategoryInfo*> ShownBlocks(int nextLevel);

    // Asks for the level's puzzle unless it is in or on its way. `done` (may be empty) runs on the
    // main thread once the puzzle is in, at once when it already is, with false when it cannot
    // be made.
    void Prepare(LevelData& level, std::function<void(bool made)> done = {});
    // Every level of a block; `made` runs once the last of them is in.
    void Prepare(CategoryInfo& block, std::function<void()> made = {});

private:
    int BlockIndexOf(int number) const { return (number - FirstLevel()) / kBlockSize; }
    CategoryInfo& Block(int index);

    LevelMaker* maker = nullptr;
    bool enabled = false;
    int lastShipped = 0;
    int packIndex = 0;
    PackInfo pack;
    // The shipped categories the blocks dress as, in order of play.
    std::vector<CategoryInfo> themes;
    std::map<int, std::unique_ptr<CategoryInfo>> blocks;
};

}  // namespace Lexiweave

/*
 * Continues the game past its shipped levels with numbered ones, grouped into blocks that look
 * like the shipped categories in turn. Setup must run first: it counts the shipped levels,
 * collects the looks and decides whether the feature is enabled. Blocks are then built on first
 * need with levels that have numbers but no contents, and Prepare asks the maker for the contents,
 * level by level. Blocks stay in memory until the next Setup, so pointers to their levels hold
 * until then.
 */
#include "game/puzzle/EndlessLevels.h"

#include <algorithm>

#include "game/puzzle/LevelMaker.h"

namespace Lexiweave {

void EndlessLevels::Setup(const std::vector<PackInfo>& shippedPacks, const PackInfo& look, LevelMaker& levelMaker) {
    maker = &levelMaker;
    // Destroys the blocks of an earlier setup together with their levels, so pointers obtained
    // before this call must no longer be used.
    blocks.clear();
    themes.clear();
    lastShipped = 0;
    for (const PackInfo& p : shippedPacks) {
        for (const CategoryInfo& c : p.categoryInfos) {
            // Empty categories add nothing to the count and lend no look: categories of 20, 0 and
            // 30 levels give lastShipped 50 and two themes.
            lastShipped += static_cast<int>(c.LevelDatas().size());
            if (c.LevelDatas().empty()) continue;
            CategoryInfo theme;
            theme.displayName = c.displayName;
            theme.background = c.background;
            theme.particleEffect = c.particleEffect;
            theme.darkTiles = c.darkTiles;
            themes.push_back(std::move(theme));
        }
    }
    // The first index after the shipped packs, which is how Owns tells these levels from shipped
    // ones.
    packIndex = static_cast<int>(shippedPacks.size());
    pack.packName = look.packName;
    pack.color = look.color;
    pack.categoryInfos.clear();
    // Block divides by the number of themes, so with none the feature has to stay off; BlockOf and
    // ShownBlocks test this flag before they reach it.
    enabled = maker->Available() && !themes.empty() && lastShipped < kLastLevel;
}

std::string EndlessLevels::RoundName(int round) {
    // The tables reach 39, and other numbers are written in digits: 14 gives X and IV, 40 gives
    // 40.
    if (round < 1 || round > 39) return std::to_string(round);
    static const char* const kTens[] = {"", "X", "XX", "XXX"};
    static const char* const kOnes[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
    return std::string(kTens[round / 10]) + kOnes[round % 10];
}

bool EndlessLevels::Owns(const LevelData& level) const {
    return enabled && level.PackIndex == packIndex && level.GameLevelNumber > lastShipped;
}

CategoryInfo& EndlessLevels::Block(int index) {
    auto it = blocks.find(index);
    if (it != blocks.end()) return *it->second;
    // With 5 themes, index 7 takes theme 2 and gets round 2 + 7 / 5 = 3, so its name ends in III.
    const CategoryInfo& theme = themes[static_cast<std::size_t>(index) % themes.size()];
    auto block = std::make_unique<CategoryInfo>();
    // The shipped tour is round I; the first block past it starts round II.
    const int round = 2 + index / static_cast<int>(themes.size());
    block->displayName = theme.displayName + " " + RoundName(round);
    block->background = theme.background;
    block->particleEffect = theme.particleEffect;
    block->darkTiles = theme.darkTiles;
    block->coinsAwarded = kBlockPrize;
    const int first = FirstLevel() + index * kBlockSize;
    // The last block may be short: with 7 numbers left up to kLastLevel and a larger block size,
    // it gets 7 levels.
    const int count = std::min(kBlockSize, kLastLevel - first + 1);
    std::vector<LevelData> levels;
    levels.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        LevelData level = LevelData::Awaiting();
        level.PackIndex = packIndex;
        level.CategoryIndex = index;
        level.LevelIndex = k;
        level.GameLevelNumber = first + k;
        level.PackLevelNumber = index * kBlockSize + k + 1;
        level.CategoryLevelNumber = k + 1;
        levels.push_back(std::move(level));
    }
    // Never resized from here on: the game keeps pointers to its levels.
    block->SetLevelDatas(std::move(levels));
    return *blocks.emplace(index, std::move(block)).first->second;
}

CategoryInfo* EndlessLevels::BlockOf(int number) {
    if (!enabled || number < FirstLevel() || number > kLastLevel) return nullptr;
    return &Block(BlockIndexOf(number));
}

LevelData* EndlessLevels::Level(int number) {
    CategoryInfo* block = BlockOf(number);
    if (block == nullptr) return nullptr;
    // The same numbering as in Block, where level k has the number first + k: a number 3 past a
    // block's first is at position 3.
    return &block->LevelDatas()[static_cast<std::size_t>((number - FirstLevel()) % kBlockSize)];
}

std::vector<CategoryInfo*> EndlessLevels::ShownBlocks(int nextLevel) {
    std::vector<CategoryInfo*> shown;
    if (!enabled) return shown;
    const int next = std::clamp(nextLevel, FirstLevel(), kLastLevel);
    const int current = BlockIndexOf(next);
    const int last = BlockIndexOf(kLastLevel);
    // Up to two blocks behind the current one and one ahead, cut at both ends: current 5 shows 3
    // to 6, current 0 shows 0 and 1. Blocks are built by this, but no contents are requested.
    for (int b = std::max(0, current - 2); b <= std::min(current + 1, last); ++b) shown.push_back(&Block(b));
    return shown;
}

void EndlessLevels::Prepare(LevelData& level, std::function<void(bool made)> done) {
    // For a level that already has contents, done runs before this returns.
    if (!level.AwaitsContents()) {
        if (done) done(true);
        return;
    }
    const int number = level.GameLevelNumber;
    // The level is found again by its number: its block lives for the run.
    maker->MakeEndless(number, lastShipped,
                       [this, number, done](const std::optional<std::string>& text, const std::string&) {
                           LevelData* made = Level(number);
                           // An overlapping request may have filled the level already; its
                           // contents are then kept, and done still reports true.
                           if (made && text && made->AwaitsContents()) {
                               made->SetContents(*text);
                               made->SetSource("level " + std::to_string(number) + ", made by the game");
                           }
                           if (done) done(made && !made->AwaitsContents());
                       });
}

void EndlessLevels::Prepare(CategoryInfo& block, std::function<void()> made) {
    // Counted before the first request, because an answer can come at once: counting along the way
    // could reach 0 and call made after the first level.
    const auto awaiting = std::count_if(block.LevelDatas().begin(), block.LevelDatas().end(),
                                        [](const LevelData& level) { return level.AwaitsContents(); });
    auto left = std::make_shared<int>(static_cast<int>(awaiting));
    if (*left == 0) {
        if (made) made();
        return;
    }
    for (LevelData& level : block.LevelDatas()) {
        // Levels with contents were not counted, and preparing them would answer at once and bring
        // the counter to 0 too early.
        if (!level.AwaitsContents()) continue;
        Prepare(level, [left, made](bool) {
            // A failed level counts down as well, so made means that the requests were answered,
            // not that they succeeded. With 3 awaiting, the counter goes 2, 1, 0 and the third
            // answer calls it.
            if (--*left == 0 && made) made();
        });
    }
}

}  // namespace Lexiweave

/*
 * Sells hints on the level being played: the coins are taken first, then letters are marked as
 * shown in the level's record. Single and multi hints pay through BuyHint and choose their letters
 * themselves, the first by position, the second at random. A target hint is armed by a toggle and
 * paid for once the player picks a hidden letter. All three end in ShowLetterForHint, which
 * updates the record and the board and may complete the level. A batch is open around each
 * purchase, so payment and letters are saved in one write.
 */
#include "game/puzzle/HintShop.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "framework/audio/SoundManagerTav.h"
#include "framework/ui/PopupManager.h"
#include "game/board/WordBoard.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/internal/PuzzleHelpers.h"

namespace Lexiweave {

using detail::Analytics;
using detail::CellOf;
using detail::GridCell;
using detail::Require;

void HintShop::LogHintEvent(const ActiveLevel& level, const char* analyticsSuffix) {
    Analytics().LogEventWith("hint_used", "user_action",
                             level.packInfo->packName + "/level" + std::to_string(level.levelData->GameLevelNumber) +
                                 analyticsSuffix);
}

// Needs an active level, which both callers have checked. The tally is kept by level id and stops
// at INT_MAX instead of overflowing.
void HintShop::CountHint() {
    PlayRecord::Tally& tally = game.play.TallyOf(game.currentActiveLevel->levelData->Id());
    if (tally.hints < INT_MAX) ++tally.hints;
}

// The level is checked before the debit, so no coins go without a level to spend them on. After
// true the price is already paid and the hint counted, and the caller has only to show the
// letters.
bool HintShop::BuyHint(int price, const char* analyticsSuffix) {
    if (!game.currentActiveLevel) return false;
    if (!game.Economy().Debit(price, CoinReason::Hint)) {
        Require(PopupManager::Instance(), "popup manager").Show("not_enough_coins");
        return false;
    }
    LogHintEvent(*game.currentActiveLevel, analyticsSuffix);
    CountHint();
    return true;
}

void HintShop::ShowHint() {
    // Opened before the debit and closed on return, so the save requests made on the way, here and
    // in the overload below, become one write.
    GameRecord::Batch batch(game.record);
    if (!BuyHint(game.coinCostPerHint, "/single_hint_used")) return;
    // Held here: a hint that completes the level must not lose the level under our feet.
    std::shared_ptr<ActiveLevel> level = game.currentActiveLevel;
    ShowHint(*level);
    SoundManagerTav::PlaySound("hint");
    game.record.RequestSave();
}

void HintShop::ShowMultiHint() {
    GameRecord::Batch batch(game.record);
    if (!BuyHint(game.coinCostPerMultiHint, "/multi_hint_used")) return;
    std::shared_ptr<ActiveLevel> level = game.currentActiveLevel;
    ShowMultiHint(*level, game.numToShowForMultiHint);
    SoundManagerTav::PlaySound("hint");
    game.record.RequestSave();
}

void HintShop::TogglePlayerSelectingHint() {
    if (!game.currentActiveLevel) return;
    if (playerSelectingHint) {
        EndPlayerSelectingHint();
        return;
    }
    // Only an early check: arming takes no coins, and switching the hint off again costs nothing.
    // The debit waits until a letter is picked.
    if (game.Coins() < game.coinCostPerTargetHint) {
        Require(PopupManager::Instance(), "popup manager").Show("not_enough_coins");
        return;
    }
    playerSelectingHint = true;
    LogHintEvent(*game.currentActiveLevel, "/target_hint_used");
    Require(game.menus, "UI controller").UpdatePlayerSelectingHint();
}

void HintShop::EndPlayerSelectingHint() {
    if (!playerSelectingHint) return;
    playerSelectingHint = false;
    Require(game.menus, "UI controller").UpdatePlayerSelectingHint();
}

// In a list level row is the word's index and col the letter's; in a grid level they name a cell.
// A click on nothing that can be shown returns early, with the hint still armed and no coins
// taken.
void HintShop::OnWordGridCellClicked(int row, int col) {
    if (!game.currentActiveLevel || !playerSelectingHint) return;
    GameRecord::Batch batch(game.record);
    ActiveLevel& level = *game.currentActiveLevel;
    LevelSaveData& save = *level.levelSaveData;
    const auto& words = level.levelData->Words();

    if (level.levelData->LevelType() != LevelData::Type::Grid) {
        if (row < 0 || row >= static_cast<int>(words.size())) return;
        const WordData& word = words[static_cast<std::size_t>(row)];
        if (save.IsFound(word.Word())) return;
        const auto* flags = save.FindHintFlags(word.Word());
        if (flags == nullptr || col < 0 || col >= static_cast<int>(flags->size())) return;
        if ((*flags)[static_cast<std::size_t>(col)]) return;
        ShowLetterForTargetHint(word, col);
        return;
    }

    if (row < 0 || row >= static_cast<int>(save.characterGrid.size())) return;
    const auto& gridRow = save.characterGrid[static_cast<std::size_t>(row)];
    if (col < 0 || col >= static_cast<int>(gridRow.size())) return;
    if (gridRow[static_cast<std::size_t>(col)] != LevelSaveData::HiddenCell) return;
    int letterIndex = 0;
    const WordData* word = level.levelData->GetLevelWordData(row, col, letterIndex);
    if (word == nullptr) return;
    ShowLetterForTargetHint(*word, letterIndex);
}

void HintShop::ShowLetterForTargetHint(const WordData& wordData, int letterIndex) {
    // The balance may have dropped since the hint was armed (another hint bought in between).
    if (!game.Economy().Debit(game.coinCostPerTargetHint, CoinReason::Hint)) {
        EndPlayerSelectingHint();
        Require(PopupManager::Instance(), "popup manager").Show("not_enough_coins");
        return;
    }
    // Disarmed before the letter is shown, because that letter may complete the level.
    EndPlayerSelectingHint();
    CountHint();
    std::shared_ptr<ActiveLevel> level = game.currentActiveLevel;
    ShowLetterForHint(*level, wordData, letterIndex);
    SoundManagerTav::PlaySound("hint");
    game.record.RequestSave();
}

// Gives the index of the first letter a hint can still show, or -1 when the word is found or has
// none left.
int HintShop::GetHintIndex(const ActiveLevel& level, const WordData& levelWordData) const {
    const LevelSaveData& save = *level.levelSaveData;
    if (save.IsFound(levelWordData.Word())) return -1;
    int i = 0;
    if (const auto* flags = save.FindHintFlags(levelWordData.Word())) {
        auto it = std::find(flags->begin(), flags->end(), false);
        if (it == flags->end()) return -1;
        i = static_cast<int>(it - flags->begin());
    }
    const int length = static_cast<int>(levelWordData.Word().size());
    if (level.levelData->LevelType() == LevelData::Type::Grid) {
        // In a grid a crossing word may have shown a letter that has no hint flag here. With flags
        // true, false, false, false and the second cell already shown, i starts at 1 and stops at
        // 2.
        while (i < length) {
            auto [row, col] = CellOf(levelWordData, i);
            if (GridCell(save, row, col) == LevelSaveData::HiddenCell) break;
            ++i;
        }
    }
    return i < length ? i : -1;
}

void HintShop::ShowHint(ActiveLevel& level) {
    int best = INT_MAX;
    const WordData* chosen = nullptr;
    for (const WordData& word : level.levelData->Words()) {
        const int h = GetHintIndex(level, word);
        // The strict comparison keeps the earlier word on a tie: indexes 2, 0, 0 choose the second
        // word's first letter.
        if (h != -1 && h < best) {
            best = h;
            chosen = &word;
        }
    }
    if (chosen != nullptr) ShowLetterForHint(level, *chosen, best);
    game.record.RequestSave();
}

void HintShop::ShowMultiHint(ActiveLevel& level, int numberOfHints) {
    switch (level.levelData->LevelType()) {
        case LevelData::Type::List: ShowMultiHintForList(level, numberOfHints); break;
        case LevelData::Type::Grid: ShowMultiHintForGrid(level, numberOfHints); break;
    }
}

void HintShop::ShowMultiHintForGrid(ActiveLevel& level, int numberOfHints) {
    std::vector<std::pair<int, int>> empty;
    const auto& grid = level.levelSaveData->characterGrid;
    for (std::size_t r = 0; r < grid.size(); ++r) {
        for (std::size_t c = 0; c < grid[r].size(); ++c) {
            if (grid[r][c] == LevelSaveData::HiddenCell) empty.emplace_back(static_cast<int>(r), static_cast<int>(c));
        }
    }
    for (int n = 0; n < numberOfHints && !empty.empty(); ++n) {
        const int k = engine::Random::Range(0, static_cast<int>(empty.size()));
        // The pair is copied, so row and col stay valid after the erase that keeps a cell from
        // being drawn twice.
        auto [row, col] = empty[static_cast<std::size_t>(k)];
        empty.erase(empty.begin() + k);
        int letterIndex = 0;
        const WordData* word = level.levelData->GetLevelWordData(row, col, letterIndex);
        if (word != nullptr) ShowLetterForHint(level, *word, letterIndex);
    }
    game.record.RequestSave();
}

void HintShop::ShowMultiHintForList(ActiveLevel& level, int numberOfHints) {
    struct Candidate {
        const WordData* word;
        std::vector<int> positions;
    };
    std::vector<Candidate> candidates;
    const LevelSaveData& save = *level.levelSaveData;
    for (const WordData& word : level.levelData->Words()) {
        if (save.IsFound(word.Word())) continue;
        Candidate candidate{&word, {}};
        if (const auto* flags = save.FindHintFlags(word.Word())) {
            for (std::size_t i = 0; i < flags->size(); ++i) {
                if (!(*flags)[i]) candidate.positions.push_back(static_cast<int>(i));
            }
        }
        // Words with no position left stay out, so the draw of a letter below always has at least
        // one to choose from.
        if (!candidate.positions.empty()) candidates.push_back(std::move(candidate));
    }
    for (int n = 0; n < numberOfHints && !candidates.empty(); ++n) {
        const int k = engine::Random::Range(0, static_cast<int>(candidates.size()));
        // The word is drawn first, then its letter. With three letters left in one word and one in
        // another, an even draw gives each word 1 in 2, and each of the three letters 1 in 6.
        Candidate& candidate = candidates[static_cast<std::size_t>(k)];
        const int j = engine::Random::Range(0, static_cast<int>(candidate.positions.size()));
        const int letterIndex = candidate.positions[static_cast<std::size_t>(j)];
        candidate.positions.erase(candidate.positions.begin() + j);
        // Copied out first, since the erase below can leave the candidate reference pointing at
        // another entry or past the end.
        const WordData* word = candidate.word;
        if (candidate.positions.empty()) candidates.erase(candidates.begin() + k);
        ShowLetterForHint(level, *word, letterIndex);
    }
}

// Expects a word that is not found yet, with letterIndex inside its flags; missing flags or an
// index out of range throw.
void HintShop::ShowLetterForHint(ActiveLevel& level, const WordData& levelWordData, int letterIndex) {
    LevelSaveData& save = *level.levelSaveData;
    auto* flags = save.FindHintFlags(levelWordData.Word());
    if (flags == nullptr) throw std::logic_error("[GameController] No hint flags for " + levelWordData.Word());
    flags->at(static_cast<std::size_t>(letterIndex)) = true;

    WordJudge& judge = game.judge;
    if (level.levelData->LevelType() != LevelData::Type::Grid) {
        // A list word counts as found once its last flag is set: true, true, false with index 2
        // completes it. Callers skip found words, which keeps it from being added twice.
        if (std::find(flags->begin(), flags->end(), false) == flags->end()) {
            save.foundWords.push_back(levelWordData.Word());
            judge.ShowWordOnBoard(level, levelWordData);
        }
    } else {
        // The letter goes onto the grid before the checks, so they can count it. It may finish
        // this word and others that share the cell.
        judge.PlaceLetterOnCharacterGrid(level, levelWordData, letterIndex);
        if (judge.CheckIsFoundWord(level, levelWordData)) judge.ShowWordOnBoard(level, levelWordData);
        judge.ShowWordsOnBoard(level, judge.CheckForFoundWords(level, levelWordData));
    }

    if (WordBoard* board = game.BoardFor(level)) board->ShowLetterForHint(levelWordData, letterIndex);
    // Comes last, once the record and board have the letter. Completing may replace the active
    // level, which is why the buying methods hold their own pointer to it.
    if (judge.IsBoardComplete(level)) judge.CompleteLevel(level);
}

}  // namespace Lexiweave

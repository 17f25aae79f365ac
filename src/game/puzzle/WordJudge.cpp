#include "game/puzzle/WordJudge.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/io/Preferences.h"
#include "framework/audio/SoundManagerTav.h"
#include "framework/foundation/Utilities.h"
#include "framework/services/ALManager.h"
#include "framework/services/RemoteConfigFetcher.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/StateAnimator.h"
#include "game/board/ExtraWords.h"
#include "game/board/SelectedLetters.h"
#include "game/board/WordBoard.h"
#include "game/puzzle/DailyPuzzles.h"
#include "game/puzzle/GameController.h"
#include "game/puzzle/internal/PuzzleHelpers.h"

namespace Lexiweave {

using detail::Analytics;
using detail::CellOf;
using detail::GridCell;
using detail::Require;

namespace {

std::string ToLower(const std::string& s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace

void WordJudge::OnWordSelected(const std::string& word) {
    if (!game.currentActiveLevel) return;
    GameRecord::Batch batch(game.record);
    // Held here: a word that completes the level must not lose the level under our feet.
    std::shared_ptr<ActiveLevel> held = game.currentActiveLevel;
    ActiveLevel& level = *held;
    LevelSaveData& save = *level.levelSaveData;
    const WordData* levelWordData = level.levelData->GetLevelWordData(word);

    if (save.IsFound(word)) {
        Require(game.selectedLetters, "selected letters").SetAlreadyFound();
        std::string clip;
        if (levelWordData != nullptr) {
            if (WordBoard* board = game.BoardFor(level)) board->ShakeWord(*levelWordData);
            clip = "shake-alt";
        } else {
            Require(game.extraWords, "extra-words widget").Shake();
            clip = "shake";
        }
        SoundManagerTav::PlaySound(clip);
        return;
    }

    if (levelWordData != nullptr) {
        FoundWord(level, *levelWordData);
        Require(game.selectedLetters, "selected letters").SetCorrect();
        if (engine::SceneObject* flair = game.flairTextContainer.Get()) {
            if (auto* animator = flair->GetComponent<StateAnimator>();
                animator != nullptr && animator->IsInState("FlairText")) {
                animator->Play("Flair-Idle");
            }
        }
        return;
    }

    const WordSet* allWords = game.dictionary.AllWords();
    if (allWords != nullptr && allWords->count(ToLower(word)) != 0) {
        FoundExtraWord(level, word);
        engine::Ref<engine::SceneObject> target;
        if (ExtraWords* widget = game.extraWords.Get()) target = &widget->Object();
        Require(game.selectedLetters, "selected letters").SetExtraWord(target);
        SoundManagerTav::PlaySound("extraFound");
        return;
    }

    Require(game.selectedLetters, "selected letters").SetWrong();
    SoundManagerTav::PlaySound("shake");
}

void WordJudge::OnSelectedLettersUpdated(const std::string& letters) {
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    if (game.currentActiveLevel && game.currentActiveLevel->packInfo) color = game.currentActiveLevel->packInfo->color;
    Require(game.selectedLetters, "selected letters").SetSelectedLetters(letters, color);
}

void WordJudge::FoundWord(ActiveLevel& level, const WordData& levelWordData) {
    GameRecord::Batch batch(game.record);
    level.levelSaveData->foundWords.push_back(levelWordData.Word());
    if (level.levelData->LevelType() == LevelData::Type::Grid) {
        PlaceWordOnCharacterGrid(level, levelWordData);
        ShowWordsOnBoard(level, CheckForFoundWords(level, levelWordData));
    }
    ShowWordOnBoard(level, levelWordData);
    if (IsBoardComplete(level)) CompleteLevel(level);
    // Every board type keeps a found word at once; with the batch of the swipe this is the same
    // write as the placement's and the completion's.
    game.record.RequestSave();
}

void WordJudge::PlaceLetterOnCharacterGrid(ActiveLevel& level, const WordData& levelWordData, int letterIndex) {
    auto [row, col] = CellOf(levelWordData, letterIndex);
    GridCell(*level.levelSaveData, row, col) = static_cast<char16_t>(
        static_cast<unsigned char>(levelWordData.Word().at(static_cast<std::size_t>(letterIndex))));
}

void WordJudge::PlaceWordOnCharacterGrid(ActiveLevel& level, const WordData& levelWordData) {
    for (int i = 0; i < static_cast<int>(levelWordData.Word().size()); ++i)
        PlaceLetterOnCharacterGrid(level, levelWordData, i);
    SoundManagerTav::PlaySound("success");
    game.record.RequestSave();
}

bool WordJudge::CheckIsFoundWord(ActiveLevel& level, const WordData& levelWordData) {
    LevelSaveData& save = *level.levelSaveData;
    for (int i = 0; i < static_cast<int>(levelWordData.Word().size()); ++i) {
        auto [row, col] = CellOf(levelWordData, i);
        if (GridCell(save, row, col) == LevelSaveData::HiddenCell) return false;
    }
    save.foundWords.push_back(levelWordData.Word());
    return true;
}

std::vector<const WordData*> WordJudge::CheckForFoundWords(ActiveLevel& level, const WordData& levelWordData) {
    std::vector<const WordData*> found;
    for (int i = 0; i < static_cast<int>(levelWordData.Word().size()); ++i) {
        auto [row, col] = CellOf(levelWordData, i);
        const WordData* crossing = level.levelData->GetLevelWordData(!levelWordData.IsVerticalOnBoard(), row, col);
        if (crossing != nullptr && !level.levelSaveData->IsFound(crossing->Word()) &&
            CheckIsFoundWord(level, *crossing)) {
            found.push_back(crossing);
        }
    }
    return found;
}

void WordJudge::ShowWordOnBoard(ActiveLevel& level, const WordData& levelWordData) {
    if (WordBoard* board = game.BoardFor(level)) board->ShowWord(levelWordData);
}

void WordJudge::ShowWordsOnBoard(ActiveLevel& level, const std::vector<const WordData*>& levelWordDatas) {
    for (const WordData* word : levelWordDatas) ShowWordOnBoard(level, *word);
}

bool WordJudge::IsBoardComplete(const ActiveLevel& level) const {
    for (const WordData& word : level.levelData->Words()) {
        if (!level.levelSaveData->IsFound(word.Word())) return false;
    }
    return true;
}

void WordJudge::FoundExtraWord(ActiveLevel& level, const std::string& word) {
    LevelSaveData& save = *level.levelSaveData;
    ++save.extraWords;
    save.foundWords.push_back(word);
    Require(game.extraWords, "extra-words widget").SetNumExtraWordsFound(save.extraWords);
    // Before the save, so what listeners keep (and a chest the meter pays) reaches the file in the
    // same write.
    game.OnExtraWordFound.Invoke(word);
    game.meter.AddWord();
    game.record.RequestSave();
}

int WordJudge::CalculateGamePointsAwardedForLevel(const ActiveLevel& level) const {
    const int letters = static_cast<int>(level.levelData->Letters().size());
    // The square root of a whole number is never exactly halfway, so the rounding rule cannot matter.
    const long root = std::lround(std::sqrt(static_cast<double>(level.levelData->GameLevelNumber)));
    return letters * static_cast<int>(root);
}

void WordJudge::setScore() {
    engine::Log::Info("set Score");
    game.score = Utilities::SaturatingAdd(engine::Preferences::GetInt("Score", 0), game.point);
    Require(game.menus, "UI controller").ShowScore(game.score);
    engine::Preferences::SetInt("Score", game.score);
    // The leaderboard holds the player's points, the number the home screen and the level-complete
    // card show: the stored score above counts a few points a level and showed the player a
    // second, different number there.
    Require(ALManager::Instance(), "ALManager").setScore(game.gamePoints);
}

WordJudge::Completion WordJudge::ApplyCompletion(ActiveLevel& level) {
    const LevelData& data = *level.levelData;
    const int number = data.GameLevelNumber;
    Completion c;
    c.replay = game.lastCompletedLevelNumber >= number;
    const int extra = level.levelSaveData->extraWords;
    // A replay is a level solved as well; the statistics count it like any other.
    const PlayRecord::Tally* tally = game.play.Find(data.Id());
    game.history.RecordLevel(
        number, data.PackIndex,
        PuzzlePlay::Of(*level.levelSaveData, tally ? tally->seconds : 0, tally ? tally->hints : 0));
    game.play.Drop(data.Id());
    game.lastCompletedLevelNumber = std::max(game.lastCompletedLevelNumber, number);
    game.DropLevelSaveData(data.Id());

    c.pointsBefore = game.gamePoints;
    if (!c.replay) {
        c.awarded = CalculateGamePointsAwardedForLevel(level);
        game.gamePoints = Utilities::SaturatingAdd(game.gamePoints, c.awarded);
        // The coins are paid now; the level-complete popup shows them flying in.
        CoinEconomy& economy = game.Economy();
        if (game.IsCategoryCompleted(*level.categoryInfo)) {
            c.categoryCoins = level.categoryInfo->coinsAwarded;
            const CoinChange prize = economy.Credit(level.categoryInfo->coinsAwarded, CoinReason::CategoryPrize);
            c.coinsBeforeCategory = prize.before;
            c.coinsAfterCategory = prize.after;
        }
        if (extra > 0) {
            c.extraCoins = extra;
            const CoinChange bonus = economy.Credit(extra, CoinReason::ExtraWords);
            c.coinsBeforeExtra = bonus.before;
            c.coinsAfterExtra = bonus.after;
        }
        Require(ALManager::Instance(), "ALManager").LevelUpAchievements(game.lastCompletedLevelNumber);
        setScore();
    }
    if (game.numLevelsTillAdShows > INT_MIN) --game.numLevelsTillAdShows;
    return c;
}

void WordJudge::CompleteLevel(ActiveLevel& level) {
    GameRecord::Batch batch(game.record);
    // A day's puzzle is no level of the game: the day is solved, the progression stays.
    if (DailyPuzzles* daily = game.dailyPuzzles.Get(); daily && daily->Owns(*level.levelData)) {
        daily->CompleteDaily(level);
        return;
    }
    const LevelData& data = *level.levelData;
    const int number = data.GameLevelNumber;
    engine::Log::Info("[GameController] Level " + std::to_string(number) + " complete");

    const double displayAdsAfter = Require(RemoteConfigFetcher::Instance(), "remote config").display_Ads_After;
    if (std::fmod(static_cast<double>(number), displayAdsAfter) == 0.0) {
        GameController* controller = &game;
        game.ScheduleCall(
            "callInterstitial", [controller] { controller->callInterstitial(); }, 1.5f);
    }

    Analytics().LogEventWith("level_completed", "user_action",
                             level.packInfo->packName + "/level_completed/" + std::to_string(number));

    const Completion c = ApplyCompletion(level);
    // The one place a completion is told to the menus: every way off the card finds them fresh.
    Require(game.menus, "UI controller").OnLevelCompleted();
    const std::shared_ptr<ActiveLevel>& current = game.currentActiveLevel;
    LevelCompleteValues values;
    values.level = current && current.get() == &level ? current : std::make_shared<ActiveLevel>(level);
    values.replay = c.replay;
    values.pointsBefore = c.pointsBefore;
    values.pointsAwarded = c.awarded;
    values.categoryCoins = c.categoryCoins;
    values.coinsBeforeCategory = c.coinsBeforeCategory;
    values.coinsAfterCategory = c.coinsAfterCategory;
    values.extraCoins = c.extraCoins;
    values.coinsBeforeExtra = c.coinsBeforeExtra;
    values.coinsAfterExtra = c.coinsAfterExtra;
    values.lastLevel = game.IsLastLevel(data);

    // Saved now, not only when the popup shows, and in the same write as the last word found: a
    // game stopped in between would otherwise come back with every word found and no completion.
    game.record.RequestSave();
    ScreenManager* screens = ScreenManager::Exists() ? ScreenManager::Instance() : nullptr;
    game.StartRoutine(
        ShowLevelCompletePopup(std::move(values), screens ? screens->HoldBack() : ScreenManager::BackHold()));
}

engine::Routine WordJudge::ShowLevelCompletePopup(LevelCompleteValues values, ScreenManager::BackHold hold) {
    co_await engine::Wait(0.5f);
    hold.Release();
    GameController* controller = &game;
    auto onClosed = [controller](bool cancelled, const std::optional<Tallowcraft::PopupValues>& outData) {
        controller->OnLevelCompletePopupClosed(cancelled, outData);
    };
    Require(PopupManager::Instance(), "popup manager").Show("level_complete", values.Pack(), onClosed);
    game.record.RequestSave();
}

void WordJudge::CompleteStrandedLevels() {
    GameRecord::Batch batch(game.record);
    const auto records = game.levelSaveDatas;
    for (const auto& [id, levelRecord] : records) {
        // Cheap test first: a fresh record has a flag list for every target word, so a record
        // whose flag lists are all for found words may be one whose words are all found.
        if (levelRecord->foundWords.empty()) continue;
        bool candidate = true;
        for (const auto& entry : levelRecord->hintIndicesUsed)
            candidate = candidate && levelRecord->IsFound(entry.first);
        if (!candidate) continue;
        PackInfo* pack = nullptr;
        CategoryInfo* category = nullptr;
        LevelData* data = nullptr;
        if (!game.FindLevel(id, pack, category, data)) continue;
        if (!levelRecord->FitToLevel(*data).empty()) continue;  // dropped when the level starts
        ActiveLevel level(pack, category, data);
        level.levelSaveData = levelRecord;
        if (!IsBoardComplete(level)) continue;
        engine::Log::Warning("[GameController] Level " + std::to_string(data->GameLevelNumber) +
                             " had every word found but its completion was not saved; it is completed now");
        ApplyCompletion(level);
        game.record.RequestSave();
    }
}

}  // namespace Lexiweave

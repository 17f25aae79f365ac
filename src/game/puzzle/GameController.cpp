#include "game/puzzle/GameController.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Application.h"
#include "engine/io/File.h"
#include "engine/io/Preferences.h"
#include "framework/ads/AdControllerMax.h"
#include "framework/audio/SoundManagerTav.h"
#include "framework/foundation/FrameRateTarget.h"
#include "framework/foundation/PlayerNotices.h"
#include "framework/foundation/SaveManager.h"
#include "framework/foundation/Utilities.h"
#include "framework/services/ALManager.h"
#include "framework/services/AnalyticsLogEvent.h"
#include "framework/services/RemoteConfigFetcher.h"
#include "framework/ui/CoinController.h"
#include "framework/ui/CoinsAnimator.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/ScreenManager.h"
#include "framework/ui/StateAnimator.h"
#include "framework/ui/TextField.h"
#include "game/board/ExtraWords.h"
#include "game/board/LetterWheel.h"
#include "game/board/SelectedLetters.h"
#include "game/board/WordBoardGrid.h"
#include "game/board/WordBoardList.h"

namespace Lexiweave {

namespace {

// The controller's collaborators are required scene content: a missing one is a broken
// precondition that ends the current operation with a clear error instead of a crash.
template <class T>
T& Require(T* component, const char* what) {
    if (component == nullptr) throw std::logic_error(std::string("[GameController] Missing ") + what);
    return *component;
}

template <class T>
T& Require(const engine::Ref<T>& ref, const char* what) {
    return Require(ref.Get(), what);
}

std::string ToLower(const std::string& s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// The cell of letter letterIndex of a word.
std::pair<int, int> CellOf(const WordData& word, int letterIndex) {
    if (word.IsVerticalOnBoard()) return {word.BoardRowStartIndex() + letterIndex, word.BoardColStartIndex()};
    return {word.BoardRowStartIndex(), word.BoardColStartIndex() + letterIndex};
}

char16_t& GridCell(LevelSaveData& save, int row, int col) {
    return save.characterGrid.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col));
}

AnalyticsLogEvent& Analytics() { return Require(AnalyticsLogEvent::Instance(), "analytics component"); }

}  // namespace

GameController::~GameController() {
    if (quitHandler != 0) engine::Application::RemoveQuitHandler(quitHandler);
    StopWordLoader();
}

void GameController::VisitRefs(engine::RefVisitor& v) {
    v(wordBoardGrid)(wordBoardList)(letterWheel)(selectedLetters)(extraWords)(flairTextContainer)(menus);
    v(rewardAdButton)(loadingSpinner)(ClawMachine)(mainScreen)(scoreText);
}

// ---------------------------------------------------------------------------------------------
// Start-up
// ---------------------------------------------------------------------------------------------

void GameController::OnCreate() {
    Tallowcraft::FrameRateTarget::Request(targetFrameRate);
    SingletonComponent<GameController>::OnCreate();

    Require(Tallowcraft::SaveManager::Instance(), "SaveManager").Register(*this);
    // Everything is saved as it changes; only a save that failed is tried once more on the way out.
    quitHandler = engine::Application::AddQuitHandler([this] {
        if (saveFailing || savePending) WriteSave();
    });

    for (WordBoard* board :
         {static_cast<WordBoard*>(wordBoardGrid.Get()), static_cast<WordBoard*>(wordBoardList.Get())}) {
        if (board == nullptr) continue;
        board->host = this;
        board->Initialize();
        board->OnWordBoardCellClicked.Add([this](int row, int col) { OnWordGridCellClicked(row, col); });
    }

    LetterWheel& wheel = Require(letterWheel, "letter wheel");
    wheel.host = this;
    wheel.Initialize();
    wheel.OnWordSelected.Add([this](const std::string& word) { OnWordSelected(word); });
    wheel.OnSelectedLettersUpdated.Add([this](const std::string& letters) { OnSelectedLettersUpdated(letters); });

    CreateCategoryLevelDatas();

    if (LoadSave()) {
        CompleteStrandedLevels();
    } else {
        lastCompletedLevelNumber = 0;
        coins = coinsToStart;
        numLevelsTillAdShows = 18;
        engine::Log::Info("Music pref get");
        // A new game starts with sound and music on, unless the player has set them: a save set
        // aside as damaged, or a launch that saved nothing yet, is no reason to undo their choice.
        for (const char* key : {"music_enabled", "sound_enabled"}) {
            if (!engine::Preferences::HasKey(key)) engine::Preferences::SetInt(key, 1);
        }
    }

    Require(CoinController::Instance(), "coin controller").SetCoinsText(coins);

    if (engine::SceneObject* button = rewardAdButton.Get()) {
        button->SetActive(engine::Preferences::GetInt("remove_ads", 0) != 1);
    }

    LoadWordFile();

    Analytics().SetEventScreenView("HomeScreen");

    if (engine::Preferences::GetInt("ClawMachine", 0) != 0) {
        if (engine::SceneObject* claw = ClawMachine.Get()) claw->SetActive(false);
    } else {
        if (engine::SceneObject* claw = ClawMachine.Get()) claw->SetActive(true);
        ScheduleCall(
            "HideMainScreen", [this] { HideMainScreen(); }, 0.5f);
    }

    score = engine::Preferences::GetInt("Score", 0);
    if (TextField* text = scoreText.Get()) text->SetText(std::to_string(score));
}

void GameController::HideMainScreen() {
    if (engine::SceneObject* screen = mainScreen.Get()) screen->SetActive(false);
}

void GameController::OnUpdate() {
    if (loadExtraWordsWorker && loadExtraWordsWorker->Stopped()) {
        allWords = std::move(loadExtraWordsWorker->allWords);
        if (loadExtraWordsThread.joinable()) loadExtraWordsThread.join();
        loadExtraWordsWorker.reset();
    }
}

void GameController::FinishLoadingWords() {
    if (!loadExtraWordsWorker) return;
    if (loadExtraWordsThread.joinable()) loadExtraWordsThread.join();
    allWords = std::move(loadExtraWordsWorker->allWords);
    loadExtraWordsWorker.reset();
}

void GameController::OnDestroy() {
    if (quitHandler != 0) engine::Application::RemoveQuitHandler(quitHandler);
    quitHandler = 0;
    StopWordLoader();
}

void GameController::StopWordLoader() {
    if (loadExtraWordsWorker) loadExtraWordsWorker->Stop();
    if (loadExtraWordsThread.joinable()) loadExtraWordsThread.join();
}

void GameController::CreateCategoryLevelDatas() {
    int g = 1;
    for (std::size_t p = 0; p < packInfos.size(); ++p) {
        int q = 1;
        PackInfo& pack = packInfos[p];
        for (std::size_t c = 0; c < pack.categoryInfos.size(); ++c) {
            CategoryInfo& category = pack.categoryInfos[c];
            std::vector<LevelData> datas;
            datas.reserve(category.levelFiles.size());
            for (std::size_t k = 0; k < category.levelFiles.size(); ++k) {
                const TextAsset& file = category.levelFiles[k];
                // The entry keeps its place so that later level numbers do not shift.
                if (file.IsEmpty()) engine::Log::Info("Null level file in category: " + category.displayName);
                LevelData level(file.text);
                level.SetSource(file.name, file.IsEmpty() ? "the file is missing or cannot be read" : "");
                level.PackIndex = static_cast<int>(p);
                level.CategoryIndex = static_cast<int>(c);
                level.LevelIndex = static_cast<int>(k);
                level.GameLevelNumber = g + static_cast<int>(k);
                level.PackLevelNumber = q + static_cast<int>(k);
                level.CategoryLevelNumber = static_cast<int>(k) + 1;
                datas.push_back(std::move(level));
            }
            category.SetLevelDatas(std::move(datas));
            g += static_cast<int>(category.levelFiles.size());
            q += static_cast<int>(category.levelFiles.size());
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Levels, locking and progression
// ---------------------------------------------------------------------------------------------

void GameController::StartLevel(int gameLevelNumber) {
    for (PackInfo& pack : packInfos) {
        for (CategoryInfo& category : pack.categoryInfos) {
            auto& levels = category.LevelDatas();
            if (category.levelFiles.empty() || levels.empty()) continue;
            if (levels.back().GameLevelNumber < gameLevelNumber) continue;
            int index = gameLevelNumber - levels.front().GameLevelNumber;
            // A number before the first level is as much outside the content as one after the last.
            if (index < 0 || index >= static_cast<int>(levels.size())) return;
            StartLevel(pack, category, levels[static_cast<std::size_t>(index)]);
            return;
        }
    }
}

void GameController::StartLevel(PackInfo& packInfo, CategoryInfo& categoryInfo, int levelIndex) {
    auto& levels = categoryInfo.LevelDatas();
    if (levelIndex < 0 || levelIndex >= static_cast<int>(levels.size())) return;
    StartLevel(packInfo, categoryInfo, levels[static_cast<std::size_t>(levelIndex)]);
}

void GameController::StartLevel(PackInfo& packInfo, CategoryInfo& categoryInfo, LevelData& levelData) {
    if (!levelData.IsPlayable()) {
        // A blank board would strand the player; the game goes on with the next level it can show.
        engine::Log::Error("[GameController] Level " + std::to_string(levelData.GameLevelNumber) + " (" +
                           levelData.Source() + ") cannot be played: " + levelData.Problem() +
                           "; going on to the next playable level");
        PackInfo* pack = nullptr;
        CategoryInfo* category = nullptr;
        LevelData* next = nullptr;
        if (FindPlayableAfter(levelData, pack, category, next)) {
            StartLevel(*pack, *category, *next);
        } else {
            Require(ScreenManager::Instance(), "screen manager").Home();
            Require(menus, "UI controller").UpdateUI();
        }
        return;
    }
    auto level = std::make_shared<ActiveLevel>(&packInfo, &categoryInfo, &levelData);
    level->levelSaveData = GetLevelSaveData(levelData.Id());
    if (level->levelSaveData) {
        const std::string misfit = level->levelSaveData->FitToLevel(levelData);
        if (!misfit.empty()) {
            // Kept, such a record would throw at every spelling or stop the level from starting.
            engine::Log::Error("[GameController] The saved progress of level " + levelData.Id() +
                               " does not fit the level (" + misfit + "); the level starts afresh");
            const std::string& id = levelData.Id();
            levelSaveDatas.erase(std::remove_if(levelSaveDatas.begin(), levelSaveDatas.end(),
                                                [&id](const auto& entry) { return entry.first == id; }),
                                 levelSaveDatas.end());
            level->levelSaveData = nullptr;
        }
    }
    if (!level->levelSaveData) {
        level->levelSaveData = std::make_shared<LevelSaveData>(levelData);
        levelSaveDatas.emplace_back(levelData.Id(), level->levelSaveData);
    }
    engine::Log::Info("NumLevelsTillAdShows    " + std::to_string(numLevelsTillAdShows));
    Analytics().LogEventWith("level_started", "user_action",
                             packInfo.packName + "/level_started/" + std::to_string(levelData.LevelIndex + 1));
    StartLevel(std::move(level));
}

void GameController::StartLevel(std::shared_ptr<ActiveLevel> level) {
    currentActiveLevel = std::move(level);
    ActiveLevel& active = *currentActiveLevel;
    const LevelData::Type type = active.levelData->LevelType();
    if (type == LevelData::Type::List) {
        Require(wordBoardList, "list board").Setup(active);
        if (WordBoardGrid* grid = wordBoardGrid.Get()) grid->Clear();
    } else if (type == LevelData::Type::Grid) {
        Require(wordBoardGrid, "grid board").Setup(active);
        if (WordBoardList* list = wordBoardList.Get()) list->Clear();
    }
    Require(extraWords, "extra-words widget").SetNumExtraWordsFound(active.levelSaveData->extraWords);
    Require(letterWheel, "letter wheel").Setup(active);
    Require(menus, "UI controller").OnNewLevelStarted();
}

bool GameController::FindPlayableAfter(const LevelData& after, PackInfo*& pack, CategoryInfo*& category,
                                       LevelData*& level) {
    for (PackInfo& p : packInfos) {
        for (CategoryInfo& c : p.categoryInfos) {
            for (LevelData& l : c.LevelDatas()) {
                if (l.GameLevelNumber <= after.GameLevelNumber || !l.IsPlayable()) continue;
                pack = &p;
                category = &c;
                level = &l;
                return true;
            }
        }
    }
    return false;
}

LevelData* GameController::GetLevelData(int packIndex, int categoryIndex, int levelIndex) {
    if (packIndex < 0 || packIndex >= static_cast<int>(packInfos.size())) return nullptr;
    auto& categories = packInfos[static_cast<std::size_t>(packIndex)].categoryInfos;
    if (categoryIndex < 0 || categoryIndex >= static_cast<int>(categories.size())) return nullptr;
    auto& levels = categories[static_cast<std::size_t>(categoryIndex)].LevelDatas();
    if (levelIndex < 0 || levelIndex >= static_cast<int>(levels.size())) return nullptr;
    return &levels[static_cast<std::size_t>(levelIndex)];
}

std::shared_ptr<LevelSaveData> GameController::GetLevelSaveData(const std::string& levelId) const {
    for (const auto& [id, record] : levelSaveDatas) {
        if (id == levelId) return record;
    }
    return nullptr;
}

bool GameController::IsLevelLocked(const LevelData& levelData) const {
    if (debugDisableLocking) return false;
    return lastCompletedLevelNumber + 1 < levelData.GameLevelNumber;
}

bool GameController::IsCategoryLocked(const CategoryInfo& categoryInfo) const {
    if (categoryInfo.LevelDatas().empty()) return false;
    return IsLevelLocked(categoryInfo.LevelDatas().front());
}

bool GameController::IsPackLocked(const PackInfo& packInfo) const {
    if (packInfo.categoryInfos.empty()) return false;
    return IsCategoryLocked(packInfo.categoryInfos.front());
}

bool GameController::IsLevelCompleted(const LevelData& levelData) const {
    return lastCompletedLevelNumber >= levelData.GameLevelNumber;
}

bool GameController::IsCategoryCompleted(const CategoryInfo& categoryInfo) const {
    if (categoryInfo.LevelDatas().empty()) return false;
    return lastCompletedLevelNumber >= categoryInfo.LevelDatas().back().GameLevelNumber;
}

bool GameController::IsPackCompleted(const PackInfo& packInfo) const {
    if (packInfo.categoryInfos.empty()) return false;
    return IsCategoryCompleted(packInfo.categoryInfos.back());
}

bool GameController::IsLastLevelInGameCompleted() const {
    if (packInfos.empty()) return false;
    return IsPackCompleted(packInfos.back());
}

bool GameController::IsLastLevel(const LevelData& levelData) const {
    if (packInfos.empty()) return false;
    const int lastPack = static_cast<int>(packInfos.size()) - 1;
    if (levelData.PackIndex != lastPack) return false;
    const auto& categories = packInfos.back().categoryInfos;
    if (levelData.CategoryIndex != static_cast<int>(categories.size()) - 1) return false;
    return levelData.LevelIndex == static_cast<int>(categories.back().LevelDatas().size()) - 1;
}

bool GameController::GetNextLevel(const ActiveLevel& level, PackInfo*& packInfo, CategoryInfo*& categoryInfo,
                                  int& levelIndex) const {
    packInfo = level.packInfo;
    categoryInfo = level.categoryInfo;
    auto& packs = const_cast<std::vector<PackInfo>&>(packInfos);
    std::size_t a = 0;
    while (a < packs.size() && &packs[a] != level.packInfo) ++a;
    if (a == packs.size()) return false;
    std::size_t b = 0;
    while (b < packs[a].categoryInfos.size() && &packs[a].categoryInfos[b] != level.categoryInfo) ++b;

    levelIndex = level.levelData->CategoryLevelNumber;
    if (levelIndex >= static_cast<int>(level.categoryInfo->levelFiles.size())) {
        levelIndex = 0;
        ++b;
        if (b >= packs[a].categoryInfos.size()) {
            ++a;
            if (a >= packs.size()) return false;
            b = 0;
        }
    }
    // A pack without categories cannot hold the next level.
    if (b >= packs[a].categoryInfos.size()) return false;
    packInfo = &packs[a];
    categoryInfo = &packs[a].categoryInfos[b];
    return true;
}

void GameController::PlayNextLevel(const ActiveLevel& level) {
    PackInfo* pack = nullptr;
    CategoryInfo* category = nullptr;
    int levelIndex = 0;
    if (GetNextLevel(level, pack, category, levelIndex)) {
        StartLevel(*pack, *category, levelIndex);
    } else {
        Require(ScreenManager::Instance(), "screen manager").Home();
        Require(menus, "UI controller").UpdateUI();
    }
}

void GameController::OnLevelCompletePopupClosed(bool cancelled, const std::optional<PopupValues>& outData) {
    if (!outData || cancelled || outData->size() != 1) {
        Require(ScreenManager::Instance(), "screen manager").Back();
        return;
    }
    const std::any& value = outData->front();
    std::string action;
    if (const auto* s = std::any_cast<std::string>(&value)) action = *s;
    else if (const auto* c = std::any_cast<const char*>(&value)) action = *c;
    if (action == "play_next" && currentActiveLevel) PlayNextLevel(*currentActiveLevel);
}

void GameController::ResetGame() {
    engine::Log::Info("Reset Game");
    GameMenus& ui = Require(menus, "UI controller");
    gamePoints = 0;
    lastCompletedLevelNumber = 0;
    ui.OnGameReset(gamePoints, lastCompletedLevelNumber);
    RequestSave();
}

void GameController::GoToNewLevelCheat() {
    ++lastCompletedLevelNumber;
    Require(menus, "UI controller").UpdateUI();
}

void GameController::SetEvent(const std::string& sceneName) { Analytics().SetEventScreenView(sceneName); }

void GameController::callInterstitial() {
    engine::Log::Info("display ad");
    Require(AdControllerMax::Instance(), "ad controller").ShowInterstitial();
}

// ---------------------------------------------------------------------------------------------
// Word judging and completion
// ---------------------------------------------------------------------------------------------

WordBoard* GameController::BoardFor(const ActiveLevel& level) const {
    switch (level.levelData->LevelType()) {
        case LevelData::Type::List: return wordBoardList.Get();
        case LevelData::Type::Grid: return wordBoardGrid.Get();
    }
    return nullptr;
}

void GameController::OnWordSelected(const std::string& word) {
    if (!currentActiveLevel) return;
    SaveBatch batch(*this);
    // Held here: a word that completes the level must not lose the level under our feet.
    std::shared_ptr<ActiveLevel> held = currentActiveLevel;
    ActiveLevel& level = *held;
    LevelSaveData& save = *level.levelSaveData;
    const WordData* levelWordData = level.levelData->GetLevelWordData(word);

    if (save.IsFound(word)) {
        Require(selectedLetters, "selected letters").SetAlreadyFound();
        std::string clip;
        if (levelWordData != nullptr) {
            if (WordBoard* board = BoardFor(level)) board->ShakeWord(*levelWordData);
            clip = "shake-alt";
        } else {
            Require(extraWords, "extra-words widget").Shake();
            clip = "shake";
        }
        SoundManagerTav::PlaySound(clip);
        return;
    }

    if (levelWordData != nullptr) {
        FoundWord(level, *levelWordData);
        Require(selectedLetters, "selected letters").SetCorrect();
        if (engine::SceneObject* flair = flairTextContainer.Get()) {
            if (auto* animator = flair->GetComponent<StateAnimator>();
                animator != nullptr && animator->IsInState("FlairText")) {
                animator->Play("Flair-Idle");
            }
        }
        return;
    }

    if (allWords && allWords->count(ToLower(word)) != 0) {
        FoundExtraWord(level, word);
        engine::Ref<engine::SceneObject> target;
        if (ExtraWords* widget = extraWords.Get()) target = &widget->Object();
        Require(selectedLetters, "selected letters").SetExtraWord(target);
        SoundManagerTav::PlaySound("extraFound");
        return;
    }

    Require(selectedLetters, "selected letters").SetWrong();
    SoundManagerTav::PlaySound("shake");
}

void GameController::OnSelectedLettersUpdated(const std::string& letters) {
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    if (currentActiveLevel && currentActiveLevel->packInfo) color = currentActiveLevel->packInfo->color;
    Require(selectedLetters, "selected letters").SetSelectedLetters(letters, color);
}

void GameController::FoundWord(ActiveLevel& level, const WordData& levelWordData) {
    SaveBatch batch(*this);
    level.levelSaveData->foundWords.push_back(levelWordData.Word());
    if (level.levelData->LevelType() == LevelData::Type::Grid) {
        PlaceWordOnCharacterGrid(level, levelWordData);
        ShowWordsOnBoard(level, CheckForFoundWords(level, levelWordData));
    }
    ShowWordOnBoard(level, levelWordData);
    if (IsBoardComplete(level)) CompleteLevel(level);
    // Every board type keeps a found word at once; with the batch of the swipe this is the same
    // write as the placement's and the completion's.
    RequestSave();
}

void GameController::PlaceLetterOnCharacterGrid(ActiveLevel& level, const WordData& levelWordData, int letterIndex) {
    auto [row, col] = CellOf(levelWordData, letterIndex);
    GridCell(*level.levelSaveData, row, col) = static_cast<char16_t>(
        static_cast<unsigned char>(levelWordData.Word().at(static_cast<std::size_t>(letterIndex))));
}

void GameController::PlaceWordOnCharacterGrid(ActiveLevel& level, const WordData& levelWordData) {
    for (int i = 0; i < static_cast<int>(levelWordData.Word().size()); ++i)
        PlaceLetterOnCharacterGrid(level, levelWordData, i);
    SoundManagerTav::PlaySound("success");
    RequestSave();
}

bool GameController::CheckIsFoundWord(ActiveLevel& level, const WordData& levelWordData) {
    LevelSaveData& save = *level.levelSaveData;
    for (int i = 0; i < static_cast<int>(levelWordData.Word().size()); ++i) {
        auto [row, col] = CellOf(levelWordData, i);
        if (GridCell(save, row, col) == LevelSaveData::HiddenCell) return false;
    }
    save.foundWords.push_back(levelWordData.Word());
    return true;
}

std::vector<const WordData*> GameController::CheckForFoundWords(ActiveLevel& level, const WordData& levelWordData) {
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

void GameController::ShowWordOnBoard(ActiveLevel& level, const WordData& levelWordData) {
    if (WordBoard* board = BoardFor(level)) board->ShowWord(levelWordData);
}

void GameController::ShowWordsOnBoard(ActiveLevel& level, const std::vector<const WordData*>& levelWordDatas) {
    for (const WordData* word : levelWordDatas) ShowWordOnBoard(level, *word);
}

bool GameController::IsBoardComplete(const ActiveLevel& level) const {
    for (const WordData& word : level.levelData->Words()) {
        if (!level.levelSaveData->IsFound(word.Word())) return false;
    }
    return true;
}

void GameController::FoundExtraWord(ActiveLevel& level, const std::string& word) {
    LevelSaveData& save = *level.levelSaveData;
    ++save.extraWords;
    save.foundWords.push_back(word);
    Require(extraWords, "extra-words widget").SetNumExtraWordsFound(save.extraWords);
    // Before the save, so what listeners keep reaches the file in the same write.
    OnExtraWordFound.Invoke(word);
    RequestSave();
}

int GameController::CalculateGamePointsAwardedForLevel(const ActiveLevel& level) const {
    const int letters = static_cast<int>(level.levelData->Letters().size());
    // The square root of a whole number is never exactly halfway, so the rounding rule cannot matter.
    const long root = std::lround(std::sqrt(static_cast<double>(level.levelData->GameLevelNumber)));
    return letters * static_cast<int>(root);
}

void GameController::setScore() {
    engine::Log::Info("set Score");
    score = Utilities::SaturatingAdd(engine::Preferences::GetInt("Score", 0), point);
    if (TextField* text = scoreText.Get()) text->SetText(std::to_string(score));
    engine::Preferences::SetInt("Score", score);
    Require(ALManager::Instance(), "ALManager").setScore(score);
}

GameController::Completion GameController::ApplyCompletion(ActiveLevel& level) {
    const LevelData& data = *level.levelData;
    const int number = data.GameLevelNumber;
    Completion c;
    c.replay = lastCompletedLevelNumber >= number;
    const int extra = level.levelSaveData->extraWords;
    lastCompletedLevelNumber = std::max(lastCompletedLevelNumber, number);

    const std::string& id = data.Id();
    levelSaveDatas.erase(std::remove_if(levelSaveDatas.begin(), levelSaveDatas.end(),
                                        [&id](const auto& entry) { return entry.first == id; }),
                         levelSaveDatas.end());

    c.pointsBefore = gamePoints;
    if (!c.replay) {
        c.awarded = CalculateGamePointsAwardedForLevel(level);
        gamePoints = Utilities::SaturatingAdd(gamePoints, c.awarded);
        if (IsCategoryCompleted(*level.categoryInfo)) {
            c.categoryCoins = level.categoryInfo->coinsAwarded;
            c.coinsBeforeCategory = coins;
            GiveCoins(level.categoryInfo->coinsAwarded, true);
            c.coinsAfterCategory = coins;
        }
        if (extra > 0) {
            c.extraCoins = extra;
            c.coinsBeforeExtra = coins;
            GiveCoins(extra, true);
            c.coinsAfterExtra = coins;
        }
        Require(ALManager::Instance(), "ALManager").LevelUpAchievements(lastCompletedLevelNumber);
        setScore();
    }
    if (numLevelsTillAdShows > INT_MIN) --numLevelsTillAdShows;
    return c;
}

void GameController::CompleteLevel(ActiveLevel& level) {
    SaveBatch batch(*this);
    const LevelData& data = *level.levelData;
    const int number = data.GameLevelNumber;
    engine::Log::Info("[GameController] Level " + std::to_string(number) + " complete");

    const double displayAdsAfter = Require(RemoteConfigFetcher::Instance(), "remote config").display_Ads_After;
    if (std::fmod(static_cast<double>(number), displayAdsAfter) == 0.0) {
        ScheduleCall(
            "callInterstitial", [this] { callInterstitial(); }, 1.5f);
    }

    Analytics().LogEventWith("level_completed", "user_action",
                             level.packInfo->packName + "/level_completed/" + std::to_string(number));

    const Completion c = ApplyCompletion(level);
    PopupValues popupInData{std::any(currentActiveLevel && currentActiveLevel.get() == &level
                                         ? currentActiveLevel
                                         : std::make_shared<ActiveLevel>(level)),
                            std::any(c.replay),
                            std::any(c.pointsBefore),
                            std::any(c.awarded),
                            std::any(c.categoryCoins),
                            std::any(c.coinsBeforeCategory),
                            std::any(c.coinsAfterCategory),
                            std::any(c.extraCoins),
                            std::any(c.coinsBeforeExtra),
                            std::any(c.coinsAfterExtra),
                            std::any(IsLastLevel(data))};

    // Saved now, not only when the popup shows, and in the same write as the last word found: a
    // game stopped in between would otherwise come back with every word found and no completion.
    RequestSave();
    StartRoutine(ShowLevelCompletePopup(std::move(popupInData)));
}

engine::Routine GameController::ShowLevelCompletePopup(PopupValues popupInData) {
    co_await engine::Wait(0.5f);
    auto onClosed = [this](bool cancelled, const std::optional<PopupValues>& outData) {
        OnLevelCompletePopupClosed(cancelled, outData);
    };
    Require(PopupManager::Instance(), "popup manager").Show("level_complete", std::move(popupInData), onClosed);
    RequestSave();
}

// ---------------------------------------------------------------------------------------------
// Hints and coins
// ---------------------------------------------------------------------------------------------

void GameController::LogHintEvent(const ActiveLevel& level, const char* analyticsSuffix) {
    Analytics().LogEventWith("hint_used", "user_action",
                             level.packInfo->packName + "/level" + std::to_string(level.levelData->GameLevelNumber) +
                                 analyticsSuffix);
}

bool GameController::BuyHint(int price, const char* analyticsSuffix) {
    if (!currentActiveLevel) return false;
    if (coins < price) {
        Require(PopupManager::Instance(), "popup manager").Show("not_enough_coins");
        return false;
    }
    coins -= price;
    Require(CoinController::Instance(), "coin controller").SetCoinsText(coins);
    LogHintEvent(*currentActiveLevel, analyticsSuffix);
    return true;
}

void GameController::ShowHint() {
    SaveBatch batch(*this);
    if (!BuyHint(coinCostPerHint, "/single_hint_used")) return;
    // Held here: a hint that completes the level must not lose the level under our feet.
    std::shared_ptr<ActiveLevel> level = currentActiveLevel;
    ShowHint(*level);
    SoundManagerTav::PlaySound("hint");
    RequestSave();
}

void GameController::ShowMultiHint() {
    SaveBatch batch(*this);
    if (!BuyHint(coinCostPerMultiHint, "/multi_hint_used")) return;
    std::shared_ptr<ActiveLevel> level = currentActiveLevel;
    ShowMultiHint(*level, numToShowForMultiHint);
    SoundManagerTav::PlaySound("hint");
    RequestSave();
}

void GameController::TogglePlayerSelectingHint() {
    if (!currentActiveLevel) return;
    if (playerSelectingHint) {
        EndPlayerSelectingHint();
        return;
    }
    if (coins < coinCostPerTargetHint) {
        Require(PopupManager::Instance(), "popup manager").Show("not_enough_coins");
        return;
    }
    playerSelectingHint = true;
    LogHintEvent(*currentActiveLevel, "/target_hint_used");
    Require(menus, "UI controller").UpdatePlayerSelectingHint();
}

void GameController::EndPlayerSelectingHint() {
    if (!playerSelectingHint) return;
    playerSelectingHint = false;
    Require(menus, "UI controller").UpdatePlayerSelectingHint();
}

void GameController::OnWordGridCellClicked(int row, int col) {
    if (!currentActiveLevel || !playerSelectingHint) return;
    SaveBatch batch(*this);
    ActiveLevel& level = *currentActiveLevel;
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

void GameController::ShowLetterForTargetHint(const WordData& wordData, int letterIndex) {
    // The balance may have dropped since the hint was armed (another hint bought in between).
    if (coins < coinCostPerTargetHint) {
        EndPlayerSelectingHint();
        Require(PopupManager::Instance(), "popup manager").Show("not_enough_coins");
        return;
    }
    coins -= coinCostPerTargetHint;
    Require(CoinController::Instance(), "coin controller").SetCoinsText(coins);
    EndPlayerSelectingHint();
    std::shared_ptr<ActiveLevel> level = currentActiveLevel;
    ShowLetterForHint(*level, wordData, letterIndex);
    SoundManagerTav::PlaySound("hint");
    RequestSave();
}

int GameController::GetHintIndex(const ActiveLevel& level, const WordData& levelWordData) const {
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
        auto& grid = const_cast<LevelSaveData&>(save);
        while (i < length) {
            auto [row, col] = CellOf(levelWordData, i);
            if (GridCell(grid, row, col) == LevelSaveData::HiddenCell) break;
            ++i;
        }
    }
    return i < length ? i : -1;
}

void GameController::ShowHint(ActiveLevel& level) {
    int best = INT_MAX;
    const WordData* chosen = nullptr;
    for (const WordData& word : level.levelData->Words()) {
        const int h = GetHintIndex(level, word);
        if (h != -1 && h < best) {
            best = h;
            chosen = &word;
        }
    }
    if (chosen != nullptr) ShowLetterForHint(level, *chosen, best);
    RequestSave();
}

void GameController::ShowMultiHint(ActiveLevel& level, int numberOfHints) {
    switch (level.levelData->LevelType()) {
        case LevelData::Type::List: ShowMultiHintForList(level, numberOfHints); break;
        case LevelData::Type::Grid: ShowMultiHintForGrid(level, numberOfHints); break;
    }
}

void GameController::ShowMultiHintForGrid(ActiveLevel& level, int numberOfHints) {
    std::vector<std::pair<int, int>> empty;
    const auto& grid = level.levelSaveData->characterGrid;
    for (std::size_t r = 0; r < grid.size(); ++r) {
        for (std::size_t c = 0; c < grid[r].size(); ++c) {
            if (grid[r][c] == LevelSaveData::HiddenCell) empty.emplace_back(static_cast<int>(r), static_cast<int>(c));
        }
    }
    for (int n = 0; n < numberOfHints && !empty.empty(); ++n) {
        const int k = engine::Random::Range(0, static_cast<int>(empty.size()));
        auto [row, col] = empty[static_cast<std::size_t>(k)];
        empty.erase(empty.begin() + k);
        int letterIndex = 0;
        const WordData* word = level.levelData->GetLevelWordData(row, col, letterIndex);
        if (word != nullptr) ShowLetterForHint(level, *word, letterIndex);
    }
    RequestSave();
}

void GameController::ShowMultiHintForList(ActiveLevel& level, int numberOfHints) {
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
        if (!candidate.positions.empty()) candidates.push_back(std::move(candidate));
    }
    for (int n = 0; n < numberOfHints && !candidates.empty(); ++n) {
        const int k = engine::Random::Range(0, static_cast<int>(candidates.size()));
        Candidate& candidate = candidates[static_cast<std::size_t>(k)];
        const int j = engine::Random::Range(0, static_cast<int>(candidate.positions.size()));
        const int letterIndex = candidate.positions[static_cast<std::size_t>(j)];
        candidate.positions.erase(candidate.positions.begin() + j);
        const WordData* word = candidate.word;
        if (candidate.positions.empty()) candidates.erase(candidates.begin() + k);
        ShowLetterForHint(level, *word, letterIndex);
    }
}

void GameController::ShowLetterForHint(ActiveLevel& level, const WordData& levelWordData, int letterIndex) {
    LevelSaveData& save = *level.levelSaveData;
    auto* flags = save.FindHintFlags(levelWordData.Word());
    if (flags == nullptr) throw std::logic_error("[GameController] No hint flags for " + levelWordData.Word());
    flags->at(static_cast<std::size_t>(letterIndex)) = true;

    if (level.levelData->LevelType() != LevelData::Type::Grid) {
        if (std::find(flags->begin(), flags->end(), false) == flags->end()) {
            save.foundWords.push_back(levelWordData.Word());
            ShowWordOnBoard(level, levelWordData);
        }
    } else {
        PlaceLetterOnCharacterGrid(level, levelWordData, letterIndex);
        if (CheckIsFoundWord(level, levelWordData)) ShowWordOnBoard(level, levelWordData);
        ShowWordsOnBoard(level, CheckForFoundWords(level, levelWordData));
    }

    if (WordBoard* board = BoardFor(level)) board->ShowLetterForHint(levelWordData, letterIndex);
    if (IsBoardComplete(level)) CompleteLevel(level);
}

void GameController::GiveCoins(int coinsToGive, bool applyMultiplier) {
    long long amount = coinsToGive;
    if (applyMultiplier) amount *= coinsMultiplier;
    coins = Utilities::SaturatingAdd(coins, amount);
    RequestSave();
}

void GameController::GiveGiftCoins(int coinsToGive) {
    coins = Utilities::SaturatingAdd(coins, coinsToGive);
    Require(CoinController::Instance(), "coin controller").SetCoinsText(coins);
    SoundManagerTav::PlaySound("coin");
    if (CoinsAnimator* meter = GetScene().FindActive<CoinsAnimator>()) meter->CoinMeterAnimation();
    RequestSave();
}

// ---------------------------------------------------------------------------------------------
// Save record and dictionary
// ---------------------------------------------------------------------------------------------

GameController::SaveBatch::~SaveBatch() {
    if (--controller.saveHold == 0 && controller.savePending) controller.WriteSave();
}

void GameController::RequestSave() {
    if (saveHold > 0) {
        savePending = true;
        return;
    }
    WriteSave();
}

void GameController::WriteSave() {
    savePending = false;
    try {
        Require(Tallowcraft::SaveManager::Instance(), "SaveManager").Save();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[GameController] The game could not be saved (") + e.what() +
                           "); play goes on and the next change saves again");
        if (!saveFailing) PlayerNotices::Post(kSaveFailedNotice);
        saveFailing = true;
        return;
    }
    if (saveFailing) engine::Log::Info("[GameController] The game is saved again");
    saveFailing = false;
}

std::string GameController::SaveFilePath() const {
    return engine::Application::PersistentDataPath() + "/" + saveFileName + ".json";
}

SaveMap GameController::Save() {
    SaveList levels;
    levels.reserve(levelSaveDatas.size());
    for (const auto& [id, record] : levelSaveDatas) {
        SaveMap entry(2);
        entry.Add("id", id);
        // Written by the record itself: the same text as its Save() map, without the map.
        SaveRawJson data;
        record->AppendJson(data.text);
        entry.Add("data", std::move(data));
        levels.emplace_back(std::move(entry));
    }
    SaveMap map(6);
    map.Add("version", SaveVersion);
    map.Add("levels", std::move(levels));
    map.Add("coins", coins);
    map.Add("game_points", gamePoints);
    map.Add("num_levels_till_ad_shown", numLevelsTillAdShows);
    map.Add("last_completed_level_number", lastCompletedLevelNumber);
    return map;
}

bool GameController::LoadSave() {
    levelSaveDatas.clear();

    const std::string legacyPath = SaveFilePath();
    if (engine::File::Exists(legacyPath)) {
        auto text = engine::File::ReadFileInFolder(legacyPath, Tallowcraft::SaveManager::kMaxSaveBytes);
        std::shared_ptr<JsonDocument> doc;
        std::string error = "it cannot be read";
        if (text) {
            try {
                doc = JsonDocument::Parse(*text);
            } catch (const JsonParseError& e) {
                error = e.what();
            }
        }
        if (doc) {
            ParseSaveData(doc->Root());
            // Nothing saves on close, so the file is deleted only once the shared file holds its
            // state; a run that never saves finds it again at the next start.
            if (Tallowcraft::SaveManager* manager = Tallowcraft::SaveManager::Instance()) {
                manager->AfterNextSave([legacyPath] { engine::File::Delete(legacyPath); });
            } else {
                engine::File::Delete(legacyPath);
            }
            return true;
        }
        // A broken legacy file must not stop every start-up: it is kept aside for inspection and
        // the shared save file is read as if there were no legacy file.
        engine::Log::Error("[GameController] The legacy save file " + legacyPath + " is not valid JSON (" + error +
                           "); it is moved aside to " + legacyPath + ".corrupt");
        if (!engine::File::SetAside(legacyPath, legacyPath + ".corrupt")) engine::File::Delete(legacyPath);
    }

    if (!Tallowcraft::SaveManager::Exists()) return false;
    Tallowcraft::SaveManager& manager = *Tallowcraft::SaveManager::Instance();
    JsonNode json = manager.LoadSave(*this);
    // A record that is not the game's (nothing of it can be read) is as lost as a broken file:
    // the file is set aside and the backup's record is tried instead.
    for (std::string problem; json.Exists() && !(problem = RecordProblem(json)).empty();) {
        json = manager.RejectRecord(SaveId(), problem);
    }
    if (!json.Exists()) return false;
    ParseSaveData(json);
    return true;
}

void GameController::ParseSaveData(const JsonNode& json) {
    // Numbers from the file are held to what the game can count: no negative coins or points,
    // nothing past the largest int, and a progression within the content.
    auto counter = [](const JsonNode& value) {
        return static_cast<int>(std::clamp<std::int64_t>(value.AsLong(), 0, INT_MAX));
    };
    gamePoints = counter(json["game_points"]);
    numLevelsTillAdShows = json["num_levels_till_ad_shown"].AsInt();
    coins = counter(json["coins"]);
    lastCompletedLevelNumber = std::min(counter(json["last_completed_level_number"]), LevelCount());
    const int version = json["version"].AsInt();

    std::set<std::string> completed;
    for (const JsonNode& element : json["levels"].AsArray()) {
        std::string id = element["id"].AsString();
        JsonNode data = element["data"];
        std::shared_ptr<LevelSaveData> record;
        std::string problem = element.IsObject() ? LevelSaveData::ShapeProblem(data) : "the entry is not an object";
        if (problem.empty()) {
            try {
                record = std::make_shared<LevelSaveData>(data);
            } catch (const std::exception& e) {
                problem = e.what();
            }
        }
        if (!record) {
            // One damaged record costs that level's progress, not every start-up from now on.
            engine::Log::Error("[GameController] The saved progress of level " + id + " cannot be read (" + problem +
                               "); the level starts afresh");
            continue;
        }
        if (version != SaveVersion) {
            if (data["completed"].AsBool()) completed.insert(id);
            if (!record->HasChanged()) continue;
        }
        auto existing = std::find_if(levelSaveDatas.begin(), levelSaveDatas.end(),
                                     [&id](const auto& entry) { return entry.first == id; });
        if (existing != levelSaveDatas.end()) {
            existing->second = std::move(record);
        } else {
            levelSaveDatas.emplace_back(std::move(id), std::move(record));
        }
    }

    if (version != SaveVersion && !completed.empty()) {
        // Completed ids that no level of the content carries leave the stored number as it is.
        const int found = FindLastCompletedLevelNumber(completed);
        if (found > 0) lastCompletedLevelNumber = found;
    }
}

std::string GameController::RecordProblem(const JsonNode& json) {
    if (!json.IsObject()) return "it is not an object";
    static const char* const kKeys[] = {
        "version", "levels", "coins", "game_points", "num_levels_till_ad_shown", "last_completed_level_number"};
    bool any = false;
    for (const char* key : kKeys) any = any || json.HasKey(key);
    if (!any) return "it holds none of the game's values";
    if (json.HasKey("levels") && !json["levels"].IsArray()) return "its levels are not a list";
    return "";
}

int GameController::LevelCount() const {
    int count = 0;
    for (const PackInfo& pack : packInfos) {
        for (const CategoryInfo& category : pack.categoryInfos) count += static_cast<int>(category.LevelDatas().size());
    }
    return count;
}

bool GameController::FindLevel(const std::string& id, PackInfo*& pack, CategoryInfo*& category, LevelData*& level) {
    for (PackInfo& p : packInfos) {
        for (CategoryInfo& c : p.categoryInfos) {
            for (LevelData& l : c.LevelDatas()) {
                if (!l.IsPlayable() || l.Id() != id) continue;
                pack = &p;
                category = &c;
                level = &l;
                return true;
            }
        }
    }
    return false;
}

void GameController::CompleteStrandedLevels() {
    SaveBatch batch(*this);
    const auto records = levelSaveDatas;
    for (const auto& [id, record] : records) {
        // Cheap test first: a fresh record has a flag list for every target word, so a record
        // whose flag lists are all for found words may be one whose words are all found.
        if (record->foundWords.empty()) continue;
        bool candidate = true;
        for (const auto& entry : record->hintIndicesUsed) candidate = candidate && record->IsFound(entry.first);
        if (!candidate) continue;
        PackInfo* pack = nullptr;
        CategoryInfo* category = nullptr;
        LevelData* data = nullptr;
        if (!FindLevel(id, pack, category, data)) continue;
        if (!record->FitToLevel(*data).empty()) continue;  // dropped when the level starts
        ActiveLevel level(pack, category, data);
        level.levelSaveData = record;
        if (!IsBoardComplete(level)) continue;
        engine::Log::Warning("[GameController] Level " + std::to_string(data->GameLevelNumber) +
                             " had every word found but its completion was not saved; it is completed now");
        ApplyCompletion(level);
        RequestSave();
    }
}

int GameController::FindLastCompletedLevelNumber(const std::set<std::string>& completedLevelIds) const {
    int last = 0;
    for (const PackInfo& pack : packInfos) {
        for (const CategoryInfo& category : pack.categoryInfos) {
            for (const LevelData& level : category.LevelDatas()) {
                // One broken level file must not stop the upgrade of the whole record.
                try {
                    if (completedLevelIds.count(level.Id()) != 0) last = level.GameLevelNumber;
                } catch (const JsonParseError& e) {
                    engine::Log::Error("[GameController] Level " + std::to_string(level.GameLevelNumber) +
                                       " cannot be read: " + e.what());
                }
            }
        }
    }
    return last;
}

void GameController::LoadWordFile() {
    loadExtraWordsWorker = std::make_shared<LoadExtraWordsWorker>();
    loadExtraWordsWorker->wordFileContents = wordFile.text;
    // The per-frame poll takes the words; an idle window sleeps until something is posted, so
    // the worker's end posts an empty call to wake it.
    if (engine::Engine::HasCurrent()) {
        loadExtraWordsWorker->OnStopped = [queue = engine::Engine::Current().DispatchHandle()] {
            if (auto q = queue.lock()) q->Post([] {});
        };
    }
    std::shared_ptr<LoadExtraWordsWorker> worker = loadExtraWordsWorker;
    loadExtraWordsThread = std::thread([worker] { worker->Run(); });
}

}  // namespace Lexiweave

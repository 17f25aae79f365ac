#pragma once
// The one controller of the word puzzle: it owns the content hierarchy, the progress records of
// started levels, the coins, the points and the level being played. It judges spelled words,
// completes levels, sells hints, keeps its own record in the save file and loads the dictionary of
// extra words on a background thread.

#include <any>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "framework/foundation/CallbackList.h"
#include "framework/foundation/ISaveable.h"
#include "framework/foundation/JsonReader.h"
#include "framework/foundation/SaveManager.h"
#include "framework/foundation/SingletonComponent.h"
#include "framework/foundation/TextAsset.h"
#include "game/board/BoardHost.h"
#include "game/board/Forward.h"
#include "game/content/ActiveLevel.h"
#include "game/content/LevelSaveData.h"
#include "game/content/PackInfo.h"
#include "game/puzzle/GameMenus.h"
#include "game/puzzle/LoadExtraWordsWorker.h"

namespace Lexiweave {

class TextField;

class GameController : public SingletonComponent<GameController>, public ISaveable, public BoardHost {
public:
    static constexpr int SaveVersion = 2;
    // The level-complete popup gets 11 values: [0] std::shared_ptr<ActiveLevel> (the completed
    // level), [1] bool replay, [2] int points before, [3] int points awarded, [4] int category
    // coins, [5]/[6] int coins before/after the category prize, [7] int extra-word coins,
    // [8]/[9] int coins before/after the extra-word prize, [10] bool last level of the game.
    using PopupValues = std::vector<std::any>;

    GameController() = default;
    GameController(const GameController&) = delete;
    ~GameController() override;

    // --- Scene values (the defaults are the component's own; the scene overrides them). ---
    engine::Ref<WordBoardGrid> wordBoardGrid;
    engine::Ref<WordBoardList> wordBoardList;
    engine::Ref<LetterWheel> letterWheel;
    engine::Ref<SelectedLetters> selectedLetters;
    engine::Ref<ExtraWords> extraWords;
    engine::Ref<engine::SceneObject> flairTextContainer;
    // The menus above the game (the menu controller).
    engine::Ref<GameMenus> menus;
    std::string saveFileName = "save";
    TextAsset wordFile;
    int coinsToStart = 500;
    int coinsMultiplier = 1;
    int coinCostPerHint = 10;
    int coinCostPerTargetHint = 25;
    int coinCostPerMultiHint = 50;
    int numToShowForMultiHint = 5;
    bool debugDisableLocking = true;
    int targetFrameRate = 60;
    std::vector<PackInfo> packInfos;
    engine::Ref<engine::SceneObject> rewardAdButton;
    engine::Ref<engine::SceneObject> loadingSpinner;
    engine::Ref<engine::SceneObject> ClawMachine;
    engine::Ref<engine::SceneObject> mainScreen;
    int point = 0;
    engine::Ref<TextField> scoreText;
    int score = 0;

    // A new extra word of the current level, as spelled (the bonus-word book keeps them).
    CallbackList<void(const std::string&)> OnExtraWordFound;

    // --- Properties. ---
    const std::vector<PackInfo>& PackInfos() const { return packInfos; }
    int CoinCostPerHint() const { return coinCostPerHint; }
    int CoinCostPerTargetHint() const { return coinCostPerTargetHint; }
    int CoinCostPerMultiHint() const { return coinCostPerMultiHint; }
    ActiveLevel* CurrentActiveLevel() const override { return currentActiveLevel.get(); }
    int GamePoints() const { return gamePoints; }
    int Coins() const override { return coins; }
    // Coins never go below 0 (the counter shows no sign).
    void SetCoins(int value) { coins = value < 0 ? 0 : value; }
    int NumLevelsTillAdShows() const { return numLevelsTillAdShows; }
    bool PlayerSelectingHint() const { return playerSelectingHint; }
    int LastCompletedLevelNumber() const { return lastCompletedLevelNumber; }
    bool DebugDisableLocking() const { return debugDisableLocking; }
    // The dictionary, once its loader has finished; none before.
    const WordSet* AllWords() const { return allWords ? &*allWords : nullptr; }
    bool IsLoadingWords() const { return static_cast<bool>(loadExtraWordsWorker); }
    // Waits for the dictionary loader and takes its words now rather than at the next frame
    // (scripted runs start once the game is ready, without letting game time pass).
    void FinishLoadingWords();

    // --- Levels and progression. ---
    void StartLevel(int gameLevelNumber);
    void StartLevel(PackInfo& packInfo, CategoryInfo& categoryInfo, int levelIndex);
    void StartLevel(PackInfo& packInfo, CategoryInfo& categoryInfo, LevelData& levelData);
    LevelData* GetLevelData(int packIndex, int categoryIndex, int levelIndex);
    std::shared_ptr<LevelSaveData> GetLevelSaveData(const std::string& levelId) const;
    // The progress records of every started, uncompleted level, by level id.
    const std::vector<std::pair<std::string, std::shared_ptr<LevelSaveData>>>& LevelSaveDatas() const {
        return levelSaveDatas;
    }
    bool IsLevelLocked(const LevelData& levelData) const;
    bool IsCategoryLocked(const CategoryInfo& categoryInfo) const;
    bool IsPackLocked(const PackInfo& packInfo) const;
    bool IsLevelCompleted(const LevelData& levelData) const override;
    bool IsCategoryCompleted(const CategoryInfo& categoryInfo) const;
    bool IsPackCompleted(const PackInfo& packInfo) const;
    bool IsLastLevelInGameCompleted() const;
    void PlayNextLevel(const ActiveLevel& level);
    void ResetGame();
    void GoToNewLevelCheat();
    void SetEvent(const std::string& sceneName);

    // --- Hints and coins. ---
    void ShowHint();
    void ShowMultiHint();
    void TogglePlayerSelectingHint();
    void EndPlayerSelectingHint();
    void GiveCoins(int coinsToGive, bool applyMultiplier) override;
    void GiveGiftCoins(int coinsToGive);

    // --- The save record. ---
    std::string SaveId() const override { return saveFileName; }
    SaveMap Save() override;
    // Where a one-time legacy file of this record is looked for: data folder + "/<saveFileName>.json".
    std::string SaveFilePath() const;
    // True from a save that failed until the next one that writes.
    bool SaveFailing() const { return saveFailing; }
    static constexpr const char* kSaveFailedNotice = Tallowcraft::SaveManager::kSaveFailedNotice;

    // --- Engine hooks. ---
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void VisitRefs(engine::RefVisitor& v) override;

private:
    // Saving. Every change asks for a save; inside a batch (one player action) the asks become one
    // write at its end, so a word and the completion it brings reach the file together. A failed
    // write is logged and told to the player once; play goes on and the next ask tries again.
    class SaveBatch {
    public:
        explicit SaveBatch(GameController& controller) : controller(controller) { ++controller.saveHold; }
        ~SaveBatch();
        SaveBatch(const SaveBatch&) = delete;
        SaveBatch& operator=(const SaveBatch&) = delete;

    private:
        GameController& controller;
    };
    void RequestSave();
    void WriteSave();

    // What a completion paid, for the level-complete popup.
    struct Completion {
        bool replay = false;
        int pointsBefore = 0, awarded = 0;
        int categoryCoins = 0, coinsBeforeCategory = 0, coinsAfterCategory = 0;
        int extraCoins = 0, coinsBeforeExtra = 0, coinsAfterExtra = 0;
    };
    // The progression, the record, points, prizes, achievements and the score of a completion.
    Completion ApplyCompletion(ActiveLevel& level);
    // A level whose words were all saved as found but whose completion never reached the file
    // (the game was stopped in between) is completed at start-up, paying what a completion pays.
    void CompleteStrandedLevels();
    // The level with that id, with its pack and category; false when no level has it.
    bool FindLevel(const std::string& id, PackInfo*& pack, CategoryInfo*& category, LevelData*& level);
    int LevelCount() const;
    // The first level after `after` in game order that can be played.
    bool FindPlayableAfter(const LevelData& after, PackInfo*& pack, CategoryInfo*& category, LevelData*& level);
    // Why the game's record cannot be read at all (not the game's); empty when it can.
    static std::string RecordProblem(const JsonNode& json);

    // Start-up and progression.
    void CreateCategoryLevelDatas();
    void StartLevel(std::shared_ptr<ActiveLevel> level);
    bool IsLastLevel(const LevelData& levelData) const;
    bool GetNextLevel(const ActiveLevel& level, PackInfo*& packInfo, CategoryInfo*& categoryInfo,
                      int& levelIndex) const;
    void OnLevelCompletePopupClosed(bool cancelled, const std::optional<PopupValues>& outData);
    void callInterstitial();
    void HideMainScreen();

    // Word judging and completion.
    void OnWordSelected(const std::string& word);
    void OnSelectedLettersUpdated(const std::string& letters);
    void FoundWord(ActiveLevel& level, const WordData& levelWordData);
    void FoundExtraWord(ActiveLevel& level, const std::string& word);
    void PlaceWordOnCharacterGrid(ActiveLevel& level, const WordData& levelWordData);
    void PlaceLetterOnCharacterGrid(ActiveLevel& level, const WordData& levelWordData, int letterIndex);
    std::vector<const WordData*> CheckForFoundWords(ActiveLevel& level, const WordData& levelWordData);
    bool CheckIsFoundWord(ActiveLevel& level, const WordData& levelWordData);
    void ShowWordOnBoard(ActiveLevel& level, const WordData& levelWordData);
    void ShowWordsOnBoard(ActiveLevel& level, const std::vector<const WordData*>& levelWordDatas);
    bool IsBoardComplete(const ActiveLevel& level) const;
    void CompleteLevel(ActiveLevel& level);
    int CalculateGamePointsAwardedForLevel(const ActiveLevel& level) const;
    void setScore();
    engine::Routine ShowLevelCompletePopup(PopupValues popupInData);
    WordBoard* BoardFor(const ActiveLevel& level) const;

    // Hints.
    void ShowHint(ActiveLevel& level);
    int GetHintIndex(const ActiveLevel& level, const WordData& levelWordData) const;
    void ShowMultiHint(ActiveLevel& level, int numberOfHints);
    void ShowMultiHintForGrid(ActiveLevel& level, int numberOfHints);
    void ShowMultiHintForList(ActiveLevel& level, int numberOfHints);
    void ShowLetterForHint(ActiveLevel& level, const WordData& levelWordData, int letterIndex);
    void OnWordGridCellClicked(int row, int col);
    void ShowLetterForTargetHint(const WordData& wordData, int letterIndex);
    bool BuyHint(int price, const char* analyticsSuffix);
    void LogHintEvent(const ActiveLevel& level, const char* analyticsSuffix);

    // Save record and dictionary.
    bool LoadSave();
    void ParseSaveData(const JsonNode& json);
    int FindLastCompletedLevelNumber(const std::set<std::string>& completedLevelIds) const;
    void LoadWordFile();
    void StopWordLoader();

    std::vector<std::pair<std::string, std::shared_ptr<LevelSaveData>>> levelSaveDatas;
    std::shared_ptr<LoadExtraWordsWorker> loadExtraWordsWorker;
    std::thread loadExtraWordsThread;
    std::optional<WordSet> allWords;
    std::shared_ptr<ActiveLevel> currentActiveLevel;
    int gamePoints = 0;
    int coins = 0;
    int numLevelsTillAdShows = 0;
    bool playerSelectingHint = false;
    int lastCompletedLevelNumber = 0;
    int saveHold = 0;
    bool savePending = false;
    bool saveFailing = false;
    int quitHandler = 0;
};

}  // namespace Lexiweave

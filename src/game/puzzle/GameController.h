#pragma once
// The one controller of the word puzzle: it owns the content hierarchy, the progress records of
// started levels, the points and the level being played, starts levels and decides which are
// locked, completed and next. Its other duties each live in a piece of their own, which it owns
// and hands itself to: judging spelled words and completing levels (WordJudge), hints
// (HintShop), its record in the save file (GameRecord) and the dictionary of extra words
// (WordDictionary); the coins are the wallet on its object (CoinEconomy). The public operations
// keep the names the rest of the game calls them by.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/foundation/CallbackList.h"
#include "framework/foundation/ISaveable.h"
#include "framework/foundation/SaveManager.h"
#include "framework/foundation/SingletonComponent.h"
#include "framework/foundation/TextAsset.h"
#include "framework/ui/Popup.h"
#include "game/board/BoardHost.h"
#include "game/board/Forward.h"
#include "game/content/ActiveLevel.h"
#include "game/content/LevelSaveData.h"
#include "game/content/PackInfo.h"
#include "game/puzzle/BonusMeter.h"
#include "game/puzzle/CoinEconomy.h"
#include "game/puzzle/EndlessLevels.h"
#include "game/puzzle/GameMenus.h"
#include "game/puzzle/GameRecord.h"
#include "game/puzzle/HintShop.h"
#include "game/puzzle/LevelMaker.h"
#include "game/puzzle/PlayHistory.h"
#include "game/puzzle/PlayRecord.h"
#include "game/puzzle/WordDictionary.h"
#include "game/puzzle/WordJudge.h"

namespace Lexiweave {

class DailyPuzzles;

class GameController : public SingletonComponent<GameController>, public ISaveable, public BoardHost {
public:
    static constexpr int SaveVersion = GameRecord::SaveVersion;
    // The level-complete popup gets 11 values: [0] std::shared_ptr<ActiveLevel> (the completed
    // level), [1] bool replay, [2] int points before, [3] int points awarded, [4] int category
    // coins, [5]/[6] int coins before/after the category prize, [7] int extra-word coins,
    // [8]/[9] int coins before/after the extra-word prize, [10] bool last level of the game.
    using PopupValues = Tallowcraft::PopupValues;

    GameController();
    GameController(const GameController&) = delete;
    ~GameController() override;

    // --- Scene values (the defaults are the component's own; the scene overrides them). ---
    engine::Ref<WordBoardGrid> wordBoardGrid;
    engine::Ref<WordBoardList> wordBoardList;
    engine::Ref<LetterWheel> letterWheel;
    engine::Ref<SelectedLetters> selectedLetters;
    engine::Ref<ExtraWords> extraWords;
    // The bonus-word meter beside the wheel; the meter counts without one.
    engine::Ref<BonusMeterView> bonusMeterView;
    engine::Ref<engine::SceneObject> flairTextContainer;
    // The menus above the game (the menu controller): what the player sees of progress, the
    // score and the start of the game.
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
    // The ranked word list (targets.txt) the game makes its own levels from: the daily puzzles
    // and the levels past the last shipped one. Without it the game ends with its content.
    TextAsset targetsFile;
    // The name and colour of the pack of levels past the shipped ones.
    PackInfo endlessPack;
    // The game screen's short wait, shown while the puzzle of a level is still being made.
    engine::Ref<engine::SceneObject> loadingSpinner;
    int point = 0;
    int score = 0;

    // A new extra word of the current level, as spelled (the bonus-word book keeps them).
    CallbackList<void(const std::string&)> OnExtraWordFound;
    // The daily puzzles, which hand themselves in when they are created; none in a game without.
    engine::Ref<DailyPuzzles> dailyPuzzles;

    // --- Properties. ---
    const std::vector<PackInfo>& PackInfos() const { return packInfos; }
    int CoinCostPerHint() const { return coinCostPerHint; }
    int CoinCostPerTargetHint() const { return coinCostPerTargetHint; }
    int CoinCostPerMultiHint() const { return coinCostPerMultiHint; }
    ActiveLevel* CurrentActiveLevel() const override { return currentActiveLevel.get(); }
    int GamePoints() const { return gamePoints; }
    int Coins() const { return economy ? economy->Balance() : 0; }
    // Coins never go below 0 (the counter shows no sign).
    void SetCoins(int value) { Economy().SetCoins(value); }
    // The player's coins: the wallet that boards, hints, rewarded ads, the claw machine and the
    // daily gift pay into and spend from (made on first use, so the scene can hand it out before
    // the controller starts).
    CoinEconomy& Economy();
    int NumLevelsTillAdShows() const { return numLevelsTillAdShows; }
    bool PlayerSelectingHint() const { return hints.PlayerSelectingHint(); }
    int LastCompletedLevelNumber() const { return lastCompletedLevelNumber; }
    bool DebugDisableLocking() const { return debugDisableLocking; }
    // The dictionary, once its loader has finished; none before.
    const WordSet* AllWords() const { return dictionary.AllWords(); }
    bool IsLoadingWords() const { return dictionary.IsLoading(); }
    // Waits for the dictionary loader and takes its words now rather than at the next frame
    // (scripted runs start once the game is ready, without letting game time pass).
    void FinishLoadingWords() { dictionary.FinishLoading(); }
    // Waits for the levels the game is making and hands them in now (scripted runs).
    void FinishMakingLevels() { levelMaker.FinishAll(); }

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

    // --- Levels the game makes as it runs. ---
    LevelMaker& Maker() { return levelMaker; }
    const LevelMaker& Maker() const { return levelMaker; }
    EndlessLevels& Endless() { return endless; }
    // The last level there is: the last shipped one, or the last the game makes when its levels
    // go on past the shipped ones.
    int LastLevelNumber() const;
    // The packs the pack list shows (the shipped ones, then the levels past them) and the
    // categories each shows; the pointers stay valid for the run.
    std::vector<PackInfo*> PacksShown();
    std::vector<CategoryInfo*> CategoriesShown(PackInfo& pack);
    // Asks for the puzzles of a category's levels that await theirs (a block past the shipped
    // levels); the menus hear OnLevelsMade once they are in.
    void PrepareCategory(CategoryInfo& category);
    // The game screen's short wait for a level still being made: Begin shows it and names it;
    // End hides it and tells whether the level may start now (it is still the latest wait and
    // the player has not left the game screen).
    int BeginLevelWait();
    bool EndLevelWait(int ticket);
    bool IsWaitingForLevel() const { return levelWaitShown; }
    // A level whose content and progress record its owner keeps (a daily puzzle): played on the
    // game screen as any level, its record kept out of the game's own.
    void StartPreparedLevel(std::shared_ptr<ActiveLevel> level);
    // "Level N", or the day of a daily puzzle ("14 November 2023").
    std::string LevelCaption(const ActiveLevel& level) const;
    // Saves now, or with the player action under way.
    void RequestSave() { record.RequestSave(); }

    // --- Hints and coins. ---
    void ShowHint() { hints.ShowHint(); }
    void ShowMultiHint() { hints.ShowMultiHint(); }
    void TogglePlayerSelectingHint() { hints.TogglePlayerSelectingHint(); }
    void EndPlayerSelectingHint() { hints.EndPlayerSelectingHint(); }
    void GiveCoins(int coinsToGive, bool applyMultiplier) { Economy().GiveCoins(coinsToGive, applyMultiplier); }
    void GiveGiftCoins(int coinsToGive) { Economy().GiveGiftCoins(coinsToGive); }

    // --- The history of play (the statistics' source). ---
    // One line per finished level; the daily puzzle records its finished days here too.
    PlayHistory& History() { return history; }
    const PlayHistory& History() const { return history; }
    // The seconds and hints of the puzzles in progress, the coins earned and spent, the bonus
    // meter and the lessons given: the game's second record in the save file.
    PlayRecord& Play() { return play; }
    const PlayRecord& Play() const { return play; }
    // Bonus words toward the next chest of coins.
    const BonusMeter& Meter() const { return meter; }
    // A minute and a half without a touch or a key is a player away: that time is not play.
    static constexpr double kIdleSeconds = 90.0;

    // --- The save record. ---
    std::string SaveId() const override { return saveFileName; }
    SaveMap Save() override { return record.Save(); }
    // Where a one-time legacy file of this record is looked for: data folder + "/<saveFileName>.json".
    std::string SaveFilePath() const { return record.SaveFilePath(); }
    // True from a save that failed until the next one that writes.
    bool SaveFailing() const { return record.SaveFailing(); }
    static constexpr const char* kSaveFailedNotice = Tallowcraft::SaveManager::kSaveFailedNotice;

    // --- Engine hooks. ---
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void VisitRefs(engine::RefVisitor& v) override;

private:
    friend class BonusMeter;
    friend class CoinEconomy;
    friend class DailyPuzzles;
    friend class GameRecord;
    friend class HintShop;
    friend class WordDictionary;
    friend class WordJudge;

    // Start-up and progression.
    void CreateCategoryLevelDatas();
    void StartLevel(std::shared_ptr<ActiveLevel> level);
    bool IsLastLevel(const LevelData& levelData) const;
    bool GetNextLevel(const ActiveLevel& level, PackInfo*& packInfo, CategoryInfo*& categoryInfo,
                      int& levelIndex) const;
    void OnLevelCompletePopupClosed(bool cancelled, const std::optional<PopupValues>& outData);
    void callInterstitial();
    // The level with that id, with its pack and category; false when no level has it.
    bool FindLevel(const std::string& id, PackInfo*& pack, CategoryInfo*& category, LevelData*& level);
    int LevelCount() const;
    // The first level after `after` in game order that can be played.
    bool FindPlayableAfter(const LevelData& after, PackInfo*& pack, CategoryInfo*& category, LevelData*& level);
    // Drops the progress record of a level (it was completed, or it no longer fits the level).
    void DropLevelSaveData(const std::string& levelId);
    // The board that shows a level of that type; none for a type no board shows.
    WordBoard* BoardFor(const ActiveLevel& level) const;
    // Adds this frame to the level in progress while the player is at it on the game screen.
    void CountPlayTime();
    // A level past the shipped ones whose puzzle is still being made: the game screen waits for it
    // and the level starts once it is in.
    void StartWhenMade(PackInfo& packInfo, CategoryInfo& categoryInfo, LevelData& levelData);
    // The puzzle of the level after `number` is made ahead, so the next level starts at once.
    void PrepareAhead(int number);

    std::vector<std::pair<std::string, std::shared_ptr<LevelSaveData>>> levelSaveDatas;
    std::shared_ptr<ActiveLevel> currentActiveLevel;
    int gamePoints = 0;
    int numLevelsTillAdShows = 0;
    int lastCompletedLevelNumber = 0;

    engine::Ref<CoinEconomy> economy;
    // The pieces, in the order they are built; each keeps a reference to this controller.
    GameRecord record;
    PlayRecord play;
    PlayHistory history;
    // The part of a second of play not yet counted in the current level's tally.
    double playClock = 0.0;
    WordDictionary dictionary;
    WordJudge judge;
    HintShop hints;
    BonusMeter meter;
    LevelMaker levelMaker;
    EndlessLevels endless;
    int levelWait = 0;
    bool levelWaitShown = false;
};

}  // namespace Lexiweave

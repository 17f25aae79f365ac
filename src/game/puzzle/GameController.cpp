/*
 * Builds the numbered level content at start-up, loads the saved progress and runs the path from a
 * chosen level to a playing one. The public ways to start a shipped or made level converge on the
 * overload taking level data, which waits for an unmade puzzle, skips an unplayable one and finds
 * or creates the progress record; the private overload then fills board, wheel and menus.
 * Progression rests on one number, the last completed level, against which locks and completion
 * are compared. Start-up order matters: content is numbered before the endless levels continue it,
 * and the history is read before the save.
 */
#include "game/puzzle/GameController.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Attention.h"
#include "framework/ads/AdControllerMax.h"
#include "framework/foundation/FrameRateTarget.h"
#include "framework/foundation/Utilities.h"
#include "framework/ui/CoinController.h"
#include "framework/ui/ScreenManager.h"
#include "game/board/BonusMeterView.h"
#include "game/board/ExtraWords.h"
#include "game/board/LetterWheel.h"
#include "game/board/WordBoardGrid.h"
#include "game/board/WordBoardList.h"
#include "game/puzzle/DailyPuzzles.h"
#include "game/puzzle/internal/PuzzleHelpers.h"

namespace Lexiweave {

using detail::Analytics;
using detail::Require;

// The pieces receive a controller still under construction: members declared after them, such as
// the level maker, do not exist yet, so a piece's constructor can do little more with the
// reference than keep it.
GameController::GameController() : record(*this), dictionary(*this), judge(*this), hints(*this), meter(*this) {}

// Repeats the stops of OnDestroy for a controller that goes away without that hook; after a normal
// shutdown they run a second time, so each has to bear being called twice. They run here because
// members are destroyed in reverse order: the endless levels go before the maker that fills them,
// so making must have ended by then.
GameController::~GameController() {
    record.Detach();
    dictionary.Stop();
    levelMaker.Stop();
}

// Each engine::Ref member of the class is in this chain, the private wallet included; a new one
// has to be added by hand.
void GameController::VisitRefs(engine::RefVisitor& v) {
    v(wordBoardGrid)(wordBoardList)(letterWheel)(selectedLetters)(extraWords)(bonusMeterView)(flairTextContainer);
    v(menus)(loadingSpinner)(economy)(dailyPuzzles);
}

// A wallet already on the object is preferred to a new one, so values set on it in the scene are
// kept. The result is remembered, and later calls skip the search.
CoinEconomy& GameController::Economy() {
    if (!economy) {
        economy = GetComponent<CoinEconomy>();
        if (!economy) economy = Object().AddComponent<CoinEconomy>();
        // Set for a wallet found on the object as well as for one just added, since neither knows
        // its controller yet.
        economy->game = this;
    }
    return *economy;
}

// ---------------------------------------------------------------------------------------------
// Start-up
// ---------------------------------------------------------------------------------------------

void GameController::OnCreate() {
    Tallowcraft::FrameRateTarget::Request(targetFrameRate);
    SingletonComponent<GameController>::OnCreate();

    record.Attach();
    CoinEconomy& coins = Economy();
    // Heard before the counter is told, so what a change adds is saved in the change's own write.
    coins.Listen([this](const CoinChange& change) { play.CountCoins(change); });

    // Either board may be absent from the scene; the cast keeps a null pointer null and the loop
    // passes over it.
    for (WordBoard* board :
         {static_cast<WordBoard*>(wordBoardGrid.Get()), static_cast<WordBoard*>(wordBoardList.Get())}) {
        if (board == nullptr) continue;
        // Host and wallet go in before Initialize, so the board has both from its first step.
        board->host = this;
        board->wallet = &coins;
        board->Initialize();
        board->OnWordBoardCellClicked.Add([this](int row, int col) { hints.OnWordGridCellClicked(row, col); });
    }

    LetterWheel& wheel = Require(letterWheel, "letter wheel");
    wheel.host = this;
    wheel.Initialize();
    wheel.OnWordSelected.Add([this](const std::string& word) { judge.OnWordSelected(word); });
    wheel.OnSelectedLettersUpdated.Add([this](const std::string& letters) { judge.OnSelectedLettersUpdated(letters); });

    // These three steps depend on their order: the shipped levels need their numbers before the
    // endless ones can follow the last of them, and the maker needs its word list before Setup
    // asks whether it can make levels.
    CreateCategoryLevelDatas();
    if (!targetsFile.IsEmpty()) levelMaker.SetWordList(targetsFile.text);
    endless.Setup(packInfos, endlessPack, levelMaker);
    // Read before the save, so a completion found stranded in it is recorded as well.
    history.Load();

    const bool loaded = record.LoadSave();
    record.LoadPlayRecord(loaded);
    if (loaded) {
        judge.CompleteStrandedLevels();
    } else {
        lastCompletedLevelNumber = 0;
        coins.Restore(coinsToStart);
        numLevelsTillAdShows = 18;
        engine::Log::Info("Music pref get");
        // A new game starts with sound and music on, unless the player has set them: a save set
        // aside as damaged, or a launch that saved nothing yet, is no reason to undo their choice.
        for (const char* key : {"music_enabled", "sound_enabled"}) {
            if (!engine::Preferences::HasKey(key)) engine::Preferences::SetInt(key, 1);
        }
    }

    // The counter shows the balance now and every change from here on.
    Require(CoinController::Instance(), "coin controller").Watch(&coins);

    // The words are not ready when this returns; Poll in OnUpdate takes them once the loader is
    // done, and AllWords gives none until then.
    dictionary.LoadWordFile();

    Analytics().SetEventScreenView("HomeScreen");

    // What the player sees first (the video button, the claw machine at the first launch, the
    // score) is the menus' to show.
    score = engine::Preferences::GetInt("Score", 0);
    // The menus are optional here, unlike in StartLevel, which requires them.
    if (GameMenus* shown = menus.Get()) shown->OnGameStarted(score);
    // A player past the shipped levels finds the next one made when they press play.
    PrepareAhead(lastCompletedLevelNumber);
}

void GameController::OnUpdate() {
    dictionary.Poll();
    CountPlayTime();
}

// Time counts only while an uncompleted level is on the game screen and the player is active. The
// unfinished part of a second stays in playClock through pauses, so short stretches of play are
// not lost.
void GameController::CountPlayTime() {
    if (!currentActiveLevel) return;
    // A completed puzzle has had its time counted (a level's or a day's).
    if (!currentActiveLevel->levelSaveData || judge.IsBoardComplete(*currentActiveLevel)) return;
    const std::string& id = currentActiveLevel->levelData->Id();
    const ScreenManager* screens = ScreenManager::Exists() ? ScreenManager::Instance() : nullptr;
    // Without a screen manager nothing is counted, as there is no telling whether the game screen
    // is up.
    if (screens == nullptr || screens->CurrentScreenId() != "game") return;
    if (engine::Attention::SecondsSinceNoticed() > kIdleSeconds) return;
    // A frame after a long stall (the machine asleep) counts as a second at most.
    playClock += std::min(static_cast<double>(engine::Time::UnscaledDelta()), 1.0);
    if (playClock < 1.0) return;
    // Whole seconds go to the tally and the rest is carried over: 0.75 left from before plus a
    // frame of 0.5 makes 1.25, so one second is added and 0.25 stays.
    const int whole = static_cast<int>(playClock);
    playClock -= whole;
    PlayRecord::Tally& tally = play.TallyOf(id);
    tally.seconds = Utilities::SaturatingAdd(tally.seconds, whole);
}

void GameController::OnDestroy() {
    record.Detach();
    dictionary.Stop();
    levelMaker.Stop();
}

// Two counters run side by side: g numbers levels through the whole game, q starts again at 1 in
// each pack. With categories of 3 and 2 files in the first pack, its levels get 1 to 5 in both
// counts, and the next pack starts at game number 6 and pack number 1.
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
                // An empty file still becomes a level, so a category's levels and files stay equal
                // in number; GetNextLevel measures by the files and its result indexes the levels.
                LevelData level(file.text);
                level.SetSource(file.name, file.IsEmpty() ? "the file is missing or cannot be read" : "");
                level.PackIndex = static_cast<int>(p);
                level.CategoryIndex = static_cast<int>(c);
                level.LevelIndex = static_cast<int>(k);
                level.GameLevelNumber = g + static_cast<int>(k);
                level.PackLevelNumber = q + static_cast<int>(k);
                // Counted from 1, this is also the zero-based index of the level that follows,
                // which GetNextLevel relies on.
                level.CategoryLevelNumber = static_cast<int>(k) + 1;
                datas.push_back(std::move(level));
            }
            // Active levels and pending waits point straight into this list, so it must not be
            // rebuilt or resized once play has begun.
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
    // Numbers past the shipped levels go to the endless ones; one beyond the last possible level
    // gives no level and the call does nothing. None of the StartLevel overloads looks at locks,
    // so a caller that cares must ask IsLevelLocked first.
    if (endless.Enabled() && gameLevelNumber > endless.LastShipped()) {
        if (LevelData* level = endless.Level(gameLevelNumber)) {
            StartLevel(endless.Pack(), *endless.BlockOf(gameLevelNumber), *level);
        }
        return;
    }
    for (PackInfo& pack : packInfos) {
        for (CategoryInfo& category : pack.categoryInfos) {
            auto& levels = category.LevelDatas();
            if (category.levelFiles.empty() || levels.empty()) continue;
            // Categories come in number order, so the first whose last level reaches the number is
            // the one to look in. For number 25 and categories of 1 to 20 and 21 to 40, the first
            // is passed over and the second gives index 25 - 21 = 4.
            if (levels.back().GameLevelNumber < gameLevelNumber) continue;
            int index = gameLevelNumber - levels.front().GameLevelNumber;
            // A number before the first level is as much outside the content as one after the last.
            if (index < 0 || index >= static_cast<int>(levels.size())) return;
            StartLevel(pack, category, levels[static_cast<std::size_t>(index)]);
            return;
        }
    }
}

// The index counts from zero within the category; one out of range is ignored and the current
// level stays as it is.
void GameController::StartLevel(PackInfo& packInfo, CategoryInfo& categoryInfo, int levelIndex) {
    auto& levels = categoryInfo.LevelDatas();
    if (levelIndex < 0 || levelIndex >= static_cast<int>(levels.size())) return;
    StartLevel(packInfo, categoryInfo, levels[static_cast<std::size_t>(levelIndex)]);
}

void GameController::StartLevel(PackInfo& packInfo, CategoryInfo& categoryInfo, LevelData& levelData) {
    // Asked before IsPlayable, because a puzzle still being made is to be waited for, not reported
    // as broken and skipped.
    if (levelData.AwaitsContents()) {
        StartWhenMade(packInfo, categoryInfo, levelData);
        return;
    }
    if (!levelData.IsPlayable()) {
        // A blank board would strand the player; the game goes on with the next level it can show.
        engine::Log::Error("[GameController] Level " + std::to_string(levelData.GameLevelNumber) + " (" +
                           levelData.Source() + ") cannot be played: " + levelData.Problem() +
                           "; going on to the next playable level");
        PackInfo* pack = nullptr;
        CategoryInfo* category = nullptr;
        LevelData* next = nullptr;
        // The level found has a higher number and has passed IsPlayable, so the nested call cannot
        // lead back to the one that failed.
        if (FindPlayableAfter(levelData, pack, category, next)) {
            StartLevel(*pack, *category, *next);
        } else {
            Require(ScreenManager::Instance(), "screen manager").Home();
            Require(menus, "UI controller").UpdateUI();
        }
        return;
    }
    auto level = std::make_shared<ActiveLevel>(&packInfo, &categoryInfo, &levelData);
    // A level started before picks up its kept record, and with it the player's progress;
    // otherwise a new one is made below.
    level->levelSaveData = GetLevelSaveData(levelData.Id());
    if (level->levelSaveData) {
        // An empty answer means the record fits; any other text is the reason it does not.
        const std::string misfit = level->levelSaveData->FitToLevel(levelData);
        if (!misfit.empty()) {
            // Kept, such a record would throw at every spelling or stop the level from starting.
            engine::Log::Error("[GameController] The saved progress of level " + levelData.Id() +
                               " does not fit the level (" + misfit + "); the level starts afresh");
            // The record must leave the list too: the fresh one is appended under the same id, and
            // GetLevelSaveData returns the first match, which would be the old one.
            DropLevelSaveData(levelData.Id());
            level->levelSaveData = nullptr;
        }
    }
    if (!level->levelSaveData) {
        level->levelSaveData = std::make_shared<LevelSaveData>(levelData);
        // The list and the active level share one record, so progress made in play is seen by
        // whoever reads the list, without copying back.
        levelSaveDatas.emplace_back(levelData.Id(), level->levelSaveData);
    }
    engine::Log::Info("NumLevelsTillAdShows    " + std::to_string(numLevelsTillAdShows));
    Analytics().LogEventWith("level_started", "user_action",
                             packInfo.packName + "/level_started/" + std::to_string(levelData.LevelIndex + 1));
    StartLevel(std::move(level));
    // Does nothing for a shipped level before the last; from the last one on, the following puzzle
    // is made while this one is played.
    PrepareAhead(levelData.GameLevelNumber);
}

void GameController::StartWhenMade(PackInfo& packInfo, CategoryInfo& categoryInfo, LevelData& levelData) {
    // The ticket is taken before Prepare, because the callback may run inside that call when the
    // puzzle is already in. The captured pointers stay good through the wait, as blocks and their
    // levels live for the run.
    const int ticket = BeginLevelWait();
    PackInfo* pack = &packInfo;
    CategoryInfo* category = &categoryInfo;
    LevelData* level = &levelData;
    endless.Prepare(levelData, [this, ticket, pack, category, level](bool made) {
        // False for a wait that a newer one has replaced or a player who has left; the puzzle
        // stays made for later, but the level does not start.
        if (!EndLevelWait(ticket)) return;
        if (!made) {
            // Nothing to play: the player is not left before an empty board.
            engine::Log::Error("[GameController] Level " + std::to_string(level->GameLevelNumber) +
                               " cannot be made; back to the home screen");
            Require(ScreenManager::Instance(), "screen manager").Home();
            Require(menus, "UI controller").UpdateUI();
            return;
        }
        // Goes back through the full start, which now finds the contents in and sets up the
        // record.
        StartLevel(*pack, *category, *level);
    });
}

// Takes the number of the level just started or last completed and asks for the one after it. If
// the last shipped level is 200, then 199 does nothing, 200 asks for 201, and kLastLevel asks for
// nothing.
void GameController::PrepareAhead(int number) {
    if (!endless.Enabled() || number < endless.LastShipped() || number >= EndlessLevels::kLastLevel) return;
    if (LevelData* next = endless.Level(number + 1)) endless.Prepare(*next);
}

// Each wait gets a higher number than the one before, and only the newest counts. If wait 2 begins
// while wait 1 is pending, ending 1 returns false and leaves the spinner up for 2.
int GameController::BeginLevelWait() {
    ++levelWait;
    levelWaitShown = true;
    // The board of the level before must not stand under the wait as if it were the new one.
    if (WordBoardGrid* grid = wordBoardGrid.Get()) grid->Clear();
    if (WordBoardList* list = wordBoardList.Get()) list->Clear();
    if (engine::SceneObject* spinner = loadingSpinner.Get()) spinner->SetActive(true);
    return levelWait;
}

bool GameController::EndLevelWait(int ticket) {
    if (ticket != levelWait) return false;
    // The wait is taken down before the screen is checked, so it does not linger when the player
    // has left.
    levelWaitShown = false;
    if (engine::SceneObject* spinner = loadingSpinner.Get()) spinner->SetActive(false);
    // A player who has gone back meanwhile is not pulled into the level.
    const ScreenManager* screens = ScreenManager::Exists() ? ScreenManager::Instance() : nullptr;
    // With no screen manager there is no screen to have left, so the level may start.
    return screens == nullptr || screens->CurrentScreenId() == "game";
}

// Goes straight to the last step of a start, past the record lookup, the level_started event and
// the making ahead. Both parts are checked first because that step uses them unchecked, and a
// refused level leaves the current one untouched.
void GameController::StartPreparedLevel(std::shared_ptr<ActiveLevel> level) {
    if (!level || !level->levelData || !level->levelSaveData) {
        throw std::invalid_argument("[GameController] A prepared level comes with its content and record");
    }
    StartLevel(std::move(level));
}

std::string GameController::LevelCaption(const ActiveLevel& level) const {
    if (const DailyPuzzles* daily = dailyPuzzles.Get()) {
        if (const auto date = daily->DateOf(*level.levelData)) return date->LongText();
    }
    return "Level " + std::to_string(level.levelData->GameLevelNumber);
}

// Shipped levels are numbered from 1 without gaps, so their count is also the last one's number.
int GameController::LastLevelNumber() const { return endless.Enabled() ? EndlessLevels::kLastLevel : LevelCount(); }

// The pointers lead into packInfos itself, so packs must not be added or removed while a caller
// holds them.
std::vector<PackInfo*> GameController::PacksShown() {
    std::vector<PackInfo*> packs;
    packs.reserve(packInfos.size() + 1);
    for (PackInfo& pack : packInfos) packs.push_back(&pack);
    if (endless.Enabled()) packs.push_back(&endless.Pack());
    return packs;
}

std::vector<CategoryInfo*> GameController::CategoriesShown(PackInfo& pack) {
    // The endless pack is recognised by its address, not its name; the level to play next is the
    // one after the last completed.
    if (endless.Enabled() && &pack == &endless.Pack()) return endless.ShownBlocks(lastCompletedLevelNumber + 1);
    std::vector<CategoryInfo*> categories;
    categories.reserve(pack.categoryInfos.size());
    for (CategoryInfo& category : pack.categoryInfos) categories.push_back(&category);
    return categories;
}

void GameController::PrepareCategory(CategoryInfo& category) {
    // The first level speaks for the whole category: a block is endless throughout, and shipped
    // categories have nothing to wait for.
    if (!endless.Enabled() || category.LevelDatas().empty() || !endless.Owns(category.LevelDatas().front())) return;
    // The answer may come in a later frame, so the callback holds a Ref it can test instead of a
    // bare this; a controller or menus gone by then are simply not told.
    engine::Ref<GameController> self(this);
    CategoryInfo* block = &category;
    endless.Prepare(category, [self, block] {
        if (self && self->menus) self->menus->OnLevelsMade(*block);
    });
}

// The last step shared by shipped, endless and daily levels. The level becomes current before
// boards and wheel are set up, so that anything asking the controller meanwhile gets the new one,
// and the menus hear of it last, when everything is in place.
void GameController::StartLevel(std::shared_ptr<ActiveLevel> level) {
    currentActiveLevel = std::move(level);
    // The fraction of a second left from the level before must not count towards this one.
    playClock = 0.0;
    ActiveLevel& active = *currentActiveLevel;
    const LevelData::Type type = active.levelData->LevelType();
    if (type == LevelData::Type::List) {
        Require(wordBoardList, "list board").Setup(active);
        // The board of the other type is emptied, or the previous level would stay on it.
        if (WordBoardGrid* grid = wordBoardGrid.Get()) grid->Clear();
    } else if (type == LevelData::Type::Grid) {
        Require(wordBoardGrid, "grid board").Setup(active);
        if (WordBoardList* list = wordBoardList.Get()) list->Clear();
    }
    Require(extraWords, "extra-words widget").SetNumExtraWordsFound(active.levelSaveData->extraWords);
    meter.Show(false);
    Require(letterWheel, "letter wheel").Setup(active);
    Require(menus, "UI controller").OnNewLevelStarted();
}

// Only the list lets go of the record; an active level sharing it keeps it alive. An id without a
// record changes nothing.
void GameController::DropLevelSaveData(const std::string& levelId) {
    levelSaveDatas.erase(std::remove_if(levelSaveDatas.begin(), levelSaveDatas.end(),
                                        [&levelId](const auto& entry) { return entry.first == levelId; }),
                         levelSaveDatas.end());
}

WordBoard* GameController::BoardFor(const ActiveLevel& level) const {
    // There is no default case, so a compiler that warns of unhandled enum values points here when
    // a level type is added.
    switch (level.levelData->LevelType()) {
        case LevelData::Type::List: return wordBoardList.Get();
        case LevelData::Type::Grid: return wordBoardGrid.Get();
    }
    return nullptr;
}

// Packs, categories and levels are walked in numbering order, so the first match is also the
// nearest. Only shipped packs are searched, and the three outputs are left untouched when nothing
// is found.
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

bool GameController::FindLevel(const std::string& id, PackInfo*& pack, CategoryInfo*& category, LevelData*& level) {
    for (PackInfo& p : packInfos) {
        for (CategoryInfo& c : p.categoryInfos) {
            for (LevelData& l : c.LevelDatas()) {
                // Playability is tested first, so an unplayable level is not asked for its id and
                // cannot be found by it.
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

// Unplayable levels count too, because they keep their numbers.
int GameController::LevelCount() const {
    int count = 0;
    for (const PackInfo& pack : packInfos) {
        for (const CategoryInfo& category : pack.categoryInfos) count += static_cast<int>(category.LevelDatas().size());
    }
    return count;
}

// Looks in the shipped packs only; any index out of range gives null.
LevelData* GameController::GetLevelData(int packIndex, int categoryIndex, int levelIndex) {
    if (packIndex < 0 || packIndex >= static_cast<int>(packInfos.size())) return nullptr;
    auto& categories = packInfos[static_cast<std::size_t>(packIndex)].categoryInfos;
    if (categoryIndex < 0 || categoryIndex >= static_cast<int>(categories.size())) return nullptr;
    auto& levels = categories[static_cast<std::size_t>(categoryIndex)].LevelDatas();
    if (levelIndex < 0 || levelIndex >= static_cast<int>(levels.size())) return nullptr;
    return &levels[static_cast<std::size_t>(levelIndex)];
}

std::shared_ptr<LevelSaveData> GameController::GetLevelSaveData(const std::string& levelId) const {
    for (const auto& [id, levelRecord] : levelSaveDatas) {
        if (id == levelId) return levelRecord;
    }
    return nullptr;
}

bool GameController::IsLevelLocked(const LevelData& levelData) const {
    if (debugDisableLocking) return false;
    // One level past the last completed is open: with 7 completed, 8 can be played and 9 is
    // locked.
    return lastCompletedLevelNumber + 1 < levelData.GameLevelNumber;
}

// A category opens with its first level, and a pack with its first category; an empty one counts
// as open. The debug switch in IsLevelLocked therefore opens all three.
bool GameController::IsCategoryLocked(const CategoryInfo& categoryInfo) const {
    if (categoryInfo.LevelDatas().empty()) return false;
    return IsLevelLocked(categoryInfo.LevelDatas().front());
}

bool GameController::IsPackLocked(const PackInfo& packInfo) const {
    if (packInfo.categoryInfos.empty()) return false;
    return IsCategoryLocked(packInfo.categoryInfos.front());
}

bool GameController::IsLevelCompleted(const LevelData& levelData) const {
    if (const DailyPuzzles* daily = dailyPuzzles.Get()) {
        // A daily puzzle is judged by its day before the number comparison is reached, since that
        // comparison only describes progress through the numbered levels.
        if (const auto date = daily->DateOf(levelData)) return daily->IsSolved(*date);
    }
    return lastCompletedLevelNumber >= levelData.GameLevelNumber;
}

bool GameController::IsCategoryCompleted(const CategoryInfo& categoryInfo) const {
    if (categoryInfo.LevelDatas().empty()) return false;
    // Levels complete in number order, so the last one stands for them all: a category ending at
    // 40 is not complete at 39.
    return lastCompletedLevelNumber >= categoryInfo.LevelDatas().back().GameLevelNumber;
}

bool GameController::IsPackCompleted(const PackInfo& packInfo) const {
    if (packInfo.categoryInfos.empty()) return false;
    return IsCategoryCompleted(packInfo.categoryInfos.back());
}

bool GameController::IsLastLevelInGameCompleted() const {
    if (endless.Enabled()) return lastCompletedLevelNumber >= EndlessLevels::kLastLevel;
    if (packInfos.empty()) return false;
    return IsPackCompleted(packInfos.back());
}

// Without endless levels the last level is told by its place in the content: last pack, last
// category, last index. An empty pack gives -1 for the category, which no index set at start-up
// equals, so back() is not reached on an empty list.
bool GameController::IsLastLevel(const LevelData& levelData) const {
    if (endless.Enabled()) return levelData.GameLevelNumber >= EndlessLevels::kLastLevel;
    if (packInfos.empty()) return false;
    const int lastPack = static_cast<int>(packInfos.size()) - 1;
    if (levelData.PackIndex != lastPack) return false;
    const auto& categories = packInfos.back().categoryInfos;
    if (levelData.CategoryIndex != static_cast<int>(categories.size()) - 1) return false;
    return levelData.LevelIndex == static_cast<int>(categories.back().LevelDatas().size()) - 1;
}

// Finds the shipped level after this one, moving to the next category or pack when the current one
// is used up. Check the result before using the outputs: on false they may still name the current
// pack and category.
bool GameController::GetNextLevel(const ActiveLevel& level, PackInfo*& packInfo, CategoryInfo*& categoryInfo,
                                  int& levelIndex) const {
    packInfo = level.packInfo;
    categoryInfo = level.categoryInfo;
    // The method is const but hands out pointers to change through, as StartLevel needs them.
    auto& packs = const_cast<std::vector<PackInfo>&>(packInfos);
    std::size_t a = 0;
    while (a < packs.size() && &packs[a] != level.packInfo) ++a;
    // A level from outside the shipped packs, such as an endless one, has no successor here.
    if (a == packs.size()) return false;
    std::size_t b = 0;
    while (b < packs[a].categoryInfos.size() && &packs[a].categoryInfos[b] != level.categoryInfo) ++b;

    // The number counted from 1 already is the next index: level 5 of 20 gives index 5, the sixth
    // level, while level 20 gives 20, which is past the end and moves on to index 0 of the next
    // category.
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
    // Past the last shipped level the next one is the next number.
    const int number = level.levelData->GameLevelNumber;
    // The step from shipped to endless levels happens here, at the last shipped number. The very
    // last endless level is left out and falls through to GetNextLevel, which does not find its
    // pack and so sends the player home.
    if (endless.Enabled() && (endless.Owns(*level.levelData) || number == endless.LastShipped()) &&
        number < EndlessLevels::kLastLevel) {
        StartLevel(number + 1);
        return;
    }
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
    const std::optional<Tallowcraft::PopupAnswer> answer = Tallowcraft::PopupAnswer::Unpack(cancelled, outData);
    // A popup closed without an answer leads back to the previous screen, while an answer other
    // than playing on needs nothing from here.
    if (!answer) {
        Require(ScreenManager::Instance(), "screen manager").Back();
        return;
    }
    // "back" leaves the screen to the popup's own button.
    if (answer->action == LevelCompleteValues::PlayNextAction && currentActiveLevel) {
        PlayNextLevel(*currentActiveLevel);
    }
}

void GameController::ResetGame() {
    engine::Log::Info("Reset Game");
    // The menus are fetched before anything is cleared, so if they are missing the reset stops
    // with progress intact.
    GameMenus& ui = Require(menus, "UI controller");
    gamePoints = 0;
    lastCompletedLevelNumber = 0;
    ui.OnGameReset(gamePoints, lastCompletedLevelNumber);
    // Requested last, so the save holds the cleared values.
    record.RequestSave();
}

// Moves only the progress number: no record, history line or coins go with it, and no save is
// requested here.
void GameController::GoToNewLevelCheat() {
    ++lastCompletedLevelNumber;
    Require(menus, "UI controller").UpdateUI();
}

void GameController::SetEvent(const std::string& sceneName) { Analytics().SetEventScreenView(sceneName); }

void GameController::callInterstitial() {
    engine::Log::Info("display ad");
    Require(AdControllerMax::Instance(), "ad controller").ShowInterstitial();
}

}  // namespace Lexiweave

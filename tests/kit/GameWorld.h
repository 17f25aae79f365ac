#pragma once
// A small Main_Grid for tests: the game controller with every collaborator it calls, in a fresh
// data folder, on a manual clock, with the log captured. Restart() ends the run and starts the
// next one on the same data folder (a relaunch of the game). The world is built in GameWorld.cpp,
// compiled once; a test includes the headers of the pieces it looks at.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/foundation/TextAsset.h"
#include "game/board/Forward.h"
#include "game/content/PackInfo.h"
#include "game/puzzle/GameController.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

class ALManager;
class RemoteConfigFetcher;

namespace Tallowcraft {
class Popup;
class PopupManager;
class ScreenManager;
}  // namespace Tallowcraft

namespace Lexiweave {
class CoinController;
class StateAnimator;
class TextField;
class UIController;
using Tallowcraft::Popup;
using Tallowcraft::PopupManager;
using Tallowcraft::ScreenManager;
}  // namespace Lexiweave

namespace lexitest {

using namespace Lexiweave;

// One word of a level file.
struct W {
    std::string word;
    int row = 0;
    int col = 0;
    bool vertical = false;
    std::vector<int> coins = {};
};

inline std::string GridLevel(const std::string& id, const std::string& letters, int rows, int cols,
                             const std::vector<W>& words) {
    std::string s = "{\"id\":\"" + id + "\",\"type\":0,\"letters\":\"" + letters +
                    "\",\"rowCount\":" + std::to_string(rows) + ",\"colCount\":" + std::to_string(cols) +
                    ",\"words\":[";
    for (std::size_t i = 0; i < words.size(); ++i) {
        const W& w = words[i];
        if (i) s += ",";
        s += "{\"word\":\"" + w.word + "\",\"awardCoins\":" + (w.coins.empty() ? "false" : "true") +
             ",\"vertical\":" + (w.vertical ? "true" : "false") + ",\"rowIndex\":" + std::to_string(w.row) +
             ",\"colIndex\":" + std::to_string(w.col) + ",\"coinIndices\":[";
        for (std::size_t k = 0; k < w.coins.size(); ++k) s += (k ? "," : "") + std::to_string(w.coins[k]);
        s += "]}";
    }
    return s + "]}";
}

inline std::string ListLevel(const std::string& id, const std::string& letters, const std::vector<std::string>& words) {
    std::string s = "{\"id\":\"" + id + "\",\"type\":1,\"letters\":\"" + letters + "\",\"words\":[";
    for (std::size_t i = 0; i < words.size(); ++i) {
        s += (i ? "," : "") + std::string("{\"word\":\"") + words[i] + "\",\"awardCoins\":false}";
    }
    return s + "]}";
}

inline CategoryInfo Category(const std::string& name, std::vector<std::string> levelTexts, int coinsAwarded = 0) {
    CategoryInfo c;
    c.displayName = name;
    c.coinsAwarded = coinsAwarded;
    int n = 0;
    for (auto& t : levelTexts) c.levelFiles.emplace_back(name + "/" + std::to_string(++n) + ".json", std::move(t));
    return c;
}

inline PackInfo Pack(const std::string& name, std::vector<CategoryInfo> categories) {
    PackInfo p;
    p.packName = name;
    p.categoryInfos = std::move(categories);
    return p;
}

class GameWorld {
public:
    std::filesystem::path dataDir;
    engine::ManualClock clock;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::ScopedLogCapture> log;

    // Values applied to the controller before it starts; tests change them before Start().
    std::vector<PackInfo> packs;
    std::function<void(GameController&)> configure;
    std::string words = "cat\ndog\nfox\ntea\n";

    GameController* gc = nullptr;
    WordBoardGrid* grid = nullptr;
    WordBoardList* list = nullptr;
    LetterWheel* wheel = nullptr;
    SelectedLetters* selected = nullptr;
    ExtraWords* extra = nullptr;
    CoinController* coinCounter = nullptr;
    UIController* ui = nullptr;
    PopupManager* popups = nullptr;
    // Popups that stay open until the test closes them.
    Popup* levelComplete = nullptr;
    Popup* notEnoughCoins = nullptr;
    ScreenManager* screens = nullptr;
    RemoteConfigFetcher* remote = nullptr;
    ALManager* al = nullptr;
    StateAnimator* flair = nullptr;
    TextField* scoreText = nullptr;
    engine::SceneObject* claw = nullptr;
    engine::SceneObject* mainScreen = nullptr;
    engine::SceneObject* rewardButton = nullptr;

    GameWorld();
    ~GameWorld();

    std::string DataFile(const std::string& name) const { return (dataDir / name).string(); }

    // A new run of the game on the data folder.
    void Start();
    void Stop();

    // Steps frames until the dictionary has been taken over by the controller.
    void WaitForDictionary();
    // Steps frames until every level asked of the workers is in; false when one never came.
    bool WaitForPuzzles();
    // The level on the game screen (throws when none is being played), and every one of its words
    // spelled.
    const LevelData& CurrentLevel() const;
    void SolveCurrentLevel();
    // Game time advances at most a third of a second per frame, so longer spans take several frames.
    void Step(double seconds);

    void Spell(const std::string& word);

    // A tap on the tile at (row, col) of a board, as it reaches the board's listeners.
    static void ClickCell(WordBoard& board, int row, int col);

    // The words of the current level whose tiles all show as found, in the level's order.
    std::vector<std::string> ShownWords(WordBoard& board) const;
    // The words of the current level whose tiles are shaking (a position animation is live).
    std::vector<std::string> ShakingWords(WordBoard& board) const;
    // The count the extra-words widget shows.
    int ExtraShown() const;
    // 1 while the widget flashes for an extra word spelled again, else 0.
    int ExtraFlashing() const;
    // Whether the bubble sent a copy of its letters flying to the object.
    bool LettersFlyTo(engine::SceneObject& target) const;

    const std::vector<std::string>& Played() const;
    std::string SaveText() const;
    LevelSaveData& Record();
};

}  // namespace lexitest

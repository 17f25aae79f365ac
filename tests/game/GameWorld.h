#pragma once
// A small Main_Grid for tests: the game controller with every collaborator it calls, in a fresh
// data folder, on a manual clock, with the log captured. Restart() ends the run and starts the
// next one on the same data folder (a relaunch of the game).

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../board/PlaySurfaceKit.h"
#include "ads/AdControllerMax.h"
#include "audio/SoundManagerTav.h"
#include "board/ExtraWords.h"
#include "board/LetterWheel.h"
#include "board/SelectedLetters.h"
#include "board/WordBoardGrid.h"
#include "board/WordBoardList.h"
#include "content/PackInfo.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/io/Application.h"
#include "engine/io/File.h"
#include "engine/io/Preferences.h"
#include "engine/ui/Font.h"
#include "engine/ui/LayoutRect.h"
#include "foundation/Utilities.h"
#include "ui/UIAnimation.h"
#include "foundation/SaveManager.h"
#include "game/GameController.h"
#include "services/ALManager.h"
#include "services/AnalyticsLogEvent.h"
#include "services/RemoteConfigFetcher.h"
#include "ui/CoinController.h"
#include "ui/PopupManager.h"
#include "ui/ScreenManager.h"
#include "ui/StateAnimator.h"
#include "ui/TextField.h"
#include "menus/UIController.h"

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
    std::string s = "{\"id\":\"" + id + "\",\"type\":0,\"letters\":\"" + letters + "\",\"rowCount\":" +
                    std::to_string(rows) + ",\"colCount\":" + std::to_string(cols) + ",\"words\":[";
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

// A popup that stays open until the test closes it.
class TestPopup : public Popup {};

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
    TestPopup* levelComplete = nullptr;
    TestPopup* notEnoughCoins = nullptr;
    ScreenManager* screens = nullptr;
    RemoteConfigFetcher* remote = nullptr;
    ALManager* al = nullptr;
    StateAnimator* flair = nullptr;
    TextField* scoreText = nullptr;
    engine::SceneObject* claw = nullptr;
    engine::SceneObject* mainScreen = nullptr;
    engine::SceneObject* rewardButton = nullptr;

    GameWorld() {
        static int counter = 0;
        dataDir = std::filesystem::temp_directory_path() /
                  ("lexi_game_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::Log::SetStderrEnabled(false);
    }
    ~GameWorld() {
        Stop();
        std::filesystem::remove_all(dataDir);
    }

    std::string DataFile(const std::string& name) const { return (dataDir / name).string(); }

    // A new run of the game on the data folder.
    void Start() {
        Stop();
        engine::Application::SetPersistentDataPath(dataDir.string());
        engine::Preferences::Open(DataFile("prefs.db"));
        engine::Random::Seed(7);
        log = std::make_unique<engine::ScopedLogCapture>();
        eng = std::make_unique<engine::Engine>(clock);
        engine::Scene& scene = eng->ActiveScene();

        scene.CreateObject("SaveManager")->AddComponent<Tallowcraft::SaveManager>();
        scene.CreateObject("Sound")->AddComponent<SoundManagerTav>();
        scene.CreateObject("Analytics")->AddComponent<AnalyticsLogEvent>();
        remote = scene.CreateObject("RemoteConfig")->AddComponent<RemoteConfigFetcher>();
        al = scene.CreateObject("ALManager")->AddComponent<ALManager>();
        scene.CreateObject("Ads")->AddComponent<AdControllerMax>();
        coinCounter = scene.CreateObject("Coins")->AddComponent<CoinController>();
        screens = scene.CreateObject("Screens")->AddComponent<ScreenManager>();

        auto* uiObject = scene.CreateObject("UI");
        ui = uiObject->AddComponent<UIController>();
        ui->gamePointsText = scene.CreateObject("GamePoints", uiObject)->AddComponent<TextField>();
        ui->playButtonText = scene.CreateObject("PlayText", uiObject)->AddComponent<TextField>();
        ui->playButton = scene.CreateObject("PlayButton", uiObject);

        auto* popupObject = scene.CreateObject("Popups");
        popups = popupObject->AddComponent<PopupManager>();
        levelComplete = scene.CreateObject("LevelComplete", popupObject)->AddComponent<TestPopup>();
        notEnoughCoins = scene.CreateObject("NotEnoughCoins", popupObject)->AddComponent<TestPopup>();
        popups->popupInfos = {{"level_complete", levelComplete}, {"not_enough_coins", notEnoughCoins}};

        // The real play surface (boards with their tile templates, wheel, bubble, widget).
        engine::Font::SetResourcesRoot(LEXIWEAVE_RESOURCES_DIR);
        auto* canvas = scene.CreateObject("Canvas");
        engine::LayoutRect::Ensure(*canvas).SetSizeDelta({1080, 1920});
        const boardkit::PlaySurface surface = boardkit::BuildPlaySurface(scene, canvas);
        grid = surface.grid;
        list = surface.list;
        wheel = surface.wheel;
        selected = surface.selected;
        extra = surface.extra;
        auto* flairObject = scene.CreateObject("Flair");
        flair = flairObject->AddComponent<StateAnimator>();
        scoreText = scene.CreateObject("Score")->AddComponent<TextField>();
        claw = scene.CreateObject("ClawMachine");
        claw->SetActive(false);
        mainScreen = scene.CreateObject("MainScreen");
        rewardButton = scene.CreateObject("RewardAd");

        // The controller starts when its object is first active, so its values go in first.
        auto* gcObject = scene.CreateObject("GameController");
        gcObject->SetActive(false);
        gc = gcObject->AddComponent<GameController>();
        gc->wordBoardGrid = grid;
        gc->wordBoardList = list;
        gc->letterWheel = wheel;
        gc->selectedLetters = selected;
        gc->extraWords = extra;
        gc->flairTextContainer = flairObject;
        gc->menus = ui;
        gc->scoreText = scoreText;
        gc->ClawMachine = claw;
        gc->mainScreen = mainScreen;
        gc->rewardAdButton = rewardButton;
        gc->saveFileName = "game";
        gc->wordFile = TextAsset("words.txt", words);
        gc->packInfos = packs;
        if (configure) configure(*gc);
        gcObject->SetActive(true);
    }

    void Stop() {
        gc = nullptr;
        eng.reset();
        log.reset();
        engine::Preferences::Close();
    }

    // Steps frames until the dictionary has been taken over by the controller.
    void WaitForDictionary() {
        for (int i = 0; i < 2000 && gc->IsLoadingWords(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            eng->StepFixed(0.0);
        }
    }
    // Game time advances at most a third of a second per frame, so longer spans take several frames.
    void Step(double seconds) {
        do {
            const double step = seconds > 0.1 ? 0.1 : seconds;
            eng->StepFixed(step);
            seconds -= step;
        } while (seconds > 1e-9);
    }

    void Spell(const std::string& word) { wheel->OnWordSelected.Invoke(word); }

    // A tap on the tile at (row, col) of a board, as it reaches the board's listeners.
    static void ClickCell(WordBoard& board, int row, int col) { board.OnWordBoardCellClicked.Invoke(row, col); }

    // The words of the current level whose tiles all show as found, in the level's order.
    std::vector<std::string> ShownWords(WordBoard& board) const {
        std::vector<std::string> out;
        for (const WordData& word : gc->CurrentActiveLevel()->levelData->Words()) {
            bool all = true;
            for (WordBoardCell* cell : board.WordCells(word)) all = all && cell->CurrentState() == WordBoardCellState::Found;
            if (all) out.push_back(word.Word());
        }
        return out;
    }
    // The words of the current level whose tiles are shaking (a position animation is live).
    std::vector<std::string> ShakingWords(WordBoard& board) const {
        std::vector<std::string> out;
        for (const WordData& word : gc->CurrentActiveLevel()->levelData->Words()) {
            bool shaking = false;
            for (WordBoardCell* cell : board.WordCells(word)) {
                shaking = shaking || !cell->Object().GetComponents<Tallowcraft::UIAnimation>().empty();
            }
            if (shaking) out.push_back(word.Word());
        }
        return out;
    }
    // The count the extra-words widget shows.
    int ExtraShown() const { return std::stoi(extra->extraWordsText->Text()); }
    // 1 while the widget flashes for an extra word spelled again, else 0.
    int ExtraFlashing() const {
        return extra->alreadyFound->GetComponent<engine::Animator>()->IsInState("AlreadyFoundAnim") ? 1 : 0;
    }
    // Whether the bubble sent a copy of its letters flying to the object.
    bool LettersFlyTo(engine::SceneObject& target) const {
        const engine::Vec2 to =
            Tallowcraft::Utilities::SwitchToRectTransform(*engine::LayoutRect::Of(target), *selected->RectT());
        for (engine::SceneObject* child : selected->Object().Children()) {
            auto* x = Tallowcraft::UIAnimation::GetAnimation(*child, Tallowcraft::UIAnimation::Type::PositionX);
            auto* y = Tallowcraft::UIAnimation::GetAnimation(*child, Tallowcraft::UIAnimation::Type::PositionY);
            if (x && y && std::abs(x->toValue - to.x) < 0.01f && std::abs(y->toValue - to.y) < 0.01f) return true;
        }
        return false;
    }

    const std::vector<std::string>& Played() const { return SoundManagerTav::PlayedIds(); }
    std::string SaveText() const {
        auto t = engine::File::ReadAllText(DataFile("save.json"));
        return t ? *t : "";
    }
    LevelSaveData& Record() { return *gc->CurrentActiveLevel()->levelSaveData; }
};

}  // namespace lexitest

/*
 * Builds a playable scene around one GameController and lets a test drive it frame by frame.
 * Start() creates the services, screens, menus, popups and boards, wires them into the controller
 * and keeps raw pointers to them, so the other methods need a started world. Input goes in by
 * invoking the events of the wheel and the boards. Time passes only through the stepping and
 * waiting methods. The remaining methods read results back from tiles, animations, labels, the
 * sound record and the save file. Stop() tears the engine down but leaves the data folder, which
 * the next Start() picks up again.
 */
#include "kit/GameWorld.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/anim/Animator.h"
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
#include "engine/ui/TextLabel.h"
#include "framework/ads/AdControllerMax.h"
#include "framework/audio/SoundManagerTav.h"
#include "framework/foundation/SaveManager.h"
#include "framework/foundation/Utilities.h"
#include "framework/services/ALManager.h"
#include "framework/services/AnalyticsLogEvent.h"
#include "framework/services/RemoteConfigFetcher.h"
#include "framework/ui/CoinController.h"
#include "framework/ui/PopupManager.h"
#include "framework/ui/Screen.h"
#include "framework/ui/ScreenManager.h"
#include "framework/ui/StateAnimator.h"
#include "framework/ui/TextField.h"
#include "framework/ui/UIAnimation.h"
#include "game/board/ExtraWords.h"
#include "game/board/LetterWheel.h"
#include "game/board/SelectedLetters.h"
#include "game/board/WordBoardGrid.h"
#include "game/board/WordBoardList.h"
#include "game/content/PackInfo.h"
#include "game/puzzle/GameController.h"
#include "menus/UIController.h"

#include "kit/PlaySurfaceKit.h"

namespace lexitest {

// A popup that stays open until the test closes it.
class TestPopup : public Popup {};

GameWorld::GameWorld() {
    static int counter = 0;
    // The process id separates test programs running side by side, and the counter separates
    // worlds within one program: the second world of process 4321 gets lexi_game_4321_2.
    dataDir = std::filesystem::temp_directory_path() /
              ("lexi_game_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    // Process ids are reused, so a folder left by a run that never reached its destructor could
    // have this name. Clearing it first keeps old saves out of a new world.
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    engine::Log::SetStderrEnabled(false);
}

// Stopping comes first so that the engine is gone and the preferences file is closed before the
// folder holding it is deleted.
GameWorld::~GameWorld() {
    Stop();
    std::filesystem::remove_all(dataDir);
}

// Stopping first makes a second call a relaunch. The members packs, words and configure are
// applied again on each call, so a test can change them between runs, while the files in dataDir
// carry over.
void GameWorld::Start() {
    Stop();
    // The data path and the preferences are set before any component exists, so code that runs as
    // components are added already finds this world's folder.
    engine::Application::SetPersistentDataPath(dataDir.string());
    engine::Preferences::Open(DataFile("prefs.db"));
    // A fixed seed on each start gives code that draws from engine::Random the same sequence in
    // every run.
    engine::Random::Seed(7);
    // The capture is created before the engine and released after it, so it covers the engine's
    // whole life, including its construction and teardown.
    log = std::make_unique<engine::ScopedLogCapture>();
    eng = std::make_unique<engine::Engine>(clock);
    engine::Scene& scene = eng->ActiveScene();

    scene.CreateObject("SaveManager")->AddComponent<Tallowcraft::SaveManager>();
    scene.CreateObject("Sound")->AddComponent<SoundManagerTav>();
    scene.CreateObject("Analytics")->AddComponent<AnalyticsLogEvent>();
    remote = scene.CreateObject("RemoteConfig")->AddComponent<RemoteConfigFetcher>();
    al = scene.CreateObject("ALManager")->AddComponent<ALManager>();
    scene.CreateObject("Ads")->AddComponent<AdControllerMax>();
    // The four screens of the game, so navigation has somewhere to go.
    auto* screensObject = scene.CreateObject("Screens");
    engine::LayoutRect::Ensure(*screensObject).SetSizeDelta({1080, 1920});
    screens = screensObject->AddComponent<ScreenManager>();
    for (const char* id : {"main", "pack", "level", "game"}) {
        auto* screenObject = scene.CreateObject(std::string("Screen_") + id, screensObject);
        engine::LayoutRect::Ensure(*screenObject).Stretch();
        auto* screen = screenObject->AddComponent<Tallowcraft::Screen>();
        screen->id = id;
        screens->screens.emplace_back(screen);
    }

    auto* uiObject = scene.CreateObject("UI");
    ui = uiObject->AddComponent<UIController>();
    ui->gamePointsText = scene.CreateObject("GamePoints", uiObject)->AddComponent<engine::TextLabel>();
    ui->playButtonText = scene.CreateObject("PlayText", uiObject)->AddComponent<engine::TextLabel>();
    ui->playButton = scene.CreateObject("PlayButton", uiObject);

    auto* popupObject = scene.CreateObject("Popups");
    popups = popupObject->AddComponent<PopupManager>();
    levelComplete = scene.CreateObject("LevelComplete", popupObject)->AddComponent<TestPopup>();
    notEnoughCoins = scene.CreateObject("NotEnoughCoins", popupObject)->AddComponent<TestPopup>();
    // These ids are the keys under which the manager knows its popups, so they must match the ids
    // the game code asks for.
    popups->popupInfos = {{"level_complete", levelComplete}, {"not_enough_coins", notEnoughCoins}};

    // The real play surface (boards with their tile templates, wheel, bubble, widget).
    engine::Font::SetResourcesRoot(LEXIWEAVE_RESOURCES_DIR);
    auto* canvas = scene.CreateObject("Canvas");
    engine::LayoutRect::Ensure(*canvas).SetSizeDelta({1080, 1920});
    const boardkit::PlaySurface surface = boardkit::BuildPlaySurface(scene, canvas);
    // The coin counter with a coin to fly into it from the board's coin tiles.
    auto* counterObject = scene.CreateObject("CoinCounter", canvas);
    engine::LayoutRect::Ensure(*counterObject).SetSizeDelta({240, 90});
    coinCounter = counterObject->AddComponent<CoinController>();
    coinCounter->coinsText = scene.CreateObject("Coins", counterObject)->AddComponent<engine::TextLabel>();
    auto* icon = scene.CreateObject("CoinIcon", counterObject);
    engine::LayoutRect::Ensure(*icon).SetSizeDelta({90, 90});
    coinCounter->animateTo = engine::LayoutRect::Of(*icon);
    auto* flights = scene.CreateObject("CoinFlights", canvas);
    engine::LayoutRect::Ensure(*flights).Stretch();
    coinCounter->animationContainer = engine::LayoutRect::Of(*flights);
    auto* coin = scene.CreateObject("FlyingCoin", flights);
    engine::LayoutRect::Ensure(*coin).SetSizeDelta({60, 60});
    // The flying coin is a template, so it stays inactive and does not appear as a loose coin on
    // the canvas.
    coin->SetActive(false);
    coinCounter->coinTemplate = engine::LayoutRect::Of(*coin);
    // The surface is a local struct of pointers. Copying them into members is what lets the input
    // and query methods reach the widgets after Start() returns.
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
    // What the menus show first: the video button, the claw machine over the main screen, the score.
    ui->scoreText = scoreText;
    ui->ClawMachine = claw;
    ui->mainScreen = mainScreen;
    ui->rewardAdButton = rewardButton;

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
    gc->saveFileName = "game";
    gc->wordFile = TextAsset("words.txt", words);
    gc->packInfos = packs;
    // Runs after the defaults above and before activation, so a test can override any of them and
    // the controller still starts with the final values. An unset function is skipped, as calling
    // it would throw.
    if (configure) configure(*gc);
    gcObject->SetActive(true);
}

// Can be called repeatedly or before any start, since resetting an empty pointer does nothing.
// Only gc is nulled; the other object pointers keep their old values until Start() assigns them
// again, so use them only while the world is running. Preferences close last, leaving them open
// while the engine is torn down.
void GameWorld::Stop() {
    gc = nullptr;
    eng.reset();
    log.reset();
    engine::Preferences::Close();
}

// Sleeps a real millisecond per round to give the loading time to progress, then runs a frame of
// zero length so the controller can take the result without game time moving. It gives up after
// 2000 rounds, at least two seconds, without reporting it; a caller that must know can ask
// IsLoadingWords().
void GameWorld::WaitForDictionary() {
    for (int i = 0; i < 2000 && gc->IsLoadingWords(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        eng->StepFixed(0.0);
    }
}

bool GameWorld::WaitForPuzzles() {
    for (int i = 0; i < 5000 && gc->Maker().Outstanding() > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        eng->StepFixed(0.0);
    }
    // Asks again instead of looking at the round count, so work that arrives in the very last of
    // the 5000 rounds still counts as success.
    return gc->Maker().Outstanding() == 0;
}

const LevelData& GameWorld::CurrentLevel() const {
    if (gc->CurrentActiveLevel() == nullptr) throw std::runtime_error("no level is being played");
    return *gc->CurrentActiveLevel()->levelData;
}

void GameWorld::SolveCurrentLevel() {
    // Loops over a copy because spelling a word runs the game's listeners, and the last one may
    // complete the level. The copy keeps the loop independent of which level is current by then.
    for (const WordData& word : std::vector<WordData>(CurrentLevel().Words())) Spell(word.Word());
}

// Cuts the span into frames of at most 0.1 s: 0.25 becomes 0.1, 0.1 and 0.05. The test comes after
// the body, so Step(0) still runs one frame.
void GameWorld::Step(double seconds) {
    do {
        const double step = seconds > 0.1 ? 0.1 : seconds;
        eng->StepFixed(step);
        seconds -= step;
    } while (seconds > 1e-9);
}

// Judges by tiles, not by what was spelled: a word counts once each of its cells is Found, however
// that came about. A word for which the board returns no cells is listed too, because the flag
// starts true. A level must be current, as there is no check here.
std::vector<std::string> GameWorld::ShownWords(WordBoard& board) const {
    std::vector<std::string> out;
    for (const WordData& word : gc->CurrentActiveLevel()->levelData->Words()) {
        bool all = true;
        for (WordBoardCell* cell : board.WordCells(word))
            all = all && cell->CurrentState() == WordBoardCellState::Found;
        if (all) out.push_back(word.Word());
    }
    return out;
}

// One animated tile is enough to list the word, and any UIAnimation component on it counts,
// whatever its type. A word without cells is left out, the opposite of ShownWords().
std::vector<std::string> GameWorld::ShakingWords(WordBoard& board) const {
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

bool GameWorld::LettersFlyTo(engine::SceneObject& target) const {
    // The target is converted into the bubble's own space first, because the end values of its
    // children's animations are compared with it below.
    const engine::Vec2 to =
        Tallowcraft::Utilities::SwitchToRectTransform(*engine::LayoutRect::Of(target), *selected->RectT());
    for (engine::SceneObject* child : selected->Object().Children()) {
        auto* x = Tallowcraft::UIAnimation::GetAnimation(*child, Tallowcraft::UIAnimation::Type::PositionX);
        auto* y = Tallowcraft::UIAnimation::GetAnimation(*child, Tallowcraft::UIAnimation::Type::PositionY);
        // Both axes must match on the same child, each within 0.01: for a target x of 120, an end
        // value of 120.005 passes and 120.02 does not.
        if (x && y && std::abs(x->toValue - to.x) < 0.01f && std::abs(y->toValue - to.y) < 0.01f) return true;
    }
    return false;
}

// Reads the file anew on each call. A file that cannot be read and an empty one both give an empty
// string.
std::string GameWorld::SaveText() const {
    auto t = engine::File::ReadAllText(DataFile("save.json"));
    return t ? *t : "";
}

// Goes straight to the wheel's listeners without any dragging, so the word need not be one the
// wheel's letters can form.
void GameWorld::Spell(const std::string& word) { wheel->OnWordSelected.Invoke(word); }

void GameWorld::ClickCell(WordBoard& board, int row, int col) { board.OnWordBoardCellClicked.Invoke(row, col); }

// Parses the visible label, so text that does not begin with a number makes std::stoi throw.
int GameWorld::ExtraShown() const { return std::stoi(extra->extraWordsText->Text()); }

int GameWorld::ExtraFlashing() const {
    // The state name must equal the one BuildPlaySurface() registers on this object's animator.
    return extra->alreadyFound->GetComponent<engine::Animator>()->IsInState("AlreadyFoundAnim") ? 1 : 0;
}

// The list comes from a static function of the sound manager, so it is not kept per world.
const std::vector<std::string>& GameWorld::Played() const { return SoundManagerTav::PlayedIds(); }

// Gives write access to the live record of the current level, so a test can alter it in place. A
// level must be current.
LevelSaveData& GameWorld::Record() { return *gc->CurrentActiveLevel()->levelSaveData; }

}  // namespace lexitest

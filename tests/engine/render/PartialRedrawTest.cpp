// Partial redraws against whole ones, frame by frame over a played level: every word of the
// first level spelled on the game screen, the level-complete card fading in over it, and the
// window resized half way. The game's frames go to a real window (SDL's dummy video driver, the
// software renderer on the window's framebuffer, drawing only what changed) and to an offscreen
// output that redraws everything; after every frame both must hold the same pixels, byte for byte.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppDriver.h"
#include "app/UiBridge.h"
#include "automation/Script.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Preferences.h"
#include "engine/render/RenderOutput.h"
#include "engine/render/TextureStoreLookup.h"
#include "engine/ui/Attention.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextureStore.h"
#include "menus/UIController.h"
#include "scenes/MainGridScene.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> FirstLevelWords() {
    const fs::path root(LEXIWEAVE_RESOURCES_DIR);
    const auto content = nlohmann::json::parse(ReadFile(root / "content.json"));
    const std::string file = content.at("packs").at(0).at("categoryInfos").at(0).at("levelFiles").at(0);
    std::vector<std::string> words;
    const auto level = nlohmann::json::parse(ReadFile(root / file));
    for (const auto& w : level.at("words")) words.push_back(w.at("word").get<std::string>());
    return words;
}

// Script commands go to the driver; spelling asks for the window size, which after a resize is
// the test window's, not the driver's own offscreen size.
class ResizableHost : public Lexiweave::ScriptHost {
public:
    explicit ResizableHost(Lexiweave::AppDriver& d) : d_(d) {}
    void Wait(double s) override { d_.Wait(s); }
    void Frames(int n) override { d_.Frames(n); }
    void PointerDown(engine::Vec2 p) override { d_.PointerDown(p); }
    void PointerMove(engine::Vec2 p) override { d_.PointerMove(p); }
    void PointerUp(engine::Vec2 p) override { d_.PointerUp(p); }
    void Scroll(engine::Vec2 p, engine::Vec2 steps) override { d_.Scroll(p, steps); }
    void Hover(engine::Vec2 p) override { d_.Hover(p); }
    void Key(const std::string& k) override { d_.Key(k); }
    void Screenshot(const std::string& p) override { d_.Screenshot(p); }
    void Quit() override { d_.Quit(); }
    engine::Vec2 ScreenSize() const override {
        return {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    }

private:
    Lexiweave::AppDriver& d_;
};

class PartialRedrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        // Decorations rest soon after the last input, so the end of the run shows the game at rest.
        engine::Attention::SetLinger(kLinger);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        dir_ = fs::temp_directory_path() / ("lexi_partial_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        // A player who has had the claw machine, so the level opens at once.
        fs::create_directories(dir_);
        engine::Preferences::Open((dir_ / "prefs.db").string());
        engine::Preferences::SetInt("ClawMachine", 1);
        engine::Preferences::Close();
        Lexiweave::AppOptions o;
        o.headless = true;
        o.windowWidth = 540;
        o.windowHeight = 960;
        o.seed = 7;
        o.level = 1;
        o.startScene = Lexiweave::kMainGridSceneName;
        o.dataDir = dir_.string();
        driver_ = std::make_unique<Lexiweave::AppDriver>(o);
        ASSERT_TRUE(driver_->Start()) << driver_->Error();
        // Off here so the level's own frames are counted partial or whole (the weather changes a
        // little of every frame); the test with the weather turns it back on.
        driver_->Frames(1);
        for (auto* ui : driver_->GetEngine().FindAll<Lexiweave::UIController>(true)) {
            if (engine::SceneObject* weather = ui->particleEffectCategory.Get()) weather->SetActive(false);
        }
        window_ = std::make_unique<engine::WindowOutput>("partial", 540, 960);
        window_->Draw().SetTextureSource(engine::TextureStoreSource(engine::TextureStore::Instance()));
        Reference(540, 960);
        hook_ = driver_->GetEngine().AddPhaseHook(engine::FramePhase::Render, [this] { CompareFrame(); });
    }

    void TearDown() override {
        engine::Attention::SetLinger(engine::Attention::kDefaultLingerSeconds);
        if (driver_ && hook_) driver_->GetEngine().RemovePhaseHook(hook_);
        reference_.reset();
        window_.reset();
        driver_.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        fs::remove_all(dir_);
    }

    void Reference(int w, int h) {
        reference_ = std::make_unique<engine::HeadlessOutput>(w, h);
        reference_->Draw().SetTextureLookup(engine::TextureStoreLookup(engine::TextureStore::Instance()));
        reference_->Draw().SetPartialRedraw(false);
    }

    void Resize(int w, int h) {
        SDL_SetWindowSize(window_->Window(), w, h);
        SDL_PumpEvents();
        ASSERT_EQ(window_->PixelWidth(), w);
        ASSERT_EQ(window_->PixelHeight(), h);
        engine::Screen::SetSize(w, h);
        Reference(w, h);
    }

    void CompareFrame() {
        list_.Clear();
        Lexiweave::UiBridge::CollectDrawList(driver_->GetEngine(), list_);
        const auto& rects = window_->Draw().DrawFrame(list_, engine::Color::Black());
        window_->PresentRects(rects);
        const engine::RenderStats& s = window_->Draw().LastStats();
        if (rects.empty()) ++unchanged_;
        else if (s.fullFrame) ++full_;
        else ++partial_;
        stillAtEnd_ = rects.empty() ? stillAtEnd_ + 1 : 0;
        reference_->Draw().DrawFrame(list_, engine::Color::Black());
        ++frames_;
        SDL_Surface* a = window_->ReadFrame();
        SDL_Surface* b = reference_->ReadFrame();
        ASSERT_TRUE(a && b);
        ASSERT_EQ(a->w, b->w);
        ASSERT_EQ(a->h, b->h);
        long long differ = 0;
        for (int y = 0; y < a->h; ++y) {
            const auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
            const auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
            for (int x = 0; x < a->w; ++x) {
                if (ra[x] == rb[x]) continue;
                if (differ++ == 0 && badFrames_ == 0) {
                    std::ostringstream where;
                    where << " at (" << x << ", " << y << "): " << std::hex << ra[x] << " instead of " << rb[x]
                          << std::dec << "; redrawn:";
                    for (const engine::PixelBox& r : rects)
                        where << " " << r.x << "," << r.y << " " << r.w << "x" << r.h;
                    firstBadWhere_ = where.str();
                }
            }
        }
        if (differ > 0 && badFrames_++ == 0) {
            firstBad_ = frames_;
            firstBadPixels_ = differ;
            IMG_SavePNG(a, (fs::temp_directory_path() / "lexi_partial.actual.png").c_str());
            IMG_SavePNG(b, (fs::temp_directory_path() / "lexi_partial.expected.png").c_str());
        }
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
    }

    void Play(const std::string& script) {
        ResizableHost host(*driver_);
        Lexiweave::Script::Parse(script, "test").Run(host);
    }

    fs::path dir_;
    std::unique_ptr<Lexiweave::AppDriver> driver_;
    std::unique_ptr<engine::WindowOutput> window_;
    std::unique_ptr<engine::HeadlessOutput> reference_;
    engine::DrawList list_;
    int hook_ = 0;
    int frames_ = 0, badFrames_ = 0, firstBad_ = 0;
    long long firstBadPixels_ = 0;
    std::string firstBadWhere_;
    int unchanged_ = 0, full_ = 0, partial_ = 0, stillAtEnd_ = 0;
    static constexpr double kLinger = 1.5;
};

TEST_F(PartialRedrawTest, EveryFrameOfALevelAPopupFadeAndAResizeMatchesAWholeRedraw) {
    const std::vector<std::string> words = FirstLevelWords();
    ASSERT_GE(words.size(), 2u);
    const std::size_t half = words.size() / 2;
    std::string first = "wait 0.5\n", second;
    for (std::size_t i = 0; i < words.size(); ++i) (i < half ? first : second) += "spell " + words[i] + "\nwait 0.3\n";
    // The last word completes the level: the card fades and scales in over the board; left
    // alone, its fireworks and the dots behind the wheel come to rest.
    second += "wait 2\nwait " + std::to_string(kLinger + 1.0) + "\n";
    Play(first);
    Resize(600, 1000);
    Play("wait 0.3\n" + second);

    EXPECT_EQ(badFrames_, 0) << badFrames_ << " of " << frames_ << " frames differ; the first is frame " << firstBad_
                             << " with " << firstBadPixels_ << " pixels" << firstBadWhere_
                             << " (written to lexi_partial.*.png in the temp folder)";
    // The comparison means something only if most frames that drew anything drew only a part:
    // whole frames are the first, the slide to the game screen, the resize and the card's dimmer
    // fading in.
    EXPECT_GT(partial_, (partial_ + full_) * 3 / 4)
        << "partial " << partial_ << ", full " << full_ << ", unchanged " << unchanged_;
    RecordProperty("frames", std::to_string(frames_) + " frames: " + std::to_string(partial_) + " partial, " +
                                 std::to_string(full_) + " full, " + std::to_string(unchanged_) + " unchanged");
    EXPECT_GT(unchanged_, 0);
    EXPECT_GE(stillAtEnd_, 30) << "left alone, the game comes to rest and draws nothing";
    EXPECT_GE(full_, 2) << "the first frame and the one after the resize are drawn whole";
    EXPECT_LT(full_, frames_ / 4);
}

TEST_F(PartialRedrawTest, TheCategorysWeatherAndASwipeThroughItMatchAWholeRedraw) {
    // Each flake is a piece of its effect and each segment of the swipe line one of the line:
    // only those that moved are drawn again, over whatever lies under them.
    for (auto* ui : driver_->GetEngine().FindAll<Lexiweave::UIController>(true)) {
        if (engine::SceneObject* weather = ui->particleEffectCategory.Get()) weather->SetActive(true);
    }
    const std::vector<std::string> words = FirstLevelWords();
    ASSERT_FALSE(words.empty());
    Play("wait 1\nspell " + words.front() + "\nwait 1\n");
    EXPECT_EQ(badFrames_, 0) << badFrames_ << " of " << frames_ << " frames differ; the first is frame " << firstBad_
                             << " with " << firstBadPixels_ << " pixels" << firstBadWhere_;
    EXPECT_GT(partial_, (partial_ + full_) * 3 / 4) << "partial " << partial_ << ", full " << full_;
}

}  // namespace

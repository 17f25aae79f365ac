// The player's notice as it is drawn on the main scene: read back from the pixels, so a notice can
// never again be a dark box without its words.

#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/RenderOutput.h"
#include "engine/render/TextureStoreLookup.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/TextureStore.h"
#include "framework/foundation/PlayerNotices.h"
#include "framework/foundation/SaveManager.h"
#include "framework/services/AnalyticsConsent.h"
#include "framework/ui/NoticeToast.h"

#include "MainGridRun.h"

namespace {

using engine::LayoutRect;
using engine::Vec2;
using maingrid::GameRun;

struct Pixels {
    SDL_Surface* s = nullptr;
    ~Pixels() { SDL_FreeSurface(s); }
    SDL_Color At(int x, int y) const {
        SDL_Color c{0, 0, 0, 255};
        SDL_GetRGB(static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x], s->format, &c.r, &c.g, &c.b);
        return c;
    }
    // The pixels inside `box` (screen pixels, top-left origin) that differ from `other`'s by more
    // than `tolerance` in a channel; with `brightOnly`, only those that are near white here.
    int Differing(const Pixels& other, const SDL_Rect& box, bool brightOnly = false, int tolerance = 24) const {
        int n = 0;
        for (int y = std::max(0, box.y); y < std::min(s->h, box.y + box.h); ++y) {
            for (int x = std::max(0, box.x); x < std::min(s->w, box.x + box.w); ++x) {
                const SDL_Color a = At(x, y), b = other.At(x, y);
                const bool differs = std::abs(a.r - b.r) > tolerance || std::abs(a.g - b.g) > tolerance ||
                                     std::abs(a.b - b.b) > tolerance;
                n += differs && (!brightOnly || std::min({a.r, a.g, a.b}) > 190);
            }
        }
        return n;
    }
};

struct NoticeViewTest : ::testing::Test {
    std::string dataDir;
    NoticeViewTest() {
        dataDir =
            (std::filesystem::temp_directory_path() / ("lexi_notice_" + std::to_string(::getpid()) + "_" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                .string();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        engine::Log::SetStderrEnabled(false);
        Tallowcraft::PlayerNotices::Reset();
    }
    ~NoticeViewTest() override {
        Tallowcraft::PlayerNotices::Reset();
        std::filesystem::remove_all(dataDir);
    }

    // The frame as the player sees it.
    static std::unique_ptr<Pixels> Draw() {
        engine::HeadlessOutput output(engine::Screen::Width(), engine::Screen::Height());
        output.Draw().SetTextureLookup(engine::TextureStoreLookup(engine::TextureStore::Instance()));
        engine::DrawList list;
        engine::UISystem::BuildDrawList(list);
        output.Draw().Clear(engine::Color::Black());
        output.Draw().Draw(list);
        auto p = std::make_unique<Pixels>();
        p->s = output.ReadFrame();
        return p;
    }
    // Where the notice's plate is on the screen, shrunk by its rounded corners.
    static SDL_Rect PlateBox(GameRun& run) {
        engine::Vec2 corners[4];
        LayoutRect::Of(run.Find("Notice"))->GetWorldCorners(corners);
        const Vec2 topLeft = LayoutRect::WorldToScreenPoint(nullptr, corners[1]);
        const Vec2 bottomRight = LayoutRect::WorldToScreenPoint(nullptr, corners[3]);
        constexpr int kInset = 40;
        return SDL_Rect{static_cast<int>(topLeft.x) + kInset, static_cast<int>(topLeft.y) + kInset / 2,
                        static_cast<int>(bottomRight.x - topLeft.x) - 2 * kInset,
                        static_cast<int>(bottomRight.y - topLeft.y) - kInset};
    }
};

// What the notice's words add to the screen: the frame as it is against the same frame with the
// label emptied. They must be white letters on the plate, across most of its width (a sentence
// centred on it, not a stray mark).
void ExpectTextOnThePlate(GameRun& run, const SDL_Rect& plate) {
    auto* toast = run.eng->FindActive<Tallowcraft::NoticeToast>();
    ASSERT_NE(toast, nullptr);
    ASSERT_FALSE(toast->Showing().empty());
    SCOPED_TRACE(toast->Showing());
    auto* label = toast->text.Get();
    ASSERT_NE(label, nullptr);
    const auto shown = NoticeViewTest::Draw();
    const std::string text = label->Text();
    label->SetText("");
    run.Frames(1);
    const auto bare = NoticeViewTest::Draw();
    label->SetText(text);
    run.Frames(1);

    const int letters = shown->Differing(*bare, plate, true);
    EXPECT_GT(letters, 1500) << "the notice shows no text";
    EXPECT_GT(letters, shown->Differing(*bare, plate) * 2 / 3) << "the text is not white on the plate";
    const SDL_Rect left{plate.x, plate.y, plate.w / 2, plate.h};
    const SDL_Rect right{plate.x + plate.w / 2, plate.y, plate.w - plate.w / 2, plate.h};
    EXPECT_GT(shown->Differing(*bare, left, true), letters / 4);
    EXPECT_GT(shown->Differing(*bare, right, true), letters / 4);
}

TEST_F(NoticeViewTest, ANoticePostedBeforeTheSceneShowsItsText) {
    // A damaged save is found while the scene is being built, before the view exists.
    Tallowcraft::PlayerNotices::Post(Tallowcraft::SaveManager::kRestoredNotice);
    GameRun run(dataDir, std::nullopt);
    run.Frames(60);
    ASSERT_EQ(run.eng->FindActive<Tallowcraft::NoticeToast>()->Showing(), Tallowcraft::SaveManager::kRestoredNotice);
    ExpectTextOnThePlate(run, PlateBox(run));
}

TEST_F(NoticeViewTest, ANoticePostedDuringPlayShowsItsTextAndGoesAway) {
    GameRun run(dataDir, std::nullopt);
    const SDL_Rect plate = PlateBox(run);
    const auto before = Draw();
    Tallowcraft::PlayerNotices::Post(Tallowcraft::SaveManager::kSaveFailedNotice);
    run.Frames(60);
    EXPECT_GT(Draw()->Differing(*before, plate), plate.w * plate.h / 2) << "no notice on screen";
    ExpectTextOnThePlate(run, plate);
    run.Frames(6 * 60);
    EXPECT_LT(Draw()->Differing(*before, plate), plate.w * plate.h / 50) << "the notice stayed";
}

TEST_F(NoticeViewTest, ANewPlayerHearsOfTheUsageSwitchOnTheHomeScreenNotOverTheClawMachinesClose) {
    {
        GameRun run(dataDir, std::nullopt, /*firstLaunch=*/true);
        run.Frames(120);
        auto* toast = run.eng->FindActive<Tallowcraft::NoticeToast>();
        EXPECT_EQ(toast->Showing(), "") << "the notice would hide the machine's close";
        run.Tap("ClawCloseButton");
        run.Frames(30);
        EXPECT_EQ(toast->Showing(), AnalyticsConsent::kNoticeText);
    }
    // Told once: the next start is quiet.
    GameRun again(dataDir, std::nullopt, /*firstLaunch=*/true);
    again.Frames(120);
    EXPECT_EQ(again.eng->FindActive<Tallowcraft::NoticeToast>()->Showing(), "");
    EXPECT_EQ(again.eng->FindActive<Tallowcraft::NoticeToast>()->WaitingCount(), 0u);
}

}  // namespace

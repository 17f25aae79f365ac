// Pictures read from files live while something shows them, copies included; those nothing
// shows stay only within their idle budget, so a long game through many backgrounds does not
// keep them all.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "engine/io/Resources.h"
#include "engine/ui/Picture.h"
#include "engine/ui/TextureStore.h"

using namespace engine;

TEST(Picture, AFilesTextureLivesWhileAnyCopyShowsItAndIdleOnesGoPastTheBudget) {
    const auto dir = std::filesystem::temp_directory_path() / ("lexiweave-picture-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "bg");
    for (int i = 0; i < 4; ++i) {
        SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);  // 16 kB
        SDL_FillRect(surf, nullptr, SDL_MapRGBA(surf->format, static_cast<Uint8>(40 * i), 20, 30, 255));
        ASSERT_EQ(IMG_SavePNG(surf, (dir / "bg" / (std::to_string(i) + ".png")).string().c_str()), 0);
        SDL_FreeSurface(surf);
    }
    Resources::SetRoot(dir.string());
    Picture::SetIdleBudget(20 * 1024);  // one idle picture
    TextureStore& store = TextureStore::Instance();

    std::shared_ptr<const Picture> shown = Picture::Load("bg/0");
    ASSERT_TRUE(shown);
    EXPECT_EQ(Picture::Load("bg/0"), shown) << "loaded once while it lives";
    const TextureId first = shown->texture;
    // A sliced copy outlives the picture it was cut from.
    std::shared_ptr<const Picture> sliced = Picture::WithBorder(*shown, 4, 4, 4, 4);
    shown.reset();
    const TextureId second = Picture::Load("bg/1")->texture;
    const TextureId third = Picture::Load("bg/2")->texture;  // two idle: the oldest goes
    EXPECT_NE(store.Get(first), nullptr) << "gone from the cache, but a copy still shows it";
    EXPECT_NE(store.Get(second), nullptr) << "idle within the budget";
    Picture::Load("bg/3");
    EXPECT_EQ(store.Get(second), nullptr) << "idle past the budget: released";
    EXPECT_NE(store.Get(third), nullptr) << "the most recent idle picture stays";
    sliced.reset();
    EXPECT_EQ(store.Get(first), nullptr) << "the last copy gone, the texture goes";

    std::shared_ptr<const Picture> again = Picture::Load("bg/1");
    ASSERT_TRUE(again);
    ASSERT_NE(store.WithPixels(again->texture), nullptr);
    EXPECT_EQ(store.WithPixels(again->texture)->pixels[0], 40) << "read again when asked for again";

    Picture::SetIdleBudget(4u << 20);
    Resources::SetRoot(LEXIWEAVE_RESOURCES_DIR);
    std::filesystem::remove_all(dir);
}

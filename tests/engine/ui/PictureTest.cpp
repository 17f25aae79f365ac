// Pictures read from files live while something shows them, copies included; those nothing
// shows stay only within their idle budget, so a long game through many backgrounds does not
// keep them all.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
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

    // Two that became idle together, with no load after: trimming (as an image does when it lets
    // one go) keeps only what fits.
    std::shared_ptr<const Picture> a = Picture::Load("bg/0"), b = Picture::Load("bg/2");
    const TextureId aId = a->texture, bId = b->texture;
    a.reset();
    b.reset();
    again.reset();
    EXPECT_NE(store.Get(aId), nullptr) << "nothing asked to trim yet";
    Picture::TrimIdle();
    EXPECT_EQ(store.Get(aId), nullptr) << "the least recently asked went";
    EXPECT_NE(store.Get(bId), nullptr) << "the most recent idle picture stays";

    Picture::SetIdleBudget(4u << 20);
    Resources::SetRoot(LEXIWEAVE_RESOURCES_DIR);
    std::filesystem::remove_all(dir);
}

// A PNG is measured from its header and decoded when first drawn; one whose body is damaged
// draws as transparent pixels of its size, with a warning that names it.
TEST(Picture, ADamagedPngDrawsTransparentAndSaysWhichFile) {
    const auto dir = std::filesystem::temp_directory_path() / ("lexiweave-picture-bad-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const unsigned char header[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D',
                                    'R',  0,   0,   0,   3,    0,    0,    0,    2, 8, 6, 0,  0,   0};
    {
        std::FILE* f = std::fopen((dir / "broken.png").string().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(header, 1, sizeof header, f);
        std::fputs("not the rest of a picture", f);
        std::fclose(f);
    }
    Resources::SetRoot(dir.string());
    ScopedLogCapture logs;
    std::shared_ptr<const Picture> broken = Picture::Load("broken");
    ASSERT_TRUE(broken);
    const Texture* t = TextureStore::Instance().WithPixels(broken->texture);
    ASSERT_TRUE(t && t->Resident());
    EXPECT_EQ(t->width, 3);
    EXPECT_EQ(t->height, 2);
    EXPECT_EQ(t->pixels, std::vector<std::uint8_t>(3 * 2 * 4, 0));
    EXPECT_TRUE(logs->ContainsSubstring("broken.png"));
    Resources::SetRoot(LEXIWEAVE_RESOURCES_DIR);
    std::filesystem::remove_all(dir);
}

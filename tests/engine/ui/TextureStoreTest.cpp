// Pictures that can be made again: made when first asked for, painted ahead on the workers
// when a frame names them, and never handed out stale when they change or go while painting.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "engine/ui/TextureStore.h"

using engine::TextureId;
using engine::TextureStore;

namespace {

std::vector<std::uint8_t> Pattern(int w, int h, std::uint8_t seed) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(seed + i * 7);
    return px;
}

}  // namespace

TEST(TextureStore, APictureIsMadeWhenFirstAskedForAndPaintedAheadAlike) {
    TextureStore& store = TextureStore::Instance();
    std::atomic<int> made{0};
    auto make = [&made] {
        ++made;
        return Pattern(200, 150, 3);
    };
    const TextureId later = store.Create("later", 200, 150, {}, make);
    const TextureId ahead = store.Create("ahead", 200, 150, {}, make);
    EXPECT_EQ(made, 0) << "nothing is painted before anyone asks";
    EXPECT_FALSE(store.Get(later)->Resident());

    store.PaintAhead(ahead);
    store.PaintAhead(ahead);  // once is enough
    const auto* a = store.WithPixels(ahead);
    const auto* b = store.WithPixels(later);
    ASSERT_TRUE(a && b && a->Resident() && b->Resident());
    EXPECT_EQ(a->pixels, b->pixels);
    EXPECT_EQ(made, 2);
    store.Release(ahead);
    store.Release(later);
}

TEST(TextureStore, NothingStaleOrFreedComesOfAPaintingThatIsOvertaken) {
    TextureStore& store = TextureStore::Instance();
    auto slow = [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        return Pattern(256, 256, 9);
    };
    // New pixels from outside while the old ones are still being painted: the new ones stay.
    const TextureId updated = store.Create("updated", 256, 256, {}, slow);
    store.PaintAhead(updated);
    ASSERT_TRUE(store.Update(updated, 256, 256, Pattern(256, 256, 1)));
    EXPECT_EQ(store.WithPixels(updated)->pixels, Pattern(256, 256, 1));
    store.Release(updated);

    // Released while painting: the painting is waited for and dropped.
    const TextureId released = store.Create("released", 256, 256, {}, slow);
    store.PaintAhead(released);
    store.Release(released);
    EXPECT_EQ(store.Get(released), nullptr);
    // Named twice in one frame's list: painted once, and ready.
    const TextureId twice = store.Create("twice", 256, 256, {}, slow);
    store.PaintAhead(twice);
    store.MakeResident({twice, twice});
    EXPECT_EQ(store.Get(twice)->pixels, Pattern(256, 256, 9));
    store.Release(twice);
}

// A picture a renderer has taken gives its pixels up; naming it in the next frames' lists must not
// paint it again (nobody would take those pixels), but a renderer that asks gets them.
TEST(TextureStore, APictureARendererHoldsIsNotPaintedAheadAgain) {
    TextureStore& store = TextureStore::Instance();
    std::atomic<int> made{0};
    const TextureId id = store.Create("held", 200, 150, {}, [&made] {
        ++made;
        return Pattern(200, 150, 5);
    });
    ASSERT_TRUE(store.WithPixels(id)->Resident());
    store.Uploaded(id);
    EXPECT_FALSE(store.Get(id)->Resident());
    const std::size_t before = store.ResidentBytes();
    store.PaintAhead(id);
    EXPECT_EQ(store.ResidentBytes(), before) << "no painting waits for a renderer that holds the picture";
    store.MakeResident({id});
    EXPECT_EQ(store.Get(id)->pixels, Pattern(200, 150, 5));
    EXPECT_EQ(made, 2);
    store.Release(id);
}

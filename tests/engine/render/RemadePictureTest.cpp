// Pictures drawn in code give their pixels up once a renderer holds them and are painted again
// for the next one that asks (a second window, a screenshot output). The second painting runs
// long after the call that asked for the picture returned, so it must be the first one exactly.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/TextureStore.h"
#include "framework/ui/ProceduralArt.h"
#include "framework/ui/RoundedPlate.h"

namespace {

namespace Art = Lexiweave::ProceduralArt;
using engine::Color;
using Make = std::function<std::shared_ptr<const engine::Picture>()>;

// Fills the stack where a finished call's locals were, so a painting that still reads them sees
// other values than it saw the first time.
__attribute__((noinline)) int Scribble(int seed) {
    volatile unsigned junk[256];
    for (unsigned i = 0; i < 256; ++i) junk[i] = static_cast<unsigned>(seed) * 7919u + i * 104729u;
    return static_cast<int>(junk[seed & 255] & 0x7fffffffu);
}

TEST(RemadePictureTest, EveryPictureDrawnInCodeIsPaintedAgainPixelForPixel) {
    const std::vector<std::pair<std::string, Make>> cases = {
        {"rounded rect", [] { return Art::RoundedRect(60, 40, 12); }},
        {"soft shadow", [] { return Art::SoftShadow(60, 40, 10, 6); }},
        {"disc", [] { return Art::Disc(33); }},
        {"ring", [] { return Art::Ring(40, 5); }},
        {"glow", [] { return Art::Glow(48); }},
        {"gradient", [] { return Art::VerticalGradient(Color::FromHex(0x203060), Color::FromHex(0x6040A0)); }},
        {"backdrop", [] { return Art::Backdrop(Color::FromHex(0x102040), Color::FromHex(0x405080)); }},
        {"shadowed disc",
         [] {
             return Art::ShadowedDisc(70, 76, 6, 4, Color::White(), Color{0, 0, 0, 0.4f});
         }},
        {"coin", [] { return Art::Coin(36); }},
        {"rays", [] { return Art::Rays(96, 16); }},
        {"lock", [] { return Art::Lock(40); }},
        {"gift", [] { return Art::Gift(44); }},
        {"sliced plate", [] { return Lexiweave::RoundedPlate::SlicedPlate(9, 1.5f); }},
        {"own drawing",
         [] {
             int shade = 77;  // a local the drawing must carry with it
             return Art::Drawn("test/own", 8, 8, [shade](std::vector<std::uint8_t>& px) {
                 for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(shade + i);
             });
         }},
    };
    engine::TextureStore& store = engine::TextureStore::Instance();
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        std::shared_ptr<const engine::Picture> pic = make();
        ASSERT_TRUE(pic);
        EXPECT_FALSE(store.Get(pic->texture)->Resident()) << "painted when first asked for";
        const engine::Texture* t = store.WithPixels(pic->texture);
        ASSERT_TRUE(t && t->Resident());
        const std::vector<std::uint8_t> first = t->pixels;
        store.Uploaded(pic->texture);
        ASSERT_FALSE(store.Get(pic->texture)->Resident()) << "a picture drawn in code gives its pixels up";
        Scribble(static_cast<int>(first.size()));
        const engine::Texture* again = store.WithPixels(pic->texture);
        ASSERT_TRUE(again && again->Resident());
        EXPECT_TRUE(again->pixels == first) << "painted again, the picture differs";
    }
}

}  // namespace

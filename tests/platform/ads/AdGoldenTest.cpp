// Full-screen ads rendered headless with the software renderer and held to golden pictures:
// an interstitial with its close countdown, a rewarded ad counting down to its reward, and an
// app-open ad. LEXIWEAVE_UPDATE_GOLDEN=1 rewrites them (look at them first).

#include <gtest/gtest.h>

#include <memory>

#include "AdTestWorld.h"
#include "GoldenImage.h"
#include "engine/render/RenderOutput.h"
#include "engine/render/TextureStoreLookup.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/TextureStore.h"
#include "platform/ads/AdCard.h"

using adstest::World;
using platform::AdFormat;

namespace {

struct Shot {
    const char* golden;
    AdFormat format;
    std::uint64_t seed;
    double seconds;  // into the ad
};

class AdGolden : public ::testing::TestWithParam<Shot> {};

}  // namespace

TEST_P(AdGolden, LooksAsItShould) {
    const Shot& shot = GetParam();
    World w(adstest::Quick(shot.seed));
    w.Ready(shot.format);
    w.ads->ShowAd(shot.format, "unit");
    w.Run(shot.seconds);

    engine::HeadlessOutput output(1080, 1920);
    output.Draw().SetTextureLookup(engine::TextureStoreLookup(engine::TextureStore::Instance()));
    engine::DrawList list;
    engine::UISystem::BuildDrawList(list);
    output.Draw().Clear(engine::Color::Black());
    output.Draw().Draw(list);
    EXPECT_TRUE(MatchesGolden(output, shot.golden));
}

INSTANTIATE_TEST_SUITE_P(Ads, AdGolden,
                         ::testing::Values(Shot{"interstitial_countdown", AdFormat::Interstitial, 2, 2.0},
                                           Shot{"rewarded_countdown", AdFormat::Rewarded, 2, 6.0},
                                           Shot{"app_open", AdFormat::AppOpen, 2, 0.5}),
                         [](const auto& info) { return std::string(info.param.golden); });

/*
 * Checks the particle presets from two sides. The first test reads the effect names out of the
 * real content.json and requires a preset for each, so a category cannot name an effect that does
 * not exist. The second walks the preset list itself, so a preset that no category uses is still
 * applied, prewarmed and held to the particle limits.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/core/Random.h"
#include "menus/ParticlePresets.h"

using engine::ParticleEffect;
using Lexiweave::ParticlePresets;

TEST(ParticlePresets, EveryEffectTheContentNamesExists) {
    std::ifstream in(std::string(LEXIWEAVE_RESOURCES_DIR) + "/content.json");
    std::stringstream ss;
    ss << in.rdbuf();
    const auto content = nlohmann::json::parse(ss.str());
    std::set<std::string> named;
    for (const auto& pack : content.at("packs")) {
        for (const auto& category : pack.at("categoryInfos")) {
            const std::string effect = category.value("particleEffect", "");
            if (!effect.empty()) named.insert(effect);
        }
    }
    // Without a name the loop below would pass having checked nothing.
    ASSERT_FALSE(named.empty());
    for (const std::string& effect : named) EXPECT_TRUE(ParticlePresets::Has(effect)) << effect;
    EXPECT_FALSE(ParticlePresets::Has("fog"));
}

TEST(ParticlePresets, EachEffectIsAnEndlessSpriteEffectThatFillsUpWhenWarmed) {
    engine::Random::Seed(3);
    for (const std::string& name : ParticlePresets::Names()) {
        ParticleEffect fx;
        ASSERT_TRUE(ParticlePresets::Apply(fx, name, {1080, 1920})) << name;
        EXPECT_TRUE(fx.looping) << name;
        EXPECT_NE(fx.picture, nullptr) << name << " has a sprite of its own";
        fx.Prewarm(12.0f);
        EXPECT_TRUE(fx.IsEmitting()) << name;
        // Enough to see, few enough to leave the board readable.
        EXPECT_GE(fx.ParticleCount(), 8) << name;
        EXPECT_LE(fx.ParticleCount(), 120) << name;
    }
    // An unknown name must report failure and leave the effect alone; the emission rate is the
    // field sampled.
    ParticleEffect untouched;
    const float rate = untouched.emissionRate;
    EXPECT_FALSE(ParticlePresets::Apply(untouched, "fog", {100, 100}));
    EXPECT_EQ(untouched.emissionRate, rate);
}

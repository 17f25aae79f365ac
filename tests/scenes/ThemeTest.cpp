// The comfort settings' colours: high contrast reaches WCAG AA for every text on its background,
// over the shipped colours, and the colour-blind palette keeps its colours apart for every kind of
// colour blindness.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "MainGridRun.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "framework/ui/PlayerSettings.h"
#include "game/content/ContentLoader.h"
#include "scenes/AccessibleTheme.h"

using namespace Lexiweave;
using engine::Color;
namespace Theme = AccessibleTheme;

namespace {

// Checks the colours of AccessibleTheme by calculation. The shipped packs' colours go into
// HighContrastTextPairs, whose text and background pairs are held to a least contrast ratio. The
// palette's colours go through Seen, which simulates one kind of sight and gives Lab values, and
// DeltaE measures how far two of them lie apart. The last test starts the real scene and looks its
// label colours up in the same pair table, which ties the ratios checked first to what is drawn.
std::vector<Color> ShippedPackColors() {
    std::vector<Color> out;
    for (const PackInfo& p : ContentLoader::LoadPacks(LEXIWEAVE_RESOURCES_DIR)) out.push_back(p.color);
    return out;
}

// Linear RGB through the simulation matrices of Machado, Oliveira and Fernandes (2009) at full
// severity, then CIE L*a*b* (D65).
struct Lab {
    double l, a, b;
};
// Undoes the sRGB curve for a channel in 0..1, because the matrices below work on linear light:
// 0.5 becomes about 0.214.
double ToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
Lab Seen(Color c, const double m[9]) {
    const double r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
    // The matrices have negative entries and entries above 1, so a result can leave 0..1: pure
    // green under the protan matrix gives a red of 1.052583.
    auto clamp = [](double v) { return std::min(1.0, std::max(0.0, v)); };
    const double R = clamp(m[0] * r + m[1] * g + m[2] * b), G = clamp(m[3] * r + m[4] * g + m[5] * b),
                 B = clamp(m[6] * r + m[7] * g + m[8] * b);
    const double X = 0.4124 * R + 0.3576 * G + 0.1805 * B, Y = 0.2126 * R + 0.7152 * G + 0.0722 * B,
                 Z = 0.0193 * R + 0.1192 * G + 0.9505 * B;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    // X and Z are divided by the white point's values; Y needs no divisor because its weights
    // above add up to 1. White so lands at l = 100 with a and b near 0.
    const double fx = f(X / 0.95047), fy = f(Y), fz = f(Z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}
double DeltaE(Lab p, Lab q) {
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

}  // namespace

TEST(HighContrast, EveryTextReachesAAOnItsBackgroundOverTheShippedColours) {
    const std::vector<Color> packs = ShippedPackColors();
    ASSERT_FALSE(packs.empty());
    const auto pairs = Theme::HighContrastTextPairs(packs);
    // At least two pairs for each pack and 20 more, so a table that loses entries fails here
    // instead of passing with less to check.
    EXPECT_GE(pairs.size(), 2 * packs.size() + 20);
    for (const auto& p : pairs) {
        EXPECT_GE(Theme::ContrastRatio(p.text, p.background), Theme::kMinContrast)
            << p.what << ": " << Theme::ContrastRatio(p.text, p.background);
    }
    // A pack colour keeps its hue; one that passes already stays as it is.
    for (const Color& c : packs) {
        const Color h = Theme::HighContrastPackColor(c);
        if (Theme::ContrastRatio(Color::White(), c) >= Theme::kMinContrast) {
            EXPECT_EQ(h, c);
        } else {
            // Cross products compare the channels' ratios without dividing by a channel that may
            // be 0: (0.8, 0.4) darkened to (0.4, 0.2) gives 0.4 * 0.4 = 0.2 * 0.8.
            EXPECT_NEAR(h.r * c.g, h.g * c.r, 1e-3f);
            EXPECT_NEAR(h.g * c.b, h.b * c.g, 1e-3f);
        }
    }
    // The reference values: black on white is 21, white on white 1, mid grey about 4.5 on white.
    EXPECT_NEAR(Theme::ContrastRatio(Color::Black(), Color::White()), 21.0, 1e-6);
    EXPECT_NEAR(Theme::ContrastRatio(Color::White(), Color::White()), 1.0, 1e-6);
    EXPECT_NEAR(Theme::ContrastRatio(Color::FromHex(0x767676), Color::White()), 4.54, 0.01);
}

TEST(ColorBlindPalette, TheSelectionAndEveryVerdictStayApartForEveryKindOfColourBlindness) {
    const double protan[9] = {0.152286, 1.052583,  -0.204868, 0.114503, 0.786281,
                              0.099216, -0.003882, -0.048116, 1.051998};
    const double deutan[9] = {0.367322, 0.860646,  -0.227968, 0.280085, 0.672501,
                              0.047413, -0.011820, 0.042940,  0.968881};
    const double tritan[9] = {1.255528, -0.076749, -0.178779, -0.078411, 0.930809,
                              0.147602, 0.004733,  0.691367,  0.303900};
    // The identity matrix stands for full colour vision, so the palette must hold there too.
    const double normal[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const Theme::SafePalette& p = Theme::ColorBlindPalette();
    const std::vector<std::pair<const char*, Color>> colours = {{"selection", p.selection},
                                                                {"correct", p.correct},
                                                                {"bonus", p.extraWord},
                                                                {"wrong", p.wrong},
                                                                {"found before", p.alreadyFound}};
    for (const double* m : {normal, protan, deutan, tritan}) {
        for (std::size_t i = 0; i < colours.size(); ++i) {
            for (std::size_t j = i + 1; j < colours.size(); ++j) {
                // Five colours make ten pairs under each of the four matrices. The first entry
                // differs in all four, so it tells in the message which one failed.
                EXPECT_GE(DeltaE(Seen(colours[i].second, m), Seen(colours[j].second, m)), 15.0)
                    << colours[i].first << " and " << colours[j].first << " with matrix " << m[0];
            }
        }
    }
}

// Every text the game draws in high contrast is one the contrast table vouches for.
TEST(HighContrast, TheSceneDrawsItsTextsOnlyInColoursTheTableChecks) {
    engine::Log::SetStderrEnabled(false);
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("lexi_theme_" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        // The run lives in an inner block so that it is destroyed before its folder is deleted.
        maingrid::GameRun run(dir, 100);
        PlayerSettings::SetHighContrast(true);
        run.Frames(5);
        std::set<std::string> table;
        // Rounds to 8 bits per channel so that float noise does not part equal colours; alpha is
        // left out.
        auto key = [](Color c) {
            char s[16];
            std::snprintf(s, sizeof s, "%02X%02X%02X", static_cast<int>(std::lround(c.r * 255)),
                          static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
            return std::string(s);
        };
        std::vector<Color> packs;
        for (const PackInfo& pack : run.Game().packInfos) packs.push_back(pack.color);
        // Only the text colour is kept, so this test says nothing about the background a label is
        // drawn on.
        for (const auto& p : Theme::HighContrastTextPairs(packs)) table.insert(key(p.text));
        std::set<std::string> unchecked;
        for (engine::TextLabel* t : run.eng->FindAll<engine::TextLabel>(true)) {
            // The soft dark copies under texts on pictures are shadows, not text to read.
            if (t->Object().Name().find("Shadow") != std::string::npos) continue;
            if (t->Text().empty() || t->GetColor().a == 0.0f) continue;
            if (!table.count(key(t->GetColor()))) unchecked.insert(t->Object().Name() + " #" + key(t->GetColor()));
        }
        std::string list;
        for (const std::string& u : unchecked) list += "\n  " + u;
        EXPECT_TRUE(unchecked.empty()) << "texts with colours the contrast table does not check:" << list;
        PlayerSettings::SetHighContrast(false);
    }
    std::filesystem::remove_all(dir);
}

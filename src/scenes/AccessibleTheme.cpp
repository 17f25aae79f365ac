/*
 * Supplies the high-contrast and colour-blind colours and applies them to a running scene. The
 * free functions measure contrast, list the colour swaps and pair each text colour with its
 * background for checking. ThemeSwitch listens for settings changes and repaints by matching
 * colours, not by knowing which object is which, so the swap list must describe the colours
 * actually in use. It remembers what it replaced, so both modes can be turned off again.
 */
#include "scenes/AccessibleTheme.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLabel.h"
#include "framework/ui/PlayerSettings.h"
#include "game/board/LetterWheel.h"
#include "game/board/SelectedLetters.h"
#include "game/board/WordBoardCell.h"
#include "game/puzzle/DailyPuzzles.h"
#include "game/puzzle/GameController.h"
#include "scenes/SceneKit.h"

namespace Lexiweave {

namespace AccessibleTheme {

namespace {

// Undoes the sRGB curve, since luminance is a weighted sum of linear light. A channel of 0.5 gives
// about 0.214; values outside 0..1 are clamped first.
double Linear(float channel) {
    const double c = std::clamp(static_cast<double>(channel), 0.0, 1.0);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The tolerance absorbs float rounding but is less than one 8-bit step (1/255), so 0xFEFEFD and
// 0xFDFEFE still count as different. Alpha is ignored; callers settle it separately.
bool SameRgb(Color a, Color b) {
    constexpr float kTolerance = 0.6f / 255.0f;
    return std::fabs(a.r - b.r) <= kTolerance && std::fabs(a.g - b.g) <= kTolerance &&
           std::fabs(a.b - b.b) <= kTolerance;
}

Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// The badge that counts bonus words, the privacy link, the logo's tiles.
constexpr Color kBadge = Color::FromHex(0xED553B);
// Swaps are found by colour, so these values have to equal what the graphics are painted with; a
// graphic whose colour drifts from them is no longer matched.
constexpr Color kLink = Color::FromHex(0x3A7BD5);
constexpr Color kLogoSky = Color::FromHex(0x5BC0EB);
constexpr Color kLogoRose = Color::FromHex(0xF26D6D);
// Settings icons and headings, switch tracks, the praise.
constexpr Color kBand = Color::FromHex(0x5B4BC4);
constexpr Color kSwitchTrack = Color::FromHex(0xE4E5EE);
constexpr Color kPraise = Color::FromHex(0xFFE27A);

}  // namespace

// The weights add up to 1, so black gives 0 and white 1. Alpha plays no part: blend a translucent
// colour with Over first.
double RelativeLuminance(Color c) { return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b); }

// The order of the arguments does not matter. White against black gives 1.05 / 0.05 = 21, the
// highest value; equal colours give 1.
double ContrastRatio(Color a, Color b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Treats the lower colour as opaque. White at alpha 0.8 over a red channel of 10/255 gives 0.8 +
// 0.2 * 0.039, about 0.808.
Color Over(Color top, Color below) {
    const float a = top.a;
    return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1.0f};
}

// Each entry gives a name, the normal colour and its stronger one. A negative highAlpha keeps the
// alpha a graphic has, while 1.0 makes it solid. The gold entry is for plates only, so gold
// lettering stays gold. HighContrastTextPairs looks entries up by name, so a rename has to be made
// there too.
const std::vector<Swap>& HighContrastSwaps() {
    using namespace SceneKit;
    // The stronger colours are each a value no other graphic uses, so a scene can be switched back
    // by colour as well. Light plates are a hair off white for that reason.
    static const std::vector<Swap> swaps = {
        {"light tile", kTileLight, Color::FromHex(0xFEFEFD)},
        {"dark tile", kTileDark, Color::FromHex(0xFDFEFE), 1.0f},
        // The dark tile goes light, so its rim goes dark, as the light tile's is.
        {"dark tile rim", kTileDarkRim, Color::FromHex(0x343A6C)},
        {"hint letter", kHintLetter, Color::FromHex(0x15172C)},
        {"dark text", kPanelText, Color::FromHex(0x101120)},
        {"muted text", kMutedText, Color::FromHex(0x464B66)},
        {"green button", kGreen, Color::FromHex(0x1F7A45)},
        {"green lip", kGreenDark, Color::FromHex(0x145A31)},
        {"dark pill", kPillDark, Color::FromHex(0x0A0C2A), 1.0f},
        {"bonus badge", kBadge, Color::FromHex(0xB3301B)},
        {"link", kLink, Color::FromHex(0x1D55A6)},
        // The logo's coloured tiles, which carry white letters.
        {"gold tile", kGold, Color::FromHex(0x8A6300), -1.0f, true},
        {"sky tile", kLogoSky, Color::FromHex(0x1C6A90)},
        {"rose tile", kLogoRose, Color::FromHex(0xB13636)},
        // The daily gift's amount in gold letters on its card.
        {"gift amount", Color::FromHex(0xD98E04), Color::FromHex(0x7D5200)},
    };
    return swaps;
}

Color HighContrastPackColor(Color pack) {
    const Color white = Color::White();
    if (ContrastRatio(white, pack) >= kMinContrast) return pack;
    // The largest darkening factor that reaches the ratio, found by halving.
    float lo = 0.0f, hi = 1.0f;
    // lo always meets the target (black does at the start) and hi always misses it. If 0.5 passes,
    // 0.75 is tried next; if it fails, 0.25. After 24 halvings the gap is about 6e-8. The extra
    // 0.05 keeps rounding from dropping the result below the minimum, so passing the result in
    // again returns it unchanged.
    for (int i = 0; i < 24; ++i) {
        const float mid = (lo + hi) * 0.5f;
        (ContrastRatio(white, Scaled(pack, mid)) >= kMinContrast + 0.05 ? lo : hi) = mid;
    }
    // lo, not the midpoint, because only lo is known to have passed.
    return Scaled(pack, lo);
}

Color HighContrastBand() { return Color::FromHex(0x0A0C2A); }

const SafePalette& ColorBlindPalette() {
    // Okabe and Ito's colours, darkened until white letters stand out on them; green and olive
    // go darker still, so lightness keeps them apart where hue alone would not.
    static const SafePalette palette = {
        Color::FromHex(0x0072B2),  // blue
        Color::FromHex(0x00503A),  // deep bluish green
        Color::FromHex(0xA16084),  // reddish purple
        Color::FromHex(0xC05500),  // vermillion
        Color::FromHex(0x4B4714),  // olive, a darkened yellow
        Color::FromHex(0xE69F00),  // orange
    };
    return palette;
}

std::vector<TextOnBackground> HighContrastTextPairs(const std::vector<Color>& packColors) {
    using namespace SceneKit;
    // Gives the stronger colour with the alpha a swap would leave on it, taking the normal
    // colour's alpha where the entry sets none. The name must match the table letter for letter;
    // an unknown one yields black.
    auto high = [](const char* name) {
        for (const Swap& s : HighContrastSwaps()) {
            if (std::string(s.name) == name) return s.high.WithAlpha(s.highAlpha < 0 ? s.normal.a : s.highAlpha);
        }
        return Color::Black();
    };
    const Color white = Color::White();
    const Color band = HighContrastBand();
    std::vector<TextOnBackground> pairs = {
        {"hint letter on a light tile", high("hint letter"), high("light tile")},
        {"hint letter on a dark category's tile", high("hint letter"), high("dark tile")},
        {"wheel letter on the wheel", high("dark text"), Color{0.97f, 0.97f, 0.99f, 1}},
        {"card text on a card", high("dark text"), kTileLight},
        {"card text on a list row", high("dark text"), white},
        {"muted text on a card", high("muted text"), kTileLight},
        {"muted text on a list row", high("muted text"), white},
        {"button caption on a green button", white, high("green button")},
        {"hint price on its tag", white, high("dark pill")},
        {"coins on the counter", white, high("dark pill")},
        {"target-hint banner", white, high("dark pill")},
        {"bonus count on its badge", white, high("bonus badge")},
        {"privacy link on the card", high("link"), kTileLight},
        {"settings icons and card headings on a card", kBand, kTileLight},
        {"a switch's ON on its track", high("green lip"), kSwitchTrack},
        {"a switch's OFF on its track", high("muted text"), kSwitchTrack},
        {"praise on its plate", kPraise, band},
        // The claw machine's signs, on the cabinet parts they are painted on.
        {"claw marquee", Color::FromHex(0x3A1F7A), Color::FromHex(0xFFD23F)},
        {"claw sign", Color::FromHex(0xFFD6EA), Color::FromHex(0x8E1E5C)},
        {"claw prize chute", Color::FromHex(0xFF9CC6), Color::FromHex(0x3A1B4F)},
        {"claw coin slot", Color::FromHex(0xB3134F), Color::FromHex(0xD7DCE4)},
        {"claw prize caption", Color::FromHex(0x3A1F7A), Color::FromHex(0xFFFBF4)},
        {"logo letter on the gold tile", white, high("gold tile")},
        {"logo letter on the sky tile", white, high("sky tile")},
        {"logo letter on the rose tile", white, high("rose tile")},
        {"pack caption on the top band", Over(Color{1, 1, 1, 0.8f}, band), band},
        {"category caption on the top band", white, band},
        {"level caption on the top band", kGold, band},
        {"gift amount on its card", high("gift amount"), kTileLight},
        // Purple glyphs on the round white buttons (settings, gift, video, home).
        {"round button glyph", Color::FromHex(0x7B5EA7), white},
        // The daily puzzle's streak, and the weekend in its calendar, on their cards.
        {"streak text on a card", kStreakText, kTileLight},
    };
    const SafePalette& safe = ColorBlindPalette();
    pairs.push_back({"selected letters on the colour-blind selection colour", white, safe.selection});
    pairs.push_back({"bubble on a correct word", white, safe.correct});
    pairs.push_back({"bubble on a bonus word", white, safe.extraWord});
    pairs.push_back({"bubble on a wrong word", white, safe.wrong});
    pairs.push_back({"bubble on a word found before", white, safe.alreadyFound});
    // Takes the packs' normal colours and darkens them here, as ApplyHighContrast does. Found and
    // selected letters use the same colours but get separate entries, so a report names the right
    // place.
    for (std::size_t i = 0; i < packColors.size(); ++i) {
        const Color pack = HighContrastPackColor(packColors[i]);
        pairs.push_back({"found letter on pack colour " + std::to_string(i), white, pack});
        pairs.push_back({"selected letters on pack colour " + std::to_string(i), white, pack});
    }
    return pairs;
}

}  // namespace AccessibleTheme

// ------------------------------------------------------------------ ThemeSwitch

using AccessibleTheme::Swap;
using engine::Color;

void ThemeSwitch::VisitRefs(engine::RefVisitor& v) {
    v(game)(wheel)(bubble)(repeatFlash);
    for (auto& o : highContrastOnly) v(o);
    // The map's key is a plain pointer, so the reference stored beside it is the one visited.
    for (auto& [key, entry] : replaced) v(entry.first);
}

// Only subscribes. Settings that are already on take effect at the first call to Apply, not here.
// The listener holds a reference and tests it, so a notification after this object has gone does
// nothing.
void ThemeSwitch::OnCreate() {
    engine::Ref<ThemeSwitch> self(this);
    listener = PlayerSettings::OnChanged().AddListener([self] {
        if (self) self->Apply();
    });
}

void ThemeSwitch::OnDestroy() {
    if (listener) PlayerSettings::OnChanged().RemoveListener(listener);
    // Zero stands for no listener, so a second call removes nothing.
    listener = 0;
}

void ThemeSwitch::Apply() {
    ApplyHighContrast(PlayerSettings::HighContrast());
    ApplyColorBlind(PlayerSettings::ColorBlindPalette());
}

void ThemeSwitch::ApplyHighContrast(bool on) {
    if (on == highApplied) return;
    highApplied = on;

    // The palette's swaps and one for each pack colour.
    std::vector<Swap> swaps = AccessibleTheme::HighContrastSwaps();
    GameController* gc = game.Get();
    if (gc) {
        // The shipped packs, the levels past them and the daily puzzles.
        std::vector<PackInfo*> packs = gc->PacksShown();
        if (DailyPuzzles* daily = gc->dailyPuzzles.Get()) packs.push_back(&daily->look);
        // Recorded once, on the first switch, while the packs still have their normal colours.
        // Entries are matched by position, so PacksShown has to keep its order, and the daily look
        // stays last.
        if (originalPackColors.empty()) {
            for (const PackInfo* p : packs) originalPackColors.push_back(p->color);
        }
        // Works from the recorded colour in both directions, because a darkened pack colour cannot
        // be turned back by calculation. A pack beyond the recorded list keeps its colour.
        for (std::size_t i = 0; i < packs.size() && i < originalPackColors.size(); ++i) {
            const Color normal = originalPackColors[i];
            const Color high = AccessibleTheme::HighContrastPackColor(normal);
            // A pack that already contrasts enough comes back unchanged and needs no swap. Pack
            // swaps follow the palette's, so the palette wins where both match a colour.
            if (!(high == normal)) swaps.push_back({"pack", normal, high});
            packs[i]->color = on ? high : normal;
        }
    }
    // Returns the replacement from the first matching swap, or nothing when the colour is to stay.
    // Switching on compares with the normal colours, switching off with the strong ones. g may be
    // null for a colour that belongs to no graphic; it serves only to find the recorded alpha.
    auto swapped = [&](Color c, const engine::Graphic* g, bool text) -> std::optional<Color> {
        for (const Swap& s : swaps) {
            if (text && s.platesOnly) continue;
            if (on && AccessibleTheme::SameRgb(c, s.normal))
                return s.high.WithAlpha(s.highAlpha < 0 ? c.a : s.highAlpha);
            if (!on && AccessibleTheme::SameRgb(c, s.high)) {
                // Without a fixed highAlpha the current alpha is kept, so a graphic that has faded
                // since the switch stays faded.
                float alpha = c.a;
                // An alpha high contrast made solid comes back as it was.
                if (s.highAlpha >= 0) {
                    // A graphic with no record, such as one that took the strong colour after the
                    // switch, gets the alpha of the swap's normal colour.
                    auto it = g ? replaced.find(g) : replaced.end();
                    alpha = it != replaced.end() ? it->second.second.a : s.normal.a;
                }
                return s.normal.WithAlpha(alpha);
            }
        }
        return std::nullopt;
    };

    // Pack colours are plain data and are set above even without an engine; the rest needs a scene
    // to search.
    if (!engine::Engine::HasCurrent()) return;
    for (engine::Graphic* g : engine::Engine::Current().FindAll<engine::Graphic>(true)) {
        const std::optional<Color> next = swapped(g->GetColor(), g, dynamic_cast<engine::TextLabel*>(g) != nullptr);
        if (!next) continue;
        // Recorded before SetColor, while the graphic still reports its normal colour.
        if (on) replaced[g] = {engine::Ref<engine::Graphic>(g), g->GetColor()};
        g->SetColor(*next);
    }
    // Cells and the wheel keep these letter colours in fields of their own, which the pass over
    // the graphics does not reach. They count as text, so the plates-only swap skips them.
    for (WordBoardCell* cell : engine::Engine::Current().FindAll<WordBoardCell>(true)) {
        if (auto c = swapped(cell->normalTextColor, nullptr, true)) cell->normalTextColor = *c;
        if (auto c = swapped(cell->foundTextColor, nullptr, true)) cell->foundTextColor = *c;
    }
    if (LetterWheel* w = wheel.Get()) {
        if (auto c = swapped(w->normalTextColor, nullptr, true)) w->normalTextColor = *c;
    }
    // Cleared only after the pass above, which reads the recorded alphas while switching off.
    if (!on) replaced.clear();
    for (auto& ref : highContrastOnly) {
        if (engine::SceneObject* o = ref.Get()) o->SetActive(on);
    }
}

void ThemeSwitch::ApplyColorBlind(bool on) {
    // Also protects originalRepeatFlash: a second pass with the mode on would record the
    // replacement colour as the original.
    if (on == colorBlindApplied) return;
    colorBlindApplied = on;
    const AccessibleTheme::SafePalette& safe = AccessibleTheme::ColorBlindPalette();
    if (LetterWheel* w = wheel.Get()) {
        // An empty override removes the replacement, so no earlier colour has to be remembered for
        // the wheel or the bubble.
        w->selectionColorOverride = on ? std::optional<Color>(safe.selection) : std::nullopt;
    }
    if (SelectedLetters* b = bubble.Get()) {
        b->plateColorOverride = on ? std::optional<Color>(safe.selection) : std::nullopt;
        // The first value switches the verdict colours on or off; the colours themselves are
        // filled in either way.
        b->verdictColors = {on, safe.correct, safe.extraWord, safe.wrong, safe.alreadyFound};
    }
    if (engine::Graphic* flash = repeatFlash.Get()) {
        if (on) {
            // The flash has no override field, so its colour is saved before it is painted over.
            // The replacement takes only the hue and keeps the flash's own alpha.
            originalRepeatFlash = flash->GetColor();
            flash->SetColor(safe.repeatFlash.WithAlpha(originalRepeatFlash.a));
        } else {
            flash->SetColor(originalRepeatFlash);
        }
    }
}

}  // namespace Lexiweave

#pragma once
// The colours of the comfort settings. High contrast swaps the palette's low-contrast colours for
// stronger ones (every text on its background at least 4.5:1, the level WCAG AA asks of body
// text), darkens the pack colours that white letters stand on until they reach it too, and puts
// a solid band behind the top bar's captions. The colour-blind-safe palette draws the selection
// in one blue and tells the verdicts apart by colours that stay apart for every kind of colour
// blindness (after Okabe and Ito), each dark enough for white letters.
//
// ThemeSwitch applies both to a built scene and follows the settings as they change.

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

namespace Lexiweave {

class GameController;
class LetterWheel;
class SelectedLetters;

namespace AccessibleTheme {

using engine::Color;

// WCAG 2 relative luminance and contrast ratio (1 to 21) of opaque colours.
double RelativeLuminance(Color c);
double ContrastRatio(Color a, Color b);
// A translucent colour laid over an opaque one.
Color Over(Color top, Color below);
// The minimum contrast of text on its background.
inline constexpr double kMinContrast = 4.5;

// One colour the scenes draw with and what high contrast draws instead. An alpha below 0 keeps
// the colour's own alpha.
struct Swap {
    const char* name;
    Color normal;
    Color high;
    float highAlpha = -1.0f;
    // Plates only: the same colour as text keeps its own (gold letters on the dark band).
    bool platesOnly = false;
};
const std::vector<Swap>& HighContrastSwaps();
// The pack colour darkened (same hue) until white letters on it reach kMinContrast.
Color HighContrastPackColor(Color packColor);
// The solid band behind the top bar's captions in high contrast.
Color HighContrastBand();

struct SafePalette {
    Color selection;
    Color correct;
    Color extraWord;
    Color wrong;
    Color alreadyFound;
    // The flash on the bonus-word widget when a bonus word is spelled again.
    Color repeatFlash;
};
const SafePalette& ColorBlindPalette();

// Every text of the game with the background it stands on in high contrast (white on each of the
// given pack colours among them), for the contrast check.
struct TextOnBackground {
    std::string what;
    Color text;
    Color background;
};
std::vector<TextOnBackground> HighContrastTextPairs(const std::vector<Color>& packColors);

}  // namespace AccessibleTheme

// Applies the comfort settings' colours to the scene it lives in: on its first frame and at every
// change of the settings. Graphics are found by their colour (templates too, so copies made later
// come out right); the pack colours of the game, the tiles' and the wheel's letter colours, the
// wheel's and the bubble's selection colour and the bonus widget's flash are set through their
// owners.
class ThemeSwitch : public engine::Component {
public:
    engine::Ref<GameController> game;
    engine::Ref<LetterWheel> wheel;
    engine::Ref<SelectedLetters> bubble;
    // The bonus-word widget's flash ring.
    engine::Ref<engine::Graphic> repeatFlash;
    // Shown only in high contrast: the band behind the top bar's captions, the plate under the
    // praise.
    std::vector<engine::Ref<engine::SceneObject>> highContrastOnly;

    bool HighContrastApplied() const { return highApplied; }
    bool ColorBlindApplied() const { return colorBlindApplied; }
    // Follows the stored settings now.
    void Apply();

    void OnCreate() override;
    void OnStart() override { Apply(); }
    void OnDestroy() override;
    void VisitRefs(engine::RefVisitor& v) override;

private:
    void ApplyHighContrast(bool on);
    void ApplyColorBlind(bool on);

    bool highApplied = false;
    bool colorBlindApplied = false;
    int listener = 0;
    // What high contrast replaced, to put back: graphics' colours and the pack colours.
    std::unordered_map<const engine::Graphic*, std::pair<engine::Ref<engine::Graphic>, engine::Color>> replaced;
    std::vector<engine::Color> originalPackColors;
    engine::Color originalRepeatFlash;
};

}  // namespace Lexiweave

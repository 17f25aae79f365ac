#pragma once
// Colours as doubles in [0, 1], with the few conversions a painter needs: hex, HSL, mixing.

#include <string_view>

namespace Artgen {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// "#RRGGBB"; throws std::invalid_argument for anything else.
Rgb Hex(std::string_view text);
// Hue in degrees (any value, wrapped), saturation and lightness in [0, 1].
Rgb Hsl(double hue, double saturation, double lightness);

struct HslValue {
    double h = 0, s = 0, l = 0;
};
HslValue ToHsl(Rgb c);

Rgb Mix(Rgb a, Rgb b, double t);
// Same hue and saturation, another lightness.
Rgb WithLightness(Rgb c, double lightness);
Rgb Scale(Rgb c, double factor);  // darker below 1, clamped

}  // namespace Artgen

/*
 * Parses hex colours, converts between RGB and HSL, and blends, relights or scales colours. Hsl
 * and ToHsl are the two halves of a round trip that WithLightness uses to change one component.
 */
#include "artgen/Color.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Artgen {

namespace {

// Gives -1 for anything that is not a hex digit, which Hex turns into an exception.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// Reads one channel off the hue circle: a ramp up from p to q, a plateau, a ramp down, then p. One
// wrap is enough, since Hsl passes values at most a third of a turn outside 0 to 1.
double HueChannel(double p, double q, double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

}  // namespace

Rgb Hex(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') throw std::invalid_argument("not a colour #RRGGBB: " + std::string(text));
    double v[3];
    for (int i = 0; i < 3; ++i) {
        const int hi = HexDigit(text[1 + 2 * i]);
        const int lo = HexDigit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) throw std::invalid_argument("not a colour #RRGGBB: " + std::string(text));
        // "#FF8000" gives 1, 128 / 255 = 0.502 and 0.
        v[i] = (hi * 16 + lo) / 255.0;
    }
    return Rgb{v[0], v[1], v[2]};
}

Rgb Hsl(double hue, double saturation, double lightness) {
    // The first fmod keeps the sign, so a full turn is added and the result wrapped again: -30
    // becomes 330, and 390 becomes 30.
    const double h = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0) / 360.0;
    const double s = Clamp01(saturation);
    const double l = Clamp01(lightness);
    if (s == 0) return Rgb{l, l, l};
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    return Rgb{HueChannel(p, q, h + 1.0 / 3), HueChannel(p, q, h), HueChannel(p, q, h - 1.0 / 3)};
}

HslValue ToHsl(Rgb c) {
    const double mx = std::max({c.r, c.g, c.b});
    const double mn = std::min({c.r, c.g, c.b});
    HslValue out;
    out.l = (mx + mn) / 2;
    // For a grey, hue and saturation stay 0, and the divisions by d below are avoided.
    if (mx == mn) return out;
    const double d = mx - mn;
    out.s = out.l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
    double h;
    if (mx == c.r) {
        // Adding 6 keeps the hue from going negative: red 1, green 0, blue 0.5 gives 5.5, which is
        // 330 degrees.
        h = (c.g - c.b) / d + (c.g < c.b ? 6 : 0);
    } else if (mx == c.g) {
        h = (c.b - c.r) / d + 2;
    } else {
        h = (c.r - c.g) / d + 4;
    }
    out.h = h * 60;
    return out;
}

// The parameter t is not clamped, so values outside 0 to 1 run past the two colours.
Rgb Mix(Rgb a, Rgb b, double t) { return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Rgb WithLightness(Rgb c, double lightness) {
    const HslValue v = ToHsl(c);
    return Hsl(v.h, v.s, lightness);
}

Rgb Scale(Rgb c, double factor) { return Rgb{Clamp01(c.r * factor), Clamp01(c.g * factor), Clamp01(c.b * factor)}; }

}  // namespace Artgen

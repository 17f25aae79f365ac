#include "artgen/Palette.h"

#include <algorithm>
#include <cmath>

namespace Artgen {

namespace {

// Moves hue h toward target by t. Toward the warm horizon colours the way goes through
// magenta, never through green, which would make muddy sunsets for blue packs.
double HueToward(double h, double target, double t) {
    h = std::fmod(std::fmod(h, 360.0) + 360.0, 360.0);
    double d = target - h;
    while (d > 180) d -= 360;
    while (d < -180) d += 360;
    // Warm hues reach the cool blues through red and violet; through yellow-green the sky
    // would turn sickly.
    if (h < 90 && target > 180) d = target - 360 - h;
    return h + d * t;
}

double WarmHue(double h, double t) {
    // Blues and greens reach the warm end through violet and pink.
    const double hue = std::fmod(std::fmod(h, 360.0) + 360.0, 360.0);
    const double target = hue > 150 ? 385.0 : 25.0;
    return hue + (target - hue) * t;
}

}  // namespace

Rgb Palette::Layer(double depth) const { return Mix(near, haze, std::pow(std::clamp(depth, 0.0, 1.0), 0.9)); }

Palette MakePalette(Rgb pack, Mood mood, double hueShift) {
    const HslValue base = ToHsl(pack);
    const double h = base.h + hueShift;
    Palette p;
    p.mood = mood;
    p.accent = pack;
    switch (mood) {
        case Mood::Night:
            p.skyTop = Hsl(HueToward(h, 240, 0.55), 0.55, 0.07);
            p.skyMid = Hsl(HueToward(h, 240, 0.35), 0.5, 0.15);
            p.skyLow = Hsl(HueToward(h, 250, 0.15), 0.45, 0.28);
            p.sun = Hsl(h, 0.35, 0.92);
            p.glow = Hsl(HueToward(h, 230, 0.3), 0.45, 0.55);
            p.haze = Hsl(HueToward(h, 240, 0.3), 0.35, 0.2);
            p.near = Hsl(HueToward(h, 240, 0.4), 0.45, 0.045);
            p.light = Hsl(42, 0.95, 0.7);
            p.water = Hsl(HueToward(h, 240, 0.45), 0.5, 0.07);
            break;
        case Mood::Dusk:
            p.skyTop = Hsl(HueToward(h, 250, 0.6), 0.45, 0.16);
            p.skyMid = Hsl(WarmHue(HueToward(h, 260, 0.3), 0.45), 0.5, 0.36);
            p.skyLow = Hsl(WarmHue(h, 0.7), 0.85, 0.68);
            p.sun = Hsl(WarmHue(h, 0.85), 1.0, 0.88);
            p.glow = Hsl(WarmHue(h, 0.75), 0.95, 0.66);
            p.haze = Hsl(WarmHue(HueToward(h, 260, 0.3), 0.4), 0.3, 0.42);
            p.near = Hsl(HueToward(h, 250, 0.55), 0.45, 0.08);
            p.light = Hsl(40, 1.0, 0.72);
            p.water = Hsl(HueToward(h, 250, 0.5), 0.45, 0.14);
            break;
        case Mood::Dawn:
            p.skyTop = Hsl(HueToward(h, 225, 0.5), 0.45, 0.3);
            p.skyMid = Hsl(HueToward(h, 250, 0.25), 0.4, 0.52);
            p.skyLow = Hsl(WarmHue(h, 0.55), 0.7, 0.78);
            p.sun = Hsl(WarmHue(h, 0.75), 1.0, 0.9);
            p.glow = Hsl(WarmHue(h, 0.6), 0.9, 0.75);
            p.haze = Hsl(HueToward(h, 240, 0.2), 0.25, 0.6);
            p.near = Hsl(HueToward(h, 235, 0.45), 0.4, 0.13);
            p.light = Hsl(42, 1.0, 0.75);
            p.water = Hsl(HueToward(h, 225, 0.4), 0.45, 0.25);
            break;
        case Mood::Day:
            // A blue sky with a touch of the pack colour, strongest near the horizon.
            p.skyTop = Mix(Hsl(214, 0.55, 0.4), Hsl(h, 0.5, 0.42), 0.22);
            p.skyMid = Mix(Hsl(205, 0.5, 0.58), Hsl(h, 0.45, 0.6), 0.25);
            p.skyLow = Mix(Hsl(195, 0.4, 0.8), Hsl(h, 0.5, 0.8), 0.35);
            p.sun = Hsl(50, 1.0, 0.93);
            p.glow = Hsl(48, 0.9, 0.82);
            p.haze = Mix(Hsl(210, 0.25, 0.66), Hsl(h, 0.3, 0.64), 0.3);
            p.near = Mix(Hsl(225, 0.45, 0.14), Hsl(h, 0.4, 0.14), 0.4);
            p.light = Hsl(45, 1.0, 0.8);
            p.water = Mix(Hsl(205, 0.55, 0.3), Hsl(h, 0.5, 0.3), 0.25);
            break;
    }
    return p;
}

}  // namespace Artgen

#pragma once
// The colours of one picture, derived from its pack's colour and the time of day, so a pack's
// pictures share a look and follow the pack colour if a designer changes it.

#include "artgen/Color.h"

namespace Artgen {

enum class Mood { Dawn, Day, Dusk, Night };

struct Palette {
    Mood mood = Mood::Day;
    Rgb accent;                  // the pack colour itself
    Rgb skyTop, skyMid, skyLow;  // from the top of the picture down to the horizon
    Rgb sun, glow;               // the disc (sun or moon) and its halo
    Rgb haze;                    // what distant layers fade into
    Rgb near;                    // the darkest silhouettes, in front
    Rgb light;                   // lit windows and lamps
    Rgb water;                   // deep water

    // A silhouette colour by distance: 0 is the nearest layer, 1 melts into the haze.
    Rgb Layer(double depth) const;
    bool IsNight() const { return mood == Mood::Night; }
};

// hueShift turns the whole palette a little, so categories of one pack differ.
Palette MakePalette(Rgb pack, Mood mood, double hueShift = 0);

}  // namespace Artgen

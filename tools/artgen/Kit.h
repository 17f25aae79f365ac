#pragma once
// The scenery every picture is built from: sky, sun and moon, stars, clouds, mountains, water
// with reflections, trees and buildings. Everything draws in a 1080 x 1920 canvas (y down);
// the output size is a scale applied once, so all pictures share the same layout.

#include <cairo.h>

#include <functional>
#include <vector>

#include "artgen/Palette.h"
#include "artgen/Rng.h"

namespace Artgen {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kWidth = 1080;
inline constexpr double kHeight = 1920;

struct Pt {
    double x = 0, y = 0;
};

struct Canvas {
    cairo_t* cr;
    Palette pal;
    Rng rng;
};

// Paths and paint.
void SetColor(cairo_t* cr, Rgb c, double alpha = 1);
void Polygon(cairo_t* cr, const std::vector<Pt>& pts);
// A closed or open path through the points (Catmull-Rom turned into Bezier curves).
void SmoothThrough(cairo_t* cr, const std::vector<Pt>& pts, bool moveToFirst = true);
void FillPath(cairo_t* cr, Rgb c, double alpha = 1);
void FillRect(cairo_t* cr, double x, double y, double w, double h, Rgb c, double alpha = 1);
void FillCircle(cairo_t* cr, double x, double y, double r, Rgb c, double alpha = 1);
// A vertical gradient as the source, stops as (y, colour) pairs.
void VerticalSource(cairo_t* cr, const std::vector<std::pair<double, Rgb>>& stops, double alpha = 1);

struct Stop {
    double y;
    Rgb color;
    double alpha;
};
void VerticalSourceAlpha(cairo_t* cr, const std::vector<Stop>& stops);

// Sky and light.
void Sky(Canvas& c, double horizonY);
void Glow(Canvas& c, double x, double y, double radius, Rgb color, double alpha);
void Sun(Canvas& c, double x, double y, double r);
// A moon with a soft halo; phase 0 is full, towards 1 a thinner crescent.
void Moon(Canvas& c, double x, double y, double r, double phase);
void Stars(Canvas& c, int count, double maxY);
void Cloud(Canvas& c, double x, double y, double width, Rgb color, double alpha);
void Clouds(Canvas& c, int count, double y0, double y1, Rgb color, double alpha);
// A round soft-edged blob of light or vapour.
void SoftPuff(Canvas& c, double x, double y, double r, Rgb color, double alpha);
// Rising steam or smoke from (x, y): puffs growing from r0 to r1 over height, leaning by drift.
void Plume(Canvas& c, double x, double y, double height, double r0, double r1, double drift, Rgb color, double alpha);
// A soft horizontal band (mist, steam, city glow) centred on y.
void Haze(Canvas& c, double y, double height, Rgb color, double alpha);
// Curtains of light across the sky, from x0 to x1 around baseline y.
void Aurora(Canvas& c, double y, double amplitude, double height, Rgb low, Rgb high, double alpha);
// Darker corners and edges, which keeps the centre calm under the game's tiles.
void Vignette(Canvas& c, double strength);

// Land.
// Heights along a ridge from x0 to x1: a smooth (sum of waves) or jagged (midpoint) line.
std::vector<Pt> RidgeLine(Rng& rng, double x0, double x1, double baseY, double amplitude, double feature, bool jagged);
// Fills from the ridge line down to the bottom of the canvas.
void FillBelow(cairo_t* cr, const std::vector<Pt>& line, Rgb color, double alpha = 1, bool smooth = true);
void FillBelowGradient(cairo_t* cr, const std::vector<Pt>& line, Rgb top, Rgb bottom, bool smooth = true);
void Ridge(Canvas& c, double baseY, double amplitude, double feature, Rgb color, bool jagged = false);
// One mountain from (left, baseY) over (peakX, peakY) to (right, baseY), with an optional snow cap.
void Mountain(Canvas& c, double peakX, double peakY, double left, double right, double baseY, Rgb color,
              double snow = 0);

// A rounded rock sitting on y, w wide and h high, its upper left edge lit in rim.
void Boulder(Canvas& c, double x, double y, double w, double h, Rgb color, Rgb rim);

// Water.
void Water(Canvas& c, double y, Rgb top, Rgb bottom);
void Ripples(Canvas& c, double y0, double y1, Rgb color, double alpha, int count);
// Light glittering on the water below a sun or moon at x.
void LightPath(Canvas& c, double x, double y0, double y1, double width, Rgb color, double alpha);
// Draws `draw` above axisY and its mirror image below, fading with depth. The random draws are
// replayed so the reflection matches.
void Reflected(Canvas& c, double axisY, double alpha, double depth, const std::function<void()>& draw);

// Plants.
void Pine(Canvas& c, double x, double baseY, double h, Rgb color);
void Tree(Canvas& c, double x, double baseY, double h, Rgb color);
// A large broad tree for framing a view, its foliage a heap of round clumps.
void BigTree(Canvas& c, double x, double baseY, double h, double lean, Rgb color);
void Palm(Canvas& c, double x, double baseY, double h, double lean, Rgb color);
void Cypress(Canvas& c, double x, double baseY, double h, Rgb color);
void StonePine(Canvas& c, double x, double baseY, double h, Rgb color);
void Blossom(Canvas& c, double x, double baseY, double h, Rgb wood, Rgb flowers);
enum class TreeKind { Pine, Round, Palm, Cypress, StonePine };
void Forest(Canvas& c, TreeKind kind, double x0, double x1, double baseY, double hMin, double hMax, int count,
            Rgb color);

// Buildings.
void Windows(Canvas& c, double x, double y, double w, double h, int cols, int rows, double litChance, Rgb dark);
// A row of city blocks with varied roofs, lit windows at night.
void Skyline(Canvas& c, double x0, double x1, double baseY, double hMin, double hMax, double wMin, double wMax,
             Rgb color, double litChance);
void GableHouse(Canvas& c, double x, double baseY, double w, double h, double roofH, Rgb wall, Rgb roof,
                double litChance);
// A small boat hull with an optional mast.
void Boat(Canvas& c, double x, double y, double w, Rgb color, bool sail);

}  // namespace Artgen

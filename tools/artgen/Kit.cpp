/*
 * Paints the parts of a landscape with cairo: sky, clouds, ridges, water, trees and buildings.
 * Small helpers build paths, gradients and fills, and the scene functions combine them on a
 * Canvas, which carries the context, the palette and a random generator. Shapes take their
 * variation from that generator in sequence, so adding, removing or reordering a draw changes
 * whatever is painted after it. Reflected depends on this sequence to paint the same thing twice.
 * Coordinates grow downward, so heights are subtracted from a base line.
 */
#include "artgen/Kit.h"

#include <algorithm>
#include <cmath>

namespace Artgen {

namespace {

Rgb White() { return Rgb{1, 1, 1}; }

// The region under a line, down past the bottom of the canvas.
void PathBelow(cairo_t* cr, const std::vector<Pt>& line, bool smooth) {
    // Needs at least one point, as both ends of the line are read below; FillBelow and
    // FillBelowGradient return early on an empty line.
    if (smooth) {
        SmoothThrough(cr, line);
    } else {
        cairo_move_to(cr, line[0].x, line[0].y);
        for (size_t i = 1; i < line.size(); ++i) cairo_line_to(cr, line[i].x, line[i].y);
    }
    // Goes 10 units past the bottom, so that the closing edge of the shape stays outside the
    // picture.
    cairo_line_to(cr, line.back().x, kHeight + 10);
    cairo_line_to(cr, line.front().x, kHeight + 10);
    cairo_close_path(cr);
}

// The clamp keeps stops that lie outside the gradient's span at its ends.
void AddStop(cairo_pattern_t* p, double offset, Rgb c, double alpha) {
    cairo_pattern_add_color_stop_rgba(p, std::clamp(offset, 0.0, 1.0), c.r, c.g, c.b, alpha);
}

// A soft fall-off that reads like light, not like a disc.
void SoftStops(cairo_pattern_t* p, Rgb c, double alpha) {
    // The alpha falls fast near the centre and slowly further out. It reaches 0 at the radius, so
    // the square that Glow fills shows no edge.
    AddStop(p, 0.0, c, alpha);
    AddStop(p, 0.15, c, alpha * 0.72);
    AddStop(p, 0.35, c, alpha * 0.36);
    AddStop(p, 0.6, c, alpha * 0.12);
    AddStop(p, 1.0, c, 0);
}

// A point on a cubic curve: t = 0 gives a, t = 1 gives d, and b and c only pull the curve towards
// them.
Pt Bezier(Pt a, Pt b, Pt c, Pt d, double t) {
    const double u = 1 - t;
    return Pt{u * u * u * a.x + 3 * u * u * t * b.x + 3 * u * t * t * c.x + t * t * t * d.x,
              u * u * u * a.y + 3 * u * u * t * b.y + 3 * u * t * t * c.y + t * t * t * d.y};
}

}  // namespace

void SetColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

// Adds one closed outline and leaves the filling to the caller. The current path is not cleared,
// so several outlines can be collected and filled in one go, as Stars does.
void Polygon(cairo_t* cr, const std::vector<Pt>& pts) {
    if (pts.empty()) return;
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
    cairo_close_path(cr);
}

// Draws a curve through every point. Without moveToFirst it is joined to the current path by a
// straight line, so it can form one side of a larger shape.
void SmoothThrough(cairo_t* cr, const std::vector<Pt>& pts, bool moveToFirst) {
    if (pts.empty()) return;
    if (moveToFirst) {
        cairo_move_to(cr, pts[0].x, pts[0].y);
    } else {
        cairo_line_to(cr, pts[0].x, pts[0].y);
    }
    // Each control point lies a sixth of the distance between the neighbours on either side away
    // from its own point, which makes the pieces meet without a kink. At the ends the missing
    // neighbour is replaced by the end point itself. For x values 0, 6, 12 the first piece has its
    // control points at 0 + 6 / 6 = 1 and 6 - 12 / 6 = 4.
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const Pt p0 = pts[i == 0 ? 0 : i - 1];
        const Pt p1 = pts[i];
        const Pt p2 = pts[i + 1];
        const Pt p3 = pts[std::min(i + 2, pts.size() - 1)];
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                       p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
    }
}

// Filling uses up the path, so a caller that needs the outline again has to build it again. The
// colour stays set as the source.
void FillPath(cairo_t* cr, Rgb c, double alpha) {
    SetColor(cr, c, alpha);
    cairo_fill(cr);
}

void FillRect(cairo_t* cr, double x, double y, double w, double h, Rgb c, double alpha) {
    cairo_rectangle(cr, x, y, w, h);
    FillPath(cr, c, alpha);
}

void FillCircle(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
    // Without a new sub-path, cairo would draw a line from the current point to the start of the
    // arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    FillPath(cr, c, alpha);
}

void VerticalSource(cairo_t* cr, const std::vector<std::pair<double, Rgb>>& stops, double alpha) {
    // The first and last stop give the span of the gradient, so the list must not be empty and has
    // to run from top to bottom. With stops at 24 and 488, a stop at 256 lands at 232 / 464 = 0.5.
    const double y0 = stops.front().first;
    const double y1 = stops.back().first;
    // If the span is zero or reversed, the gradient gets a length of 1 and all stops go to offset
    // 0, which avoids a division by zero.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1 > y0 ? y1 : y0 + 1);
    for (const auto& [y, c] : stops) AddStop(p, y1 > y0 ? (y - y0) / (y1 - y0) : 0, c, alpha);
    cairo_set_source(cr, p);
    // Setting the source took a reference, so the pattern lives on in the context.
    cairo_pattern_destroy(p);
}

// Works like VerticalSource, including the treatment of an empty span, but each stop brings its
// own alpha.
void VerticalSourceAlpha(cairo_t* cr, const std::vector<Stop>& stops) {
    const double y0 = stops.front().y;
    const double y1 = stops.back().y;
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1 > y0 ? y1 : y0 + 1);
    for (const Stop& s : stops) AddStop(p, y1 > y0 ? (s.y - y0) / (y1 - y0) : 0, s.color, s.alpha);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

// Places the middle colour at 55 percent of the way to the horizon: for a horizon at 1000 that is
// y = 550. The low colour is repeated at the bottom, so the sky stays even below the horizon.
void Sky(Canvas& c, double horizonY) {
    const Palette& p = c.pal;
    VerticalSource(c.cr, {{0, p.skyTop}, {horizonY * 0.55, p.skyMid}, {horizonY, p.skyLow}, {kHeight, p.skyLow}});
    cairo_paint(c.cr);
}

void Glow(Canvas& c, double x, double y, double radius, Rgb color, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, radius);
    SoftStops(p, color, alpha);
    cairo_set_source(c.cr, p);
    // Only the square around the glow is filled; outside the radius the gradient has alpha 0
    // anyway.
    cairo_rectangle(c.cr, x - radius, y - radius, radius * 2, radius * 2);
    cairo_fill(c.cr);
    cairo_pattern_destroy(p);
}

// Painted from the widest and faintest layer to the solid disc, so that each lies on top of the
// one before.
void Sun(Canvas& c, double x, double y, double r) {
    Glow(c, x, y, r * 7, c.pal.glow, 0.55);
    Glow(c, x, y, r * 2.4, c.pal.sun, 0.5);
    FillCircle(c.cr, x, y, r, c.pal.sun);
}

// A phase up to 0.05 gives a full moon. Above that a second disc is cut out of the first, and a
// larger phase brings it closer: at 0.5 the offset is 0.95 r, at 1 it is 0.3 r, which leaves a
// thin crescent.
void Moon(Canvas& c, double x, double y, double r, double phase) {
    cairo_t* cr = c.cr;
    Glow(c, x, y, r * 6, c.pal.glow, 0.28);
    Glow(c, x, y, r * 2.2, c.pal.sun, 0.18);
    // The disc is built in a group of its own, because the cut below erases whatever lies under
    // it. Drawn directly, it would punch a hole into the sky and the glow.
    cairo_push_group(cr);
    FillCircle(cr, x, y, r, c.pal.sun);
    if (phase <= 0.05) {
        // A few soft maria on a full moon.
        const Rgb shade = Mix(c.pal.sun, c.pal.skyMid, 0.35);
        FillCircle(cr, x - r * 0.3, y - r * 0.2, r * 0.28, shade, 0.35);
        FillCircle(cr, x + r * 0.25, y + r * 0.3, r * 0.2, shade, 0.3);
        FillCircle(cr, x + r * 0.35, y - r * 0.35, r * 0.12, shade, 0.3);
    } else {
        // With this operator only the alpha of the second disc matters, not its colour. The normal
        // operator has to be back before the group is painted.
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        const double offset = r * (1.6 - 1.3 * phase);
        FillCircle(cr, x + offset * 0.92, y - offset * 0.38, r * 0.98, White());
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void Stars(Canvas& c, int count, double maxY) {
    cairo_t* cr = c.cr;
    const Rgb tint = Mix(White(), c.pal.sun, 0.4);
    for (int i = 0; i < count; ++i) {
        const double x = c.rng.Range(0, kWidth);
        // The power of 1.5 crowds the stars towards the top of the sky. In the next line the
        // fourth power keeps most stars small: a radius above 2.4 needs a draw above about 0.87.
        const double y = std::pow(c.rng.Unit(), 1.5) * maxY;
        const double r = 0.9 + std::pow(c.rng.Unit(), 4) * 2.6;
        // Falls from 1 at the top to 0.25 at maxY, so stars fade towards the horizon. It divides
        // by maxY, which must not be 0.
        const double fade = 1 - 0.75 * (y / maxY);
        const double alpha = (0.3 + 0.7 * c.rng.Unit()) * fade;
        FillCircle(cr, x, y, r, tint, alpha);
        if (r > 2.4) {
            // The brightest get a small four-point sparkle.
            const double l = r * 4.5;
            const double w = r * 0.45;
            // Two thin diamonds, one upright and one lying, go into one path. Both run clockwise,
            // so the centre where they overlap is filled as well.
            Polygon(cr, {{x, y - l}, {x + w, y}, {x, y + l}, {x - w, y}});
            Polygon(cr, {{x - l, y}, {x, y - w}, {x + l, y}, {x, y + w}});
            FillPath(cr, tint, alpha * 0.6);
            Glow(c, x, y, r * 6, tint, alpha * 0.25);
        }
    }
}

// The value y is the flat underside of the cloud and x its middle. Everything is drawn solid into
// a group and faded once when the group is painted.
void Cloud(Canvas& c, double x, double y, double width, Rgb color, double alpha) {
    cairo_t* cr = c.cr;
    cairo_push_group(cr);
    // A flat base with round ends, and puffs heaped on it, biggest in the middle.
    const double baseH = width * 0.11;
    const double left = x - width / 2 + baseH / 2;
    const double right = x + width / 2 - baseH / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, right, y - baseH / 2, baseH / 2, -kPi / 2, kPi / 2);
    cairo_arc(cr, left, y - baseH / 2, baseH / 2, kPi / 2, 1.5 * kPi);
    cairo_close_path(cr);
    const int puffs = 4 + c.rng.Int(0, 3);
    for (int i = 0; i < puffs; ++i) {
        const double t = (i + 0.5) / puffs;
        // Is 1 in the middle of the cloud and falls towards both ends, so before the random factor
        // the radius goes from near 0.07 up to 0.19 of the width.
        const double bell = std::sin(t * kPi);
        const double r = width * (0.07 + 0.12 * bell) * c.rng.Range(0.85, 1.15);
        const double px = x - width * 0.36 + width * 0.72 * t + c.rng.Range(-0.03, 0.03) * width;
        // The first bound keeps the puff from hanging below the underside; the second lifts small
        // puffs onto the base. For a width of 100 the base is 11 high: a radius of 19 sits 19
        // above y, while a radius of 8 is raised to 9.9.
        const double py = std::min(y - r, y - baseH / 2 - r * 0.55);
        cairo_new_sub_path(cr);
        cairo_arc(cr, px, py, r, 0, 2 * kPi);
    }
    const Rgb top = Mix(color, White(), 0.3);
    VerticalSource(cr, {{y - width * 0.3, top}, {y, color}});
    // Base and puffs are one path with one fill, so the gradient runs through the whole cloud and
    // the overlaps leave no seams.
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// Stays dense further out than Glow does, with 80 percent of its alpha at 0.55 of the radius, so
// it reads as a body of smoke and not as light.
void SoftPuff(Canvas& c, double x, double y, double r, Rgb color, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
    AddStop(p, 0, color, alpha);
    AddStop(p, 0.55, color, alpha * 0.8);
    AddStop(p, 0.85, color, alpha * 0.3);
    AddStop(p, 1, color, 0);
    cairo_set_source(c.cr, p);
    cairo_rectangle(c.cr, x - r, y - r, 2 * r, 2 * r);
    cairo_fill(c.cr);
    cairo_pattern_destroy(p);
}

void Plume(Canvas& c, double x, double y, double height, double r0, double r1, double drift, Rgb color, double alpha) {
    const Rgb shade = Mix(color, c.pal.skyMid, 0.35);
    // One step for every 14 units of height, but at least 6, so that a short plume does not break
    // up into single puffs. A height of 280 gives 20 steps.
    const int steps = std::max(6, static_cast<int>(height / 14));
    for (int i = 0; i < steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double r = r0 + (r1 - r0) * std::pow(t, 1.1);
        // The square makes the plume rise almost straight at first and bend over more and more
        // towards the top.
        const double cx = x + drift * t * t;
        const double cy = y - height * t;
        const double a = alpha * (1 - 0.55 * t);
        for (int k = 0; k < 2; ++k) {
            const double px = cx + c.rng.Range(-0.45, 0.45) * r;
            const double py = cy + c.rng.Range(-0.3, 0.3) * r;
            const double pr = r * c.rng.Range(0.65, 1.05);
            // The shaded puff goes first and a little to the lower right, so that the lighter one
            // leaves a dark rim on that side.
            SoftPuff(c, px + pr * 0.18, py + pr * 0.12, pr, shade, a * 0.5);
            SoftPuff(c, px, py, pr * 0.92, color, a);
        }
    }
}

void FillBelowGradient(cairo_t* cr, const std::vector<Pt>& line, Rgb top, Rgb bottom, bool smooth) {
    if (line.empty()) return;
    double minY = line[0].y;
    // The smallest y is the highest point of the line, so the gradient starts with its top colour
    // exactly at the summit.
    for (const Pt& p : line) minY = std::min(minY, p.y);
    PathBelow(cr, line, smooth);
    VerticalSource(cr, {{minY, top}, {kHeight, bottom}});
    cairo_fill(cr);
}

void Clouds(Canvas& c, int count, double y0, double y1, Rgb color, double alpha) {
    for (int i = 0; i < count; ++i) {
        // The centres may lie up to 80 units outside the picture, so that some clouds are cut by
        // its sides.
        const double x = c.rng.Range(-80, kWidth + 80);
        const double y = c.rng.Range(y0, y1);
        const double w = c.rng.Range(220, 460);
        Cloud(c, x, y, w, color, alpha * c.rng.Range(0.6, 1.0));
    }
}

// The value y is the middle of the band. The alpha is full there and 0 at the upper and lower
// edge, so no border shows.
void Haze(Canvas& c, double y, double height, Rgb color, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y - height / 2, 0, y + height / 2);
    AddStop(p, 0, color, 0);
    AddStop(p, 0.5, color, alpha);
    AddStop(p, 1, color, 0);
    cairo_set_source(c.cr, p);
    cairo_rectangle(c.cr, 0, y - height / 2, kWidth, height);
    cairo_fill(c.cr);
    cairo_pattern_destroy(p);
}

void Aurora(Canvas& c, double y, double amplitude, double height, Rgb low, Rgb high, double alpha) {
    // Five sine waves with random lengths and phases shape the ribbon: the first two bend its
    // lower edge, the third varies its height, and the last two vary its brightness.
    const double f1 = 2 * kPi / c.rng.Range(700, 1100), p1 = c.rng.Range(0, 2 * kPi);
    const double f2 = 2 * kPi / c.rng.Range(260, 420), p2 = c.rng.Range(0, 2 * kPi);
    const double f3 = 2 * kPi / c.rng.Range(420, 700), p3 = c.rng.Range(0, 2 * kPi);
    const double f4 = 2 * kPi / c.rng.Range(380, 560), p4 = c.rng.Range(0, 2 * kPi);
    const double f5 = 2 * kPi / c.rng.Range(60, 110), p5 = c.rng.Range(0, 2 * kPi);
    cairo_pattern_t* mesh = cairo_pattern_create_mesh();
    const double step = 12;
    // The weights add up to 1, so the lower edge stays within one amplitude of y.
    auto base = [&](double x) { return y + amplitude * (0.65 * std::sin(x * f1 + p1) + 0.35 * std::sin(x * f2 + p2)); };
    // The ribbon reaches between 0.3 and 1.0 of the height above its lower edge.
    auto top = [&](double x) { return base(x) - height * (0.65 + 0.35 * std::sin(x * f3 + p3)); };
    auto strength = [&](double x) {
        // Slow swells along the ribbon with faint rays in it.
        const double s = 0.45 + 0.55 * (0.5 + 0.5 * std::sin(x * f4 + p4));
        return alpha * s * (0.8 + 0.2 * std::sin(x * f5 + p5));
    };
    const Rgb midColor = Mix(low, high, 0.5);
    auto patch = [&](double xa, double xb, double ya0, double yb0, double ya1, double yb1, Rgb c0, double a0a,
                     double a0b, Rgb c1, double a1a, double a1b) {
        // Corner order: lower left, lower right, upper right, upper left.
        cairo_mesh_pattern_begin_patch(mesh);
        cairo_mesh_pattern_move_to(mesh, xa, ya0);
        cairo_mesh_pattern_line_to(mesh, xb, yb0);
        cairo_mesh_pattern_line_to(mesh, xb, yb1);
        cairo_mesh_pattern_line_to(mesh, xa, ya1);
        cairo_mesh_pattern_set_corner_color_rgba(mesh, 0, c0.r, c0.g, c0.b, a0a);
        cairo_mesh_pattern_set_corner_color_rgba(mesh, 1, c0.r, c0.g, c0.b, a0b);
        cairo_mesh_pattern_set_corner_color_rgba(mesh, 2, c1.r, c1.g, c1.b, a1b);
        cairo_mesh_pattern_set_corner_color_rgba(mesh, 3, c1.r, c1.g, c1.b, a1a);
        cairo_mesh_pattern_end_patch(mesh);
    };
    // Starts one step outside the picture. Neighbouring patches compute their common edge from the
    // same x, so position and colour match and no gaps appear between them.
    for (double x = -step; x < kWidth + step; x += step) {
        const double xb = x + step;
        const double ba = base(x), bb = base(xb);
        const double ta = top(x), tb = top(xb);
        const double sa = strength(x), sb = strength(xb);
        // The bright band covers the lowest 30 percent of the ribbon's height.
        const double ma = ba + (ta - ba) * 0.3, mb = bb + (tb - bb) * 0.3;
        // A soft lower edge, the bright band and the long fade upward.
        patch(x, xb, ba + 28, bb + 28, ba, bb, low, 0, 0, low, sa, sb);
        patch(x, xb, ba, bb, ma, mb, low, sa, sb, midColor, sa * 0.7, sb * 0.7);
        patch(x, xb, ma, mb, ta, tb, midColor, sa * 0.7, sb * 0.7, high, 0, 0);
    }
    cairo_set_source(c.cr, mesh);
    cairo_paint(c.cr);
    cairo_pattern_destroy(mesh);
}

void Vignette(Canvas& c, double strength) {
    // Inside the small circle the picture is untouched, and the darkening grows to the large one.
    // Beyond that the gradient continues with its last stop, so the corners get the full strength.
    cairo_pattern_t* p = cairo_pattern_create_radial(kWidth / 2, kHeight * 0.45, kHeight * 0.3, kWidth / 2,
                                                     kHeight * 0.45, kHeight * 0.78);
    AddStop(p, 0, c.pal.near, 0);
    AddStop(p, 0.5, c.pal.near, strength * 0.35);
    AddStop(p, 1, c.pal.near, strength);
    cairo_set_source(c.cr, p);
    cairo_paint(c.cr);
    cairo_pattern_destroy(p);
}

// Returns a line from left to right that lies between baseY and baseY - amplitude. The smooth form
// adds up three waves; the jagged one splits segments again and again and ignores the feature
// length.
std::vector<Pt> RidgeLine(Rng& rng, double x0, double x1, double baseY, double amplitude, double feature, bool jagged) {
    std::vector<Pt> pts;
    if (!jagged) {
        const double f1 = 2 * kPi / feature, p1 = rng.Range(0, 2 * kPi);
        const double f2 = 2 * kPi / (feature * 0.43), p2 = rng.Range(0, 2 * kPi);
        const double f3 = 2 * kPi / (feature * 0.17), p3 = rng.Range(0, 2 * kPi);
        // Points are 16 units apart, so the last one can fall short of x1 by almost that much.
        // Ridge asks for 20 units more on either side, which covers it.
        for (double x = x0; x <= x1 + 0.1; x += 16) {
            // The weights add up to 1, so v stays between -1 and 1, and the next line maps that to
            // a height from 0 to the amplitude.
            const double v = 0.6 * std::sin(x * f1 + p1) + 0.3 * std::sin(x * f2 + p2) + 0.1 * std::sin(x * f3 + p3);
            pts.push_back(Pt{x, baseY - amplitude * (v + 1) / 2});
        }
        return pts;
    }
    // Midpoint displacement: sharp, rocky ridges.
    std::vector<double> h{rng.Unit(), rng.Unit()};
    double spread = 0.9;
    // Each level doubles the number of segments, and the count is chosen so that they end up 10 to
    // 20 units long. A line of 1280 units gets 7 levels, which makes 128 segments and 129 points.
    const int levels = std::max(1, static_cast<int>(std::log2((x1 - x0) / 10)));
    for (int level = 0; level < levels; ++level) {
        std::vector<double> next;
        for (size_t i = 0; i + 1 < h.size(); ++i) {
            next.push_back(h[i]);
            // A new point is the mean of its neighbours plus a random shift. The shift shrinks
            // from level to level, so the first levels set the big peaks and the later ones only
            // roughen them.
            next.push_back((h[i] + h[i + 1]) / 2 + rng.Range(-spread, spread) * (level < 2 ? 0.6 : 0.4));
        }
        next.push_back(h.back());
        h = std::move(next);
        spread *= level < 3 ? 0.62 : 0.5;
    }
    (void)feature;
    double lo = *std::min_element(h.begin(), h.end());
    double hi = *std::max_element(h.begin(), h.end());
    for (size_t i = 0; i < h.size(); ++i) {
        const double x = x0 + (x1 - x0) * static_cast<double>(i) / static_cast<double>(h.size() - 1);
        // Stretches the heights so that the lowest point lies on baseY and the highest reaches the
        // full amplitude. The small floor avoids a division by zero when all heights are equal.
        pts.push_back(Pt{x, baseY - amplitude * (h[i] - lo) / std::max(hi - lo, 1e-6)});
    }
    return pts;
}

void FillBelow(cairo_t* cr, const std::vector<Pt>& line, Rgb color, double alpha, bool smooth) {
    if (line.empty()) return;
    PathBelow(cr, line, smooth);
    FillPath(cr, color, alpha);
}

void Ridge(Canvas& c, double baseY, double amplitude, double feature, Rgb color, bool jagged) {
    // A smooth ridge is also drawn as a curve through its points, while a jagged one keeps its
    // straight edges and sharp corners.
    FillBelow(c.cr, RidgeLine(c.rng, -20, kWidth + 20, baseY, amplitude, feature, jagged), color, 1, !jagged);
}

// Goes up the left flank and down the right one, then closes the shape below the picture. Shade
// and snow are painted over it, clipped to the same outline. The snow value is the share of the
// rise that is covered, counted from the peak; 0 leaves it out.
void Mountain(Canvas& c, double peakX, double peakY, double left, double right, double baseY, Rgb color, double snow) {
    cairo_t* cr = c.cr;
    const double rise = baseY - peakY;
    std::vector<Pt> pts;
    const int n = 28;
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        // No jitter at the foot or the peak, so both stay exactly where the caller put them.
        const double jag = (i == 0 || i == n) ? 0 : c.rng.Range(-0.025, 0.025) * rise;
        // A power above 1 makes the flank gentle at the foot and steep near the top: halfway to
        // the peak it has climbed only about 37 percent of the rise.
        pts.push_back(Pt{left + (peakX - left) * t, baseY - rise * std::pow(t, 1.45) + jag * (1 - t)});
    }
    // Starts one step below the peak, which the first loop has already added.
    for (int i = n - 1; i >= 0; --i) {
        const double t = static_cast<double>(i) / n;
        const double jag = i == 0 ? 0 : c.rng.Range(-0.025, 0.025) * rise;
        pts.push_back(Pt{right + (peakX - right) * t, baseY - rise * std::pow(t, 1.35) + jag * (1 - t)});
    }
    pts.push_back(Pt{right, kHeight + 10});
    pts.push_back(Pt{left, kHeight + 10});
    Polygon(cr, pts);
    FillPath(cr, color);

    cairo_save(cr);
    // The fill used up the path, so the outline is built again for the clip.
    Polygon(cr, pts);
    cairo_clip(cr);
    // The side away from the light, split along a crooked ridge.
    std::vector<Pt> shade{{peakX, peakY - 2}};
    for (int i = 1; i <= 8; ++i) {
        const double t = i / 8.0;
        shade.push_back(Pt{peakX + rise * 0.18 * t + c.rng.Range(-10, 10), peakY + rise * t});
    }
    // Reaches past the right flank on purpose; the clip trims it to the mountain.
    shade.push_back(Pt{right + 40, baseY});
    shade.push_back(Pt{right + 40, peakY - 2});
    Polygon(cr, shade);
    FillPath(cr, Scale(color, 0.78), 0.55);
    if (snow > 0) {
        // With a rise of 300 and a snow value of 0.3, the snow line lies 90 below the peak.
        const double line = peakY + rise * snow;
        std::vector<Pt> cap{{left - 10, peakY - 20}, {right + 10, peakY - 20}};
        const int teeth = 9;
        // Runs from right to left, because the two points already in the outline go from left to
        // right above the peak; the other direction would make the outline cross itself.
        for (int i = teeth; i >= 0; --i) {
            const double x = left + (right - left) * (0.5 + (i / static_cast<double>(teeth) - 0.5) * 0.9);
            // Odd teeth hang lower by 35 percent of the snow's depth, which gives the zigzag edge.
            const double dip = (i % 2 == 0 ? 0.0 : 1.0) * rise * snow * 0.35 + c.rng.Range(-0.05, 0.05) * rise * snow;
            cap.push_back(Pt{x, line + dip - std::abs(x - peakX) * 0.05});
        }
        Polygon(cr, cap);
        const Rgb snowLight = Mix(White(), c.pal.skyLow, 0.18);
        FillPath(cr, snowLight, 0.95);
        Polygon(cr, shade);
        // This clip narrows the earlier one, so the darker snow lands only on the shaded side of
        // the mountain. The restore at the end removes both.
        cairo_clip(cr);
        Polygon(cr, cap);
        FillPath(cr, Mix(snowLight, c.pal.skyMid, 0.4), 0.8);
    }
    cairo_restore(cr);
}

void Boulder(Canvas& c, double x, double y, double w, double h, Rgb color, Rgb rim) {
    std::vector<Pt> pts;
    const int n = 14;
    for (int i = 0; i <= n; ++i) {
        // Angles from half a turn to a full turn pass over the top, as y grows downward. The two
        // ends get no jitter, so the boulder keeps its full width at the ground.
        const double a = kPi + kPi * i / n;
        const double k = (i == 0 || i == n) ? 1.0 : c.rng.Range(0.82, 1.08);
        pts.push_back(Pt{x + std::cos(a) * w / 2 * k, y + std::sin(a) * h * k});
    }
    pts.push_back(Pt{x + w * 0.45, y + h * 0.12});
    pts.push_back(Pt{x - w * 0.45, y + h * 0.12});
    Polygon(c.cr, pts);
    FillPath(c.cr, color);
    // Light catches the upper left edge.
    cairo_save(c.cr);
    Polygon(c.cr, pts);
    cairo_clip(c.cr);
    std::vector<Pt> inner;
    // A copy of the outline is moved to the lower right. With the even-odd rule only the parts
    // covered by one of the two outlines are filled, and the clip drops those outside the boulder,
    // which leaves a strip along the upper left.
    for (const Pt& q : pts) inner.push_back(Pt{q.x + w * 0.05, q.y + h * 0.14});
    Polygon(c.cr, pts);
    Polygon(c.cr, inner);
    cairo_set_fill_rule(c.cr, CAIRO_FILL_RULE_EVEN_ODD);
    FillPath(c.cr, rim, 0.6);
    cairo_set_fill_rule(c.cr, CAIRO_FILL_RULE_WINDING);
    cairo_restore(c.cr);
}

void Water(Canvas& c, double y, Rgb top, Rgb bottom) {
    VerticalSource(c.cr, {{y, top}, {kHeight, bottom}});
    cairo_rectangle(c.cr, 0, y, kWidth, kHeight - y);
    cairo_fill(c.cr);
}

void Ripples(Canvas& c, double y0, double y1, Rgb color, double alpha, int count) {
    cairo_t* cr = c.cr;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < count; ++i) {
        const double t = std::pow(c.rng.Unit(), 1.3);
        const double y = y0 + (y1 - y0) * t;
        const double len = (18 + 150 * t) * c.rng.Range(0.4, 1.4);
        const double x = c.rng.Range(-40, kWidth + 40);
        cairo_set_line_width(cr, 1.5 + 3.5 * t);
        cairo_move_to(cr, x - len / 2, y);
        cairo_line_to(cr, x + len / 2, y);
        SetColor(cr, color, alpha * c.rng.Range(0.4, 1.0));
        cairo_stroke(cr);
    }
}

void LightPath(Canvas& c, double x, double y0, double y1, double width, Rgb color, double alpha) {
    cairo_t* cr = c.cr;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // One dash for every 5 units of depth. If y1 is not below y0, the count is not positive and
    // nothing is drawn.
    const int count = static_cast<int>((y1 - y0) / 5);
    for (int i = 0; i < count; ++i) {
        const double t = c.rng.Unit();
        const double y = y0 + (y1 - y0) * t;
        const double spread = width * (0.25 + 0.75 * t);
        const double u1 = c.rng.Unit(), u2 = c.rng.Unit(), u3 = c.rng.Unit();
        // The sum of three draws gathers around 1.5, so the dashes cluster around x and thin out
        // towards the sides. Three draws of 0.5 give 0, and the extremes give plus or minus one
        // spread.
        const double dx = (u1 + u2 + u3 - 1.5) / 1.5 * spread;
        const double len = (8 + 70 * t) * c.rng.Range(0.3, 1.0);
        cairo_set_line_width(cr, 1.5 + 3 * t);
        cairo_move_to(cr, x + dx - len / 2, y);
        cairo_line_to(cr, x + dx + len / 2, y);
        // Dashes fade towards the viewer and towards the sides; at the very edge of the spread a
        // sixth of the alpha is left.
        SetColor(cr, color, alpha * (1 - 0.6 * t) * (1 - std::abs(dx) / (spread * 1.2)));
        cairo_stroke(cr);
    }
}

// Calls draw twice, once above the axis and once mirrored below it. The second pass starts from
// the same generator state, so the reflection shows the same shapes. Draw has to take its random
// numbers from c.rng and leave the context's saves and groups balanced.
void Reflected(Canvas& c, double axisY, double alpha, double depth, const std::function<void()>& draw) {
    cairo_t* cr = c.cr;
    const Rng start = c.rng;
    cairo_save(cr);
    cairo_rectangle(cr, -50, -50, kWidth + 100, axisY + 50);
    cairo_clip(cr);
    draw();
    cairo_restore(cr);
    const Rng after = c.rng;

    c.rng = start;
    cairo_save(cr);
    // Clips before the mirror is applied, so that the rectangle means the area below the axis in
    // the picture itself.
    cairo_rectangle(cr, -50, axisY, kWidth + 100, kHeight - axisY + 50);
    cairo_clip(cr);
    cairo_push_group(cr);
    cairo_matrix_t mirror;
    // Maps y to 2 * axisY - y: with the axis at 600, a point at 500 goes to 700.
    cairo_matrix_init(&mirror, 1, 0, 0, -1, 0, 2 * axisY);
    cairo_transform(cr, &mirror);
    draw();
    // Ending the group also brings back the state from before it, mirror included, so the fade
    // below is laid out in plain picture coordinates.
    cairo_pop_group_to_source(cr);
    cairo_pattern_t* fade = cairo_pattern_create_linear(0, axisY, 0, axisY + depth);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, alpha);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
    cairo_restore(cr);
    // Later scenery carries on as if draw had run only once.
    c.rng = after;
}

// Collects the right side of the outline from top to bottom and mirrors it for the left side. It
// draws no random numbers, so pines of the same height are identical.
void Pine(Canvas& c, double x, double baseY, double h, Rgb color) {
    std::vector<Pt> right;
    const int tiers = 4;
    for (int k = 0; k < tiers; ++k) {
        // The edge of the first tier lies 0.775 h above the ground and is 0.115 h wide on each
        // side; the last lies at 0.1 h and is 0.31 h wide.
        const double y = baseY - h * 0.1 - h * 0.9 * (1 - (k + 1.0) / tiers);
        const double w = h * (0.05 + 0.26 * (k + 1.0) / tiers);
        right.push_back(Pt{x + w, y});
        // Cuts a notch back towards the trunk between two tiers; the lowest has none, since the
        // trunk follows.
        if (k + 1 < tiers) right.push_back(Pt{x + w * 0.42, y - h * 0.035});
    }
    std::vector<Pt> pts{{x, baseY - h}};
    for (const Pt& p : right) pts.push_back(p);
    pts.push_back(Pt{x + h * 0.035, baseY - h * 0.1});
    pts.push_back(Pt{x + h * 0.035, baseY});
    pts.push_back(Pt{x - h * 0.035, baseY});
    pts.push_back(Pt{x - h * 0.035, baseY - h * 0.1});
    // Goes through the points backwards, so that the outline climbs the left side and ends next to
    // the tip.
    for (auto it = right.rbegin(); it != right.rend(); ++it) pts.push_back(Pt{2 * x - it->x, it->y});
    Polygon(c.cr, pts);
    FillPath(c.cr, color);
}

void Tree(Canvas& c, double x, double baseY, double h, Rgb color) {
    cairo_t* cr = c.cr;
    // Trunk and crown are gathered into one path and filled once at the end. All parts run
    // clockwise, so the places where they overlap stay filled.
    Polygon(cr, {{x - h * 0.04, baseY},
                 {x - h * 0.02, baseY - h * 0.5},
                 {x + h * 0.02, baseY - h * 0.5},
                 {x + h * 0.04, baseY}});
    const double cy = baseY - h * 0.64;
    for (int i = 0; i < 6; ++i) {
        const double a = i * kPi / 3 + c.rng.Range(-0.3, 0.3);
        const double r = h * c.rng.Range(0.17, 0.23);
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + std::cos(a) * h * 0.15, cy + std::sin(a) * h * 0.12, r, 0, 2 * kPi);
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, cy - h * 0.08, h * 0.24, 0, 2 * kPi);
    FillPath(cr, color);
}

// Here lean is a distance in picture units that moves the top sideways; Palm takes it as a share
// of the height instead.
void BigTree(Canvas& c, double x, double baseY, double h, double lean, Rgb color) {
    cairo_t* cr = c.cr;
    const double top = baseY - h * 0.62;
    cairo_move_to(cr, x - h * 0.05, baseY);
    cairo_curve_to(cr, x - h * 0.03, baseY - h * 0.3, x + lean * 0.6 - h * 0.03, top + h * 0.1, x + lean - h * 0.02,
                   top);
    cairo_line_to(cr, x + lean + h * 0.02, top);
    cairo_curve_to(cr, x + lean * 0.6 + h * 0.03, top + h * 0.1, x + h * 0.03, baseY - h * 0.3, x + h * 0.05, baseY);
    cairo_close_path(cr);
    FillPath(cr, color);
    // Boughs reaching out, then the foliage heaped over them.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 4; ++i) {
        // Boughs alternate between left and right, so both sides get two.
        const double side = i % 2 == 0 ? -1 : 1;
        cairo_move_to(cr, x + lean * 0.8, top + h * 0.05);
        const double rise = c.rng.Range(0.05, 0.2);
        const double reach = c.rng.Range(0.15, 0.3);
        cairo_line_to(cr, x + lean + side * h * reach, top - h * rise);
        cairo_set_line_width(cr, h * 0.025);
        SetColor(cr, color);
        cairo_stroke(cr);
    }
    const double cx = x + lean, cy = top - h * 0.12;
    for (int i = 0; i < 26; ++i) {
        const double a = c.rng.Range(0, 2 * kPi);
        // The square root spreads the leaves evenly over the area of the crown; without it they
        // would crowd around the centre.
        const double d = std::sqrt(c.rng.Unit());
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + std::cos(a) * d * h * 0.36, cy + std::sin(a) * d * h * 0.22, h * c.rng.Range(0.08, 0.14), 0,
                  2 * kPi);
    }
    FillPath(cr, color);
}

void Palm(Canvas& c, double x, double baseY, double h, double lean, Rgb color) {
    cairo_t* cr = c.cr;
    const Pt a{x, baseY};
    // With a height of 200 and a lean of 0.25 the crown stands 50 units to the right of the foot.
    const Pt d{x + lean * h, baseY - h};
    const Pt b{x + lean * h * 0.05, baseY - h * 0.4};
    const Pt cc{x + lean * h * 0.6, baseY - h * 0.8};
    std::vector<Pt> left, right;
    for (int i = 0; i <= 16; ++i) {
        const double t = i / 16.0;
        const Pt p = Bezier(a, b, cc, d, t);
        // The direction of the trunk is taken from two points just before and after t. Both are
        // held within the curve, so at its ends the difference is one-sided.
        const Pt q = Bezier(a, b, cc, d, std::min(t + 0.01, 1.0));
        const Pt o = Bezier(a, b, cc, d, std::max(t - 0.01, 0.0));
        const double dx = q.x - o.x, dy = q.y - o.y, len = std::hypot(dx, dy);
        // Half the thickness of the trunk, from 0.032 h at the ground to 0.018 h at the crown.
        const double w = h * (0.032 - 0.014 * t);
        left.push_back(Pt{p.x - dy / len * w, p.y + dx / len * w});
        right.push_back(Pt{p.x + dy / len * w, p.y - dx / len * w});
    }
    std::vector<Pt> trunk = left;
    // The right side is added in reverse, so that the outline goes up one side and down the other
    // without crossing itself.
    trunk.insert(trunk.end(), right.rbegin(), right.rend());
    Polygon(cr, trunk);
    FillPath(cr, color);
    // Fronds arch up and out from the crown and droop at their tips, each a spine with
    // leaflets hanging from it, so light shows between them.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const int fronds = 8;
    for (int i = 0; i < fronds; ++i) {
        // Spreads the fronds over the upper half circle, from left to right, each turned a little
        // at random.
        const double ang = -kPi + kPi * (i + 0.5) / fronds + c.rng.Range(-0.1, 0.1);
        const double dx = std::cos(ang), dy = std::sin(ang);
        const double len = h * c.rng.Range(0.34, 0.42) * (0.75 + 0.25 * std::abs(dx));
        // Fronds that point sideways droop most, while upright ones keep only 0.3 of their length
        // as droop.
        const double droop = len * (0.3 + 0.5 * std::abs(dx));
        const Pt mid{d.x + dx * len * 0.55, d.y + dy * len * 0.35 - len * 0.15};
        const Pt tip{d.x + dx * len, d.y + dy * len * 0.2 + droop};
        cairo_move_to(cr, d.x, d.y);
        // The factor 0.66 stands close to two thirds, which turns a curve with the single control
        // point mid into the cubic form cairo needs. The leaflets below use the simple form with
        // mid and so sit on the spine.
        cairo_curve_to(cr, d.x + (mid.x - d.x) * 0.66, d.y + (mid.y - d.y) * 0.66, tip.x + (mid.x - tip.x) * 0.66,
                       tip.y + (mid.y - tip.y) * 0.66, tip.x, tip.y);
        cairo_set_line_width(cr, h * 0.012);
        SetColor(cr, color);
        cairo_stroke(cr);
        for (int k = 1; k <= 20; ++k) {
            // Dividing by 21 keeps the leaflets off both the crown and the very tip.
            const double t = k / 21.0;
            const double u = 1 - t;
            const Pt q{u * u * d.x + 2 * u * t * mid.x + t * t * tip.x,
                       u * u * d.y + 2 * u * t * mid.y + t * t * tip.y};
            // The direction of the spine at this point; the floor on its length below prevents a
            // division by zero.
            const double tx = 2 * u * (mid.x - d.x) + 2 * t * (tip.x - mid.x);
            const double ty = 2 * u * (mid.y - d.y) + 2 * t * (tip.y - mid.y);
            const double tl = std::max(std::hypot(tx, ty), 1e-6);
            const double leaflet = h * 0.1 * (1 - 0.6 * t);
            for (int side = -1; side <= 1; side += 2) {
                const double nx = -ty / tl * side, ny = tx / tl * side;
                cairo_move_to(cr, q.x, q.y);
                // Each leaflet points mostly outward and a little along the spine; the last term
                // pulls it downward, as if by its weight.
                cairo_line_to(cr, q.x + (nx * 0.7 + tx / tl * 0.3) * leaflet,
                              q.y + (ny * 0.7 + ty / tl * 0.3) * leaflet + leaflet * 0.45);
            }
        }
        cairo_set_line_width(cr, h * 0.01);
        // Strokes all leaflets of the frond at once, in the colour still set from the spine.
        cairo_stroke(cr);
    }
    for (int i = 0; i < 3; ++i) FillCircle(cr, d.x + (i - 1) * h * 0.025, d.y + h * 0.03, h * 0.018, color);
}

// A narrow shape of two mirrored curves that meet in the tip, without random draws.
void Cypress(Canvas& c, double x, double baseY, double h, Rgb color) {
    cairo_t* cr = c.cr;
    const double w = h * 0.09;
    cairo_move_to(cr, x - w * 0.3, baseY);
    cairo_curve_to(cr, x - w * 1.2, baseY - h * 0.3, x - w * 0.8, baseY - h * 0.75, x, baseY - h);
    cairo_curve_to(cr, x + w * 0.8, baseY - h * 0.75, x + w * 1.2, baseY - h * 0.3, x + w * 0.3, baseY);
    cairo_close_path(cr);
    FillPath(cr, color);
}

void StonePine(Canvas& c, double x, double baseY, double h, Rgb color) {
    cairo_t* cr = c.cr;
    const double lean = c.rng.Range(-0.08, 0.08) * h;
    cairo_move_to(cr, x - h * 0.025, baseY);
    cairo_curve_to(cr, x, baseY - h * 0.4, x + lean, baseY - h * 0.6, x + lean - h * 0.01, baseY - h * 0.78);
    cairo_line_to(cr, x + lean + h * 0.015, baseY - h * 0.78);
    cairo_curve_to(cr, x + lean + h * 0.02, baseY - h * 0.6, x + h * 0.03, baseY - h * 0.4, x + h * 0.025, baseY);
    cairo_close_path(cr);
    FillPath(cr, color);
    cairo_save(cr);
    // Moves the origin to the top of the leaning trunk and flattens what follows to 42 percent of
    // its height, so nine circles become a broad, flat canopy.
    cairo_translate(cr, x + lean, baseY - h * 0.84);
    cairo_scale(cr, 1, 0.42);
    for (int i = 0; i < 9; ++i) {
        const double t = (i - 4) / 4.0;
        cairo_new_sub_path(cr);
        cairo_arc(cr, t * h * 0.3, -std::cos(t * 1.3) * h * 0.12, h * c.rng.Range(0.14, 0.19), 0, 2 * kPi);
    }
    // The points were transformed when they were added, so the canopy stays flat although the
    // scale is undone before the fill.
    cairo_restore(cr);
    FillPath(cr, color);
}

void Blossom(Canvas& c, double x, double baseY, double h, Rgb wood, Rgb flowers) {
    cairo_t* cr = c.cr;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    struct Branch {
        double x0, y0, x1, y1, w;
    };
    // The first entry is the trunk; the six branches start at its upper end.
    std::vector<Branch> branches{{x, baseY, x + h * 0.05, baseY - h * 0.5, h * 0.06}};
    std::vector<Pt> ends;
    for (int i = 0; i < 6; ++i) {
        // Fetched again in each round, because adding a branch may move the vector's storage and
        // leave an older reference dangling.
        const Branch& trunk = branches[0];
        // Fans the branches around straight up, from -0.95 to 0.95 radians before the random part.
        const double ang = -kPi / 2 + (i - 2.5) * 0.38 + c.rng.Range(-0.15, 0.15);
        const double len = h * c.rng.Range(0.28, 0.45);
        const Pt end{trunk.x1 + std::cos(ang) * len, trunk.y1 + std::sin(ang) * len * 0.8};
        branches.push_back(Branch{trunk.x1, trunk.y1, end.x, end.y, h * 0.025});
        ends.push_back(end);
    }
    for (const Branch& b : branches) {
        cairo_set_line_width(cr, b.w);
        cairo_move_to(cr, b.x0, b.y0);
        cairo_line_to(cr, b.x1, b.y1);
        SetColor(cr, wood);
        cairo_stroke(cr);
    }
    for (const Pt& e : ends) {
        for (int k = 0; k < 9; ++k) {
            const double r = h * c.rng.Range(0.05, 0.1);
            const double alpha = c.rng.Range(0.7, 0.95);
            const double dy = c.rng.Range(-0.08, 0.08);
            const double dx = c.rng.Range(-0.12, 0.12);
            // Each flower is filled by itself, so the translucent discs build up where they
            // overlap. Every third one is lighter.
            FillCircle(cr, e.x + dx * h, e.y + dy * h, r, k % 3 == 0 ? Mix(flowers, White(), 0.3) : flowers, alpha);
        }
    }
}

void Forest(Canvas& c, TreeKind kind, double x0, double x1, double baseY, double hMin, double hMax, int count,
            Rgb color) {
    std::vector<double> xs;
    // All positions are drawn before any tree, then sorted, so the trees are painted from left to
    // right and each overlaps its left neighbour.
    for (int i = 0; i < count; ++i) xs.push_back(c.rng.Range(x0, x1));
    std::sort(xs.begin(), xs.end());
    for (double x : xs) {
        const double h = c.rng.Range(hMin, hMax);
        const double y = baseY + c.rng.Range(-4, 4);
        switch (kind) {
            case TreeKind::Pine: Pine(c, x, y, h, color); break;
            case TreeKind::Round: Tree(c, x, y, h, color); break;
            case TreeKind::Palm: Palm(c, x, y, h, c.rng.Range(-0.25, 0.25), color); break;
            case TreeKind::Cypress: Cypress(c, x, y, h, color); break;
            case TreeKind::StonePine: StonePine(c, x, y, h, color); break;
        }
    }
}

// Divides the area into cells and fills the middle half of each: with a width of 80 and 4 columns,
// a window runs from 5 to 15 in its cell of 20. Both counts divide the size, so they must not be
// 0.
void Windows(Canvas& c, double x, double y, double w, double h, int cols, int rows, double litChance, Rgb dark) {
    const double cw = w / cols;
    const double ch = h / rows;
    for (int r = 0; r < rows; ++r) {
        for (int k = 0; k < cols; ++k) {
            const double wx = x + k * cw + cw * 0.25;
            const double wy = y + r * ch + ch * 0.25;
            // A lit window draws two more random numbers than a dark one, so the chance passed in
            // also affects whatever is drawn later.
            if (c.rng.Chance(litChance)) {
                const Rgb lit = Mix(c.pal.light, c.pal.accent, c.rng.Range(0, 0.25));
                FillRect(c.cr, wx, wy, cw * 0.5, ch * 0.5, lit, c.rng.Range(0.55, 0.95));
            } else {
                FillRect(c.cr, wx, wy, cw * 0.5, ch * 0.5, dark, 0.5);
            }
        }
    }
}

// Places buildings from x0 until one starts at or past x1; the last may stand out beyond x1. A
// wMin above 6 makes sure that x moves forward in each round.
void Skyline(Canvas& c, double x0, double x1, double baseY, double hMin, double hMax, double wMin, double wMax,
             Rgb color, double litChance) {
    cairo_t* cr = c.cr;
    const Rgb windowDark = Mix(color, c.pal.skyLow, 0.18);
    double x = x0;
    while (x < x1) {
        const double w = c.rng.Range(wMin, wMax);
        const double h = c.rng.Range(hMin, hMax);
        const double top = baseY - h;
        // One unit wider and two units taller than the building, so that no thin gap shows at the
        // side or the ground.
        FillRect(cr, x, top, w + 1, h + 2, color);
        // Chooses what goes on the roof: a raised block, a mast that carries a red light at night,
        // or a gable. The other values leave it flat.
        switch (c.rng.Int(0, 5)) {
            case 1: FillRect(cr, x + w * 0.2, top - h * 0.08, w * 0.6, h * 0.08 + 1, color); break;
            case 2:
                FillRect(cr, x + w * 0.45, top - h * 0.18, 3, h * 0.18, color);
                if (c.pal.IsNight()) FillCircle(cr, x + w * 0.45 + 1.5, top - h * 0.18, 3, Hsl(0, 0.9, 0.6), 0.9);
                break;
            case 3:
                Polygon(cr, {{x, top + 1}, {x + w / 2, top - w * 0.45}, {x + w, top + 1}});
                FillPath(cr, color);
                break;
            default: break;
        }
        if (litChance > 0 && w > 30) {
            // A building 88 wide and 150 high gets 4 columns and 5 rows; smaller ones still get
            // two of each.
            const int cols = std::max(2, static_cast<int>(w / 22));
            const int rows = std::max(2, static_cast<int>(h / 30));
            Windows(c, x + 4, top + 10, w - 8, h - 14, cols, rows, litChance, windowDark);
        }
        // The next building overlaps this one by up to 6 units or leaves a gap of a few.
        x += w + c.rng.Range(-6, 4);
    }
}

// The value x is the middle of the house, and roofH comes on top of the wall height h.
void GableHouse(Canvas& c, double x, double baseY, double w, double h, double roofH, Rgb wall, Rgb roof,
                double litChance) {
    cairo_t* cr = c.cr;
    FillRect(cr, x - w / 2, baseY - h, w, h + 1, wall);
    Polygon(cr, {{x - w / 2 - w * 0.06, baseY - h + 1}, {x, baseY - h - roofH}, {x + w / 2 + w * 0.06, baseY - h + 1}});
    FillPath(cr, roof);
    const Rgb windowDark = Mix(wall, c.pal.near, 0.45);
    // One floor for each half width of wall height, and at least one: a house 100 wide and 160
    // high gets 3.
    const int floors = std::max(1, static_cast<int>(h / (w * 0.5)));
    // The windows end at 70 percent of the wall, counted from the top, and the door begins at 76
    // percent, so they do not meet.
    Windows(c, x - w / 2 + w * 0.06, baseY - h + h * 0.08, w * 0.88, h * 0.62, 2, floors, litChance, windowDark);
    FillRect(cr, x - w * 0.09, baseY - h * 0.24, w * 0.18, h * 0.24, windowDark, 0.9);
}

void Boat(Canvas& c, double x, double y, double w, Rgb color, bool sail) {
    cairo_t* cr = c.cr;
    // The value y is the underside of the hull, and all other sizes are shares of w, so a boat
    // scales as a whole.
    Polygon(cr, {{x - w / 2, y - w * 0.12}, {x + w / 2, y - w * 0.12}, {x + w * 0.36, y}, {x - w * 0.38, y}});
    FillPath(cr, color);
    if (sail) {
        FillRect(cr, x - w * 0.02, y - w * 0.95, w * 0.03, w * 0.85, color);
        Polygon(cr, {{x + w * 0.03, y - w * 0.92}, {x + w * 0.38, y - w * 0.18}, {x + w * 0.03, y - w * 0.18}});
        FillPath(cr, Mix(color, c.pal.skyLow, 0.55));
    } else {
        FillRect(cr, x - w * 0.2, y - w * 0.26, w * 0.32, w * 0.15, color);
    }
}

}  // namespace Artgen

// The difficulty plot, drawn with cairo and the content's own font: three panels over the level
// number (letters per wheel, targets per level, share of rarer targets), with the packs marked.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "artgen/PngWriter.h"
#include "artgen/Text.h"
#include "levelgen/DifficultyReport.h"

namespace ContentTools {

namespace {

// Everything is laid out in pixels from these constants. The three panels share the height left
// after the margins and two gaps: (1280 - 120 - 50 - 2 * 50) / 3, about 337 each, and the plot is
// 1600 - 90 - 30 = 1480 wide.
constexpr int kWidth = 1600;
constexpr int kHeight = 1280;
constexpr double kLeft = 90, kRight = 30, kTop = 120, kBottom = 50, kGap = 50;
// Levels averaged on each side of a point of the trend lines.
constexpr int kHalfWindow = 7;

struct Panel {
    const char* title;
    double lo, hi, step;  // value range and grid step
    const char* unit;
};

// Takes 0xRRGGBB and leaves the colour as the context's source, so it holds for all later drawing
// until the next call. 0x2E6DA4 becomes 46/255, 109/255, 164/255.
void SetColour(cairo_t* cr, unsigned rgb, double alpha = 1.0) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha);
}

// A weighted moving average over up to 15 levels, fewer near either end. `weights` must be at
// least as long as `values`. Weighting percentages by word count gives the share of all words in
// the window: 25% of 4 words and 0% of 12 give 100 / 16 = 6.25%, not 12.5%.
std::vector<double> Trend(const std::vector<double>& values, const std::vector<double>& weights) {
    std::vector<double> out(values.size(), 0);
    for (size_t i = 0; i < values.size(); ++i) {
        double sum = 0, weight = 0;
        // The indices are unsigned, so the first levels start the window at 0 instead of wrapping
        // below it.
        const size_t from = i >= kHalfWindow ? i - kHalfWindow : 0;
        for (size_t k = from; k <= i + kHalfWindow && k < values.size(); ++k) {
            sum += values[k] * weights[k];
            weight += weights[k];
        }
        out[i] = weight > 0 ? sum / weight : 0;
    }
    return out;
}

}  // namespace

// The font and the level count are checked before any cairo object exists, so the early returns
// have nothing to release.
bool DrawDifficultyPlot(const DifficultyReport& report, const std::string& title, const std::string& fontPath,
                        const std::string& pngPath, std::string& error) {
    Artgen::FontFace font(fontPath, error);
    if (!font.ok()) return false;
    const size_t n = report.levels.size();
    // The horizontal scale divides by n, so an empty report has to stop here.
    if (n == 0) {
        error = "the content has no level to plot";
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    SetColour(cr, 0xFFFFFF);
    cairo_paint(cr);
    SetColour(cr, 0x222222);
    font.Draw(cr, title, kLeft, 40, 26);

    std::vector<double> letters, targets, rarer, ones(n, 1.0), words;
    int maxTargets = 0;
    for (const auto& d : report.levels) {
        letters.push_back(d.letters);
        targets.push_back(d.targets);
        rarer.push_back(d.targets > 0 ? 100.0 * d.rarerTargets / d.targets : 0);
        words.push_back(d.targets);
        maxTargets = std::max(maxTargets, d.targets);
    }
    // The next even number above the largest count, so that the grid step of 2 ends on the panel's
    // top edge: 7 gives 8, and 8 gives 10.
    const double top = std::ceil((maxTargets + 1) / 2.0) * 2;
    const Panel panels[] = {
        {"Letters per wheel", 2, 8, 1, ""},
        {"Targets per level", 0, top, 2, ""},
        {"Rarer targets (beyond the 20 list), share of the level's words", 0, 100, 20, "%"},
    };
    // The panels, series, trends and colours are parallel arrays indexed by p; a new panel needs
    // an entry in all four, and the loop bound and panel height changed with them.
    const std::vector<double>* series[] = {&letters, &targets, &rarer};
    const std::vector<double> trends[] = {Trend(letters, ones), Trend(targets, ones), Trend(rarer, words)};
    const unsigned colours[] = {0x2E6DA4, 0x1FA58A, 0xC8102E};
    const double plotW = kWidth - kLeft - kRight;
    const double panelH = (kHeight - kTop - kBottom - 2 * kGap) / 3;
    // A level sits in the middle of its own slot: 0.5 maps to the left edge and n + 0.5 to the
    // right edge.
    auto xOf = [&](double level) { return kLeft + (level - 0.5) / static_cast<double>(n) * plotW; };

    for (int p = 0; p < 3; ++p) {
        const Panel& panel = panels[p];
        const double y0 = kTop + p * (panelH + kGap);
        // Cairo's y grows downwards, so the value is subtracted from the panel's bottom edge.
        auto yOf = [&](double v) { return y0 + panelH - (v - panel.lo) / (panel.hi - panel.lo) * panelH; };
        // Alternate pack bands, then the grid.
        for (size_t k = 0; k < report.packs.size(); ++k) {
            const auto& pack = report.packs[k];
            if (k % 2 == 1) {
                SetColour(cr, 0xF1F3F6);
                // Half a level is added on both sides, so a band covers its levels' whole slots
                // and ends where the next pack begins.
                cairo_rectangle(cr, xOf(pack.firstLevel - 0.5), y0,
                                xOf(pack.lastLevel + 0.5) - xOf(pack.firstLevel - 0.5), panelH);
                cairo_fill(cr);
            }
        }
        cairo_set_line_width(cr, 1);
        char label[32];
        for (double v = panel.lo; v <= panel.hi + 1e-9; v += panel.step) {
            SetColour(cr, 0xD5D9DF);
            // The half pixel centres the one-pixel line on a pixel row; on a whole coordinate it
            // would blur over two.
            cairo_move_to(cr, kLeft, std::round(yOf(v)) + 0.5);
            cairo_line_to(cr, kLeft + plotW, std::round(yOf(v)) + 0.5);
            cairo_stroke(cr);
            std::snprintf(label, sizeof label, "%g%s", v, panel.unit);
            SetColour(cr, 0x555555);
            font.Draw(cr, label, 24, yOf(v) + 6, 15);
        }
        SetColour(cr, 0x222222);
        font.Draw(cr, panel.title, kLeft, y0 - 12, 18);
        // Each level as a faint dot, nudged a little sideways within its value so that piles show.
        const unsigned colour = colours[p];
        SetColour(cr, colour, 0.28);
        for (size_t i = 0; i < n; ++i) {
            // The nudge is added to the value, so it moves the dot up or down. (i * 7) % 5 runs 0,
            // 2, 4, 1, 3, which keeps the shift within 0.12 of a grid step. Percentages are
            // plotted unshifted.
            const double jitter = p == 2 ? 0 : (static_cast<double>((i * 7) % 5) - 2) * 0.06 * panel.step;
            cairo_arc(cr, xOf(static_cast<double>(i + 1)), yOf((*series[p])[i] + jitter), 2.2, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        // The trend: an average over the levels around each one.
        SetColour(cr, colour);
        cairo_set_line_width(cr, 3);
        for (size_t i = 0; i < n; ++i) {
            const double x = xOf(static_cast<double>(i + 1));
            const double y = yOf(trends[p][i]);
            // The line breaks where the pack changes, although the averages near the break still
            // take in levels of both packs.
            if (i == 0 || report.levels[i].pack != report.levels[i - 1].pack) cairo_move_to(cr, x, y);
            else cairo_line_to(cr, x, y);
        }
        cairo_stroke(cr);
        SetColour(cr, 0x888888);
        cairo_set_line_width(cr, 1);
        cairo_rectangle(cr, kLeft + 0.5, std::round(y0) + 0.5, plotW, std::round(panelH));
        cairo_stroke(cr);
    }
    // Pack names above the first panel and level numbers under the last.
    for (const auto& pack : report.packs) {
        const double mid = (xOf(pack.firstLevel) + xOf(pack.lastLevel)) / 2;
        SetColour(cr, 0x333333);
        // The text is added to the path here, and the fill after it does the painting.
        font.PathCentred(cr, pack.name, mid, kTop - 46, 13);
        cairo_fill(cr);
    }
    SetColour(cr, 0x555555);
    for (int level = 100; level <= static_cast<int>(n); level += 100) {
        char label[16];
        std::snprintf(label, sizeof label, "%d", level);
        font.PathCentred(cr, label, xOf(level), kHeight - kBottom + 22, 15);
        cairo_fill(cr);
    }
    font.Draw(cr, "level", kLeft + plotW - 40, kHeight - 6, 15);
    // The context goes first, then the flush completes pending drawing before the pixels are
    // written. The result is kept in `ok` so that the surface is released on failure too.
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const bool ok = Artgen::WritePng(surface, pngPath, error);
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace ContentTools

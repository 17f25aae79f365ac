/*
 * Turns a UTF-8 string with optional colour tags into a mesh of glyph quads. Text is decoded and
 * stripped of tags into coloured characters, broken into lines and placed by pen position; the
 * mesh step then aligns those lines in the rect and reads glyph images from the font's atlas. Size
 * fitting, preferred sizes and drawing share the same layout routine, so what is measured matches
 * what is drawn. Setters ignore equal values and otherwise mark the mesh, and where the size may
 * change the layout too, as dirty. One text scale is shared by the labels, and each mesh records
 * the raster size and atlas generation it was built from, to tell later whether it is stale.
 */
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/RectMath.h"

namespace engine {

namespace {

// Decodes UTF-8; malformed bytes come out as U+FFFD instead of stopping the text.
std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; 0 marks a stray continuation byte or
        // an invalid lead. The bounds check that follows keeps the continuation loop from reading
        // past the end.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte, to which each continuation byte adds six more.
        // For C3 A9: 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 0x2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Steps over the lead byte alone, so a valid character that follows a broken sequence
            // is still decoded.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

int HexDigit(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}

// Parses "#RRGGBB" or "#RRGGBBAA".
bool ParseHexColor(const std::u32string& s, Color& out) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    // The last two digits start at F, so the short form gets alpha 15 * 16 + 15 = 255, fully
    // opaque. "#FF8000" gives 255, 128, 0, 255, each divided by 255.
    int v[8] = {0, 0, 0, 0, 0, 0, 15, 15};
    for (std::size_t i = 1; i < s.size(); ++i) {
        const int d = HexDigit(s[i]);
        if (d < 0) return false;
        v[i - 1] = d;
    }
    out = Color{(v[0] * 16 + v[1]) / 255.0f, (v[2] * 16 + v[3]) / 255.0f, (v[4] * 16 + v[5]) / 255.0f,
                (v[6] * 16 + v[7]) / 255.0f};
    return true;
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t'; }

// Shared by the whole process; SetTextScale keeps it between 1 and 2.
float gTextScale = 1.0f;

}  // namespace

float TextLabel::TextScale() { return gTextScale; }

void TextLabel::SetTextScale(float scale) {
    // Written as a negated comparison so that NaN also becomes 1.
    if (!(scale >= 1.0f)) scale = 1.0f;
    scale = std::min(scale, 2.0f);
    if (scale == gTextScale) return;
    gTextScale = scale;
    // Without a running engine there are no labels to refresh, but the new scale is already stored
    // for later ones.
    if (!Engine::HasCurrent()) return;
    for (TextLabel* label : Engine::Current().FindAll<TextLabel>(true)) {
        if (label->scalesWithTextSize) label->Changed(true);
    }
}

int TextLabel::GrownFontSize() const {
    if (!scalesWithTextSize || gTextScale == 1.0f) return fontSize_;
    // Rounds to a whole size: 40 at a scale of 1.25 gives 50.
    return static_cast<int>(std::lround(static_cast<double>(fontSize_) * gTextScale));
}

int TextLabel::FittedFontSize(const Rect& r) const {
    const int grown = GrownFontSize();
    if (grown <= fontSize_) return fontSize_;
    const bool wrap = horizontalOverflow_ == HorizontalWrap::Wrap;
    auto fits = [&](int size) {
        // With wrapping, width is left out of the test since lines are broken to it, and height
        // decides. Each probe is a full layout, hence the binary search below instead of trying
        // every size.
        const Laid laid = LayOut(size, wrap ? r.width : -1.0f);
        return laid.height <= r.height + 0.5f && (wrap || laid.width <= r.width + 0.5f);
    };
    if (fits(grown)) return grown;
    // Text that does not fit at its own size keeps its own size, as it always had it.
    int lo = fontSize_, hi = grown;
    // Here hi is known not to fit, and lo is the label's own size or one that fitted. With own
    // size 40, grown size 60 and 47 the largest that fits, the probes are 50 (no), 45 (yes), 47
    // (yes) and 48 (no), which leaves 47.
    while (hi - lo > 1) {
        const int mid = (lo + hi) / 2;
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
}

int TextLabel::FittingFontSize() const {
    const LayoutRect* rect = LayoutRect::Of(Object());
    return rect ? FittedFontSize(rect->GetRect()) : GrownFontSize();
}

TextLabel::TextLabel() : font_(Font::Default()) { raycastTarget = true; }

void TextLabel::Changed(bool affectsSize) {
    SetVerticesDirty();
    // A change made while layout is rebuilding redraws the label but does not mark the layout
    // dirty again.
    if (!affectsSize || Layout::IsRebuilding()) return;
    if (LayoutRect* r = LayoutRect::Of(Object())) Layout::MarkDirty(*r);
}

void TextLabel::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Changed(true);
}

void TextLabel::SetFont(std::shared_ptr<Font> font) {
    if (font == font_) return;
    font_ = std::move(font);
    // Re-arms the warning, so losing the font again later is reported again.
    warnedNoFont_ = false;
    Changed(true);
}

void TextLabel::SetFontSize(int size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    Changed(true);
}

void TextLabel::SetAlignment(TextAnchor a) {
    if (a == alignment_) return;
    alignment_ = a;
    // Alignment moves the text inside its rect without changing its preferred size, so layout is
    // left alone.
    Changed(false);
}

void TextLabel::SetHorizontalOverflow(HorizontalWrap w) {
    if (w == horizontalOverflow_) return;
    horizontalOverflow_ = w;
    Changed(true);
}

void TextLabel::SetVerticalOverflow(VerticalWrap w) {
    if (w == verticalOverflow_) return;
    verticalOverflow_ = w;
    Changed(false);
}

void TextLabel::SetLineSpacing(float s) {
    s = FiniteOr0(s);
    if (s == lineSpacing_) return;
    lineSpacing_ = s;
    Changed(true);
}

void TextLabel::SetRichText(bool on) {
    if (on == richText_) return;
    richText_ = on;
    Changed(true);
}

bool TextLabel::UsableFont() const {
    // A size of zero or less also makes the label undrawable, but without a warning.
    if (font_) return fontSize_ > 0;
    if (!warnedNoFont_) {
        warnedNoFont_ = true;
        Log::Warning("[TextLabel] No font on '" + Object().Name() + "': nothing is drawn");
    }
    return false;
}

std::vector<TextLabel::Char> TextLabel::Parse() const {
    const std::u32string s = DecodeUtf8(text_);
    std::vector<Char> out;
    out.reserve(s.size());
    // Open colour tags form a stack, so closing an inner tag returns to the outer colour. A tag
    // left open colours the text to its end.
    std::vector<Color> colors;
    static const std::u32string kOpen = U"<color=";
    static const std::u32string kClose = U"</color>";
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (richText_ && s[i] == '<') {
            if (s.compare(i, kOpen.size(), kOpen) == 0) {
                // A tag with no '>' or with a bad colour falls through and is shown as ordinary
                // text, as is a closing tag with nothing open.
                const std::size_t end = s.find('>', i);
                Color c;
                if (end != std::u32string::npos &&
                    ParseHexColor(s.substr(i + kOpen.size(), end - i - kOpen.size()), c)) {
                    colors.push_back(c);
                    // Stops on the '>' itself, since the loop's own increment steps past it; the
                    // closing tag below uses size() - 1 for the same reason.
                    i = end;
                    continue;
                }
            } else if (s.compare(i, kClose.size(), kClose) == 0 && !colors.empty()) {
                colors.pop_back();
                i += kClose.size() - 1;
                continue;
            }
        }
        // Dropping carriage returns makes "\r\n" count as one line break.
        if (s[i] == '\r') continue;
        out.push_back(Char{s[i], colors.empty() ? Color{} : colors.back(), !colors.empty()});
    }
    return out;
}

std::u32string TextLabel::VisibleText() const {
    std::u32string out;
    for (const Char& c : Parse()) out.push_back(c.cp);
    return out;
}

TextLabel::Laid TextLabel::LayOut(int fontSize, float maxWidth) const {
    Laid laid;
    if (!UsableFont()) return laid;
    // Caps the size asked of the font; PopulateMesh applies the same cap, so its metrics match
    // this layout.
    const int size = std::min(fontSize, 1000);
    Font& font = *font_;
    const Font::LineMetrics lm = font.Line(size);
    const float lineHeight = lm.lineSkip * lineSpacing_;
    const std::vector<Char> chars = Parse();
    if (chars.empty()) return laid;

    // Break into lines: explicit line breaks, then greedy word wrapping.
    struct Line {
        std::size_t begin, end;  // [begin, end) into chars, without the line break
    };
    std::vector<Line> lines;
    std::vector<float> advance(chars.size(), 0.0f);
    // Plain advances, as SDL_ttf lays out a string itself, so a label measures what SDL_ttf would.
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (chars[i].cp != '\n') advance[i] = font.Glyph(size, chars[i].cp).advance;
    }
    const bool wrap = maxWidth >= 0.0f;
    std::size_t lineStart = 0;
    // Runs one step past the last character to flush the final paragraph. Text that ends in a line
    // break therefore gets an empty last line.
    for (std::size_t i = 0; i <= chars.size(); ++i) {
        if (i < chars.size() && chars[i].cp != '\n') continue;
        // A paragraph [lineStart, i).
        std::size_t begin = lineStart;
        while (true) {
            float width = 0.0f;
            std::size_t lastBreak = std::string::npos;  // index just after a space
            std::size_t j = begin;
            bool broke = false;
            for (; j < i; ++j) {
                // A space does not cause a break, so it may hang past the edge, and j > begin
                // gives each wrapped line at least one character, without which a very narrow
                // width would loop forever.
                if (wrap && !IsSpace(chars[j].cp) && width + advance[j] > maxWidth + 1e-3f && j > begin) {
                    // Breaks after the last space, or inside the word when the line has none. With
                    // advances of 20 and a width of 100, "to be or" overflows at the 'o' (120 +
                    // 20), cuts at index 6 and leaves "to be" and "or", the space between them
                    // dropped.
                    std::size_t cut = lastBreak != std::string::npos ? lastBreak : j;
                    std::size_t end = cut;
                    while (end > begin && IsSpace(chars[end - 1].cp)) --end;
                    lines.push_back({begin, end});
                    begin = cut;
                    while (begin < i && IsSpace(chars[begin].cp)) ++begin;
                    broke = true;
                    break;
                }
                width += advance[j];
                if (IsSpace(chars[j].cp)) lastBreak = j + 1;
            }
            if (!broke) {
                lines.push_back({begin, i});
                break;
            }
            if (begin >= i) break;
        }
        lineStart = i + 1;
    }

    laid.lineCount = static_cast<int>(lines.size());
    for (std::size_t li = 0; li < lines.size(); ++li) {
        // Y points up from the block's top, so baselines are negative. With ascent 30, descent -10
        // and a line height of 45, two lines sit at -30 and -75 and the block is 40 + 45 = 85
        // high.
        const float baseline = -(lm.ascent + static_cast<float>(li) * lineHeight);
        float x = 0.0f;
        float inkWidth = 0.0f;
        for (std::size_t j = lines[li].begin; j < lines[li].end; ++j) {
            const float a = advance[j];
            laid.chars.push_back(
                LaidChar{chars[j].cp, Vec2{x, baseline}, chars[j].color, chars[j].hasColor, static_cast<int>(li)});
            x += a;
            // Trailing spaces advance the pen but not the measured width, so centred and
            // right-aligned lines line up by their visible text.
            if (!IsSpace(chars[j].cp)) inkWidth = x;
        }
        laid.lineWidths.push_back(inkWidth);
        laid.width = std::max(laid.width, inkWidth);
    }
    laid.height = lines.empty() ? 0.0f : (lm.ascent - lm.descent) + static_cast<float>(lines.size() - 1) * lineHeight;
    return laid;
}

float TextLabel::PreferredWidth() const {
    if (!UsableFont()) return 0.0f;
    // Measured unwrapped at the grown size, whatever the wrap mode.
    return LayOut(-1.0f).width;
}

float TextLabel::PreferredHeight() const {
    if (!UsableFont()) return 0.0f;
    // Wrapped height depends on the rect's current width, so the width has to be settled before
    // this is asked.
    const float w = LayoutRect::Of(Object()) ? LayoutRect::Of(Object())->GetRect().width : 0.0f;
    return LayOut(horizontalOverflow_ == HorizontalWrap::Wrap ? w : -1.0f).height;
}

int TextLabel::RasterSize(int size) const {
    // Glyphs are rasterised at the size they cover on screen, so text stays crisp at any
    // canvas scale and inside scaled parents.
    float scale = PixelsPerUnit();
    // Catches zero, negative and NaN scales. The fallback starts from the canvas scale, which a
    // usable world scale then replaces.
    if (!(scale > 0.0f)) {
        scale = 1.0f;
        if (Canvas* c = Canvas::Of(Object())) scale = c->ScaleFactor();
        if (LayoutRect* r = LayoutRect::Of(Object())) {
            const Vec2 s = r->WorldMatrix().ScaleXY();
            const float ws = std::max(std::fabs(s.x), std::fabs(s.y));
            if (ws > 0.0f && std::isfinite(ws)) scale = ws;
        }
    }
    const int px = static_cast<int>(std::lround(static_cast<double>(size) * scale));
    return std::clamp(px, 1, 512);
}

bool TextLabel::NeedsRebuild() const {
    // No texture means the last mesh had no visible glyph, so there is nothing that could go
    // stale.
    if (!font_ || texture_ == 0) return false;
    const int px = RasterSize(DrawnFontSize());
    font_->MarkDrawn(px);  // asked while the frame's draw list is built
    // Either difference means the quads no longer match the atlas: the glyphs are needed at
    // another pixel size, or the atlas has changed since the build.
    return px != builtRasterSize_ || font_->AtlasGeneration(px) != builtGeneration_;
}

void TextLabel::PopulateMesh(VertexHelper& vh) {
    // Cleared first so that the early returns below leave no texture from an earlier mesh.
    texture_ = 0;
    if (!UsableFont() || text_.empty()) return;
    const Rect r = MeshRect();
    const bool wrap = horizontalOverflow_ == HorizontalWrap::Wrap;
    drawnFontSize_ = FittedFontSize(r);
    const int size = std::min(drawnFontSize_, 1000);
    Laid laid = LayOut(size, wrap ? r.width : -1.0f);
    if (laid.chars.empty()) return;

    Font& font = *font_;
    const Font::LineMetrics lm = font.Line(size);
    const float lineHeight = lm.lineSkip * lineSpacing_;
    int lines = laid.lineCount;
    float blockHeight = laid.height;
    if (verticalOverflow_ == VerticalWrap::Truncate) {
        // Only whole lines that fit are kept.
        int fit = 0;
        while (fit < lines && (lm.ascent - lm.descent) + fit * lineHeight <= r.height + 1e-3f) ++fit;
        if (fit < lines) {
            lines = fit;
            blockHeight = fit == 0 ? 0.0f : (lm.ascent - lm.descent) + (fit - 1) * lineHeight;
        }
        if (lines == 0) return;
    }

    const float fy = VerticalFractionFromTop(alignment_);
    const float fx = HorizontalFraction(alignment_);
    // The fraction shares out the spare height. When the text is taller than the rect the spare is
    // negative: a block of 140 in 100, aligned to the middle, starts 20 above the top edge.
    const float top = r.yMax() - (r.height - blockHeight) * fy;

    const int px = RasterSize(size);
    // Converts raster pixels back to layout units. Size 40 rasterised at 60 gives 2/3, so a glyph
    // 30 pixels wide covers 20 units. It also enlarges glyphs whose raster size was clamped.
    const float k = static_cast<float>(size) / static_cast<float>(px);
    const Color base = GetColor();
    // Every glyph goes into the atlas before any is read back: a glyph that makes the atlas grow
    // moves the ones already in it, which would leave the quads built before it pointing at the
    // old places.
    for (const LaidChar& c : laid.chars) {
        // Must cover the same lines as the quad loop below; a glyph skipped here could still make
        // the atlas grow halfway through it.
        if (c.line < lines) font.Rasterised(px, c.codepoint);
    }
    for (const LaidChar& c : laid.chars) {
        if (c.line >= lines) continue;
        // Each line is aligned by its own width: 120 wide in a rect of 200, centred, it starts 40
        // from the left.
        const float x0 = r.xMin() + (r.width - laid.lineWidths[static_cast<std::size_t>(c.line)]) * fx;
        const Vec2 pen{x0 + c.pen.x, top + c.pen.y};
        // A tag replaces the label's colour but is multiplied by its alpha, so fading the label
        // fades tagged text as well.
        const Color col = c.hasColor ? Color{c.color.r, c.color.g, c.color.b, c.color.a * base.a} : base;
        const Font::AtlasGlyph g = font.Rasterised(px, c.codepoint);
        if (g.hasInk) {
            // The mesh draws with a single texture, taken from the first glyph that has ink.
            if (texture_ == 0) texture_ = g.texture;
            const float l = pen.x + g.box.x * k, rgt = pen.x + (g.box.x + g.box.width) * k;
            const float b = pen.y + g.box.y * k, t = pen.y + (g.box.y + g.box.height) * k;
            vh.AddQuad(
                UIVertex{{l, t}, col, {g.uv.xMin(), g.uv.yMin()}}, UIVertex{{rgt, t}, col, {g.uv.xMax(), g.uv.yMin()}},
                UIVertex{{rgt, b}, col, {g.uv.xMax(), g.uv.yMax()}}, UIVertex{{l, b}, col, {g.uv.xMin(), g.uv.yMax()}});
        } else {
            // An empty quad keeps "character i owns quad i" true for spaces.
            const UIVertex v{pen, col, {0, 0}};
            vh.AddQuad(v, v, v, v);
        }
    }
    // Recorded after rasterising, so atlas growth caused by this very build does not make the mesh
    // look stale to NeedsRebuild.
    builtRasterSize_ = px;
    builtGeneration_ = font.AtlasGeneration(px);
}

}  // namespace engine

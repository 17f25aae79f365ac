#pragma once
// A text label: a font, a size in layout units, a colour, an alignment, wrapping or overflow and
// optional colour tags (<color=#RRGGBB> or #RRGGBBAA ... </color>). Its preferred width and
// height come from the font's real metrics, so layouts are the same with and without a window.
//
// Mesh: one quad per character of the visible text (tags and line breaks have none; a space has
// an empty quad), vertices in the order top-left, top-right, bottom-right, bottom-left, so in the
// triangle stream character i owns vertices 6i ... 6i+5 as top-left, top-right, bottom-right,
// bottom-right, bottom-left, top-left. Subclasses may move the quads after calling
// TextLabel::PopulateMesh.

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

enum class HorizontalWrap { Wrap, Overflow };
enum class VerticalWrap { Truncate, Overflow };

class TextLabel : public Graphic, public ILayoutElement {
public:
    TextLabel();
    TextLabel(const TextLabel& other) = default;

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    Font* GetFont() const { return font_.get(); }
    std::shared_ptr<Font> FontHandle() const { return font_; }
    // Null means no font: the label draws nothing and measures 0 (with one warning).
    void SetFont(std::shared_ptr<Font> font);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    HorizontalWrap HorizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrap w);
    VerticalWrap VerticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrap w);
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);
    bool RichText() const { return richText_; }
    void SetRichText(bool on);

    // The text without tags, as it is drawn.
    std::u32string VisibleText() const;

    // The player's text size, a factor over every label's own size (1 to 2). A label grows by it
    // as far as its rect has room, and never shrinks below its own size; its preferred size is the
    // fully grown one, so rects that follow their text grow with it. Setting it redraws and
    // re-lays every label.
    static float TextScale();
    static void SetTextScale(float scale);
    // Off for text that must keep its size whatever the player's text size.
    bool scalesWithTextSize = true;
    // The size the text has now: its own size grown by the text scale, before and after its rect
    // is taken into account.
    int GrownFontSize() const;
    int DrawnFontSize() const { return drawnFontSize_ > 0 ? drawnFontSize_ : GrownFontSize(); }
    // The size the text takes in its rect now; DrawnFontSize is the one of the last mesh built,
    // which a frame that draws nothing leaves behind.
    int FittingFontSize() const;

    float PreferredWidth() const override;
    float PreferredHeight() const override;
    float MinWidth() const override { return 0.0f; }
    float MinHeight() const override { return 0.0f; }

    TextureId MainTexture() const override { return texture_; }

    // One laid-out character: its pen position on the baseline (local units) and its colour.
    struct LaidChar {
        char32_t codepoint;
        Vec2 pen;
        Color color;
        bool hasColor;
        int line;
    };
    struct Laid {
        std::vector<LaidChar> chars;
        std::vector<float> lineWidths;  // without trailing spaces
        int lineCount = 0;
        float width = 0;   // widest line
        float height = 0;  // of all lines
    };
    // Lays the text out against a width (no wrapping when maxWidth < 0), with the block's top
    // left corner at the origin, at the grown size (or at a size given). Exposed for tests and for
    // widgets that measure text.
    Laid LayOut(float maxWidth) const { return LayOut(GrownFontSize(), maxWidth); }
    Laid LayOut(int size, float maxWidth) const;

protected:
    void PopulateMesh(VertexHelper& vh) override;
    bool NeedsRebuild() const override;

private:
    struct Char {
        char32_t cp;
        Color color;
        bool hasColor;
    };
    void Changed(bool affectsSize);
    bool UsableFont() const;
    std::vector<Char> Parse() const;
    int RasterSize(int size) const;
    // The largest size from the label's own to its grown one whose text fits the rect.
    int FittedFontSize(const Rect& rect) const;

    std::string text_;
    std::shared_ptr<Font> font_;
    int fontSize_ = 40;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrap horizontalOverflow_ = HorizontalWrap::Wrap;
    VerticalWrap verticalOverflow_ = VerticalWrap::Overflow;
    float lineSpacing_ = 1.0f;
    bool richText_ = true;

    mutable bool warnedNoFont_ = false;
    TextureId texture_ = 0;
    int builtRasterSize_ = 0;
    int drawnFontSize_ = 0;
    std::uint64_t builtGeneration_ = 0;
};

}  // namespace engine

#pragma once

#include <string>
#include <vector>

#include "platform/core/vector.h"
#include "platform/render/text_rasterizer.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text_anchor.h"

namespace Platform {

/// A run of UTF-8 text (Latin and Cyrillic) in a rect, in Inter of one weight. fontSize is in UI
/// units; the text is rasterized at the pixel size it covers on screen, so it stays sharp at any
/// window size. Lines break at '\n' and, with wrapping, at spaces to fit the rect width (a word
/// wider than the rect breaks between letters). Each line is aligned on its own.
///
/// With richText, `<color=#RRGGBB>` or `<color=#RRGGBBAA>` ... `</color>` colours the text
/// between the tags in place of the graphic's colour (alphas multiply). Tags take no room. A
/// text whose tags are nested or unbalanced shows as written, tags included.
class Text : public Graphic {
public:
    std::string text;
    FontWeight fontWeight = FontWeight::Regular;
    float fontSize = 40.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrapping = true;
    /// Distance between baselines as a multiple of the font's line height.
    float lineSpacing = 1.0f;
    /// A dark outline around the glyphs, `outlineWidth` UI units thick.
    bool outline = false;
    float outlineWidth = 3.0f;
    bool richText = true;
    /// Shrinks the text, from fontSize down to at most resizeTextMinSize, to the largest whole
    /// size at which it fits its rect; below that it overflows at the smallest.
    bool resizeTextForBestFit = false;
    float resizeTextMinSize = 10.0f;
    /// A soft copy of the text behind it, offset in UI units (x right, y up), blurred by
    /// `shadowSoftness` UI units (0: a sharp copy).
    bool shadow = false;
    Vector2 shadowOffset{3.0f, -3.0f};
    Color shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    float shadowSoftness = 2.0f;

    /// Shows an editing caret before code point `index` (input fields); -1 hides it.
    void SetCaret(int index, Color caretColor);
    int CaretIndex() const { return caretIndex; }

    void Draw(UIDrawContext& context, const UIGeometry& geometry) const override;

    struct Line {
        size_t begin = 0;
        size_t length = 0;
        float width = 0.0f;
    };
    /// Breaks `utf8` into lines no wider than `wrapWidth` pixels (0: only at '\n').
    static std::vector<Line> BreakLines(const std::string& utf8, TextRasterizer& rasterizer,
                                        const TextStyle& style, float wrapWidth);

    /// A coloured stretch of the visible text, in bytes.
    struct ColorRun {
        size_t begin = 0;
        size_t length = 0;
        Color color;
    };
    struct Markup {
        std::string visible;
        std::vector<ColorRun> runs;
    };
    /// The text without its colour tags and where the colours go; text with broken tags comes
    /// back whole, without runs.
    static Markup ParseMarkup(const std::string& utf8);

    /// How the text lies in a rect of `rectSize` UI units at `pixelsPerUnit` screen pixels per
    /// unit (1 at the reference resolution).
    struct Fit {
        bool fits = false;
        /// The widest line and the height of all lines, in UI units.
        float widestLine = 0.0f;
        float height = 0.0f;
        int lineCount = 0;
        /// A word had to break between letters to fit the width.
        bool isWordCut = false;
    };
    /// With best fit, at the size it is drawn at.
    Fit MeasureFit(TextRasterizer& rasterizer, Vector2 rectSize, float pixelsPerUnit = 1.0f) const;
    /// The font size the text is drawn at in that rect: fontSize, or the best fit's.
    float DrawnFontSize(TextRasterizer& rasterizer, Vector2 rectSize,
                        float pixelsPerUnit = 1.0f) const;

private:
    struct Layout {
        // Lines measured by one rasterizer are not another's: a fit measured with the real
        // fonts must not read a layout drawn with other letters.
        const TextRasterizer* rasterizer = nullptr;
        std::string text;
        bool isRich = false;
        Markup markup;
        TextStyle style;
        float wrapWidth = 0.0f;
        float lineHeight = 0.0f;
        std::vector<Line> lines;
        bool isValid = false;
    };
    const Layout& LayoutFor(TextRasterizer& rasterizer, const TextStyle& style,
                            float wrapWidth) const;
    // The style for drawing at `size` and `pixelsPerUnit`, and how much its pictures are
    // scaled by; false when the text is too small to draw.
    bool StyleAt(float size, float pixelsPerUnit, TextStyle& style, float& scale) const;
    Fit MeasureAt(TextRasterizer& rasterizer, float size, Vector2 rectSize,
                  float pixelsPerUnit) const;

    // The best fit's last answer: searching lays the text out several times, so it is kept
    // until the text, its style or the rect changes.
    struct BestFitKey {
        std::string text;
        bool isRich = false;
        FontWeight weight = FontWeight::Regular;
        float fontSize = 0.0f;
        float minSize = 0.0f;
        bool wrapping = true;
        float lineSpacing = 1.0f;
        float rectWidth = 0.0f;
        float rectHeight = 0.0f;
        float pixelsPerUnit = 0.0f;
        const TextRasterizer* rasterizer = nullptr;
    };
    struct BestFit {
        BestFitKey key;
        float size = 0.0f;
        bool isValid = false;
    };

    int caretIndex = -1;
    Color caretTint = Color::White();
    mutable Layout layout;
    mutable BestFit bestFit;
};

}  // namespace Platform

/*
 * Lays a UTF-8 string out in a rect and draws it, with colour runs, shadow and an editing caret,
 * and tells how well it fits. The string goes through ParseMarkup, which strips the tags, then
 * BreakLines, whose byte offsets point into the stripped text. Rects and font sizes come in UI
 * units, lines are measured in pixels of the rasterized picture, and the scale from StyleAt takes
 * that picture to the screen. Draw and MeasureAt both use LayoutFor, which keeps a single layout,
 * so a best fit search and the drawing replace each other's entry when their inputs differ.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/render/render_device.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_draw_context.h"
#include "platform/ui/ui_geometry.h"
#include "platform/ui/utf8_text.h"

namespace Platform {
namespace {

// Used when the rasterizer cannot tell a height (no font).
constexpr float kFallbackLineHeightFactor = 1.36f;
constexpr const char* kLineHeightProbe = "Ag";
constexpr float kCaretWidthPixels = 2.0f;

float WidthOf(TextRasterizer& rasterizer, std::string_view text, const TextStyle& style) {
    return text.empty() ? 0.0f : rasterizer.Measure(text, style).x;
}

// Breaks one paragraph (no '\n') into lines, appending them.
void BreakParagraph(const std::string& utf8, size_t begin, size_t end, TextRasterizer& rasterizer,
                    const TextStyle& style, float wrapWidth, std::vector<Text::Line>& lines) {
    std::string_view all(utf8);
    auto widthOf = [&](size_t from, size_t to) {
        return WidthOf(rasterizer, all.substr(from, to - from), style);
    };
    if (wrapWidth <= 0.0f) {
        lines.push_back({begin, end - begin, widthOf(begin, end)});
        return;
    }
    size_t lineBegin = begin;
    size_t lineEnd = begin;
    float lineWidth = 0.0f;
    size_t wordBegin = begin;
    // The bound is inclusive so that an empty paragraph, or the empty word after a trailing space,
    // still gets its pass.
    while (wordBegin <= end) {
        size_t wordEnd = all.find(' ', wordBegin);
        if (wordEnd == std::string_view::npos || wordEnd > end) wordEnd = end;
        // Measured from the start of the line rather than added up word by word, so the spaces
        // between words count. With wrapWidth 100, "aa bb" at 90 is kept, and when "aa bb cc"
        // comes to 140 the line {0, 5, 90} is stored and the next begins at byte 6.
        float candidate = widthOf(lineBegin, wordEnd);
        if (candidate <= wrapWidth) {
            lineEnd = wordEnd;
            lineWidth = candidate;
        } else if (lineEnd > lineBegin) {
            // The word moves to a new line; the space before it is dropped.
            lines.push_back({lineBegin, lineEnd - lineBegin, lineWidth});
            lineBegin = wordBegin;
            lineEnd = wordBegin;
            lineWidth = 0.0f;
            // wordBegin stays, so the same word is tried again on the empty line and may then be
            // cut by letters.
            continue;
        } else {
            // A word wider than the rect on its own: break it between letters.
            size_t cut = lineBegin;
            float cutWidth = 0.0f;
            while (cut < wordEnd) {
                size_t next = cut + Utf8Text::SequenceLength(all, cut);
                float width = widthOf(lineBegin, next);
                // The first letter is taken even when it alone is too wide; otherwise the cut
                // would stay at lineBegin and the outer loop would never move on.
                if (width > wrapWidth && cut > lineBegin) break;
                cut = next;
                cutWidth = width;
            }
            if (cut >= wordEnd) {
                lineEnd = wordEnd;
                lineWidth = cutWidth;
            } else {
                // The next line begins exactly where this one ends, while a break at a space or
                // '\n' skips one byte. MeasureAt tells a cut word by this.
                lines.push_back({lineBegin, cut - lineBegin, cutWidth});
                lineBegin = cut;
                lineEnd = cut;
                lineWidth = 0.0f;
                wordBegin = cut;
                continue;
            }
        }
        if (wordEnd >= end) break;
        wordBegin = wordEnd + 1;
    }
    // Runs for an empty paragraph too, so each paragraph adds at least one line and blank lines
    // keep their height.
    lines.push_back({lineBegin, lineEnd - lineBegin, lineWidth});
}

constexpr std::string_view kCloseTag = "</color>";
constexpr std::string_view kOpenTagStart = "<color=#";

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The length of a `<color=#RRGGBB>` or `<color=#RRGGBBAA>` tag at `at`, 0 when there is none.
size_t OpenTagAt(std::string_view text, size_t at, Color& color) {
    if (text.substr(at, kOpenTagStart.size()) != kOpenTagStart) return 0;
    size_t digitsBegin = at + kOpenTagStart.size();
    size_t digits = 0;
    // Counts all hex digits in a row, so a run of 7 or 9 is refused below instead of being read in
    // part.
    while (digitsBegin + digits < text.size() && HexDigit(text[digitsBegin + digits]) >= 0)
        ++digits;
    size_t close = digitsBegin + digits;
    if ((digits != 6 && digits != 8) || close >= text.size() || text[close] != '>') return 0;
    // Alpha starts opaque for the six-digit form. The digits FF8000 give 255, 128, 0, 255, and the
    // returned length is 15: 8 bytes of opening, 6 digits and '>'.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < digits / 2; ++i) {
        bytes[i] = static_cast<uint8_t>(HexDigit(text[digitsBegin + 2 * i]) * 16 +
                                        HexDigit(text[digitsBegin + 2 * i + 1]));
    }
    color = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return close + 1 - at;
}

// Pieces of a line: [begin, end) of the visible text, coloured or not.
struct Piece {
    size_t begin = 0;
    size_t end = 0;
    // Points into the run list given to PiecesOf, so a piece must not outlive those runs; null
    // means the graphic's own tint.
    const Color* color = nullptr;
};

// Whether a coloured run touches the line; most lines have none and need no pieces.
bool HasColorRuns(const Text::Line& line, const std::vector<Text::ColorRun>& runs) {
    size_t lineEnd = line.begin + line.length;
    return std::any_of(runs.begin(), runs.end(), [&](const Text::ColorRun& run) {
        return std::max(run.begin, line.begin) < std::min(run.begin + run.length, lineEnd);
    });
}

// Cuts a line into stretches that cover it without gaps, which needs the runs sorted and disjoint,
// as ParseMarkup appends them. For a line [10, 20) and a run [8, 14) begun on the line before, the
// pieces are [10, 14) coloured and [14, 20) plain.
std::vector<Piece> PiecesOf(const Text::Line& line, const std::vector<Text::ColorRun>& runs) {
    std::vector<Piece> pieces;
    size_t at = line.begin;
    size_t lineEnd = line.begin + line.length;
    for (const Text::ColorRun& run : runs) {
        size_t runBegin = std::max(run.begin, at);
        size_t runEnd = std::min(run.begin + run.length, lineEnd);
        if (runBegin >= runEnd) continue;
        if (runBegin > at) pieces.push_back({at, runBegin, nullptr});
        pieces.push_back({runBegin, runEnd, &run.color});
        at = runEnd;
    }
    if (at < lineEnd) pieces.push_back({at, lineEnd, nullptr});
    return pieces;
}

}  // namespace

// Copies the text byte by byte and leaves the tags out, so run offsets count visible bytes: "a",
// an opening tag, "bc", a closing tag and "d" give "abcd" with the run {1, 2}. An opening tag that
// OpenTagAt refuses is copied as text, so its closing tag is then unbalanced and the whole string
// comes back as written.
Text::Markup Text::ParseMarkup(const std::string& utf8) {
    Markup markup;
    std::string_view all(utf8);
    bool isOpen = false;
    Color openColor;
    size_t runBegin = 0;
    size_t at = 0;
    while (at < all.size()) {
        Color tagColor;
        if (size_t tag = OpenTagAt(all, at, tagColor); tag > 0) {
            if (isOpen) return {utf8, {}};  // nested
            isOpen = true;
            openColor = tagColor;
            runBegin = markup.visible.size();
            at += tag;
        } else if (all.substr(at, kCloseTag.size()) == kCloseTag) {
            if (!isOpen) return {utf8, {}};
            isOpen = false;
            size_t length = markup.visible.size() - runBegin;
            if (length > 0) markup.runs.push_back({runBegin, length, openColor});
            at += kCloseTag.size();
        } else {
            markup.visible.push_back(all[at]);
            ++at;
        }
    }
    if (isOpen) return {utf8, {}};
    return markup;
}

std::vector<Text::Line> Text::BreakLines(const std::string& utf8, TextRasterizer& rasterizer,
                                         const TextStyle& style, float wrapWidth) {
    std::vector<Line> lines;
    size_t begin = 0;
    while (true) {
        size_t end = utf8.find('\n', begin);
        if (end == std::string::npos) end = utf8.size();
        BreakParagraph(utf8, begin, end, rasterizer, style, wrapWidth, lines);
        // Text ending in '\n' goes round once more: "ab\n" gives {0, 2} and an empty line at 3,
        // where a caret can stand.
        if (end >= utf8.size()) break;
        begin = end + 1;
    }
    return lines;
}

void Text::SetCaret(int index, Color caretColor) {
    caretIndex = index;
    caretTint = caretColor;
}

// Returns the one kept layout, rebuilt in place when an input differs. The next call with other
// inputs therefore changes what an earlier caller still holds, which is why Draw settles the font
// size before it asks for its layout.
const Text::Layout& Text::LayoutFor(TextRasterizer& rasterizer, const TextStyle& style,
                                    float wrapWidth) const {
    // lineSpacing and alignment are not compared because callers apply them to the finished lines.
    if (layout.isValid && layout.rasterizer == &rasterizer && layout.text == text &&
        layout.isRich == richText && layout.style == style && layout.wrapWidth == wrapWidth) {
        return layout;
    }
    layout.rasterizer = &rasterizer;
    layout.text = text;
    layout.isRich = richText;
    layout.markup = richText ? ParseMarkup(text) : Markup{text, {}};
    layout.style = style;
    layout.wrapWidth = wrapWidth;
    layout.lines = BreakLines(layout.markup.visible, rasterizer, style, wrapWidth);
    float probeHeight = rasterizer.Measure(kLineHeightProbe, style).y;
    layout.lineHeight = probeHeight > 0.0f
                            ? probeHeight
                            : static_cast<float>(style.pixelSize) * kFallbackLineHeightFactor;
    layout.isValid = true;
    return layout;
}

bool Text::StyleAt(float size, float pixelsPerUnit, TextStyle& style, float& scale) const {
    float exactPixels = size * pixelsPerUnit;
    if (exactPixels < 1.0f) return false;
    int pixelSize = RenderSystem::TextPixelSizeStep(exactPixels);
    // The rasterized size may differ from the wanted one, and the scale makes up for it: 20 wanted
    // pixels drawn from a size 25 picture give 0.8.
    scale = exactPixels / static_cast<float>(pixelSize);
    style = TextStyle{};
    style.weight = fontWeight;
    style.pixelSize = pixelSize;
    if (outline) {
        // Divided by the scale because the picture is scaled again when drawn, and at least 1 so
        // that a thin outline does not vanish. An outlineWidth of 3 at 0.5 pixels per unit and
        // scale 1 is 1.5, rounded to 2.
        style.outlinePixels =
            std::max(1, static_cast<int>(std::lround(outlineWidth * pixelsPerUnit / scale)));
    }
    return true;
}

Text::Fit Text::MeasureAt(TextRasterizer& rasterizer, float size, Vector2 rectSize,
                          float pixelsPerUnit) const {
    Fit fit;
    TextStyle style;
    float scale = 1.0f;
    if (pixelsPerUnit <= 0.0f || !StyleAt(size, pixelsPerUnit, style, scale)) {
        fit.fits = true;  // too small to draw: nothing overflows
        return fit;
    }
    // From UI units to picture pixels; 0 turns wrapping off in BreakParagraph. At 2 pixels per
    // unit and scale 1, a rect 300 wide wraps at 600, and a 500 pixel line comes back as 250
    // units.
    float wrapWidth = wrapping ? rectSize.x * pixelsPerUnit / scale : 0.0f;
    const Layout& laidOut = LayoutFor(rasterizer, style, wrapWidth);
    float unitsPerPicturePixel = scale / pixelsPerUnit;
    for (size_t i = 0; i < laidOut.lines.size(); ++i) {
        const Line& line = laidOut.lines[i];
        fit.widestLine = std::max(fit.widestLine, line.width * unitsPerPicturePixel);
        if (i + 1 < laidOut.lines.size() &&
            laidOut.lines[i + 1].begin == line.begin + line.length && line.length > 0) {
            fit.isWordCut = true;
        }
    }
    fit.lineCount = static_cast<int>(std::max<size_t>(laidOut.lines.size(), 1));
    fit.height =
        laidOut.lineHeight * lineSpacing * unitsPerPicturePixel * static_cast<float>(fit.lineCount);
    // Half a screen pixel of slack: sizes are rounded to whole pixels.
    float slack = 0.5f / pixelsPerUnit;
    // A cut word counts as not fitting even when the lines have room, so that best fit prefers a
    // smaller size to breaking a word.
    fit.fits =
        !fit.isWordCut && fit.widestLine <= rectSize.x + slack && fit.height <= rectSize.y + slack;
    return fit;
}

Text::Fit Text::MeasureFit(TextRasterizer& rasterizer, Vector2 rectSize,
                           float pixelsPerUnit) const {
    return MeasureAt(rasterizer, DrawnFontSize(rasterizer, rectSize, pixelsPerUnit), rectSize,
                     pixelsPerUnit);
}

float Text::DrawnFontSize(TextRasterizer& rasterizer, Vector2 rectSize, float pixelsPerUnit) const {
    if (!resizeTextForBestFit || resizeTextMinSize >= fontSize) return fontSize;
    // Asked at every draw: the kept answer is checked field by field, without copying the text.
    const BestFitKey& kept = bestFit.key;
    if (bestFit.isValid && kept.text == text && kept.isRich == richText &&
        kept.weight == fontWeight && kept.fontSize == fontSize &&
        kept.minSize == resizeTextMinSize && kept.wrapping == wrapping &&
        kept.lineSpacing == lineSpacing && kept.rectWidth == rectSize.x &&
        kept.rectHeight == rectSize.y && kept.pixelsPerUnit == pixelsPerUnit &&
        kept.rasterizer == &rasterizer) {
        return bestFit.size;
    }
    BestFitKey key{text,        richText,   fontWeight, fontSize,      resizeTextMinSize, wrapping,
                   lineSpacing, rectSize.x, rectSize.y, pixelsPerUnit, &rasterizer};
    // Whole sizes from the largest down, by halving: fitting only gets easier as it shrinks.
    float size = resizeTextMinSize;
    // Tried on its own because fontSize need not be whole; if nothing fits, size stays at
    // resizeTextMinSize.
    if (MeasureAt(rasterizer, fontSize, rectSize, pixelsPerUnit).fits) {
        size = fontSize;
    } else {
        int low = static_cast<int>(std::ceil(resizeTextMinSize));
        int high = static_cast<int>(std::floor(fontSize)) - 1;
        while (low <= high) {
            // For 10 to 39 the middle is 25: if it fits, it is kept and the search goes on in 26
            // to 39, otherwise in 10 to 24.
            int middle = low + (high - low + 1) / 2;
            if (MeasureAt(rasterizer, static_cast<float>(middle), rectSize, pixelsPerUnit).fits) {
                size = static_cast<float>(middle);
                low = middle + 1;
            } else {
                high = middle - 1;
            }
        }
    }
    bestFit = {std::move(key), size, true};
    return size;
}

void Text::Draw(UIDrawContext& context, const UIGeometry& geometry) const {
    if (context.system == nullptr) return;
    TextRasterizer& rasterizer = context.system->Text();
    Color tint = FinalColor(geometry);
    bool showsCaret = caretIndex >= 0;
    // The caret has its own colour, so it is drawn even when the text is fully transparent.
    if (tint.a <= 0.0f && !showsCaret) return;
    float pixelsPerUnit = geometry.PixelsPerUnit();
    ScreenRect box = geometry.Box();
    float size = fontSize;
    if (resizeTextForBestFit && pixelsPerUnit > 0.0f) {
        size = DrawnFontSize(rasterizer, {box.width / pixelsPerUnit, box.height / pixelsPerUnit},
                             pixelsPerUnit);
    }
    TextStyle style;
    float scale = 1.0f;
    if (!StyleAt(size, pixelsPerUnit, style, scale)) return;
    // Must match the wrap width in MeasureAt, or the text would break differently from what best
    // fit measured; box.width is in screen pixels already.
    float wrapWidth = wrapping ? box.width / scale : 0.0f;
    const Layout& laidOut = LayoutFor(rasterizer, style, wrapWidth);
    std::string_view visible(laidOut.markup.visible);

    float lineHeight = laidOut.lineHeight * lineSpacing * scale;
    size_t lineCount = std::max<size_t>(laidOut.lines.size(), 1);
    // The alignment shares out the room left over: a 100 pixel box with two 30 pixel lines and a
    // fraction of 0.5 starts 20 down. Text taller than the box makes the room negative, so with
    // that fraction it spills out equally above and below.
    float top = box.y + (box.height - lineHeight * static_cast<float>(lineCount)) *
                            VerticalFractionFromTop(alignment);
    float degrees = geometry.Degrees();
    // UI units count y upwards and the screen downwards: (3, -3) at 2 pixels per unit is 6 right
    // and 6 down.
    Vector2 shadowShift{shadowOffset.x * pixelsPerUnit, -shadowOffset.y * pixelsPerUnit};
    TextStyle shadowStyle = style;
    shadowStyle.blurPixels =
        std::max(0, static_cast<int>(std::lround(shadowSoftness * pixelsPerUnit / scale)));
    auto lineLeft = [&](float lineWidth) {
        return box.x + (box.width - lineWidth) * HorizontalFraction(alignment);
    };
    // A picture whose unturned centre is `center`, drawn turned with the rect.
    auto drawCentered = [&](const Texture& picture, Vector2 center, Color pieceTint) {
        Vector2 turned = geometry.RotateAboutCenter(center);
        float width = static_cast<float>(picture.Width()) * scale;
        float height = static_cast<float>(picture.Height()) * scale;
        context.device.DrawTexture(
            picture, {turned.x - width * 0.5f, turned.y - height * 0.5f, width, height}, pieceTint,
            degrees);
    };

    for (size_t i = 0; i < laidOut.lines.size() && tint.a > 0.0f; ++i) {
        const Line& line = laidOut.lines[i];
        // Nothing to draw, but the line keeps its place, because centerY counts by i.
        if (line.length == 0) continue;
        std::string_view content = visible.substr(line.begin, line.length);
        float lineWidth = line.width * scale;
        float left = lineLeft(lineWidth);
        float centerY = top + (static_cast<float>(i) + 0.5f) * lineHeight;
        Vector2 center{left + lineWidth * 0.5f, centerY};
        if (shadow) {
            if (std::shared_ptr<Texture> soft = rasterizer.Rasterize(content, shadowStyle)) {
                Color shade = shadowColor;
                // The shadow fades with the text and is one picture for the whole line, whatever
                // its colour runs.
                shade.a *= tint.a;
                // The shift is on screen, after the turn.
                Vector2 turned = geometry.RotateAboutCenter(center);
                float width = static_cast<float>(soft->Width()) * scale;
                float height = static_cast<float>(soft->Height()) * scale;
                context.device.DrawTexture(
                    *soft,
                    {turned.x + shadowShift.x - width * 0.5f,
                     turned.y + shadowShift.y - height * 0.5f, width, height},
                    shade, degrees);
            }
        }
        if (!HasColorRuns(line, laidOut.markup.runs)) {
            if (std::shared_ptr<Texture> picture = rasterizer.Rasterize(content, style))
                drawCentered(*picture, center, tint);
            continue;
        }
        std::vector<Piece> pieces = PiecesOf(line, laidOut.markup.runs);
        for (const Piece& piece : pieces) {
            std::string_view part = visible.substr(piece.begin, piece.end - piece.begin);
            std::shared_ptr<Texture> picture = rasterizer.Rasterize(part, style);
            if (!picture) continue;
            // Placed by its right edge: the line up to the piece's end is laid out as one, and
            // trailing spaces, which the rasterizer drops, cannot shift it.
            float throughPiece =
                WidthOf(rasterizer, visible.substr(line.begin, piece.end - line.begin), style);
            float width = static_cast<float>(picture->Width()) * scale;
            float right = left + throughPiece * scale;
            Color pieceTint = tint;
            if (piece.color != nullptr) {
                // The run's colour replaces the tint, but the tint's alpha still applies so that
                // fading reaches coloured words.
                pieceTint = *piece.color;
                pieceTint.a *= tint.a;
            }
            drawCentered(*picture, {right - width * 0.5f, centerY}, pieceTint);
        }
    }

    if (!showsCaret) return;
    // caretIndex counts code points of the visible text, without the tags, while the lines are
    // kept in byte offsets.
    size_t caretOffset =
        Utf8Text::OffsetOfIndex(laidOut.markup.visible, static_cast<size_t>(caretIndex));
    size_t lineIndex = 0;
    for (size_t i = 0; i < laidOut.lines.size(); ++i) {
        // The last line that begins at or before the caret wins: at a word cut between letters it
        // stands at the start of the next line, at a dropped space at the end of this one.
        if (laidOut.lines[i].begin <= caretOffset) lineIndex = i;
    }
    float x = lineLeft(0.0f);
    if (!laidOut.lines.empty()) {
        const Line& line = laidOut.lines[lineIndex];
        // The subtraction cannot wrap below zero, as the first line begins at 0 and the chosen one
        // at or before the caret.
        size_t prefixLength = std::min(caretOffset - line.begin, line.length);
        x = lineLeft(line.width * scale) +
            WidthOf(rasterizer, visible.substr(line.begin, prefixLength), style) * scale;
    }
    Color caret = caretTint;
    // Follows the fade of the group but not the text's own colour.
    caret.a *= geometry.groupAlpha;
    float y = top + static_cast<float>(lineIndex) * lineHeight;
    context.device.FillRect({x, y + lineHeight * 0.1f, kCaretWidthPixels, lineHeight * 0.8f},
                            caret);
}

}  // namespace Platform
